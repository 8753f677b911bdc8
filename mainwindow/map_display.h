#pragma once
// Which province pictures show and answer clicks, by mode and level.
#include <cstdint>

namespace orvane {

struct Programme;

void Afficher_province(Programme& prog, int16_t i, bool sansSélection = false);
void Afficher_carte(Programme& prog);

}  // namespace orvane
