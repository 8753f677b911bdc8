#pragma once
// Town markers and the ring that sits on each capital marker.
#include <cstdint>

namespace orvane {

struct Programme;

void Placer_rond(Programme& prog, int16_t i, bool cible, bool masquer);
void Afficher_repère_ville(Programme& prog, int32_t t);

}  // namespace orvane
