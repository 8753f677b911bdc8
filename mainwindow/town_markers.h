#pragma once
// Town markers and the ring that sits on each capital marker.
#include <cstdint>

namespace orvane {

struct Programme;

void Placer_rond(Programme& prog, int16_t i, bool cible, bool masquer);
// Half the difference of two sizes, rounded down: a ring's offset from its marker, so that the
// ring stays centred on it.
inline int Demi_écart(int grand, int petit) {
  const int d = grand - petit;
  return d >= 0 ? d / 2 : -((-d + 1) / 2);
}
void Afficher_repère_ville(Programme& prog, int32_t t);

}  // namespace orvane
