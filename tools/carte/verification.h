#pragma once
// The generator's own checks before it writes anything, and its summary.
#include <QImage>
#include <string>
#include <vector>

#include "carte/carte.h"
#include "carte/table_points.h"

namespace orvane::carte {

struct Bilan {
  int aireMin = 0, aireMax = 0, aireMoyenne = 0;
  std::vector<int> taillesRégions;             // sorted, largest first
  int profondeurVilleMin = 0;                  // depth of the shallowest town point
  int nomsAccentués = 0, noms = 0;
  std::vector<std::string> étiquettesIncomplètes;
  int taillesNoms[12] = {};                    // province names by letter size in pixels
  int nomsRégionsDéplacés = 0;                 // region names moved off the provinces' names
  int repèresSurNoms = 0;                      // town markers over a name
  std::vector<std::string> horsPlages;         // coordinates outside the usual ranges
};

// Everything that must hold for the game: fails with the first fault found.
bool Vérifier(const Pays& pays, const QImage& carte, const std::vector<QImage>& remplies,
              const std::vector<QImage>& contours, const std::vector<QImage>& régions,
              const TablePoints& table, Bilan& bilan, std::string* erreur);

void Résumer(const Pays& pays, const TablePoints& table, const Bilan& bilan);

}  // namespace orvane::carte
