#include "carte/dessin.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "carte/terre.h"
#include "carte/villes.h"

namespace orvane::carte {
namespace {

// Lettering styles: a narrow sans for provinces (their names must fit in about 50 x 40 pixels),
// an atlas serif for regions.
struct Style {
  QString famille;
  bool gras = false;
  bool italique = false;
  int halo = 0;  // pixels of light halo around the letters
};
QString gFamilleSans, gFamilleSerif;

Style StyleProvince() { return {gFamilleSans, true, false, 0}; }
Style StyleRégion() { return {gFamilleSerif, true, true, 1}; }

QFont Police(const Style& st, int taille) {
  QFont f(st.famille);
  f.setPixelSize(taille);
  f.setBold(st.gras);
  f.setItalic(st.italique);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// The ink of one line drawn with its baseline at y = 0 and its advance starting at x = 0.
struct Encre {
  int avance = 0;
  Rect boîte;  // ink pixels, halo included
};

Encre MesurerEncre(const Style& st, int taille, const QString& texte) {
  static std::map<std::tuple<QString, bool, int, QString>, Encre> cache;
  const auto clé = std::make_tuple(st.famille, st.italique, taille, texte);
  const auto it = cache.find(clé);
  if (it != cache.end()) return it->second;
  const QFont f = Police(st, taille);
  const QFontMetrics fm(f);
  const int marge = 2 * taille + 4;
  QImage im(fm.horizontalAdvance(texte) + 2 * marge, 4 * taille + 2 * marge,
            QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  {
    QPainter p(&im);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(marge, marge + 2 * taille, texte);
  }
  Encre e;
  e.avance = fm.horizontalAdvance(texte);
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x)
      if (qAlpha(im.pixel(x, y)) > 24) e.boîte.Inclure(x - marge, y - marge - 2 * taille);
  if (!e.boîte.Vide() && st.halo) {
    e.boîte = {e.boîte.x0 - st.halo, e.boîte.y0 - st.halo, e.boîte.x1 + st.halo,
               e.boîte.y1 + st.halo};
  }
  cache[clé] = e;
  return e;
}

// Ways of cutting a name into 1..maxLignes lines, after hyphens and at spaces.
std::vector<std::vector<QString>> Coupures(const QString& nom, int maxLignes) {
  std::vector<QString> morceaux;
  QString courant;
  for (QChar c : nom) {
    if (c == ' ') {
      morceaux.push_back(courant);
      courant.clear();
      continue;
    }
    courant += c;
    if (c == '-') {
      morceaux.push_back(courant);
      courant.clear();
    }
  }
  if (!courant.isEmpty()) morceaux.push_back(courant);
  // A line never ends on a linking word ("de-", "et-", "Le"...): it stays with what follows.
  std::vector<std::vector<QString>> sortie;
  const int n = static_cast<int>(morceaux.size());
  for (int masque = 0; masque < (1 << std::max(0, n - 1)); ++masque) {
    std::vector<QString> lignes{morceaux[0]};
    bool bon = true;
    for (int k = 1; k < n; ++k) {
      if (masque & (1 << (k - 1))) {
        const QString& avant = lignes.back();
        if (avant == "de-" || avant == "et-" || avant == "sur-" || avant == "en-" ||
            avant == "le-" || avant == "la-" || avant == "les-" || avant == "Le" ||
            avant == "La" || avant == "Les")
          bon = false;
        lignes.push_back(morceaux[k]);
      } else {
        const QString& avant = lignes.back();
        lignes.back() = avant.endsWith('-') ? avant + morceaux[k] : avant + ' ' + morceaux[k];
      }
    }
    if (bon && static_cast<int>(lignes.size()) <= maxLignes) sortie.push_back(lignes);
  }
  std::stable_sort(sortie.begin(), sortie.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  return sortie;
}

// Counts of allowed pixels over the map, for rectangle tests in constant time.
struct Intégrale {
  std::vector<int> s;
  int l = 0;
  explicit Intégrale(const Grille<uint8_t>& m) : s((m.largeur + 1) * (m.hauteur + 1), 0), l(m.largeur + 1) {
    for (int y = 0; y < m.hauteur; ++y)
      for (int x = 0; x < m.largeur; ++x)
        s[(y + 1) * l + x + 1] = m(x, y) + s[y * l + x + 1] + s[(y + 1) * l + x] - s[y * l + x];
  }
  int Somme(Rect r, int largeur, int hauteur) const {
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, largeur - 1);
    r.y1 = std::min(r.y1, hauteur - 1);
    if (r.Vide()) return 0;
    return s[(r.y1 + 1) * l + r.x1 + 1] - s[r.y0 * l + r.x1 + 1] - s[(r.y1 + 1) * l + r.x0] +
           s[r.y0 * l + r.x0];
  }
};

struct Bloc {
  std::vector<QString> lignes;
  std::vector<Encre> encres;
  std::vector<int> bases;  // baseline of each line, relative to the first
};

Bloc MettreEnBloc(const Style& st, int taille, const std::vector<QString>& lignes) {
  Bloc b;
  b.lignes = lignes;
  int base = 0;
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    const Encre e = MesurerEncre(st, taille, lignes[k]);
    if (k > 0) {
      // Tight leading, but never letting two lines' ink touch.
      const int interligne = taille + (st.halo ? 0 : -1);
      base += interligne;
      const Rect& dessus = b.encres.back().boîte;
      while (base - b.bases.back() + e.boîte.y0 <= dessus.y1) ++base;
    }
    b.encres.push_back(e);
    b.bases.push_back(base);
  }
  return b;
}

// The map boxes of the block's lines when its column is centred at cx and its first baseline at y.
std::vector<Rect> Boîtes(const Bloc& b, int cx, int y) {
  std::vector<Rect> r;
  for (std::size_t k = 0; k < b.lignes.size(); ++k) {
    const int gauche = cx - b.encres[k].avance / 2;
    const Rect& e = b.encres[k].boîte;
    r.push_back({gauche + e.x0, y + b.bases[k] + e.y0, gauche + e.x1, y + b.bases[k] + e.y1});
  }
  return r;
}

struct Placement {
  double note = 1e300;
  int taille = 0;
  Bloc bloc;
  int cx = 0, y = 0;
  bool complète = false;
};

// Finds where a name fits inside `zone` (a map of allowed pixels around `boîteZone`), preferring
// large letters, few lines and a place near (px, py). `pénalité` adds a cost per placement.
// Finds where a name fits inside `zone` (a map of allowed pixels around `boîteZone`), preferring
// large letters, few lines and a place near (px, py); `pénalité` adds a cost to a placement and
// `accepte` may refuse one (the best few hundred of each size are offered to it).
template <class Pénalité, class Accepte>
Placement Placer(const Style& st, const QString& nom, const std::vector<int>& tailles,
                 int maxLignes, const Intégrale& zone, Rect boîteZone, double px, double py,
                 Pénalité pénalité, Accepte accepte) {
  struct Candidat {
    double note;
    int coupure, cx, y;
  };
  const auto coupures = Coupures(nom, maxLignes);
  for (int taille : tailles) {
    std::vector<Bloc> blocs;
    for (const auto& lignes : coupures) blocs.push_back(MettreEnBloc(st, taille, lignes));
    std::vector<Candidat> candidats;
    for (std::size_t c = 0; c < blocs.size(); ++c) {
      const Bloc& b = blocs[c];
      for (int y = boîteZone.y0 - 4 * taille; y <= boîteZone.y1 + 4 * taille; ++y)
        for (int cx = boîteZone.x0; cx <= boîteZone.x1; ++cx) {
          const auto boîtes = Boîtes(b, cx, y);
          bool dedans = true;
          for (const Rect& r : boîtes) {
            const Rect marge{r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
            if (zone.Somme(marge, kLargeur, kHauteur) != marge.Largeur() * marge.Hauteur()) {
              dedans = false;
              break;
            }
          }
          if (!dedans) continue;
          const double uy = (boîtes.front().y0 + boîtes.back().y1) / 2.0;
          const double note = std::sqrt((cx - px) * (cx - px) + (uy - py) * (uy - py)) +
                              6.0 * static_cast<double>(b.lignes.size() - 1) + pénalité(boîtes);
          candidats.push_back({note, static_cast<int>(c), cx, y});
        }
    }
    std::stable_sort(candidats.begin(), candidats.end(),
                     [](const Candidat& a, const Candidat& b) { return a.note < b.note; });
    const std::size_t essais = std::min<std::size_t>(candidats.size(), 400);
    for (std::size_t k = 0; k < essais; ++k) {
      const Candidat& c = candidats[k];
      if (accepte(Boîtes(blocs[c.coupure], c.cx, c.y)))
        return {c.note, taille, blocs[c.coupure], c.cx, c.y, true};
    }
  }
  // Nothing fits: the smallest letters, where most of the ink stays inside.
  Placement meilleur;
  const int taille = tailles.back();
  bool trouvé = false;
  double meilleurDedans = 0;
  for (const auto& lignes : coupures) {
    const Bloc b = MettreEnBloc(st, taille, lignes);
    for (int y = boîteZone.y0 - 4 * taille; y <= boîteZone.y1 + 4 * taille; ++y)
      for (int cx = boîteZone.x0; cx <= boîteZone.x1; ++cx) {
        double dedans = 0;
        for (const Rect& r : Boîtes(b, cx, y))
          dedans += zone.Somme(r, kLargeur, kHauteur) - double(r.Largeur() * r.Hauteur());
        const double d = std::sqrt((cx - px) * (cx - px) + (y - py) * (y - py));
        if (!trouvé || dedans - 0.01 * d > meilleurDedans) {
          trouvé = true;
          meilleurDedans = dedans - 0.01 * d;
          meilleur = {0, taille, b, cx, y, false};
        }
      }
  }
  return meilleur;
}

Étiquette VersÉtiquette(const Placement& p) {
  Étiquette e;
  e.taille = p.taille;
  for (const QString& l : p.bloc.lignes) e.lignes.push_back(l.toStdString());
  e.boîtes = Boîtes(p.bloc, p.cx, p.y);
  e.centreX = p.cx;
  e.hautY = p.y;
  e.complète = p.complète;
  return e;
}

// The deepest pixel of a label: the natural place for its name.
std::pair<int, int> Pôle(const Grille<int16_t>& étiquettes, const Grille<int16_t>& profondeur,
                         int i, Rect boîte, double cx, double cy) {
  std::pair<int, int> m{static_cast<int>(cx), static_cast<int>(cy)};
  double meilleur = -1e300;
  for (int y = boîte.y0; y <= boîte.y1; ++y)
    for (int x = boîte.x0; x <= boîte.x1; ++x) {
      if (étiquettes(x, y) != i) continue;
      const double d = std::min<int>(profondeur(x, y), 30) -
                       0.05 * std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      if (d > meilleur) {
        meilleur = d;
        m = {x, y};
      }
    }
  return m;
}

void DessinerBloc(QPainter& p, const Style& st, const Étiquette& e, int dx, int dy,
                  QColor encre, QColor halo) {
  const QFont f = Police(st, e.taille);
  p.setFont(f);
  const QFontMetrics fm(f);
  std::vector<QString> lignes;
  for (const auto& l : e.lignes) lignes.push_back(QString::fromStdString(l));
  const Bloc b = MettreEnBloc(st, e.taille, lignes);
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    const int x = e.centreX - b.encres[k].avance / 2 - dx;
    const int y = e.hautY + b.bases[k] - dy;
    if (st.halo) {
      p.setPen(halo);
      for (int oy = -st.halo; oy <= st.halo; ++oy)
        for (int ox = -st.halo; ox <= st.halo; ++ox)
          if (ox || oy) p.drawText(x + ox, y + oy, lignes[k]);
    }
    p.setPen(encre);
    p.drawText(x, y, lignes[k]);
  }
}

// Marks the boxes as taken, with `air` pixels around them.
void Interdire(Grille<uint8_t>& libre, const std::vector<Rect>& boîtes, int air) {
  for (const Rect& b : boîtes)
    for (int y = std::max(b.y0 - air, 0); y <= std::min(b.y1 + air, kHauteur - 1); ++y)
      for (int x = std::max(b.x0 - air, 0); x <= std::min(b.x1 + air, kLargeur - 1); ++x)
        libre(x, y) = 0;
}

Grille<int16_t> RasterRégions(const Pays& pays) {
  Grille<int16_t> r(kLargeur, kHauteur, -1);
  for (std::size_t i = 0; i < r.v.size(); ++i)
    if (pays.province.v[i] >= 0)
      r.v[i] = static_cast<int16_t>(pays.provinces[pays.province.v[i]].région);
  return r;
}

QRgb Mélange(QRgb a, QRgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return qRgb(static_cast<int>(qRed(a) + (qRed(b) - qRed(a)) * t + 0.5),
              static_cast<int>(qGreen(a) + (qGreen(b) - qGreen(a)) * t + 0.5),
              static_cast<int>(qBlue(a) + (qBlue(b) - qBlue(a)) * t + 0.5));
}

QRgb Éclairer(QRgb c, double f) {
  auto k = [f](int v) { return std::clamp(static_cast<int>(v * f + 0.5), 0, 255); };
  return qRgb(k(qRed(c)), k(qGreen(c)), k(qBlue(c)));
}

}  // namespace

bool ChargerPolices(std::string* erreur) {
  const char* const fichiers[] = {
      "/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf",
      "/usr/share/fonts/opentype/urw-base35/NimbusRoman-BoldItalic.otf",
  };
  QString familles[2];
  for (int k = 0; k < 2; ++k) {
    const int id = QFontDatabase::addApplicationFont(fichiers[k]);
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty()) {
      if (erreur)
        *erreur = std::string("police absente : ") + fichiers[k] +
                  " (paquet fonts-urw-base35)";
      return false;
    }
    familles[k] = QFontDatabase::applicationFontFamilies(id).front();
  }
  gFamilleSans = familles[0];
  gFamilleSerif = familles[1];
  return true;
}

