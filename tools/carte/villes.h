#pragma once
// Where the towns go, and the distances inside provinces and regions that placements rely on.
#include <vector>

#include "carte/carte.h"
#include "commun/alea.h"

namespace orvane::carte {

// For every pixel of a label other than -1: how many steps (8-connected, inside its own label)
// to the nearest pixel of another label; 1 on the label's outline. 0 for label -1.
Grille<int16_t> ProfondeurDansÉtiquettes(const Grille<int16_t>& étiquettes);

// The 7 x 8 marker of a town at (x, y).
inline Rect Repère(int x, int y) { return Rect{x - 4, y - 4, x + 2, y + 3}; }

// Whether the marker of a town at (x, y), and a pixel around it, stays clear of the boxes.
inline bool RepèreLibre(int x, int y, const std::vector<Rect>& évite) {
  const Rect marge = Repère(x, y).Élargi(1);
  for (const Rect& b : évite)
    if (marge.Coupe(b)) return false;
  return true;
}

// A marker at (x, y) stays a pixel clear of its province's outline when the depth there is at
// least this.
constexpr int kProfondeurVille = 6;

// Whether three towns fit in province i with their markers clear of the boxes `évite`.
bool VillesPossibles(const Pays& pays, int i, const Grille<int16_t>& profondeur,
                     const std::vector<Rect>& évite);

enum class Exigence {
  kPlages,   // clear of the names, and within the towns' usual ranges on the map
  kNoms,     // clear of the names
  kDedans,   // only inside the province and apart (clear of the names where it can)
};

// Places the capital and two other towns of province i well inside it and apart, and as the
// requirement asks clear of the boxes `évite` (the names). False when there is no room.
bool PlacerVillesProvince(outils::Suite& suite, Pays& pays, int i,
                          const Grille<int16_t>& profondeur, const std::vector<Rect>& évite,
                          Exigence exigence);

}  // namespace orvane::carte
