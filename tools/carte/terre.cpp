/*
 * Builds the base map: sea, country, neighbouring countries and the island in pays.sol, the land
 * borders, a relief grid and river courses. Outlines are chains of landmarks roughened by random
 * midpoint displacement, joined into closed outlines and filled row by row with the even-odd rule.
 * The country and its neighbours reuse the same border chains, so their fills meet exactly along
 * them. Every chain draws from the same Suite, so the order of the Chaîne calls decides which
 * random values each one receives. DistanceCarrée is a separate squared-distance transform over a
 * mask.
 */
#include "carte/terre.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "commun/bruit.h"

namespace orvane::carte {
namespace {

using outils::Suite;

// Midpoint displacement: the points strictly between a and b.
void Subdiviser(Suite& s, Point a, Point b, double rugosité, double longueurMin,
                std::vector<Point>& sortie) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l = std::sqrt(dx * dx + dy * dy);
  if (l < longueurMin) return;
  // The midpoint moves along the chord's normal by up to rugosité times the chord length either
  // way: a chord of 20 with rugosité 0.2 moves up to 4. Recursion stops below longueurMin, and
  // points come out in order from a to b.
  const double d = s.Entre(-1.0, 1.0) * rugosité * l;
  const Point m{(a.x + b.x) / 2 - dy / l * d, (a.y + b.y) / 2 + dx / l * d};
  Subdiviser(s, a, m, rugosité, longueurMin, sortie);
  sortie.push_back(m);
  Subdiviser(s, m, b, rugosité, longueurMin, sortie);
}

// The outlines below are drawn for a country this far from the map's left edge.
constexpr double kDécalageX = 16.0;

std::vector<Point> Chaîne(Suite& s, std::vector<Point> repères, double rugosité) {
  // Every landmark is shifted right by kDécalageX before roughening; the landmarks stay on the
  // chain, and only the points between them are random.
  for (Point& p : repères) p.x += kDécalageX;
  std::vector<Point> sortie{repères.front()};
  for (std::size_t i = 1; i < repères.size(); ++i) {
    Subdiviser(s, repères[i - 1], repères[i], rugosité, 5.0, sortie);
    sortie.push_back(repères[i]);
  }
  return sortie;
}

std::vector<Point> Inverse(std::vector<Point> c) {
  std::reverse(c.begin(), c.end());
  return c;
}

// Joins chains end to end into one closed outline.
std::vector<Point> Contour(std::initializer_list<std::vector<Point>> chaînes) {
  std::vector<Point> sortie;
  for (const auto& c : chaînes)
    for (const Point& p : c)
      if (sortie.empty() || p.x != sortie.back().x || p.y != sortie.back().y) sortie.push_back(p);
  return sortie;
}

// Even-odd fill of a closed outline at the pixel centres. Every edge is evaluated from its lower
// end, so that two outlines sharing a chain split the pixels along it without gap or overlap.
Grille<uint8_t> Remplir(const std::vector<Point>& contour) {
  Grille<uint8_t> g(kLargeur, kHauteur, 0);
  std::vector<double> xs;
  for (int y = 0; y < kHauteur; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < contour.size(); ++i) {
      Point p = contour[i], q = contour[(i + 1) % contour.size()];
      if (p.y == q.y) continue;
      if (p.y > q.y) std::swap(p, q);
      // Half-open test on y: a vertex lying exactly on a row's centre line is counted by only one
      // of its two edges, which keeps the crossings paired.
      if (yc < p.y || yc >= q.y) continue;
      xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Fills the pixels whose centre x + 0.5 lies in [xs[k], xs[k+1]): crossings 10.2 and 13.7
      // fill x = 10 to 13.
      for (int x = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
           x < kLargeur && x + 0.5 < xs[k + 1]; ++x)
        g(x, y) = 1;
    }
  }
  return g;
}

