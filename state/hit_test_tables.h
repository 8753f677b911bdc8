#pragma once
// The hit-test table: for every pixel row of the map, the runs of pixels that belong to one
// province, each given by the x where it starts.
#include <array>
#include <cstdint>
#include <string>

namespace orvane {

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

}  // namespace orvane