void PlacerÉtiquetteProvince(Pays& pays, int i, const Grille<int16_t>& profondeur,
                             const std::function<bool(const std::vector<Rect>&)>& accepte) {
  Province& p = pays.provinces[i];
  // Room for the name: inside the outline (the letters may come next to it, never on it), clear
  // of the region names drawn over it.
  Grille<uint8_t> zone(kLargeur, kHauteur, 0);
  for (int y = p.boîte.y0; y <= p.boîte.y1; ++y)
    for (int x = p.boîte.x0; x <= p.boîte.x1; ++x) zone(x, y) = pays.province(x, y) == i;
  const Intégrale dansProvince(zone);
  for (const Région& r : pays.régions) Interdire(zone, r.étiquette.boîtes, 1);
  const Intégrale horsRégions(zone);
  const auto [px, py] = Pôle(pays.province, profondeur, i, p.boîte, p.cx, p.cy);
  const auto sansPénalité = [](const std::vector<Rect>&) { return 0.0; };
  const auto toujours = [](const std::vector<Rect>&) { return true; };
  const QString nom = QString::fromStdString(p.nom);
  // From the best to the least bad: smaller letters, then towns closer to the name, then the
  // name under a region's name, and only then letters cut by the outline.
  Placement pl = Placer(StyleProvince(), nom, {10, 9, 8}, 3, horsRégions, p.boîte, px, py,
                        sansPénalité, accepte);
  if (!pl.complète)
    pl = Placer(StyleProvince(), nom, {7}, 3, horsRégions, p.boîte, px, py, sansPénalité, accepte);
  if (!pl.complète)
    pl = Placer(StyleProvince(), nom, {9, 8, 7}, 3, horsRégions, p.boîte, px, py, sansPénalité,
                toujours);
  if (!pl.complète)
    pl = Placer(StyleProvince(), nom, {9, 8, 7, 6}, 3, dansProvince, p.boîte, px, py,
                sansPénalité, accepte);
  if (!pl.complète)
    pl = Placer(StyleProvince(), nom, {9, 8, 7, 6}, 3, dansProvince, p.boîte, px, py,
                sansPénalité, toujours);
  p.étiquette = VersÉtiquette(pl);
}

