#pragma once
// Which province pictures show and answer clicks, by mode and level.
#include <cstdint>

namespace orvane {

struct Programme;

void Afficher_province(Programme& prog, int16_t i, bool sansSélection = false);
void Afficher_carte(Programme& prog);
// At a stage start: the map scrolled back to its origin, and every picture over it (provinces,
// outlines, town markers and their rings, regions) put back at its place on the map.
void Replacer_carte(Programme& prog);

}  // namespace orvane
