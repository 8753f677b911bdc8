#pragma once
// The statistics' rankings: provinces, towns and regions from the one that cost the player most
// points down to the one that cost least, and the colour of an item not found.
#include <cstdint>

#include "platform/form_helpers.h"

namespace orvane {

struct Programme;

inline constexpr int32_t CouleurNonTrouvé = forms::couleur::Rouge;
inline constexpr int32_t CouleurNormale = forms::couleur::Système(0);

// Each fills `Classement(1..n)` with the items not taken out of play by the setup, n being
// `NbProvinces`, `NbVilles` or `NbRégions`.
void Trier_provinces_par_pertes(Programme& prog);
void Trier_villes_par_pertes(Programme& prog);
void Trier_régions_par_pertes(Programme& prog);

// `CouleurNonTrouvé` when the stage belongs to the game's stage order, else `CouleurNormale`.
int32_t Couleur_jeu(const Programme& prog, int16_t jeu);

}  // namespace orvane