bool PlacerNomEtVilles(outils::Suite& suite, Pays& pays, int i,
                       const Grille<int16_t>& profondeur) {
  std::vector<Rect> nomsRégions;
  for (const Région& r : pays.régions)
    nomsRégions.insert(nomsRégions.end(), r.étiquette.boîtes.begin(), r.étiquette.boîtes.end());
  auto évite = [&](const std::vector<Rect>& nom) {
    std::vector<Rect> e = nomsRégions;
    e.insert(e.end(), nom.begin(), nom.end());
    return e;
  };
  PlacerÉtiquetteProvince(pays, i, profondeur, [&](const std::vector<Rect>& nom) {
    return VillesPossibles(pays, i, profondeur, évite(nom));
  });
  const auto e = évite(pays.provinces[i].étiquette.boîtes);
  return PlacerVillesProvince(suite, pays, i, profondeur, e, Exigence::kPlages) ||
         PlacerVillesProvince(suite, pays, i, profondeur, e, Exigence::kNoms) ||
         PlacerVillesProvince(suite, pays, i, profondeur, e, Exigence::kDedans);
}

namespace {

using Accepte = std::function<bool(const std::vector<Rect>&)>;

// Where region r's name goes inside it, clear of `obstacles` and of the other regions' names as
// they stand, at a place `accepte` takes; only in its larger letters unless `serré`, which lets
// it come closer to the outline in smaller ones.
Placement PlacementRégion(const Pays& pays, int r, const std::vector<Rect>& obstacles, bool serré,
                          const Accepte& accepte = [](const std::vector<Rect>&) { return true; }) {
  const Région& rg = pays.régions[r];
  const auto régions = RasterRégions(pays);
  const auto profondeur = ProfondeurDansÉtiquettes(régions);
  const auto profondeurProvinces = ProfondeurDansÉtiquettes(pays.province);
  Grille<uint8_t> libre(kLargeur, kHauteur, 1);
  Interdire(libre, obstacles, 0);
  for (int autre = 0; autre < static_cast<int>(pays.régions.size()); ++autre)
    if (autre != r) Interdire(libre, pays.régions[autre].étiquette.boîtes, 1);
  auto zone = [&](int profondeurMin) {
    Grille<uint8_t> z(kLargeur, kHauteur, 0);
    for (int y = rg.boîte.y0; y <= rg.boîte.y1; ++y)
      for (int x = rg.boîte.x0; x <= rg.boîte.x1; ++x)
        z(x, y) = régions(x, y) == r && profondeur(x, y) >= profondeurMin && libre(x, y);
    return Intégrale(z);
  };
  // The name should not take the room of any one province's own name: it is cheap to lie
  // across borders, dear to cover much of one province or the middle where its name goes.
  std::vector<Intégrale> parProvince;
  std::vector<int> aires;
  std::vector<Rect> milieux;
  for (int p : rg.provinces) {
    Grille<uint8_t> m(kLargeur, kHauteur, 0);
    const Rect& b = pays.provinces[p].boîte;
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) m(x, y) = pays.province(x, y) == p;
    parProvince.emplace_back(m);
    aires.push_back(pays.provinces[p].aire);
    const auto [mx, my] = Pôle(pays.province, profondeurProvinces, p, b, pays.provinces[p].cx,
                               pays.provinces[p].cy);
    milieux.push_back({mx - 12, my - 5, mx + 12, my + 5});
  }
  auto pénalité = [&](const std::vector<Rect>& boîtes) {
    double total = 0;
    for (std::size_t k = 0; k < parProvince.size(); ++k) {
      int couvert = 0;
      bool milieu = false;
      for (const Rect& b : boîtes) {
        couvert += parProvince[k].Somme(b, kLargeur, kHauteur);
        milieu = milieu || b.Coupe(milieux[k]);
      }
      total += std::max(0.0, couvert - 0.12 * aires[k]) + (milieu ? 60.0 : 0.0);
    }
    return total;
  };
  const auto [px, py] = Pôle(régions, profondeur, r, rg.boîte, rg.cx, rg.cy);
  const QString nom = QString::fromStdString(rg.nom);
  const Intégrale large = zone(4);
  Placement pl = Placer(StyleRégion(), nom.toUpper(), {11, 10, 9}, 3, large, rg.boîte, px, py,
                        pénalité, accepte);
  if (!pl.complète)
    pl = Placer(StyleRégion(), nom, {10, 9}, 3, large, rg.boîte, px, py, pénalité, accepte);
  // A small region (the island), or one crowded with names: closer to its outline, smaller
  // letters.
  if (!pl.complète && serré)
    pl = Placer(StyleRégion(), nom, {9, 8}, 3, zone(3), rg.boîte, px, py, pénalité, accepte);
  return pl;
}

}  // namespace

