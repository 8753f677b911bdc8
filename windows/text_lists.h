#pragma once
// The two revision lists written into the saves folder: the provinces with their towns and region
// ("ORVANE.TXT"), and every town with its province, by name ("ORVANE_SP.TXT").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/geography_tables.h"

namespace orvane {

struct Programme;

inline constexpr const char* kFichierListeProvinces = "ORVANE.TXT";
inline constexpr const char* kFichierListeVilles = "ORVANE_SP.TXT";

// The lines of each list, without their line ends.
std::vector<std::string> Lignes_liste_provinces(const Programme& prog);
std::vector<std::string> Lignes_liste_villes(const Programme& prog);
// Towns 1..330 in ascending order of their names, by character code.
std::array<int16_t, kNbVilles + 1> Villes_par_nom(const Programme& prog);

// Writes the list and tells the player where, or that it could not be written.
void Créer_liste_provinces(Programme& prog);
void Créer_liste_villes(Programme& prog);

}  // namespace orvane
