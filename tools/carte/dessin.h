#pragma once
// Lettering and pictures: the map, the province and region pictures. Needs a QGuiApplication.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "carte/carte.h"

namespace orvane::carte {

// Loads the DejaVu fonts the lettering uses, from the system's font folder; false with a reason
// when they are missing.
bool ChargerPolices(std::string* erreur);

// Lays each region's name out inside it, across its provinces rather than over one of them.
void PlacerÉtiquettesRégions(Pays& pays);
// Lays province i's name out inside it, clear of the region names, in the largest letters that
// fit (wrapped after hyphens and at spaces) at a place that `accepte` takes (it is asked whether
// the towns still find room beside the name's boxes). `profondeur` comes from
// ProfondeurDansÉtiquettes over the province raster.
void PlacerÉtiquetteProvince(Pays& pays, int i, const Grille<int16_t>& profondeur,
                             const std::function<bool(const std::vector<Rect>&)>& accepte);

QImage DessinerCarte(const Pays& pays);
// The province filled light yellow with its outline and name, or its outline alone; cropped to
// the province's box.
QImage DessinerProvince(const Pays& pays, int i, bool contourSeul);
// The region's bold outline and its name, cropped to the region's box.
QImage DessinerRégion(const Pays& pays, int r);

}  // namespace orvane::carte