void PlacerÉtiquettesRégions(Pays& pays) {
  for (int r = 0; r < static_cast<int>(pays.régions.size()); ++r)
    pays.régions[r].étiquette = VersÉtiquette(PlacementRégion(pays, r, {}, true));
}

namespace {

// Whether province i's name lies whole and two pixels clear of every region name, and its towns
// clear of its name and of the region names.
bool Dégagée(const Pays& pays, int i) {
  const Province& p = pays.provinces[i];
  if (!p.étiquette.complète) return false;
  std::vector<Rect> noms = p.étiquette.boîtes;
  for (const Région& r : pays.régions)
    for (const Rect& b : r.étiquette.boîtes) {
      for (const Rect& n : p.étiquette.boîtes)
        if (n.Élargi(1).Coupe(b.Élargi(1))) return false;
      noms.push_back(b);
    }
  for (const Ville& v : p.villes)
    if (!RepèreLibre(v.x, v.y, noms)) return false;
  return true;
}

}  // namespace

int DégagerÉtiquettesRégions(outils::Suite& suite, Pays& pays,
                             const Grille<int16_t>& profondeur) {
  // The towns (but `sansVilles`'s) and the provinces' names (but `sansNom`'s), these with the
  // air they kept from the region names when they made way for them.
  auto obstacles = [&](int sansNom, int sansVilles) {
    std::vector<Rect> o;
    for (int i = 0; i < static_cast<int>(pays.provinces.size()); ++i) {
      const Province& p = pays.provinces[i];
      if (i != sansNom)
        for (const Rect& b : p.étiquette.boîtes) o.push_back(b.Élargi(1));
      if (i != sansVilles)
        for (const Ville& v : p.villes) o.push_back(Repère(v.x, v.y));
    }
    return o;
  };
  // Region r's name in large letters where one of its provinces' names makes way, the one that
  // leaves it the largest letters and the best place: in letters that keep its towns where they
  // are, or with its towns placed again.
  auto faireDeLaPlace = [&](int r, bool villesFixes) {
    Région& rg = pays.régions[r];
    const Étiquette avant = rg.étiquette;
    Placement meilleur;
    int choisie = -1;
    Province retenue;
    outils::Suite suiteRetenue = suite;
    for (int i : rg.provinces) {
      const Province gardée = pays.provinces[i];
      Province retenueIci;
      outils::Suite suiteIci = suite;
      // Each try places the province anew: a few dozen places, a few pixels apart at least.
      std::vector<Rect> essayées;
      auto laisseLaPlace = [&](const std::vector<Rect>& boîtes) {
        for (const Rect& e : essayées)
          if (std::abs(e.x0 - boîtes[0].x0) <= 2 && std::abs(e.y0 - boîtes[0].y0) <= 2 &&
              e.Largeur() == boîtes[0].Largeur())
            return false;
        if (essayées.size() >= 40) return false;
        essayées.push_back(boîtes[0]);
        outils::Suite s = suite;
        rg.étiquette.boîtes = boîtes;
        if (villesFixes) {
          PlacerÉtiquetteProvince(pays, i, profondeur, [&](const std::vector<Rect>& nom) {
            for (const Ville& v : gardée.villes)
              if (!RepèreLibre(v.x, v.y, nom)) return false;
            return true;
          });
        } else {
          PlacerNomEtVilles(s, pays, i, profondeur);
        }
        const bool libre = Dégagée(pays, i);
        if (libre) {
          retenueIci = pays.provinces[i];
          suiteIci = s;
        }
        pays.provinces[i] = gardée;
        return libre;
      };
      const Placement essai = PlacementRégion(pays, r, obstacles(i, villesFixes ? -1 : i),
                                              false, laisseLaPlace);
      if (!essai.complète) continue;
      if (choisie >= 0 && (essai.taille < meilleur.taille ||
                           (essai.taille == meilleur.taille && essai.note >= meilleur.note)))
        continue;
      choisie = i;
      meilleur = essai;
      retenue = retenueIci;
      suiteRetenue = suiteIci;
    }
    rg.étiquette = avant;
    if (choisie < 0) return false;
    rg.étiquette = VersÉtiquette(meilleur);
    pays.provinces[choisie] = retenue;
    suite = suiteRetenue;
    return true;
  };
  int déplacées = 0;
  for (int r = 0; r < static_cast<int>(pays.régions.size()); ++r) {
    Région& rg = pays.régions[r];
    const std::vector<Rect> avant = rg.étiquette.boîtes;
    // From the best to the least bad, moving as few towns as can be: the room left, a province's
    // name making way, smaller letters, a province's name and towns making way.
    Placement pl = PlacementRégion(pays, r, obstacles(-1, -1), false);
    if (pl.complète) {
      rg.étiquette = VersÉtiquette(pl);
    } else if (!faireDeLaPlace(r, true)) {
      pl = PlacementRégion(pays, r, obstacles(-1, -1), true);
      if (pl.complète || !faireDeLaPlace(r, false)) rg.étiquette = VersÉtiquette(pl);
    }
    déplacées += rg.étiquette.boîtes != avant;
  }
  return déplacées;
}

