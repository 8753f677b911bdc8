#pragma once
// The 110 province flags (portrait banners of arms) and the 20 region flags (landscape).
#include <QImage>

#include <string>
#include <vector>

#include "images/blason.h"

namespace orvane::outils {

inline constexpr int LargeurDrapeau = 100, HauteurDrapeau = 141;
inline constexpr int LargeurDrapeauRégion = 212, HauteurDrapeauRégion = 141;
inline constexpr int NbProvinces = 110, NbRégions = 20;

struct Armorial {
  std::vector<Blason> provinces;  // 110, province i at index i - 1
  std::vector<Blason> régions;    // 20
};

// Draws every design from the fixed seed; no two share a signature.
Armorial Composer_armorial();
QImage Peindre_drapeau(const Blason& blason, int largeur, int hauteur);
// Writes drapeau_NNN.png and drapeau_region_NN.png into the folder. False on a failed write.
bool Ecrire_drapeaux(const Armorial& armorial, const std::string& dossier_images);

}  // namespace orvane::outils
