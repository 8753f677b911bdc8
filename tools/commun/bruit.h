#pragma once
// Smooth value noise on a lattice drawn from the Suite. Only polynomial interpolation is used, so
// that a given seed gives the same field on every machine.
#include <vector>

#include "commun/alea.h"

namespace orvane::outils {

class Bruit {
 public:
  // A field over [0, largeur] x [0, hauteur] whose features are about `pas` pixels apart.
  Bruit(Suite& suite, double pas, int largeur, int hauteur);
  // A value in [-1, 1]; points outside the field take the value of its nearest edge.
  double operator()(double x, double y) const;

 private:
  double pas_;
  int nx_, ny_;
  std::vector<double> v_;
};

// Octaves of Bruit, each twice as fine and `persistance` times as strong as the one before.
class BruitFractal {
 public:
  BruitFractal(Suite& suite, double pas, int octaves, int largeur, int hauteur,
               double persistance = 0.5);
  double operator()(double x, double y) const;  // about [-1, 1]

 private:
  std::vector<Bruit> octaves_;
  std::vector<double> poids_;
};

}  // namespace orvane::outils
