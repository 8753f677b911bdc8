/*
 * Checks a generated country and its rendered pictures against the game's constraints, stopping at
 * the first broken rule through Faute, which stores the reason in erreur when one is given and
 * returns false. The order is counts and map size, the province raster, regions, names, town
 * markers, province pictures, region pictures, label overlaps, then a full decode of the hit-test
 * table. Steps share state: the markers gathered in repères and the region raster built from
 * provinces are both reused by the later label checks. Bilan is filled along the way, and
 * out-of-range coordinates and cramped labels are only noted. Résumer prints that Bilan.
 */
#include "carte/verification.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>

#include "carte/dessin.h"
#include "carte/noms.h"
#include "carte/villes.h"
#include "platform/text.h"

namespace orvane::carte {
namespace {

// Always returns false, so each check can fail in a single `return Faute(...)`.
bool Faute(std::string* erreur, const std::string& raison) {
  if (erreur) *erreur = raison;
  return false;
}

// True when any of the four side neighbours is off the grid or holds a different value, so a pixel
// on the map's edge counts as outline and diagonal contact does not.
bool Contour(const Grille<int16_t>& g, int x, int y) {
  for (int k = 0; k < 4; ++k) {
    const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
    if (!g.Dans(nx, ny) || g(nx, ny) != g(x, y)) return true;
  }
  return false;
}

// Both bounds are inclusive, so v == max passes. A miss is only appended to horsPlages and never
// fails the check.
void Plage(Bilan& b, const std::string& quoi, int v, int min, int max) {
  if (v < min || v > max)
    b.horsPlages.push_back(quoi + " = " + std::to_string(v) + " (plage " + std::to_string(min) +
                           ".." + std::to_string(max) + ")");
}

}  // namespace

bool Vérifier(const Pays& pays, const QImage& carte, const std::vector<QImage>& remplies,
              const std::vector<QImage>& contours, const std::vector<QImage>& régions,
              const TablePoints& table, Bilan& bilan, std::string* erreur) {
  // Counts and map size come first because every later step indexes provinces, regions and the
  // per-province pictures by these sizes.
  const int n = static_cast<int>(pays.provinces.size());
  const int nr = static_cast<int>(pays.régions.size());
  if (n != kProvinces || nr != kRégions) return Faute(erreur, "nombre de provinces ou de régions");
  if (carte.width() != kLargeur || carte.height() != kHauteur)
    return Faute(erreur, "taille de la carte");

  // Provinces: in one piece, large enough, never on the map's first column (a run cannot start
  // left of it).
  std::vector<int> aires(n, 0);
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) {
      const int16_t p = pays.province(x, y);
      // -1 marks a pixel with no province. Any other negative value, or one at n or above, would
      // index outside aires and provinces.
      if (p < -1 || p >= n) return Faute(erreur, "raster de provinces invalide");
      if (p < 0) continue;
      if (x == 0) return Faute(erreur, "une province touche le bord gauche de la carte");
      ++aires[p];
    }
  {
    // Counts the 4-connected pieces of each province with a breadth-first flood fill. Each
    // province pixel not yet visited starts a new piece, so a province split in two ends with
    // morceaux == 2.
    Grille<char> vu(kLargeur, kHauteur, 0);
    std::vector<int> morceaux(n, 0);
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) {
        const int16_t p = pays.province(x, y);
        if (p < 0 || vu(x, y)) continue;
        ++morceaux[p];
        std::deque<std::pair<int, int>> file{{x, y}};
        vu(x, y) = 1;
        while (!file.empty()) {
          auto [cx, cy] = file.front();
          file.pop_front();
          for (int k = 0; k < 4; ++k) {
            const int nx = cx + (k == 0) - (k == 1), ny = cy + (k == 2) - (k == 3);
            if (pays.province.Dans(nx, ny) && !vu(nx, ny) && pays.province(nx, ny) == p) {
              vu(nx, ny) = 1;
              file.push_back({nx, ny});
            }
          }
        }
      }
    for (int i = 0; i < n; ++i) {
      if (morceaux[i] != 1) return Faute(erreur, pays.provinces[i].nom + " n'est pas d'un seul tenant");
      if (aires[i] < 600) return Faute(erreur, pays.provinces[i].nom + " fait moins de 600 pixels");
    }
  }
  bilan.aireMin = *std::min_element(aires.begin(), aires.end());
  bilan.aireMax = *std::max_element(aires.begin(), aires.end());
  int total = 0;
  for (int a : aires) total += a;
  // Integer division: 1000 pixels over 3 provinces gives 333.
  bilan.aireMoyenne = total / n;

  // Regions: contiguous, sizes 1..12 with exactly one of 12 and one of 1.
  bilan.taillesRégions.clear();
  for (int r = 0; r < nr; ++r) {
    const auto& ps = pays.régions[r].provinces;
    bilan.taillesRégions.push_back(static_cast<int>(ps.size()));
    // Emptiness is refused here because the walk below starts from ps[0].
    if (ps.empty() || ps.size() > 12) return Faute(erreur, "taille de région hors de 1..12");
    // Each listed province must point back to this region, so the region's list and the provinces'
    // own field agree.
    for (int p : ps)
      if (pays.provinces[p].région != r) return Faute(erreur, "région incohérente");
    // Walks the neighbour graph from the first member, stepping only to provinces of region r.
    // Reaching more or fewer provinces than listed both fail.
    std::set<int> atteintes{ps[0]};
    std::deque<int> file{ps[0]};
    while (!file.empty()) {
      const int p = file.front();
      file.pop_front();
      for (int q : pays.provinces[p].voisines)
        if (pays.provinces[q].région == r && atteintes.insert(q).second) file.push_back(q);
    }
    if (atteintes.size() != ps.size())
      return Faute(erreur, "la région " + pays.régions[r].nom + " n'est pas d'un seul tenant");
  }
  // Reverse iterators sort largest first, so {3, 12, 1, 5} becomes {12, 5, 3, 1}.
  std::sort(bilan.taillesRégions.rbegin(), bilan.taillesRégions.rend());
  if (std::count(bilan.taillesRégions.begin(), bilan.taillesRégions.end(), 12) != 1 ||
      std::count(bilan.taillesRégions.begin(), bilan.taillesRégions.end(), 1) != 1)
    return Faute(erreur, "il faut exactement une région de 12 provinces et une de 1");

  // Names.
  std::vector<std::string> noms;
  // Province, town and region names go into one list, so uniqueness is checked across all three
  // kinds.
  for (const Province& p : pays.provinces) {
    noms.push_back(p.nom);
    for (const Ville& v : p.villes) noms.push_back(v.nom);
  }
  for (const Région& r : pays.régions) noms.push_back(r.nom);
  std::set<std::string> clés;
  bilan.noms = static_cast<int>(noms.size());
  bilan.nomsAccentués = 0;
  for (const std::string& nom : noms) {
    // Length is measured with texte::Len, not with the byte count.
    if (nom.empty() || texte::Len(nom) > 26) return Faute(erreur, "nom vide ou trop long : " + nom);
    if (nom.find_first_of("#\t\n\r\\") != std::string::npos)
      return Faute(erreur, "caractère interdit dans " + nom);
    // Duplicates are judged on the CléTri key, not on the raw strings.
    if (!clés.insert(CléTri(nom)).second) return Faute(erreur, "nom en double : " + nom);
    bool accent = false;
    // Any byte at 0x80 or above marks the name. A name holding several such bytes still counts
    // once.
    for (unsigned char c : nom) accent = accent || c >= 0x80;
    bilan.nomsAccentués += accent;
  }

  // Towns: each marker inside its province, none overlapping.
  const auto profondeur = ProfondeurDansÉtiquettes(pays.province);
  std::vector<Rect> repères;
  bilan.profondeurVilleMin = 1000;
  for (int i = 0; i < n; ++i)
    for (const Ville& v : pays.provinces[i].villes) {
      // Every pixel of the town's marker must lie on the map and in province i. Accepted markers
      // are kept in repères for the label checks further down.
      const Rect r = Repère(v.x, v.y);
      for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
          if (!pays.province.Dans(x, y) || pays.province(x, y) != i)
            return Faute(erreur, "le repère de " + v.nom + " sort de sa province");
      bilan.profondeurVilleMin = std::min<int>(bilan.profondeurVilleMin, profondeur(v.x, v.y));
      // Checked only against markers already accepted, so each pair is tested once.
      for (const Rect& autre : repères)
        if (autre.Coupe(r)) return Faute(erreur, "le repère de " + v.nom + " en chevauche un autre");
      repères.push_back(r);
    }

  // Province pictures: each covers its province exactly at the row's (x, y); the outline
  // picture holds the outline alone.
  for (int i = 0; i < n; ++i) {
    // Both pictures are sized to the province's box, and map pixel (x, y) sits at (x - x0, y - y0)
    // in them.
    const Rect& b = pays.provinces[i].boîte;
    const QImage& pl = remplies[i];
    const QImage& co = contours[i];
    if (pl.width() != b.Largeur() || pl.height() != b.Hauteur() || co.size() != pl.size())
      return Faute(erreur, "taille d'image de " + pays.provinces[i].nom);
    // The whole map is scanned, so a province pixel lying outside its box is caught as well.
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) {
        const bool dedans = pays.province(x, y) == i;
        const bool dansBoîte = x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
        if (dedans && !dansBoîte) return Faute(erreur, "boîte de " + pays.provinces[i].nom);
        if (!dansBoîte) continue;
        const int a = qAlpha(pl.pixel(x - b.x0, y - b.y0));
        const int ac = qAlpha(co.pixel(x - b.x0, y - b.y0));
        // The fill must be fully opaque exactly on the province. Box pixels outside the province
        // may take any alpha but 255.
        if (dedans != (a == 255))
          return Faute(erreur, "l'image de " + pays.provinces[i].nom + " ne couvre pas sa province");
        const bool bord = dedans && Contour(pays.province, x, y);
        // The outline picture must have alpha 255 on the pixels Contour flags and alpha 0
        // everywhere else, with no partial values.
        if (bord != (ac == 255) || (!bord && ac != 0))
          return Faute(erreur, "contour de " + pays.provinces[i].nom);
      }
  }

  // Region pictures: ink on the region only, the outline closed all round.
  Grille<int16_t> régionsRaster(kLargeur, kHauteur, -1);
  // Each pixel's region is found through its province. Pixels with no province stay -1.
  for (std::size_t k = 0; k < régionsRaster.v.size(); ++k)
    if (pays.province.v[k] >= 0)
      régionsRaster.v[k] = static_cast<int16_t>(pays.provinces[pays.province.v[k]].région);
  for (int r = 0; r < nr; ++r) {
    const Rect& b = pays.régions[r].boîte;
    const QImage& im = régions[r];
    if (im.width() != b.Largeur() || im.height() != b.Hauteur())
      return Faute(erreur, "taille d'image de " + pays.régions[r].nom);
    // Only the box is scanned. Ink outside the region is refused, and every outline pixel of the
    // region must be opaque. Interior pixels may take any alpha, which lets the name's letters
    // through.
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        const bool dedans = régionsRaster(x, y) == r;
        const int a = qAlpha(im.pixel(x - b.x0, y - b.y0));
        if (!dedans && a != 0) return Faute(erreur, "l'image de " + pays.régions[r].nom + " déborde");
        if (dedans && Contour(régionsRaster, x, y) && a != 255)
          return Faute(erreur, "contour de " + pays.régions[r].nom);
      }
    // The region's box must enclose the box of every member province.
    for (int p : pays.régions[r].provinces) {
      const Rect& pb = pays.provinces[p].boîte;
      if (pb.x0 < b.x0 || pb.y0 < b.y0 || pb.x1 > b.x1 || pb.y1 > b.y1)
        return Faute(erreur, "boîte de " + pays.régions[r].nom);
    }
  }

  // Names: no label's box meets another's, and a region's name, drawn over the province
  // pictures, covers no letter of a province's name and no town.
  {
    struct Boîte {
      int nom;  // province i, or kProvinces + r for region r
      Rect r;
    };
    // Turns a Boîte::nom code back into text: with n = 10, code 3 is province 3 and code 12 is
    // region 2.
    const auto Nom = [&](int k) {
      return k < n ? pays.provinces[k].nom : pays.régions[k - n].nom;
    };
    std::vector<Boîte> boîtes;
    for (int i = 0; i < n; ++i)
      for (const Rect& b : pays.provinces[i].étiquette.boîtes) boîtes.push_back({i, b});
    for (int r = 0; r < nr; ++r)
      for (const Rect& b : pays.régions[r].étiquette.boîtes) boîtes.push_back({n + r, b});
    // Boxes of the same label may overlap one another, so only boxes of different labels are
    // compared.
    for (std::size_t a = 0; a < boîtes.size(); ++a)
      for (std::size_t b = a + 1; b < boîtes.size(); ++b)
        if (boîtes[a].nom != boîtes[b].nom && boîtes[a].r.Coupe(boîtes[b].r))
          return Faute(erreur, "le nom de " + Nom(boîtes[a].nom) + " chevauche celui de " +
                                   Nom(boîtes[b].nom));
    // Only region names (nom >= n) are refused on a town marker. A province name over a marker is
    // merely counted in repèresSurNoms below.
    for (const Boîte& b : boîtes)
      for (const Rect& m : repères)
        if (b.nom >= n && b.r.Coupe(m))
          return Faute(erreur, "le nom de " + Nom(b.nom) + " couvre une ville");
    // Owner + 1 of each pixel: of the boxes, of the provinces' letters, of the town markers.
    Grille<int16_t> dansBoîte(kLargeur, kHauteur, 0), lettre(kLargeur, kHauteur, 0);
    Grille<uint8_t> ville(kLargeur, kHauteur, 0);
    // Boxes are clipped to the map. Overlaps between different labels have already failed, so each
    // pixel has a single owner label.
    for (const Boîte& b : boîtes)
      for (int y = std::max(b.r.y0, 0); y <= std::min(b.r.y1, kHauteur - 1); ++y)
        for (int x = std::max(b.r.x0, 0); x <= std::min(b.r.x1, kLargeur - 1); ++x)
          dansBoîte(x, y) = static_cast<int16_t>(b.nom + 1);
    for (const Rect& m : repères)
      for (int y = m.y0; y <= m.y1; ++y)
        for (int x = m.x0; x <= m.x1; ++x) ville(x, y) = 1;
    for (int i = 0; i < n; ++i) {
      const Rect& b = pays.provinces[i].boîte;
      for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
          // A letter pixel lies in province i, off its outline, and has an RGB colour different
          // from kFondProvince, with alpha ignored.
          if (pays.province(x, y) != i || Contour(pays.province, x, y)) continue;
          if ((remplies[i].pixel(x - b.x0, y - b.y0) & 0xFFFFFF) == (kFondProvince & 0xFFFFFF))
            continue;
          lettre(x, y) = static_cast<int16_t>(i + 1);
          // A value above n can only come from a region box (n + r + 1), so any province letter
          // under a region's name fails.
          if (dansBoîte(x, y) > n)
            return Faute(erreur, "le nom de " + Nom(dansBoîte(x, y) - 1) + " couvre une lettre de " +
                                     pays.provinces[i].nom);
        }
    }
    const auto profondeurRégions = ProfondeurDansÉtiquettes(régionsRaster);
    for (int r = 0; r < nr; ++r) {
      const Rect& b = pays.régions[r].boîte;
      for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
          // Pixels of region r deeper than kBordRégion with non-zero alpha are taken as the region
          // name's ink. Shallower pixels are treated as its outline.
          if (régionsRaster(x, y) != r || profondeurRégions(x, y) <= kBordRégion ||
              qAlpha(régions[r].pixel(x - b.x0, y - b.y0)) == 0)
            continue;
          const std::string quoi = "le nom de " + pays.régions[r].nom;
          if (lettre(x, y))
            return Faute(erreur, quoi + " couvre une lettre de " + Nom(lettre(x, y) - 1));
          // The region's own box, coded n + r + 1, is allowed.
          if (dansBoîte(x, y) && dansBoîte(x, y) != n + r + 1)
            return Faute(erreur, quoi + " entre dans le nom de " + Nom(dansBoîte(x, y) - 1));
          if (ville(x, y)) return Faute(erreur, quoi + " couvre une ville");
        }
    }
  }

  // The hit-test table gives back every pixel's province.
  if (table.segments > kMaxSegments)
    return Faute(erreur, "table de points : " + std::to_string(table.segments) + " segments (" +
                             std::to_string(kMaxSegments) + " au plus)");
  if (table.débutsLignes > kMaxDébutsLignes) return Faute(erreur, "table de points : trop de lignes");
  Grille<uint8_t> relu;
  // relu holds province + 1, with 0 for pixels outside every province, hence the comparison with
  // the raster shifted by one.
  if (!DécoderPoints(table.octets, kLargeur, kHauteur, relu))
    return Faute(erreur, "table de points illisible");
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x)
      if (relu(x, y) != pays.province(x, y) + 1)
        return Faute(erreur, "table de points fausse en (" + std::to_string(x) + ", " +
                                 std::to_string(y) + ")");

  // Where the rows usually lie: noted, not fatal.
  bilan.horsPlages.clear();
  // Both note lists are emptied first. Nothing from here on can make Vérifier fail.
  bilan.étiquettesIncomplètes.clear();
  for (const Province& p : pays.provinces) {
    Plage(bilan, "x de " + p.nom, p.boîte.x0, 23, 545);
    Plage(bilan, "y de " + p.nom, p.boîte.y0, 12, 626);
    // Town 0 has its own range, matching dansPlage in PlacerVillesProvince, and towns 1 and 2
    // share another. Indices 0 to 2 are read for every province.
    Plage(bilan, "x de " + p.villes[0].nom, p.villes[0].x, 60, 562);
    Plage(bilan, "y de " + p.villes[0].nom, p.villes[0].y, 49, 640);
    for (int k = 1; k <= 2; ++k) {
      Plage(bilan, "x de " + p.villes[k].nom, p.villes[k].x, 69, 562);
      Plage(bilan, "y de " + p.villes[k].nom, p.villes[k].y, 40, 643);
    }
    if (!p.étiquette.complète) bilan.étiquettesIncomplètes.push_back(p.nom);
  }
  std::vector<Rect> boîtesNoms;
  for (const Province& p : pays.provinces) {
    const int t = p.étiquette.taille;
    // Sizes outside 0..11 are left out of the histogram.
    if (t >= 0 && t < 12) ++bilan.taillesNoms[t];
    boîtesNoms.insert(boîtesNoms.end(), p.étiquette.boîtes.begin(), p.étiquette.boîtes.end());
  }
  // A marker counts once, however many name boxes it meets.
  for (const Rect& m : repères) {
    bool sur = false;
    for (const Rect& b : boîtesNoms) sur = sur || m.Coupe(b);
    bilan.repèresSurNoms += sur;
  }
  for (const Région& r : pays.régions) {
    Plage(bilan, "x de " + r.nom, r.boîte.x0, 22, 445);
    Plage(bilan, "y de " + r.nom, r.boîte.y0, 11, 552);
    if (!r.étiquette.complète) bilan.étiquettesIncomplètes.push_back(r.nom);
  }
  return true;
}

