#pragma once
// The ten best scores of each level, as the setup file in use holds them.
#include <array>
#include <cstdint>
#include <string>

#include "state/geography_tables.h"

namespace orvane {

constexpr int kNbNiveaux = 4;
constexpr int kNbMeilleursScores = 10;

struct MeilleurScore {
  std::string Nom;
  int32_t Points = 0;
};

struct ScoreEnregistré {
  std::string Nom;
  int32_t Points = 0;
  int16_t NiveauScore = 0;
};

// A score ranked for a scores file that could not take it yet, with the file (its full path) and
// the setup it was played with.
struct ScoreNonEcrit {
  std::string Fichier;
  std::array<int16_t, 5> Ordre{};  // element 0 unused
  std::array<bool, kNbProvinces + 1> Eliminées{};  // element 0 unused
  ScoreEnregistré Score;
};

struct TablesMeilleursScores {
  std::array<std::array<MeilleurScore, kNbMeilleursScores + 1>, kNbNiveaux + 1> MeilleursScores{};
  std::array<int16_t, kNbNiveaux + 1> NbMeilleursScores{};
  int16_t NiveauAffiché = 0;
};

}  // namespace orvane