QImage DessinerCarte(const Pays& pays) {
  const auto& sol = pays.sol;
  const auto régions = RasterRégions(pays);
  // Distance to land, for the shading of the sea and the ripple lines along the coasts.
  Grille<uint8_t> terre(kLargeur, kHauteur, 0);
  for (std::size_t i = 0; i < terre.v.size(); ++i) terre.v[i] = sol.v[i] != kMer;
  const auto d2 = DistanceCarrée(terre);

  static const QRgb teintes[] = {qRgb(221, 232, 196), qRgb(243, 220, 200), qRgb(226, 218, 238),
                                 qRgb(207, 229, 222), qRgb(240, 212, 214), qRgb(234, 226, 200)};
  static const QRgb voisins[] = {qRgb(220, 216, 207), qRgb(214, 211, 203), qRgb(224, 220, 210)};
  const QRgb merPrès = qRgb(178, 210, 236), merLoin = qRgb(138, 182, 224);
  const QRgb ride = qRgb(118, 160, 206);

  QImage im(kLargeur, kHauteur, QImage::Format_RGB32);
  for (int y = 0; y < kHauteur; ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(im.scanLine(y));
    for (int x = 0; x < kLargeur; ++x) {
      const uint8_t s = sol(x, y);
      QRgb c;
      if (s == kMer) {
        const double d = std::sqrt(static_cast<double>(d2(x, y)));
        c = Mélange(merPrès, merLoin, d / 60.0);
        const double rides[3] = {3.0, 6.5, 11.0};
        const double forces[3] = {0.55, 0.35, 0.2};
        for (int k = 0; k < 3; ++k) {
          const double a = std::max(0.0, 1.0 - std::abs(d - rides[k]) / 0.8) * forces[k];
          c = Mélange(c, ride, a);
        }
      } else {
        const QRgb base = s >= kVoisin ? voisins[(s - kVoisin) % 3]
                                       : teintes[pays.régions[régions(x, y)].teinte % 6];
        // Hill shading, lit from the north-west.
        const int xa = std::max(x - 1, 0), ya = std::max(y - 1, 0);
        const int xb = std::min(x + 1, kLargeur - 1), yb = std::min(y + 1, kHauteur - 1);
        const double gx = pays.relief(xb, y) - pays.relief(xa, y);
        const double gy = pays.relief(x, yb) - pays.relief(x, ya);
        const double relief = s >= kVoisin ? 3.5 : 6.0;
        const double ombre = std::clamp(1.0 - relief * (gx + gy), 0.92, 1.05);
        const double hauteur = pays.relief(x, y);
        c = Éclairer(Mélange(base, qRgb(200, 190, 170), std::max(0.0, hauteur - 0.6) * 0.5), ombre);
      }
      ligne[x] = c;
    }
  }

  // Rivers, from their source to the sea.
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Rivière& r : pays.rivières) {
      const auto& t = r.tracé;
      for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        const int ix = static_cast<int>(t[k + 1].x), iy = static_cast<int>(t[k + 1].y);
        const bool finie = !sol.Dans(ix, iy) || sol(ix, iy) == kMer;
        const double largeur = 0.7 + 0.9 * static_cast<double>(k) / t.size();
        p.setPen(QPen(QColor(84, 132, 196), largeur, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(t[k].x, t[k].y), QPointF(t[k + 1].x, t[k + 1].y));
        if (finie) break;
      }
    }
  }

  // Coasts, province borders, region borders.
  const QRgb côte = qRgb(70, 104, 140), bordProvince = qRgb(112, 108, 104),
             bordRégion = qRgb(70, 62, 58);
  QImage fond = im.copy();
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) {
      const uint8_t s = sol(x, y);
      if (s == kMer) continue;
      bool auBordDeMer = false;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (sol.Dans(nx, ny) && sol(nx, ny) == kMer) auBordDeMer = true;
      }
      if (auBordDeMer) {
        im.setPixel(x, y, côte);
        continue;
      }
      const int16_t p = pays.province(x, y);
      if (p < 0) continue;
      bool autreRégion = false, autreProvince = false;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (!sol.Dans(nx, ny) || pays.province(nx, ny) < 0) continue;
        if (régions(nx, ny) != régions(x, y)) autreRégion = true;
      }
      const int16_t droite = x + 1 < kLargeur ? pays.province(x + 1, y) : -1;
      const int16_t dessous = y + 1 < kHauteur ? pays.province(x, y + 1) : -1;
      autreProvince = (droite >= 0 && droite != p) || (dessous >= 0 && dessous != p);
      if (autreRégion) im.setPixel(x, y, bordRégion);
      else if (autreProvince) im.setPixel(x, y, Mélange(fond.pixel(x, y), bordProvince, 0.85));
    }

  // Land borders: dash and dot, the country's bolder than its neighbours'.
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing, true);
    auto tracer = [&](const std::vector<Point>& f, const QPen& stylo) {
      p.setPen(stylo);
      QPainterPath chemin;
      chemin.moveTo(f[0].x, f[0].y);
      for (std::size_t j = 1; j < f.size(); ++j) chemin.lineTo(f[j].x, f[j].y);
      p.drawPath(chemin);
    };
    QPen pays0(QColor(128, 40, 96), 2.0), voisins0(QColor(120, 110, 118), 1.2);
    pays0.setDashPattern({3.0, 1.5, 1.0, 1.5});
    voisins0.setDashPattern({3.0, 2.0});
    pays0.setCapStyle(Qt::FlatCap);
    voisins0.setCapStyle(Qt::FlatCap);
    for (const auto& f : pays.frontièresPays) tracer(f, pays0);
    for (const auto& f : pays.frontièresVoisins) tracer(f, voisins0);
  }
  return im;
}

