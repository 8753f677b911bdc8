#include "platform/png.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <tuple>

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

// The CRC register carried from one piece of a chunk to the next.
uint32_t CrcSuite(uint32_t c, std::string_view octets) {
  const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
  std::size_t n = octets.size();
  const auto& t = kTablesCrc;
  for (; n >= 8; p += 8, n -= 8) {
    const uint32_t bas = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
    c = t[7][bas & 0xFF] ^ t[6][(bas >> 8) & 0xFF] ^ t[5][(bas >> 16) & 0xFF] ^ t[4][bas >> 24] ^ t[3][p[4]] ^
        t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; ++p, --n) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c;
}

int BitsParPixel(int profondeur, int couleur) {
  constexpr int kCanaux[] = {1, 0, 3, 1, 2, 0, 4};
  return profondeur * kCanaux[couleur];
}

// A transparency the decoder takes: a level of grey, or a colour, within the bit depth; for indexed
// colours, one alpha for each of the first colours of the palette, no more than it holds. Any other
// it sets aside, and draws the picture opaque; the colour types with an alpha channel have none.
bool TransparenceValable(std::string_view d, int profondeur, int couleur, uint32_t couleursPalette) {
  const auto DansLaProfondeur = [&] {
    for (std::size_t i = 0; i < d.size(); i += 2)
      if (profondeur < 16 && (uint32_t{static_cast<unsigned char>(d[i])} << 8 | static_cast<unsigned char>(d[i + 1])) >> profondeur)
        return false;
    return true;
  };
  switch (couleur) {
    case 0: return d.size() == 2 && DansLaProfondeur();
    case 2: return d.size() == 6 && DansLaProfondeur();
    case 3: return !d.empty() && d.size() <= couleursPalette;
    default: return false;
  }
}

// The rows of one pass: how many, and the bytes of each after its filter byte.
struct Passe {
  uint64_t lignes = 0;
  uint64_t octets = 0;
};
using Passes = std::array<Passe, 7>;

Passes PassesDe(uint32_t largeur, uint32_t hauteur, int profondeur, int couleur, bool entrelacée) {
  // Adam7: first column and row, then the steps across and down, of each pass.
  constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const uint64_t bits = static_cast<uint64_t>(BitsParPixel(profondeur, couleur));
  Passes passes{};
  if (!entrelacée) {
    passes[0] = {hauteur, (largeur * bits + 7) / 8};
    return passes;
  }
  for (int k = 0; k < 7; ++k) {
    const auto [x0, y0, dx, dy] = kAdam7[k];
    const uint64_t l = largeur > static_cast<uint32_t>(x0) ? (largeur - x0 + dx - 1) / dx : 0;
    const uint64_t h = hauteur > static_cast<uint32_t>(y0) ? (hauteur - y0 + dy - 1) / dy : 0;
    // A pass without pixels has no rows, not even their filter bytes.
    if (l > 0 && h > 0) passes[k] = {h, (l * bits + 7) / 8};
  }
  return passes;
}

uint64_t Brut(const Passes& passes) {
  uint64_t n = 0;
  for (const Passe& p : passes) n += p.lignes * (1 + p.octets);
  return n;
}

// The image data inflated as its chunks go by, never past the rows the header gives, each row
// starting with a filter a decoder knows; the inflated bytes are looked at, never kept.
class Inflation {
 public:
  explicit Inflation(const Passes& passes) : passes_(passes), brut_(png::Brut(passes)) {
    while (passe_ < passes_.size() && passes_[passe_].lignes == 0) ++passe_;
  }
  ~Inflation() {
    if (ouverte_) inflateEnd(&z_);
  }
  Inflation(const Inflation&) = delete;
  Inflation& operator=(const Inflation&) = delete;

