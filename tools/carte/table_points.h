#pragma once
// The run-length hit-test table ("orvane.pts") of the province raster.
#include <cstdint>
#include <string>

#include "carte/carte.h"

namespace orvane::carte {

constexpr int kMaxSegments = 5833;
constexpr int kMaxDébutsLignes = 667;

struct TablePoints {
  std::string octets;  // the file's bytes
  int segments = 0;    // runs, separators and header excluded
  int débutsLignes = 0;
};

// numéros(x, y): the province number of the pixel (1..110), 0 for none.
TablePoints CoderPoints(const Grille<uint8_t>& numéros);

// Reads the table back and gives every pixel its province by the game's lookup rule (the last run
// of the row that starts strictly left of x); false when the bytes are not a well-formed table.
bool DécoderPoints(const std::string& octets, int largeur, int hauteur, Grille<uint8_t>& numéros);

}  // namespace orvane::carte