// Prints the table's size, the Bilan, and one row per region. Names are padded to 28 columns with
// texte::Space, and a name of 28 or more gets no padding.
void Résumer(const Pays& pays, const TablePoints& table, const Bilan& b) {
  std::printf("Table de points : %d segments (au plus %d), %d débuts de ligne, %zu octets\n",
              table.segments, kMaxSegments, table.débutsLignes, table.octets.size());
  std::printf("Aires des provinces : %d .. %d pixels (moyenne %d)\n", b.aireMin, b.aireMax,
              b.aireMoyenne);
  std::printf("Tailles des régions :");
  for (int t : b.taillesRégions) std::printf(" %d", t);
  std::printf("\n");
  for (std::size_t r = 0; r < pays.régions.size(); ++r) {
    const std::string& nom = pays.régions[r].nom;
    std::printf("  %2zu %s%s %2zu provinces\n", r + 1, nom.c_str(),
                texte::Space(28 - std::min<std::size_t>(28, texte::Len(nom))).c_str(),
                pays.régions[r].provinces.size());
  }
  std::printf("Noms des provinces par taille de lettres :");
  // Only the letter sizes that occur are printed.
  for (int t = 0; t < 12; ++t)
    if (b.taillesNoms[t]) std::printf(" %d px : %d ;", t, b.taillesNoms[t]);
  std::printf("\nNoms de régions déplacés hors des noms de provinces : %d\n",
              b.nomsRégionsDéplacés);
  std::printf("Villes : profondeur minimale %d pixels, %d repères sur un nom\n",
              b.profondeurVilleMin, b.repèresSurNoms);
  std::printf("Noms : %d, dont %d accentués\n", b.noms, b.nomsAccentués);
  for (const auto& e : b.étiquettesIncomplètes) std::printf("Nom à l'étroit : %s\n", e.c_str());
  for (const auto& h : b.horsPlages) std::printf("Hors plage : %s\n", h.c_str());
}

}  // namespace orvane::carte
