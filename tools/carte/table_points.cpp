/*
 * Converts a province-number raster to and from a run-length table of 4-byte records: a zero byte,
 * a little-endian 16-bit x and a province byte. CoderPoints writes a header, then for each row a
 * separator followed by one record per change of province, and a closing separator. DécoderPoints
 * checks that layout and rebuilds the raster from each row's runs.
 */
#include "carte/table_points.h"

namespace orvane::carte {
namespace {

void Enregistrement(std::string& o, uint8_t carte, int16_t x, uint8_t province) {
  const auto ux = static_cast<uint16_t>(x);
  o += static_cast<char>(carte);
  o += static_cast<char>(ux & 0xFF);
  o += static_cast<char>(ux >> 8);
  o += static_cast<char>(province);
}

}  // namespace

TablePoints CoderPoints(const Grille<uint8_t>& numéros) {
  TablePoints t;
  Enregistrement(t.octets, 0, 0, 4);
  for (int y = 0; y < numéros.hauteur; ++y) {
    Enregistrement(t.octets, 0, 0, 0);
    ++t.débutsLignes;
    // Each row starts as province 0, so leading pixels with no province need no run.
    uint8_t courant = 0;
    for (int x = 0; x < numéros.largeur; ++x) {
      const uint8_t p = numéros(x, y);
      if (p == courant) continue;
      // A run holds the pixels after its start: it begins one pixel to the left of its first.
      Enregistrement(t.octets, 0, static_cast<int16_t>(x - 1), p);
      ++t.segments;
      courant = p;
    }
  }
  Enregistrement(t.octets, 0, 0, 0);  // closes the last row
  ++t.débutsLignes;
  return t;
}

bool DécoderPoints(const std::string& o, int largeur, int hauteur, Grille<uint8_t>& numéros) {
  if (o.size() < 4 || o.size() % 4 || o[1] != 0 || o[2] != 0 || o[3] != 4) return false;
  struct Segment {
    int16_t x;
    uint8_t p;
  };
  std::vector<std::vector<Segment>> lignes;
  bool ouverte = false;
  for (std::size_t i = 4; i + 4 <= o.size(); i += 4) {
    const auto xd = static_cast<int16_t>(static_cast<uint8_t>(o[i + 1]) |
                                         (static_cast<uint8_t>(o[i + 2]) << 8));
    const auto p = static_cast<uint8_t>(o[i + 3]);
    if (o[i] != 0) return false;
    // A record with x 0 and province 0 opens a new row; a run record before the first of them is
    // rejected.
    if (xd == 0 && p == 0) {
      lignes.emplace_back();
      ouverte = true;
      continue;
    }
    if (!ouverte) return false;
    lignes.back().push_back({xd, p});
  }
  // The last separator only closes the last row.
  if (static_cast<int>(lignes.size()) != hauteur + 1 || !lignes.back().empty()) return false;
  numéros = Grille<uint8_t>(largeur, hauteur, 0);
  for (int y = 0; y < hauteur; ++y)
    for (int x = 0; x < largeur; ++x) {
      uint8_t p = 0;
      // Runs are read in stored order, which is increasing x, so the last one with s.x < x gives
      // the pixel.
      for (const Segment& s : lignes[y]) {
        if (s.x >= x) break;
        p = s.p;
      }
      numéros(x, y) = p;
    }
  return true;
}

}  // namespace orvane::carte
