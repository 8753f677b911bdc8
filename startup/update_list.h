#pragma once
// The maker's titles: the latest version known for each and the one installed here, merged at
// every start from the store, the titles table and the installed titles, and the notice that
// points the player to the newer ones.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/update_list.h"

namespace orvane {

struct Programme;

// The list as the store's "Updates" key holds it; unchanged when the key cannot be opened.
void Lire_liste_mises_à_jour(Programme& prog);
// Merges the titles table of the string table into the list, then writes the list back.
void Fusionner_table_des_titres(Programme& prog);
// Writes the list to "Updates"; afterwards both hold the greater version of each title.
void Enregistrer_mises_à_jour(Programme& prog);
// Adds or updates the titles installed here, from their keys in the store.
void Lire_versions_installées(Programme& prog);
// The version number inside a version text ("Version 1.00 du 24/02/2007" gives "1.00").
std::string Numéro_version(std::string_view texte);
// The date at the end of a version text; "no date" when it is not one.
Date Date_version(std::string_view texte);
// The notice: its text, then shown. It names the outdated titles that the screen's work area has
// room for, the box measured by the shell, and counts the others.
std::string Texte_mises_à_jour(const Programme& prog);
void Afficher_mises_à_jour(Programme& prog);

// The entry of that exact name, 0 when none.
int16_t Indice_mise_à_jour(const Programme& prog, std::string_view nom);
// A new entry at the end of the list holding `titre`; nullptr when the list holds kNbMisesAJourMax
// titles.
MiseAJour* Ajouter_mise_à_jour(Programme& prog, MiseAJour titre = {});
// A version number as the list keeps them: digits and points, starting with a digit. Values read
// back from the store that are not one are ignored.
bool Version_valide(std::string_view v);

}  // namespace orvane
