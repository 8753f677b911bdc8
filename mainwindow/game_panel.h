#pragma once
// The side panel of the game (question, hint picture, counts, score, help and pass buttons) and
// the procedures that hide the map, the panel and the setup panel around a change of mode.
#include <cstdint>
#include <string>

namespace orvane {

struct Programme;

void Afficher_drapeau(Programme& prog, int16_t i);
void Afficher_drapeau_région(Programme& prog, int16_t r);
void Afficher_reste(Programme& prog, int16_t reste);
void Afficher_score(Programme& prog);
// The name of the item asked.
void Afficher_élément_cherché(Programme& prog, const std::string& nom);
// The outline of province i in the hint box, at its own size and centred.
void Afficher_contour(Programme& prog, int16_t i);
// The hint box emptied: a question without a picture must not keep the last one.
void Effacer_indice(Programme& prog);
// The count of provinces still to select in the regions stage.
void Afficher_provinces_à_choisir(Programme& prog, int16_t n);
void Afficher_bouton_gruge(Programme& prog, bool visible);
void Afficher_bouton_passe(Programme& prog, bool visible);
// The help button takes its lit bulb for a new player (when the main window is loaded).
void Allumer_ampoule(Programme& prog);
void Afficher_panneau_jeu(Programme& prog);
void Masquer_panneau_jeu(Programme& prog);
void Masquer_carte(Programme& prog);
void Masquer_panneau_paramétrage(Programme& prog);

}  // namespace orvane
