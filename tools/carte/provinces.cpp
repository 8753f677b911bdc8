/*
 * Splits the mainland pixels of pays.sol into provinces, groups the provinces into regions and
 * derives their statistics. DécouperProvinces warps and flattens the mainland coordinates with
 * fractal noise and places seeds by farthest-point sampling. It then alternates nearest-seed
 * assignment with centroid moves and area weights, writes pays.province, smooths it, reattaches
 * stray pieces and adds the island as the last province. MesurerProvinces derives areas, boxes,
 * centroids, coast flags and neighbour lists from that raster. FormerRégions relies on those
 * neighbour lists and centroids, and MesurerRégions needs the province-to-region links that
 * FormerRégions writes, so the calls must come in that order.
 */
#include "carte/provinces.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "commun/bruit.h"

namespace orvane::carte {
namespace {

using outils::Suite;

// Provinces come out a little wider than tall: each map row then crosses fewer of them, which
// keeps the hit-test table within its limits.
constexpr double kAplatissement = 1.5;

template <class T>
void Mélanger(Suite& s, std::vector<T>& v) {
  // Shuffles in place from the back: slot i-1 swaps with the slot picked by s.Entier(i), so every
  // draw comes from the shared Suite in a fixed order.
  for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[s.Entier(static_cast<uint32_t>(i))]);
}

// Keeps the largest 4-connected piece of every province and hands the other pieces to the
// provinces around them.
void RecollerMorceaux(Grille<int16_t>& prov, int n) {
  const int l = prov.largeur, h = prov.hauteur;
  Grille<int> comp(l, h, -1);
  std::vector<int> tailleComp, provComp;
  std::deque<int> file;
  // First pass: breadth-first labelling of 4-connected pieces of equal province label; negative
  // pixels are skipped and never join a piece.
  for (int i = 0; i < l * h; ++i) {
    if (prov.v[i] < 0 || comp.v[i] >= 0) continue;
    const int c = static_cast<int>(tailleComp.size());
    tailleComp.push_back(0);
    provComp.push_back(prov.v[i]);
    comp.v[i] = c;
    file.push_back(i);
    while (!file.empty()) {
      const int j = file.front();
      file.pop_front();
      ++tailleComp[c];
      const int x = j % l, y = j / l;
      const int voisins[4] = {x > 0 ? j - 1 : -1, x < l - 1 ? j + 1 : -1, y > 0 ? j - l : -1,
                              y < h - 1 ? j + l : -1};
      for (int v : voisins)
        if (v >= 0 && comp.v[v] < 0 && prov.v[v] == prov.v[i]) {
          comp.v[v] = c;
          file.push_back(v);
        }
    }
  }
  // For each province label, which must lie in 0..n-1, keep its largest piece; on equal sizes the
  // piece found first in scan order wins because the comparison is strict.
  std::vector<int> meilleure(n, -1);
  for (int c = 0; c < static_cast<int>(tailleComp.size()); ++c) {
    int& m = meilleure[provComp[c]];
    if (m < 0 || tailleComp[c] > tailleComp[m]) m = c;
  }
  std::vector<int> orphelins;
  // Pixels outside the kept piece are marked -2 rather than left with their old label, so that in
  // the rounds below they cannot be taken as owners by other orphans.
  for (int i = 0; i < l * h; ++i)
    if (prov.v[i] >= 0 && meilleure[prov.v[i]] != comp.v[i]) {
      prov.v[i] = -2;  // to be handed over
      orphelins.push_back(i);
    }
  // Breadth-first from the kept pieces, in scan order, so that the result is deterministic.
  while (!orphelins.empty()) {
    std::vector<std::pair<int, int16_t>> pris;
    std::vector<int> reste;
    // Each round, an orphan next to a labelled pixel takes the first labelled neighbour in the
    // order left, right, up, down; the others wait for a later round.
    for (int j : orphelins) {
      const int x = j % l, y = j / l;
      const int voisins[4] = {x > 0 ? j - 1 : -1, x < l - 1 ? j + 1 : -1, y > 0 ? j - l : -1,
                              y < h - 1 ? j + l : -1};
      int16_t choix = -1;
      for (int v : voisins)
        if (v >= 0 && prov.v[v] >= 0) { choix = prov.v[v]; break; }
      if (choix >= 0) pris.push_back({j, choix});
      else reste.push_back(j);
    }
    if (pris.empty()) break;  // cannot happen on one connected mainland
    // Assignments are applied only after the whole round, so a pixel claimed now passes its label
    // on only in the next round, and growth advances one pixel ring per round.
    for (auto [j, p] : pris) prov.v[j] = p;
    orphelins.swap(reste);
  }
}

// Each pixel takes the label most of its 8 neighbours share (when at least 5 do): rounds off
// single-pixel teeth along the borders.
void Adoucir(Grille<int16_t>& prov) {
  // Reads from a copy so that pixels changed in this pass do not influence their neighbours in the
  // same pass; the outermost rows and columns are never changed.
  Grille<int16_t> copie = prov;
  for (int y = 1; y < prov.hauteur - 1; ++y)
    for (int x = 1; x < prov.largeur - 1; ++x) {
      const int16_t p = copie(x, y);
      // Pixels outside any province stay as they are, and negative labels never win below, so
      // smoothing cannot move the coast.
      if (p < 0) continue;
      int16_t cand[8];
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx || dy) cand[n++] = copie(x + dx, y + dy);
      for (int a = 0; a < 8; ++a) {
        if (cand[a] < 0 || cand[a] == p) continue;
        int compte = 0;
        for (int b = 0; b < 8; ++b) compte += cand[b] == cand[a];
        // With 8 neighbours at most one label can reach 5, so the first winner found is the only
        // one. Example: a pixel of province 3 with five neighbours of province 7 becomes 7.
        if (compte >= 5) {
          prov(x, y) = cand[a];
          break;
        }
      }
    }
}

}  // namespace

