#pragma once
// The land: coast, neighbouring countries, the island, relief and rivers.
#include "carte/carte.h"
#include "commun/alea.h"

namespace orvane::carte {

// Fills pays.sol, pays.relief, the borders and the rivers.
void FaireTerre(outils::Suite& suite, Pays& pays);

// Squared Euclidean distance from every pixel to the nearest pixel where `cible` is true.
Grille<float> DistanceCarrée(const Grille<uint8_t>& cible);

}  // namespace orvane::carte
