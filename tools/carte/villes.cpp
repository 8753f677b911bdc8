/*
 * Measures how deep each pixel sits inside its labelled area, then uses that depth to place three
 * town points per province. ProfondeurDansÉtiquettes must run first: both placing functions take
 * its grid and compare depths with kProfondeurVille. VillesPossibles only answers whether three
 * markers could fit, and leaves the country untouched. PlacerVillesProvince scores candidate
 * pixels under progressively looser spacing rules and writes p.villes once all three towns are
 * placed. Both functions avoid the rectangles in évite, either by excluding them or by penalising
 * them.
 */
#include "carte/villes.h"

#include <algorithm>
#include <cmath>

namespace orvane::carte {
namespace {

double Distance(double ax, double ay, double bx, double by) {
  return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

}  // namespace

// For each pixel with a non-negative label, counts 8-connected steps to the nearest edge of its
// own label. Pixels whose 3x3 neighbourhood leaves the grid or the label get 1, and negative
// labels get 0. A forward and a backward raster pass relax each pixel from its already-visited
// neighbours. A 5-pixel-wide strip gives 1, 2, 3, 2, 1 across.
Grille<int16_t> ProfondeurDansÉtiquettes(const Grille<int16_t>& e) {
  const int l = e.largeur, h = e.hauteur;
  // Start value for interior pixels: large, yet within int16_t, and lowered by the passes.
  constexpr int16_t kLoin = 30000;
  Grille<int16_t> d(l, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x) {
      if (e(x, y) < 0) continue;
      bool bord = false;
      for (int dy = -1; dy <= 1 && !bord; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (!e.Dans(x + dx, y + dy) || e(x + dx, y + dy) != e(x, y)) bord = true;
      d(x, y) = bord ? 1 : kLoin;
    }
  auto relâcher = [&](int x, int y, int dx, int dy) {
    const int nx = x + dx, ny = y + dy;
    // Depth flows only between pixels of the same label, so the edge of a neighbouring label never
    // shortens it.
    if (e.Dans(nx, ny) && e(nx, ny) == e(x, y) && d(nx, ny) + 1 < d(x, y))
      d(x, y) = static_cast<int16_t>(d(nx, ny) + 1);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < l; ++x)
      if (e(x, y) >= 0) {
        relâcher(x, y, -1, -1);
        relâcher(x, y, 0, -1);
        relâcher(x, y, 1, -1);
        relâcher(x, y, -1, 0);
      }
  for (int y = h - 1; y >= 0; --y)
    for (int x = l - 1; x >= 0; --x)
      if (e(x, y) >= 0) {
        relâcher(x, y, 1, 1);
        relâcher(x, y, 0, 1);
        relâcher(x, y, -1, 1);
        relâcher(x, y, 1, 0);
      }
  return d;
}

// Answers, without changing pays, whether province i could hold three non-overlapping markers.
// Candidates are pixels at depth kProfondeurVille - 1 or more whose marker clears évite, and fewer
// than three means false.
bool VillesPossibles(const Pays& pays, int i, const Grille<int16_t>& profondeur,
                     const std::vector<Rect>& évite) {
  const Province& p = pays.provinces[i];
  struct Point3 {
    int x, y, d;
  };
  std::vector<Point3> c;
  for (int y = p.boîte.y0; y <= p.boîte.y1; ++y)
    for (int x = p.boîte.x0; x <= p.boîte.x1; ++x) {
      if (pays.province(x, y) != i || profondeur(x, y) < kProfondeurVille - 1) continue;
      if (RepèreLibre(x, y, évite)) c.push_back({x, y, profondeur(x, y)});
    }
  if (c.size() < 3) return false;
  // Deepest point, then each time the point farthest from those taken.
  std::vector<Point3> pris;
  pris.push_back(*std::max_element(c.begin(), c.end(), [](const Point3& a, const Point3& b) {
    return a.d < b.d;
  }));
  // Each round tries only the single farthest candidate. If its marker meets one already taken,
  // the province is judged unable.
  while (pris.size() < 3) {
    double loin = -1;
    Point3 choix{};
    for (const Point3& q : c) {
      double d = 1e9;
      for (const Point3& t : pris) d = std::min(d, Distance(q.x, q.y, t.x, t.y));
      if (d > loin) {
        loin = d;
        choix = q;
      }
    }
    for (const Point3& t : pris)
      if (Repère(choix.x, choix.y).Coupe(Repère(t.x, t.y))) return false;
    pris.push_back(choix);
  }
  return true;
}

// Places province i's three towns, index 0 being the capital. Rules go from roomy to cramped, and
// the first rule that places all three wins. p.villes is written only then, so false leaves it
// unchanged. kDedans merely penalises markers over évite by 100, while the other requirements
// exclude them, and kPlages also keeps each town within its usual range.
bool PlacerVillesProvince(outils::Suite& s, Pays& pays, int i, const Grille<int16_t>& profondeur,
                          const std::vector<Rect>& évite, Exigence exigence) {
  const bool strict = exigence != Exigence::kDedans;
  Province& p = pays.provinces[i];
  // The usual ranges of the towns' points on the map.
  auto dansPlage = [](int k, int x, int y) {
    return k == 0 ? x >= 60 && x <= 562 && y >= 49 && y <= 640
                  : x >= 69 && x <= 562 && y >= 40 && y <= 643;
  };
  auto SurUnNom = [&](int x, int y) { return !RepèreLibre(x, y, évite); };
  auto candidats = [&](int profondeurMin) {
    std::vector<std::pair<int, int>> c;
    for (int y = p.boîte.y0; y <= p.boîte.y1; ++y)
      for (int x = p.boîte.x0; x <= p.boîte.x1; ++x) {
        if (pays.province(x, y) != i || profondeur(x, y) < profondeurMin) continue;
        if (strict && SurUnNom(x, y)) continue;
        c.push_back({x, y});
      }
    return c;
  };
  // Roomy first; a cramped province brings its towns closer to the outline and to one another.
  struct Règle {
    int profondeur;
    int écart;
  };
  const Règle règles[] = {{kProfondeurVille, 3}, {kProfondeurVille - 1, 2}, {kProfondeurVille - 1, 0}};
  for (const Règle& règle : règles) {
    const auto c = candidats(règle.profondeur);
    std::vector<std::pair<int, int>> placées;
    for (int k = 0; k < 3; ++k) {
      double meilleure = -1e300;
      std::pair<int, int> choix{-1, -1};
      for (auto [x, y] : c) {
        if (exigence == Exigence::kPlages && !dansPlage(k, x, y)) continue;
        bool libre = true;
        double proche = 1e9;
        for (auto [px, py] : placées) {
          const Rect a = Repère(x, y), b = Repère(px, py);
          // a's marker, grown by e pixels on every side, must not meet b's. The last rule (e = 0)
          // forbids only direct overlap.
          const int e = règle.écart;
          if (Rect{a.x0 - e, a.y0 - e, a.x1 + e, a.y1 + e}.Coupe(b)) libre = false;
          proche = std::min(proche, Distance(x, y, px, py));
        }
        if (!libre) continue;
        double note;
        // For example, depth 15 is capped to 12, and a point 20 px from (cx, cy) then scores 12 -
        // 3 = 9 before jitter.
        if (k == 0) {
          // The capital: deep inside, rather central.
          note = std::min<int>(profondeur(x, y), 12) - 0.15 * Distance(x, y, p.cx, p.cy);
        } else {
          // Distance to the nearest placed town counts up to 40 px, and depth adds up to 3. A
          // point 25 px away at depth 8 scores 25 + 2.4 = 27.4.
          note = std::min(proche, 40.0) + 0.3 * std::min<int>(profondeur(x, y), 10);
        }
        // A random 0 to 3 from the suite breaks near-ties between candidates.
        note += s.Entre(0.0, 3.0);
        if (!strict && SurUnNom(x, y)) note -= 100.0;
        if (note > meilleure) {
          meilleure = note;
          choix = {x, y};
        }
      }
      // No candidate fits town k, so this rule is abandoned and the next one is tried.
      if (choix.first < 0) break;
      placées.push_back(choix);
    }
    if (placées.size() < 3) continue;
    for (int k = 0; k < 3; ++k) {
      p.villes[k].x = placées[k].first;
      p.villes[k].y = placées[k].second;
    }
    return true;
  }
  return false;
}

}  // namespace orvane::carte
