#pragma once
// Lettering and pictures: the map, the province and region pictures. Needs a QGuiApplication.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "carte/carte.h"
#include "commun/alea.h"

namespace orvane::carte {

// The fill of a province picture, under its name's letters.
constexpr QRgb kFondProvince = qRgb(255, 248, 176);
// A region picture's outline: its pixels at most this deep inside the region.
constexpr int kBordRégion = 2;

// Loads the URW fonts the lettering uses, from the system's font folder; false with a reason
// when they are missing.
bool ChargerPolices(std::string* erreur);

// Lays each region's name out inside it, across its provinces rather than over one of them.
void PlacerÉtiquettesRégions(Pays& pays);
// Once the provinces' names and towns are placed: moves every region name that comes within two
// pixels of a province's name or touches a town to the room they left. A region with no room
// left for large letters keeps its name clear of the towns, and the provinces' names under it
// move aside, their towns staying. Returns how many region names moved.
int DégagerÉtiquettesRégions(Pays& pays, const Grille<int16_t>& profondeur);
// Lays province i's name out inside it, clear of the region names, in the largest letters that
// fit (wrapped after hyphens and at spaces) at a place that `accepte` takes (it is asked whether
// the towns still find room beside the name's boxes). `profondeur` comes from
// ProfondeurDansÉtiquettes over the province raster.
void PlacerÉtiquetteProvince(Pays& pays, int i, const Grille<int16_t>& profondeur,
                             const std::function<bool(const std::vector<Rect>&)>& accepte);
// Province i's name in the largest letters that leave room for its three towns, then the towns
// clear of it and of the region names; false when the towns find no room at all.
bool PlacerNomEtVilles(outils::Suite& suite, Pays& pays, int i,
                       const Grille<int16_t>& profondeur);
// Once the provinces' names and towns are placed: moves every region name that comes within two
// pixels of a province's name or touches a town to the room they left. When a region has no
// room left for large letters, one of its provinces' names moves aside (with its towns only if
// it must), or else the region's name takes smaller letters. Returns how many region names moved.
int DégagerÉtiquettesRégions(outils::Suite& suite, Pays& pays,
                             const Grille<int16_t>& profondeur);

QImage DessinerCarte(const Pays& pays);
// The province filled light yellow with its outline and name, or its outline alone; cropped to
// the province's box.
QImage DessinerProvince(const Pays& pays, int i, bool contourSeul);
// The region's bold outline and its name, cropped to the region's box.
QImage DessinerRégion(const Pays& pays, int r);

}  // namespace orvane::carte
