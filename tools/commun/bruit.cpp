/*
 * Value noise: each Bruit draws one value in [-1, 1) per lattice point and blends the four points
 * around a sample with smoothed weights. BruitFractal sums several Bruit, each on a lattice half
 * as wide, with weights that add up to 1. The values are drawn in construction order, so the field
 * depends on the Suite's state when it is built.
 */
#include "commun/bruit.h"

#include <algorithm>

namespace orvane::outils {
namespace {

// 3t² − 2t³ is 0 at 0 and 1 at 1, with zero slope at both ends, so the field shows no creases
// along lattice lines.
double Lisse(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

Bruit::Bruit(Suite& suite, double pas, int largeur, int hauteur)
    : pas_(pas > 1.0 ? pas : 1.0),
      nx_(static_cast<int>(largeur / pas_) + 2),
      ny_(static_cast<int>(hauteur / pas_) + 2),
      v_(static_cast<std::size_t>(nx_) * ny_) {
  for (double& v : v_) v = suite.Entre(-1.0, 1.0);
}

double Bruit::operator()(double x, double y) const {
  // Clamping just below the last index keeps ix + 1 on the lattice, so points past the edge repeat
  // the edge values.
  const double gx = std::clamp(x / pas_, 0.0, nx_ - 1.000001);
  const double gy = std::clamp(y / pas_, 0.0, ny_ - 1.000001);
  const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
  const double fx = Lisse(gx - ix), fy = Lisse(gy - iy);
  auto at = [&](int i, int j) { return v_[static_cast<std::size_t>(j) * nx_ + i]; };
  const double haut = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
  const double bas = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
  return haut + (bas - haut) * fy;
}

BruitFractal::BruitFractal(Suite& suite, double pas, int octaves, int largeur, int hauteur,
                           double persistance) {
  double poids = 1.0, total = 0.0;
  for (int o = 0; o < octaves; ++o) {
    octaves_.emplace_back(suite, pas, largeur, hauteur);
    poids_.push_back(poids);
    total += poids;
    poids *= persistance;
    pas /= 2.0;
  }
  // With 3 octaves and persistance 0.5, the weights 1, 0.5 and 0.25 (total 1.75) become about
  // 0.571, 0.286 and 0.143.
  for (double& p : poids_) p /= total;
}

double BruitFractal::operator()(double x, double y) const {
  double s = 0.0;
  for (std::size_t o = 0; o < octaves_.size(); ++o) s += poids_[o] * octaves_[o](x, y);
  return s;
}

}  // namespace orvane::outils