// Resets and recomputes every province from pays.province and pays.sol; a province with no pixels
// keeps its previous centroid and altitude, because those are written only when its area is
// non-zero.
void MesurerProvinces(Pays& pays) {
  const auto& prov = pays.province;
  std::vector<double> sx(pays.provinces.size()), sy(pays.provinces.size()),
      sr(pays.provinces.size());
  std::vector<std::vector<int>> contact(pays.provinces.size(),
                                        std::vector<int>(pays.provinces.size(), 0));
  for (auto& p : pays.provinces) {
    p.aire = 0;
    p.boîte = Rect{};
    p.côtière = false;
    p.voisines.clear();
  }
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) {
      const int16_t i = prov(x, y);
      if (i < 0) continue;
      Province& p = pays.provinces[i];
      ++p.aire;
      p.boîte.Inclure(x, y);
      sx[i] += x;
      sy[i] += y;
      if (pays.relief.Dans(x, y)) sr[i] += pays.relief(x, y);
      // Only the right and lower neighbours are examined, so each adjacent pixel pair is counted
      // once, then added to both sides of the symmetric contact matrix.
      const int dx[2] = {1, 0}, dy[2] = {0, 1};
      for (int k = 0; k < 2; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (!prov.Dans(nx, ny)) continue;
        const int16_t j = prov(nx, ny);
        if (j >= 0 && j != i) {
          ++contact[i][j];
          ++contact[j][i];
        }
      }
      // A province is coastal when any 4-neighbour in pays.sol is open sea; k visits right, left,
      // down and up.
      for (int k = 0; k < 4; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (pays.sol.Dans(nx, ny) && pays.sol(nx, ny) == kMer) p.côtière = true;
      }
    }
  for (std::size_t i = 0; i < pays.provinces.size(); ++i) {
    Province& p = pays.provinces[i];
    if (p.aire) {
      p.cx = sx[i] / p.aire;
      p.cy = sy[i] / p.aire;
      // Altitude is the mean relief over the province's pixels; a pixel outside pays.relief adds
      // nothing to the sum but still counts in the area.
      p.altitude = sr[i] / p.aire;
    }
    for (std::size_t j = 0; j < pays.provinces.size(); ++j)
      if (contact[i][j] >= 4) p.voisines.push_back(static_cast<int>(j));
  }
}