QImage DessinerProvince(const Pays& pays, int i, bool contourSeul) {
  const Province& p = pays.provinces[i];
  const Rect& b = p.boîte;
  QImage im(b.Largeur(), b.Hauteur(), QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  const QRgb jaune = kFondProvince, noir = qRgb(0, 0, 0);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      if (pays.province(x, y) != i) continue;
      bool bord = false;
      for (int k = 0; k < 4; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        if (!pays.province.Dans(nx, ny) || pays.province(nx, ny) != i) bord = true;
      }
      if (bord) im.setPixel(x - b.x0, y - b.y0, noir);
      else if (!contourSeul) im.setPixel(x - b.x0, y - b.y0, jaune);
    }
  if (!contourSeul) {
    QPainter pe(&im);
    pe.setRenderHint(QPainter::TextAntialiasing, true);
    DessinerBloc(pe, StyleProvince(), p.étiquette, b.x0, b.y0, QColor(0, 0, 0), QColor());
    pe.end();
    // Letters pushed against the outline stop there: nothing outside, the outline whole.
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        if (pays.province(x, y) != i) {
          im.setPixel(x - b.x0, y - b.y0, qRgba(0, 0, 0, 0));
          continue;
        }
        for (int k = 0; k < 4; ++k) {
          const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
          if (!pays.province.Dans(nx, ny) || pays.province(nx, ny) != i)
            im.setPixel(x - b.x0, y - b.y0, noir);
        }
      }
  }
  return im.convertToFormat(QImage::Format_ARGB32);
}

QImage DessinerRégion(const Pays& pays, int r) {
  const Région& rg = pays.régions[r];
  const Rect& b = rg.boîte;
  const auto régions = RasterRégions(pays);
  const auto profondeur = ProfondeurDansÉtiquettes(régions);
  QImage im(b.Largeur(), b.Hauteur(), QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  const QRgb rouge = qRgb(150, 20, 28);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x)
      if (régions(x, y) == r && profondeur(x, y) <= kBordRégion) im.setPixel(x - b.x0, y - b.y0, rouge);
  QPainter pe(&im);
  pe.setRenderHint(QPainter::TextAntialiasing, true);
  DessinerBloc(pe, StyleRégion(), rg.étiquette, b.x0, b.y0, QColor(rouge),
               QColor(255, 255, 250, 220));
  pe.end();
  // Nothing outside the region; the outline stays whole under the letters.
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      if (régions(x, y) != r) im.setPixel(x - b.x0, y - b.y0, qRgba(0, 0, 0, 0));
      else if (profondeur(x, y) <= kBordRégion) im.setPixel(x - b.x0, y - b.y0, rouge);
    }
  return im.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace orvane::carte
