#pragma once
// The side panel of the game (question, hint picture, counts) and the procedures that hide the map,
// the panel and the setup panel around a change of mode.
#include <cstdint>

namespace orvane {

struct Programme;

void Afficher_drapeau(Programme& prog, int16_t i);
void Afficher_drapeau_région(Programme& prog, int16_t r);
void Afficher_reste(Programme& prog, int16_t reste);
void Afficher_panneau_jeu(Programme& prog);
void Masquer_panneau_jeu(Programme& prog);
void Masquer_carte(Programme& prog);
void Masquer_panneau_paramétrage(Programme& prog);

}  // namespace orvane
