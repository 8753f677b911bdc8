#pragma once
// The ten best scores of each level, as the setup file in use holds them.
#include <array>
#include <cstdint>
#include <string>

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

struct TablesMeilleursScores {
  std::array<std::array<MeilleurScore, kNbMeilleursScores + 1>, kNbNiveaux + 1> MeilleursScores{};
  std::array<int16_t, kNbNiveaux + 1> NbMeilleursScores{};
  int16_t NiveauAffiché = 0;
};

}  // namespace orvane
