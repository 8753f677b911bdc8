#pragma once
// The map viewport fitted to the screen, the side panels placed beside it, and scrolling.
#include <cstdint>

#include "platform/shell.h"

namespace orvane {

struct Programme;

void Disposer_carte(Programme& prog);
void Lire_cadre_carte(Programme& prog);
// The map pixel under the cursor, wherever the map is scrolled.
Point Point_carte_sous_curseur(Programme& prog);
void Disposer_panneau(Programme& prog);
void Défiler_horizontalement(Programme& prog);
void Défiler_verticalement(Programme& prog);
void Cadrer_sur_pays(Programme& prog, int16_t& i);

}  // namespace orvane
