#pragma once
// The title's own hooks, called by the engine and the windows at fixed points of their work.
#include <cstdint>

namespace orvane {

struct Programme;

// Once the message table of a language is loaded; nothing to do in this title.
void Après_chargement_textes(Programme& prog);

// Shows or hides the picture of region n by mode and level.
void Afficher_région(Programme& prog, int16_t n);
// Once the map box and the side panels are placed; nothing to do in this title.
void Après_disposition(Programme& prog);
// Called with a province, a town or a text at a few fixed points of play and start-up. This title
// does nothing there, but the calls stay: they are where a title of the series does its own thing.
template <class T>
void Sans_effet(Programme&, const T&) {}
// The province a click answers with; this title keeps the one clicked.
int16_t Numéro_province(Programme& prog, int16_t n);
// A click on a town marker: an answer with the town's province, or with no province for a wrong
// town when only the markers answer.
void Clic_capitale(Programme& prog, int16_t t);
void Clic_autre_ville(Programme& prog, int16_t t);
// Colour of the towns column of a statistics row.
int32_t Couleur_jeu_villes(const Programme& prog, int16_t jeu, int16_t province);
// True when no province of region r is in play.
bool Région_éliminée(const Programme& prog, int16_t r);
// The palette opened for the capital markers, or for the other-town markers.
void Choisir_couleur_capitales(Programme& prog);
void Choisir_couleur_villes(Programme& prog);

}  // namespace orvane
