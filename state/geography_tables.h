#pragma once
// The country's tables: provinces, towns and regions, with the play state attached to each item.
#include <array>
#include <cstdint>
#include <string>

namespace orvane {

constexpr int kNbProvinces = 110;
constexpr int kNbVilles = 330;
constexpr int kNbRégions = 20;
constexpr int kMaxProvincesRégion = 12;

struct DonnéesProvince {
  int16_t Y = 0;
  int16_t X = 0;
  bool HorsJeu = false;
  int16_t VillesAPlacer = 0;
  int16_t NuméroRégion = 0;
  int16_t NuméroCarte = 0;
  std::string Nom;
  bool Eliminée = false;
  std::array<int32_t, 5> PointsPerdus{};  // by stage code, 0 the total
  std::array<bool, 5> TrouvéeEtape{};
};

struct DonnéesVille {
  std::string Nom;
  bool Capitale = false;
  int16_t NuméroProvince = 0;
  bool HorsJeu = false;
  bool Trouvée = false;
  int16_t X = 0;  // top-left of the 7 x 8 marker: the town's point - 4
  int16_t Y = 0;
  int32_t PointsPerdus = 0;
};

struct DonnéesRégion {
  std::string Nom;
  int16_t TotalProvinces = 0;
  int16_t ProvincesAPlacer = 0;
  bool HorsJeu = false;
  std::array<int16_t, kMaxProvincesRégion + 1> ProvincesRégion{};
  int16_t X = 0;
  int16_t Y = 0;
  uint8_t NuméroCarte = 0;
  int32_t PointsPerdus = 0;
  bool Trouvée = false;
  bool Eliminée = false;
};

// Module variables of the engine holding the geography.
struct TablesGéographie {
  std::array<DonnéesProvince, kNbProvinces + 1> Provinces{};
  std::array<DonnéesVille, kNbVilles + 1> Villes{};
  std::array<DonnéesRégion, kNbRégions + 1> Régions{};
};

}  // namespace orvane
