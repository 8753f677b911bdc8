#pragma once
// Setup mode: the setup panel (stage-order grid, save and start-up boxes) shown in modes 6 and 7,
// and the menu commands that replace the setup or clear its best scores.
#include <array>
#include <cstdint>

namespace orvane {

struct Programme;

// The stage code of each row of the grid, top to bottom (element 0 unused).
inline constexpr std::array<int16_t, 5> kEtapeDeLigne{0, 1, 4, 2, 3};

void Définir_paramétrage(Programme& prog);
void Afficher_paramétrage_courant(Programme& prog);
void Afficher_panneau_paramétrage(Programme& prog);
void Cocher_case_paramétrage(Programme& prog, int16_t index);
void Valider_paramétrage(Programme& prog);
void Annuler_paramétrage(Programme& prog);
void Paramétrage_par_défaut(Programme& prog);
void Recharger_paramétrage(Programme& prog);
void Remettre_scores_à_zéro(Programme& prog);

}  // namespace orvane