// Labels the 4-connected components of the pixels equal to `valeur`; returns their sizes.
std::vector<int> Composantes(const Grille<uint8_t>& g, uint8_t valeur, Grille<int>& étiquettes) {
  // Components are numbered from 0 in scan order of their first pixel; pixels of other values keep
  // -1.
  étiquettes = Grille<int>(g.largeur, g.hauteur, -1);
  std::vector<int> tailles;
  std::deque<std::pair<int, int>> file;
  for (int y = 0; y < g.hauteur; ++y)
    for (int x = 0; x < g.largeur; ++x) {
      if (g(x, y) != valeur || étiquettes(x, y) >= 0) continue;
      const int n = static_cast<int>(tailles.size());
      tailles.push_back(0);
      étiquettes(x, y) = n;
      file.push_back({x, y});
      while (!file.empty()) {
        auto [cx, cy] = file.front();
        file.pop_front();
        ++tailles[n];
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int nx = cx + dx[k], ny = cy + dy[k];
          if (g.Dans(nx, ny) && g(nx, ny) == valeur && étiquettes(nx, ny) < 0) {
            étiquettes(nx, ny) = n;
            file.push_back({nx, ny});
          }
        }
      }
    }
  return tailles;
}

double DistanceAuTracé(const std::vector<Point>& tracé, double x, double y) {
  double meilleure = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i + 1 < tracé.size(); ++i) {
    const Point a = tracé[i], b = tracé[i + 1];
    const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
    // Projects the point onto each segment, clamps it to the segment's ends and keeps the smallest
    // squared distance; a zero-length segment measures from its single point.
    double t = l2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * vx - x, ey = a.y + t * vy - y;
    meilleure = std::min(meilleure, ex * ex + ey * ey);
  }
  return std::sqrt(meilleure);
}

}  // namespace

// Squared Euclidean distance from each pixel to the nearest non-zero pixel of cible: one pass down
// each column, then one along each row over the column results.
Grille<float> DistanceCarrée(const Grille<uint8_t>& cible) {
  // Two passes of the exact 1-D transform (lower envelope of parabolas).
  const int l = cible.largeur, h = cible.hauteur;
  // Non-target pixels start at 1e10, so any real distance is smaller; a grid with no target keeps
  // results of that size.
  const double inf = 1e10;
  Grille<float> d(l, h, 0.0f);
  auto passe = [](const std::vector<double>& f, std::vector<double>& sortie) {
    const int n = static_cast<int>(f.size());
    std::vector<int> v(n);
    std::vector<double> z(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -1e300;
    z[1] = 1e300;
    // Position where the parabolas rooted at q and p meet; the envelope keeps its parabola roots
    // in v and the boundaries between them in z.
    auto inter = [&](int q, int p) {
      return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * q - 2.0 * p);
    };
    for (int q = 1; q < n; ++q) {
      double s = inter(q, v[k]);
      while (s <= z[k]) {
        --k;
        s = inter(q, v[k]);
      }
      ++k;
      v[k] = q;
      z[k] = s;
      z[k + 1] = 1e300;
    }
    k = 0;
    // Example on f = [0, 1e10, 1e10]: the envelope ends with roots 0 and 2, and the outputs are 0,
    // 1 and 4, the squared distances to index 0.
    for (int q = 0; q < n; ++q) {
      while (z[k + 1] < q) ++k;
      const double e = double(q - v[k]);
      sortie[q] = e * e + f[v[k]];
    }
  };
  std::vector<double> f(h), s(h);
  Grille<double> t(l, h, 0.0);
  for (int x = 0; x < l; ++x) {
    for (int y = 0; y < h; ++y) f[y] = cible(x, y) ? 0.0 : inf;
    passe(f, s);
    for (int y = 0; y < h; ++y) t(x, y) = s[y];
  }
  f.resize(l);
  s.resize(l);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < l; ++x) f[x] = t(x, y);
    passe(f, s);
    for (int x = 0; x < l; ++x) d(x, y) = static_cast<float>(s[x]);
  }
  return d;
}

