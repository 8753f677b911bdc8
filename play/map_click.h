#pragma once
// A click on the map turned into a province, and the province into an answer by mode: right or
// wrong in the first three stages, a selection in the regions stage, a sheet in revision, a
// toggle in setup editing.
#include <cstdint>

namespace orvane {

struct Programme;

// carte: the map picture clicked (the country has one, 0). The province comes from the pixel
// under the cursor, whatever control took the click.
void Clic_carte(Programme& prog, int16_t carte);
// i: a province, 0 for none.
void Répondre(Programme& prog, int16_t i);
void Répondre_région(Programme& prog, int16_t i);
void Vérifier_région(Programme& prog);

}  // namespace orvane