void DécouperProvinces(Suite& s, Pays& pays) {
  const int n = kProvinces - 1;  // on the mainland; the island is the last one
  std::vector<int> pixels;
  for (int i = 0; i < kLargeur * kHauteur; ++i)
    if (pays.sol.v[i] == kPays) pixels.push_back(i);
  // Warped coordinates: the borders between provinces wander instead of running straight.
  outils::BruitFractal bx(s, 70.0, 3, kLargeur, kHauteur), by(s, 70.0, 3, kLargeur, kHauteur);
  const double amplitude = 9.0;
  std::vector<double> wx(pixels.size()), wy(pixels.size());
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    const int x = pixels[k] % kLargeur, y = pixels[k] / kLargeur;
    wx[k] = x + amplitude * bx(x, y);
    // The vertical coordinate is stretched by kAplatissement, so distances in y weigh more and the
    // cells, measured back in pixels, come out wider than tall.
    wy[k] = (y + amplitude * by(x, y)) * kAplatissement;
  }
  // Target areas: comparable, not equal.
  std::vector<double> cible(n), poids(n, 0.0), gx(n), gy(n);
  double totalFacteurs = 0;
  for (double& c : cible) totalFacteurs += (c = s.Entre(0.8, 1.2));
  // Factors between 0.8 and 1.2 are rescaled to share the mainland pixels: factors 0.8, 1.0 and
  // 1.2 over 900 pixels give targets 240, 300 and 360.
  for (double& c : cible) c *= pixels.size() / totalFacteurs;
  // Seeds spread by farthest-point sampling.
  {
    std::vector<double> dmin(pixels.size(), std::numeric_limits<double>::max());
    // The first seed is a random mainland pixel. After each seed, dmin holds every pixel's squared
    // warped distance to its nearest seed so far, and the next seed is the pixel where it is
    // largest.
    std::size_t k = s.Entier(static_cast<uint32_t>(pixels.size()));
    for (int i = 0; i < n; ++i) {
      gx[i] = wx[k];
      gy[i] = wy[k];
      std::size_t loin = 0;
      for (std::size_t m = 0; m < pixels.size(); ++m) {
        const double dx = wx[m] - gx[i], dy = wy[m] - gy[i];
        dmin[m] = std::min(dmin[m], dx * dx + dy * dy);
        if (dmin[m] > dmin[loin]) loin = m;
      }
      k = loin;
    }
  }
  std::vector<int16_t> choix(pixels.size());
  // Power-diagram assignment: each pixel goes to the seed with the smallest squared warped
  // distance minus that seed's weight, so a larger weight enlarges the cell; ties go to the lowest
  // index.
  auto affecter = [&] {
    for (std::size_t m = 0; m < pixels.size(); ++m) {
      double meilleur = std::numeric_limits<double>::max();
      int16_t b = 0;
      for (int i = 0; i < n; ++i) {
        const double dx = wx[m] - gx[i], dy = wy[m] - gy[i];
        const double c = dx * dx + dy * dy - poids[i];
        if (c < meilleur) {
          meilleur = c;
          b = static_cast<int16_t>(i);
        }
      }
      choix[m] = b;
    }
  };
  // Lloyd steps (seeds to centroids) with weights that pull every area towards its target.
  const int itérations = 70;
  for (int it = 0; it < itérations; ++it) {
    affecter();
    std::vector<double> aire(n, 0), sx(n, 0), sy(n, 0);
    for (std::size_t m = 0; m < pixels.size(); ++m) {
      aire[choix[m]] += 1;
      sx[choix[m]] += wx[m];
      sy[choix[m]] += wy[m];
    }
    // Weights move at full step for the first half of the iterations and at half step after, so
    // the areas settle.
    const double pas = it < itérations / 2 ? 0.8 : 0.4;
    for (int i = 0; i < n; ++i) {
      if (aire[i] > 0) {
        // Each seed moves 70% of the way towards its cell's centroid; a seed with an empty cell
        // stays put, but its weight still grows.
        gx[i] += 0.7 * (sx[i] / aire[i] - gx[i]);
        gy[i] += 0.7 * (sy[i] / aire[i] - gy[i]);
      }
      // Example: a target of 300 and an area of 250 with step 0.8 raise the weight by 40, pulling
      // more pixels in on the next assignment.
      poids[i] += pas * (cible[i] - aire[i]);
    }
    // Only differences of weights matter; keep them centred.
    double moyenne = 0;
    for (double w : poids) moyenne += w / n;
    // Subtracting the same amount from every weight shifts every cost equally, so no pixel's
    // choice changes.
    for (double& w : poids) w -= moyenne;
  }
  // A final assignment matches the seeds and weights left by the last update.
  affecter();

  // Pixels outside the mainland, the island included, stay -1 here, so smoothing and reattachment
  // leave them alone.
  pays.province = Grille<int16_t>(kLargeur, kHauteur, -1);
  for (std::size_t m = 0; m < pixels.size(); ++m) pays.province.v[pixels[m]] = choix[m];
  // Smoothing comes before reattachment because it can cut pieces off a province; RecollerMorceaux
  // then leaves each province its largest piece.
  for (int passe = 0; passe < 3; ++passe) Adoucir(pays.province);
  RecollerMorceaux(pays.province, n);
  for (int i = 0; i < kLargeur * kHauteur; ++i)
    if (pays.sol.v[i] == kÎle) pays.province.v[i] = static_cast<int16_t>(n);

  // Every province is reset before the island is flagged, so the measurements start from empty
  // records.
  pays.provinces.assign(kProvinces, Province{});
  pays.provinces[n].île = true;
  MesurerProvinces(pays);
}

