#include "platform/png.h"

#include <array>

#include "platform/files.h"

namespace orvane::png {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);

// Eight tables, so that the CRC of the pictures read at every start takes eight bytes a step.
using TablesCrc = std::array<std::array<uint32_t, 256>, 8>;
constexpr TablesCrc FaireTablesCrc() {
  TablesCrc t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n)
    for (std::size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  return t;
}
constexpr TablesCrc kTablesCrc = FaireTablesCrc();

uint32_t Grand_boutiste(std::string_view o, std::size_t i) {
  return uint32_t{static_cast<unsigned char>(o[i])} << 24 | uint32_t{static_cast<unsigned char>(o[i + 1])} << 16 |
         uint32_t{static_cast<unsigned char>(o[i + 2])} << 8 | uint32_t{static_cast<unsigned char>(o[i + 3])};
}

bool Lettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The first letter of a chunk's type is upper case for a chunk that no decoder may skip.
bool Critique(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

// The header's fields other than the size: a bit depth the colour type allows, the only
// compression and filter methods, no or Adam7 interlacing.
bool EntêteValable(std::string_view d) {
  const int profondeur = static_cast<unsigned char>(d[8]), couleur = static_cast<unsigned char>(d[9]);
  bool profondeurValable = false;
  switch (couleur) {
    case 0: profondeurValable = profondeur == 1 || profondeur == 2 || profondeur == 4 || profondeur == 8 || profondeur == 16; break;
    case 3: profondeurValable = profondeur == 1 || profondeur == 2 || profondeur == 4 || profondeur == 8; break;
    case 2:
    case 4:
    case 6: profondeurValable = profondeur == 8 || profondeur == 16; break;
    default: return false;
  }
  return profondeurValable && d[10] == 0 && d[11] == 0 && (d[12] == 0 || d[12] == 1);
}

}  // namespace

uint32_t Crc(std::string_view octets) {
  const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
  std::size_t n = octets.size();
  uint32_t c = 0xFFFFFFFFu;
  const auto& t = kTablesCrc;
  for (; n >= 8; p += 8, n -= 8) {
    const uint32_t bas = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    c = t[7][bas & 0xFF] ^ t[6][(bas >> 8) & 0xFF] ^ t[5][(bas >> 16) & 0xFF] ^ t[4][bas >> 24] ^ t[3][p[4]] ^
        t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; ++p, --n) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::optional<Dimensions> Vérifier(std::string_view octets) {
  if (octets.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  Dimensions dim;
  bool palette = false, données = false, donnéesFinies = false;
  std::size_t p = kSignature.size();
  for (bool premier = true;; premier = false) {
    // Length, type, data, CRC.
    if (octets.size() - p < 12) return std::nullopt;
    const uint32_t longueur = Grand_boutiste(octets, p);
    if (longueur > octets.size() - p - 12) return std::nullopt;
    const std::string_view type = octets.substr(p + 4, 4);
    const std::string_view d = octets.substr(p + 8, longueur);
    if (!Lettre(type[0]) || !Lettre(type[1]) || !Lettre(type[2]) || !Lettre(type[3])) return std::nullopt;
    if (Crc(octets.substr(p + 4, 4 + std::size_t{longueur})) != Grand_boutiste(octets, p + 8 + longueur))
      return std::nullopt;
    p += 12 + std::size_t{longueur};
    if (premier != (type == "IHDR")) return std::nullopt;
    if (type == "IHDR") {
      if (longueur != 13 || !EntêteValable(d)) return std::nullopt;
      const uint32_t l = Grand_boutiste(d, 0), h = Grand_boutiste(d, 4);
      if (!Dessinable(l, h)) return std::nullopt;
      dim = {static_cast<int>(l), static_cast<int>(h)};
      palette = static_cast<unsigned char>(d[9]) != 3;  // only an indexed picture needs one
    } else if (type == "PLTE") {
      if (données || longueur == 0 || longueur % 3 != 0 || longueur > 3 * 256) return std::nullopt;
      palette = true;
    } else if (type == "IDAT") {
      // The data is one run of chunks, after the palette.
      if (donnéesFinies || !palette) return std::nullopt;
      données = true;
    } else if (type == "IEND") {
      // The end closes the file.
      if (longueur != 0 || !données || p != octets.size()) return std::nullopt;
      return dim;
    } else if (Critique(type)) {
      return std::nullopt;  // no decoder could draw it
    }
    donnéesFinies = données && type != "IDAT";
  }
}

std::optional<std::string> Lire(const std::string& chemin, Dimensions* dimensions) {
  auto octets = fichiers::Lire(chemin, kTailleMax);
  if (!octets) return std::nullopt;
  const auto d = Vérifier(*octets);
  if (!d) return std::nullopt;
  if (dimensions) *dimensions = *d;
  return octets;
}

}  // namespace orvane::png
