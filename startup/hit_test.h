#pragma once
// The hit-test table: for every pixel row of the map, the runs of pixels that belong to one
// province, each given by the x where it starts. Loaded once from "orvane.pts" at start-up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

struct Programme;

// One run of the table, as a 4-byte record of the file: map, x (little-endian), province.
struct Segment {
  uint8_t NuméroCarte = 0;  // 255: the map of the records before it
  int16_t XDébut = 0;
  uint8_t NuméroProvince = 0;  // 0: no province
};

constexpr int kMaxSegmentsCarte = 5833;
constexpr int kMaxDébutsLignes = 667;
// The rows of the map picture, each of which the shipped table closes.
constexpr int kLignesCarte = 662;
// Rows a lookup may ask for: the start of row y + 1 must exist.
constexpr int kDernièreLigneCarte = kMaxDébutsLignes - 2;

// Module variables of the engine for the table of map 0.
struct TablesPoints {
  std::array<Segment, kMaxSegmentsCarte> SegmentsCarte{};
  std::array<int16_t, kMaxDébutsLignes> DébutsLignesCarte{};
  std::string FichierPoints;
};

// Loads the table from the program folder; false once the player has been told why.
bool Charger_points(Programme& prog);
// The same from the bytes of a file: false when they do not form a table these arrays can hold,
// name a province beyond the provinces' table, or close fewer than lignesFermées rows (the arrays
// may then be partly filled).
bool Décoder_points(std::string_view octets, TablesPoints& t, int lignesFermées = 0);

// The province at map pixel (x, y), 0 for none (and for any y outside the table's rows).
int16_t Province_au_point(const Programme& prog, int x, int y);
int16_t Province_au_point(const TablesPoints& t, int x, int y);

}  // namespace orvane
