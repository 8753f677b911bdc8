#pragma once
// The charges of the arms, each one a closed outline drawn in a box of 100 x 100 units centred on
// (0, 0), y downwards. Holes (the tower's door, the key's bow, the fish's eye) are cut out.
#include <QPainterPath>

#include <cstdint>

namespace orvane::outils {

enum class Meuble : uint8_t {
  Lis,
  Etoile,
  Croissant,
  Croix,
  Tour,
  Poisson,
  Epi,
  Clé,
  Besant,
  Losange,
  Soleil,
  Ancre,
  Coeur,
  Couronne,
};
inline constexpr int NbMeubles = 14;

const char* Nom(Meuble m);
// The outline, cached: each charge is built once.
const QPainterPath& Dessin(Meuble m);

}  // namespace orvane::outils
