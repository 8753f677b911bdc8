#pragma once
// Invented French names for the provinces, regions and towns.
#include <string>
#include <string_view>

#include "carte/carte.h"
#include "commun/alea.h"

namespace orvane::carte {

// Names every province, region and town (towns: the names only). Every name is different from
// every other and at most 26 characters long; false with a reason otherwise.
bool NommerPays(outils::Suite& suite, Pays& pays, std::string* erreur);

// The key names are sorted by: lower case, accents and punctuation dropped ("Val-d'Érne" sorts as
// "valderne").
std::string CléTri(std::string_view nom);

}  // namespace orvane::carte