  uint64_t Brut() const { return brut_; }
  // False once the data cannot be the picture's: damaged, more than its rows, or after the end.
  bool Ajouter(std::string_view d) {
    if (d.empty()) return true;
    if (finie_) return false;  // data after the end of the image
    if (!ouverte_) {
      if (inflateInit(&z_) != Z_OK) return false;
      ouverte_ = true;
    }
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d.data()));
    z_.avail_in = static_cast<uInt>(d.size());
    while (z_.avail_in > 0) {
      if (finie_) return false;
      // One byte past the rows is enough to know there is too much.
      const uInt permis = static_cast<uInt>(std::min<uint64_t>(sizeof sortie_, brut_ - produit_ + 1));
      z_.next_out = sortie_;
      z_.avail_out = permis;
      const uInt avant = z_.avail_in;
      const int r = inflate(&z_, Z_NO_FLUSH);
      const uInt produits = permis - z_.avail_out;
      if (r == Z_STREAM_END)
        finie_ = true;
      else if (r != Z_OK || (produits == 0 && z_.avail_in == avant))
        return false;
      if (produits > brut_ - produit_ || !Filtres(sortie_, produits)) return false;
      produit_ += produits;
    }
    return true;
  }
  // The stream has ended, with the whole image.
  bool Complète() const { return finie_ && produit_ == brut_; }

 private:
  bool Filtres(const unsigned char* p, uInt n) {
    while (n > 0) {
      const Passe& passe = passes_[passe_];
      if (dansLigne_ == 0 && *p > 4) return false;
      const uint64_t pas = std::min<uint64_t>(n, 1 + passe.octets - dansLigne_);
      p += pas;
      n -= static_cast<uInt>(pas);
      dansLigne_ += pas;
      if (dansLigne_ < 1 + passe.octets) continue;
      dansLigne_ = 0;
      if (++ligne_ < passe.lignes) continue;
      ligne_ = 0;
      do ++passe_;
      while (passe_ < passes_.size() && passes_[passe_].lignes == 0);
    }
    return true;
  }

  Passes passes_;
  uint64_t brut_, produit_ = 0, ligne_ = 0, dansLigne_ = 0;
  std::size_t passe_ = 0;
  z_stream z_{};
  bool ouverte_ = false, finie_ = false;
  unsigned char sortie_[16384];
};

// One walk through the chunks, each whole in memory. Without inflater, data longer than its rows
// usually take is noted, not refused: a legal stream may be as long as its writer likes.
std::optional<Dimensions> Parcourir(std::string_view o, bool inflater, bool& longue) {
  if (!o.starts_with(kSignature)) return std::nullopt;
  std::size_t p = kSignature.size();
  Dimensions dim;
  std::optional<Inflation> inflation;
  int profondeur = 0, couleur = 0;
  uint32_t couleursPalette = 0;
  bool palette = false, transparence = false, données = false, donnéesFinies = false;
  uint64_t compressées = 0;
  for (bool premier = true;; premier = false) {
    // Length, type, data, CRC.
    if (o.size() - p < 12) return std::nullopt;
    const uint32_t longueur = Grand_boutiste(o, p);
    if (longueur > o.size() - p - 12) return std::nullopt;
    const std::string_view type = o.substr(p + 4, 4);
    const std::string_view d = o.substr(p + 8, longueur);
    const uint32_t crc = Grand_boutiste(o, p + 8 + longueur);
    p += 12 + std::size_t{longueur};
    if (!Lettre(type[0]) || !Lettre(type[1]) || !Lettre(type[2]) || !Lettre(type[3])) return std::nullopt;
    if (premier != (type == "IHDR")) return std::nullopt;
    if ((CrcSuite(CrcSuite(0xFFFFFFFFu, type), d) ^ 0xFFFFFFFFu) != crc) return std::nullopt;
    const bool idat = type == "IDAT";
    if (type == "IHDR") {
      if (longueur != 13 || !EntêteValable(d)) return std::nullopt;
      const uint32_t l = Grand_boutiste(d, 0), h = Grand_boutiste(d, 4);
      if (!Dessinable(l, h)) return std::nullopt;
      dim = {static_cast<int>(l), static_cast<int>(h)};
      profondeur = static_cast<unsigned char>(d[8]);
      couleur = static_cast<unsigned char>(d[9]);
      inflation.emplace(PassesDe(l, h, profondeur, couleur, d[12] == 1));
    } else if (type == "PLTE") {
      // One palette, before the data: a decoder refuses a second one. It sets aside one in a grey
      // picture, and warns of one after the transparency.
      if (palette || données || longueur == 0 || longueur % 3 != 0 || longueur > 3 * 256) return std::nullopt;
      if (couleur == 0 || couleur == 4 || transparence) return std::nullopt;
      palette = true;
      // The colours past those the bit depth can name are dropped.
      if (couleur == 3) couleursPalette = std::min(longueur / 3, uint32_t{1} << profondeur);
    } else if (type == "tRNS") {
      // A decoder passes over a transparency out of its place, a second one, or one it cannot
      // take, and draws the picture opaque.
      if (données || transparence || (couleur == 3 && !palette)) return std::nullopt;
      if (!TransparenceValable(d, profondeur, couleur, couleursPalette)) return std::nullopt;
      transparence = true;
    } else if (idat) {
      // The data is one run of chunks, after the palette of indexed colours.
      if (donnéesFinies || (couleur == 3 && !palette)) return std::nullopt;
      données = true;
      compressées += longueur;
      longue = longue || compressées > BorneCompressée(inflation->Brut());
      if (inflater && !inflation->Ajouter(d)) return std::nullopt;
    } else if (type == "IEND") {
      // The end closes the file, and the data has given the whole image.
      if (longueur != 0 || !données || p != o.size()) return std::nullopt;
      if (inflater && !inflation->Complète()) return std::nullopt;
      return dim;
    } else if (Critique(type)) {
      return std::nullopt;  // no decoder could draw it
    }
    donnéesFinies = données && !idat;
  }
}

}  // namespace