bool FormerRégions(Suite& s, Pays& pays, std::string* erreur) {
  const int n = static_cast<int>(pays.provinces.size());
  // The island is the last province flagged île; each attempt places it alone in region 0 before
  // any mainland region is grown.
  int île = -1;
  for (int i = 0; i < n; ++i)
    if (pays.provinces[i].île) île = i;
  // One region of 12, the island alone, and eighteen of varied but comparable sizes.
  const std::vector<int> taillesBase = {12, 9, 8, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 4, 4, 4, 4, 3, 3};
  for (int essai = 0; essai < 5000; ++essai) {
    std::vector<int> tailles = taillesBase;
    Mélanger(s, tailles);
    std::vector<int> région(n, -1);
    région[île] = 0;
    std::vector<std::vector<int>> groupes = {{île}};
    bool échec = false;
    // True when the free provinces other than exclu form one connected set through voisines, or
    // none are left; taking exclu then cannot cut the unassigned provinces into separate pockets.
    auto libresConnexes = [&](int exclu) {
      int départ = -1, libres = 0;
      for (int i = 0; i < n; ++i)
        if (région[i] < 0 && i != exclu) {
          ++libres;
          if (départ < 0) départ = i;
        }
      if (libres == 0) return true;
      std::vector<char> vu(n, 0);
      std::deque<int> file{départ};
      vu[départ] = 1;
      int atteints = 0;
      while (!file.empty()) {
        const int p = file.front();
        file.pop_front();
        ++atteints;
        for (int q : pays.provinces[p].voisines)
          if (!vu[q] && région[q] < 0 && q != exclu) {
            vu[q] = 1;
            file.push_back(q);
          }
      }
      return atteints == libres;
    };
    for (std::size_t k = 0; k < tailles.size() && !échec; ++k) {
      const int r = static_cast<int>(groupes.size());
      // Start at a free province on the edge of what is left (fewest free neighbours).
      int départ = -1, meilleur = std::numeric_limits<int>::max();
      for (int i = 0; i < n; ++i) {
        if (région[i] >= 0) continue;
        int libres = 0;
        for (int q : pays.provinces[i].voisines) libres += région[q] < 0;
        // Fewer free neighbours give a lower score, at eight points per neighbour; the random term
        // from s.Entier(12) breaks ties and can reorder provinces whose counts are close.
        const int note = libres * 8 + static_cast<int>(s.Entier(12));
        if (note < meilleur) {
          meilleur = note;
          départ = i;
        }
      }
      std::vector<int> groupe{départ};
      région[départ] = r;
      while (static_cast<int>(groupe.size()) < tailles[k]) {
        // The group's centre is the plain mean of its provinces' centroids, not weighted by area.
        double cx = 0, cy = 0;
        for (int p : groupe) {
          cx += pays.provinces[p].cx / groupe.size();
          cy += pays.provinces[p].cy / groupe.size();
        }
        int pris = -1;
        double note = std::numeric_limits<double>::max();
        for (int p : groupe)
          for (int q : pays.provinces[p].voisines) {
            if (région[q] >= 0) continue;
            const double dx = pays.provinces[q].cx - cx, dy = pays.provinces[q].cy - cy;
            // Candidates are the free neighbours of any group member, scored by distance to the
            // group's centre plus s.Entre(0.0, 25.0); a province next to several members is scored
            // once per member, each time with a fresh draw.
            const double v = std::sqrt(dx * dx + dy * dy) + s.Entre(0.0, 25.0);
            // The connectivity search runs only for a candidate that would beat the current best,
            // which spares most breadth-first searches.
            if (v < note && libresConnexes(q)) {
              note = v;
              pris = q;
            }
          }
        // When no candidate keeps the rest connected, the whole attempt is dropped and restarted
        // with a new shuffle.
        if (pris < 0) {
          échec = true;
          break;
        }
        région[pris] = r;
        groupe.push_back(pris);
      }
      groupes.push_back(groupe);
    }
    if (échec) continue;
    bool complet = true;
    for (int i = 0; i < n; ++i) complet = complet && région[i] >= 0;
    // An attempt that places all sizes but leaves provinces free is also rejected; pays is written
    // only after a complete grouping.
    if (!complet) continue;
    // Region indices follow creation order: 0 is the island, then one region per size in shuffled
    // order.
    pays.régions.assign(groupes.size(), Région{});
    for (std::size_t r = 0; r < groupes.size(); ++r) {
      pays.régions[r].provinces = groupes[r];
      for (int p : groupes[r]) pays.provinces[p].région = static_cast<int>(r);
    }
    return true;
  }
  if (erreur) *erreur = "aucun regroupement des provinces en régions contiguës n'a été trouvé";
  return false;
}