void FaireTerre(Suite& s, Pays& pays) {
  // Coast chains are roughened twice as much as land borders.
  const double côte = 0.20, frontière = 0.10;
  // The country's outline, clockwise from its north-eastern border; F chains are land borders.
  auto fa = Chaîne(s, {{425, 42}, {455, 70}, {482, 110}}, frontière);
  auto fb = Chaîne(s, {{482, 110}, {466, 190}, {488, 262}, {468, 340}}, frontière);
  auto fc = Chaîne(s, {{468, 340}, {484, 420}, {464, 480}, {446, 540}, {436, 590}, {442, 610}},
                   frontière);
  auto sud = Chaîne(s,
                    {{442, 610}, {424, 632}, {398, 655}, {370, 622}, {335, 606}, {300, 618},
                     {262, 600}, {232, 570}, {200, 580}, {170, 560}},
                    côte);
  auto ouest = Chaîne(s,
                      {{170, 560}, {140, 520}, {112, 470}, {118, 430}, {80, 410}, {50, 380},
                       {78, 368}, {108, 354}, {82, 340}, {56, 330}, {40, 300}, {23, 262},
                       {38, 230}, {75, 225}, {100, 200}, {70, 170}, {40, 150}, {30, 110}},
                      côte);
  auto nord = Chaîne(s,
                     {{30, 110}, {70, 92}, {110, 100}, {150, 78}, {190, 84}, {222, 50},
                      {238, 14}, {262, 30}, {275, 70}, {320, 82}, {360, 66}, {395, 66},
                      {425, 42}},
                     côte);
  // Neighbouring coasts and the borders between the neighbours; their outlines close far off the
  // map.
  auto k1 = Chaîne(s, {{425, 42}, {440, 14}, {452, -15}}, côte);
  auto s12 = Chaîne(s, {{482, 110}, {540, 84}, {615, 62}}, frontière);
  auto s23 = Chaîne(s, {{468, 340}, {540, 352}, {615, 330}}, frontière);
  auto k3 = Chaîne(s, {{442, 610}, {490, 604}, {540, 616}, {615, 606}}, côte);

  const auto pays0 = Remplir(Contour({fa, fb, fc, sud, ouest, nord}));
  // Neighbour outlines reuse fa, fb and fc and run the shared chains backwards where needed so
  // that each outline closes; consecutive neighbours share s12 or s23.
  const std::vector<std::vector<Point>> voisins = {
      Contour({fa, s12, {{700, -40}}, Inverse(k1)}),
      Contour({fb, s23, {{700, 330}, {700, 62}}, Inverse(s12)}),
      Contour({fc, k3, {{700, 596}, {700, 330}}, Inverse(s23)}),
  };
  // The island, off the south-western coast.
  std::vector<Point> repèresÎle;
  for (int k = 0; k <= 10; ++k) {
    const double a[11][2] = {{0, -1},     {0.6, -0.8}, {0.95, -0.3}, {1, 0.2},    {0.7, 0.7},
                             {0.2, 1},    {-0.4, 0.9}, {-0.85, 0.45}, {-1, -0.1}, {-0.6, -0.75},
                             {0, -1}};
    const double r = k == 10 ? 1.0 : s.Entre(0.9, 1.1);
    repèresÎle.push_back({92 + 31 * r * a[k][0], 580 + 33 * r * a[k][1]});
  }
  // Landmarks sit on fixed directions at a random radius factor of 0.9 to 1.1 around (92, 580),
  // before the kDécalageX shift; the last repeats the first, and pop_back drops that duplicate
  // after roughening because Remplir closes the loop itself.
  repèresÎle.back() = repèresÎle.front();
  auto île = Chaîne(s, repèresÎle, côte);
  île.pop_back();
  const auto masqueÎle = Remplir(île);

  Grille<uint8_t>& sol = pays.sol;
  // Painted in the order sea, neighbours, country, island, so later layers win where fills
  // overlap.
  sol = Grille<uint8_t>(kLargeur, kHauteur, kMer);
  for (std::size_t k = 0; k < voisins.size(); ++k) {
    const auto m = Remplir(voisins[k]);
    for (std::size_t i = 0; i < m.v.size(); ++i)
      if (m.v[i]) sol.v[i] = static_cast<uint8_t>(kVoisin + k);
  }
  for (std::size_t i = 0; i < sol.v.size(); ++i) {
    if (pays0.v[i]) sol.v[i] = kPays;
    if (masqueÎle.v[i]) sol.v[i] = kÎle;
  }

  // Smooth the coast a little (single-pixel spikes cost hit-test runs and look ragged), keep the
  // mainland in one piece, and drop stray islets and lakes.
  for (int passe = 0; passe < 2; ++passe) {
    Grille<uint8_t> copie = sol;
    for (int y = 1; y < kHauteur - 1; ++y)
      for (int x = 1; x < kLargeur - 1; ++x) {
        const uint8_t c = copie(x, y);
        // Only sea and country pixels change, each judged from the copy; neighbours and the island
        // stay as drawn.
        if (c != kMer && c != kPays) continue;
        int mer = 0, terre = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if (!dx && !dy) continue;
            const uint8_t n = copie(x + dx, y + dy);
            if (n == kMer) ++mer;
            if (n == kPays) ++terre;
          }
        if (c == kPays && mer >= 5) sol(x, y) = kMer;
        if (c == kMer && terre >= 5) sol(x, y) = kPays;
      }
  }
  Grille<int> étiquettes;
  for (uint8_t genre : {uint8_t(kPays), uint8_t(kÎle)}) {
    const auto tailles = Composantes(sol, genre, étiquettes);
    // Keeps the largest 4-connected piece of the country and of the island; smaller pieces become
    // sea.
    const int principale =
        static_cast<int>(std::max_element(tailles.begin(), tailles.end()) - tailles.begin());
    for (std::size_t i = 0; i < sol.v.size(); ++i)
      if (sol.v[i] == genre && étiquettes.v[i] != principale) sol.v[i] = kMer;
  }
  {
    const auto tailles = Composantes(sol, kMer, étiquettes);
    // The open sea is the component that holds the map's bottom-right corner area.
    const int large = étiquettes(kLargeur - 30, kHauteur - 5);
    // Sea pockets cut off from the open sea and smaller than 400 pixels become country; larger
    // enclosed waters stay sea.
    for (std::size_t i = 0; i < sol.v.size(); ++i)
      if (sol.v[i] == kMer && étiquettes.v[i] != large && tailles[étiquettes.v[i]] < 400)
        sol.v[i] = kPays;
  }

  // Only the country's own land borders and the two borders between neighbours are stored; the
  // coast chains are not.
  pays.frontièresPays = {fa, fb, fc};
  pays.frontièresVoisins = {s12, s23};

  // Relief: rolling country, mountains along the eastern border and a small massif inland.
  outils::BruitFractal collines(s, 90.0, 4, kLargeur, kHauteur);
  pays.relief = Grille<float>(kLargeur, kHauteur, 0.0f);
  const std::vector<std::vector<Point>> chaînesMonts = {fb, fc, {{300, 400}, {360, 440}}};
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) {
      double m = 0;
      for (const auto& c : chaînesMonts) {
        const double d = DistanceAuTracé(c, x, y);
        // The mountain factor falls from 1 on a chain to 0 at distance 70 and is squared: at
        // distance 35 it is 0.25, which adds 0.1375 to the height.
        const double f = std::max(0.0, 1.0 - d / 70.0);
        m = std::max(m, f * f);
      }
      const double h = 0.35 + 0.35 * collines(x, y) + 0.55 * m;
      pays.relief(x, y) = static_cast<float>(std::clamp(h, 0.0, 1.0));
    }

  // Rivers, from their sources to a little beyond their mouths (cut at the sea when drawn).
  const std::vector<std::vector<Point>> lits = {
      {{452, 300}, {380, 322}, {300, 348}, {200, 364}, {140, 356}, {100, 352}},
      {{430, 160}, {360, 140}, {300, 110}, {262, 84}, {246, 60}},
      {{430, 470}, {380, 500}, {318, 540}, {272, 576}, {250, 590}},
      {{300, 240}, {232, 262}, {150, 232}, {90, 214}},
      {{450, 530}, {420, 580}, {400, 636}, {398, 668}},
  };
  // Rivers are appended to pays.rivières, with earlier entries kept, and are roughened less than
  // the coast.
  for (const auto& lit : lits) pays.rivières.push_back({Chaîne(s, lit, 0.12)});
}

}  // namespace orvane::carte
