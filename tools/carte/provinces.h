#pragma once
// Cutting the country into provinces and grouping them into regions.
#include <string>

#include "carte/carte.h"
#include "commun/alea.h"

namespace orvane::carte {

// Fills pays.province and pays.provinces (area, box, centroid, coast, neighbours); the island is
// one province, the mainland is shared among the others.
void DécouperProvinces(outils::Suite& suite, Pays& pays);

// Recomputes area, box, centroid, coast flag and neighbours of every province from the raster.
void MesurerProvinces(Pays& pays);

// Groups the provinces into contiguous regions (the island alone, one region of 12); false with a
// reason when no grouping was found.
bool FormerRégions(outils::Suite& suite, Pays& pays, std::string* erreur);

// Box, centroid and map tint of every region (neighbouring regions get different tints).
void MesurerRégions(Pays& pays);

}  // namespace orvane::carte