uint64_t TailleBrute(uint32_t largeur, uint32_t hauteur, int profondeur, int couleur, bool entrelacée) {
  return Brut(PassesDe(largeur, hauteur, profondeur, couleur, entrelacée));
}

uint32_t Crc(std::string_view octets) { return CrcSuite(0xFFFFFFFFu, octets) ^ 0xFFFFFFFFu; }

std::optional<Dimensions> Vérifier(std::string_view octets, bool inflater) {
  bool longue = false;
  const auto d = Parcourir(octets, inflater, longue);
  // Past that length, only inflating the data tells a legal stream from a bomb.
  if (d && !inflater && longue) return Parcourir(octets, true, longue);
  return d;
}

namespace {

// A file whose data was inflated whole and found sound is not inflated again while it stays the
// same file, untouched: the start checks the pictures it shows at once, and the renderer would
// otherwise inflate each of them a second time before its decoder does.
using IdentitéFichier = std::tuple<dev_t, ino_t, off_t, long, long, long, long>;

IdentitéFichier Identité(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
          st.st_ctim.tv_nsec};
}

using Verdict = std::optional<Dimensions>;

struct DéjàVérifiés {
  std::mutex garde;  // the start and the renderer check pictures on threads of their own
  // The files found sound, and those being inflated on some thread: a thread that asks for one of
  // these waits for that verdict rather than inflate the file a second time.
  std::map<IdentitéFichier, std::shared_future<Verdict>> verdicts;
};

DéjàVérifiés& Vérifiés() {
  static DéjàVérifiés v;
  return v;
}

}  // namespace

std::optional<Dimensions> Vérifier(int fd, bool inflater) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kTailleMax)
    return std::nullopt;
  const IdentitéFichier identité = Identité(st);
  DéjàVérifiés& v = Vérifiés();
  std::promise<Verdict> promesse;
  {
    std::unique_lock<std::mutex> g(v.garde);
    if (const auto it = v.verdicts.find(identité); it != v.verdicts.end()) {
      const std::shared_future<Verdict> verdict = it->second;
      g.unlock();
      return verdict.get();
    }
    if (inflater) v.verdicts.emplace(identité, promesse.get_future().share());
  }
  Verdict d;
  try {
    // The whole file in one read, within the bound its size was held to above.
    if (const auto octets = fichiers::LireA(fd, 0, static_cast<std::size_t>(st.st_size))) d = Vérifier(*octets, inflater);
  } catch (const std::bad_alloc&) {
    // No room to read the picture is no picture to draw.
  }
  if (inflater) {
    std::lock_guard<std::mutex> g(v.garde);
    if (!d) v.verdicts.erase(identité);
    promesse.set_value(d);
  }
  return d;
}

std::optional<Dimensions> Lire(const std::string& chemin, bool inflater) {
  struct stat st {};
  const int fd = fichiers::OuvrirRégulier(chemin, O_RDONLY, st);
  if (fd < 0) return std::nullopt;
  const auto d = Vérifier(fd, inflater);
  ::close(fd);
  return d;
}

}  // namespace orvane::png