void MesurerRégions(Pays& pays) {
  const int nr = static_cast<int>(pays.régions.size());
  std::vector<std::vector<char>> voisines(nr, std::vector<char>(nr, 0));
  for (int r = 0; r < nr; ++r) {
    Région& rg = pays.régions[r];
    rg.boîte = Rect{};
    double sx = 0, sy = 0, aire = 0;
    // The region box covers the corners of its provinces' boxes. The centroid is the area-weighted
    // mean of province centroids: x 10 with area 100 and x 40 with area 200 give (1000 + 8000) /
    // 300 = 30.
    for (int p : rg.provinces) {
      const Province& pr = pays.provinces[p];
      const Rect& b = pr.boîte;
      rg.boîte.Inclure(b.x0, b.y0);
      rg.boîte.Inclure(b.x1, b.y1);
      sx += pr.cx * pr.aire;
      sy += pr.cy * pr.aire;
      aire += pr.aire;
      // Region adjacency comes from province neighbours that lie in a different region.
      for (int q : pr.voisines)
        if (pays.provinces[q].région != r) voisines[r][pays.provinces[q].région] = 1;
    }
    rg.cx = sx / aire;
    rg.cy = sy / aire;
  }
  // Greedy colouring with six soft tints, the least used tint first among the free ones.
  std::vector<int> usage(6, 0);
  for (int r = 0; r < nr; ++r) {
    int choix = -1;
    for (int t = 0; t < 6; ++t) {
      bool libre = true;
      // Only earlier regions are checked, since later ones have no tint yet; among the tints free
      // of those neighbours the least used wins, and on a tie the lowest tint.
      for (int q = 0; q < r; ++q)
        if (voisines[r][q] && pays.régions[q].teinte == t) libre = false;
      if (libre && (choix < 0 || usage[t] < usage[choix])) choix = t;
    }
    // When all six tints are taken by neighbours, r % 6 is used without checking the neighbours.
    if (choix < 0) choix = r % 6;
    pays.régions[r].teinte = choix;
    ++usage[choix];
  }
}

}  // namespace orvane::carte
