/*
 * Composes the whole armorial from one fixed seed, so every run gives the same flags. Tirage turns
 * the Suite's numbers into heraldic choices; the design functions build a Blason from these, for
 * provinces in a portrait box and for regions on a landscape flag. Nouveau and Composer_armorial
 * redraw designs until their signatures are new, against one set shared by provinces and regions.
 * Each draw uses up the sequence, so any change in the order or number of draws changes every
 * design after it.
 */
#include "images/drapeaux.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <set>

#include "commun/alea.h"

namespace orvane::outils {
namespace {

constexpr uint64_t GraineArmorial = 0x4F7276616E65A001ULL;

// Random choices in heraldic terms.
class Tirage {
 public:
  explicit Tirage(Suite& suite) : s_(suite) {}

  // True with probability p, since Réel is uniform in [0, 1).
  bool Pile(double p) { return s_.Réel() < p; }
  int Entier(int n) { return static_cast<int>(s_.Entier(static_cast<uint32_t>(n))); }
  // Uniform over the N entries; Entier gives [0, N), so the index always stays in the array.
  template <typename T, std::size_t N>
  T Parmi(const std::array<T, N>& choix) { return choix[static_cast<std::size_t>(Entier(N))]; }

  Teinte Un_métal() { return Pile(0.5) ? Teinte::Or : Teinte::Argent; }
  Teinte Une_couleur() {
    // Gules and azure are the commonest colours, purpure the rarest.
    static constexpr std::array<std::pair<Teinte, int>, 5> poids{
        {{Teinte::Gueules, 6}, {Teinte::Azur, 6}, {Teinte::Sinople, 4}, {Teinte::Sable, 3},
         {Teinte::Pourpre, 2}}};
    // The weights add up to 21, matching the range drawn. For n = 13: Gueules (6) leaves 7, Azur
    // (6) leaves 1, and 1 < 4 returns Sinople.
    int n = Entier(21);
    for (const auto& [teinte, p] : poids) {
      if (n < p) return teinte;
      n -= p;
    }
    return Teinte::Gueules;
  }
  // A metal 40% of the time, otherwise a colour by the weights above.
  Teinte Quelconque() { return Pile(0.4) ? Un_métal() : Une_couleur(); }
  // A tincture that may lie on t: a colour on a metal, a metal on a colour.
  Teinte Contraire(Teinte t) { return Métal(t) ? Une_couleur() : Un_métal(); }
  // Another tincture of the same kind as t.
  Teinte Autre_pareille(Teinte t) {
    // Draws of the same kind until one differs from t; for a metal this ends on the other metal.
    for (;;) {
      const Teinte u = Métal(t) ? Un_métal() : Une_couleur();
      if (u != t) return u;
    }
  }
  // Keeps t itself 60% of the time, otherwise another tincture of the same kind.
  Teinte Pareille(Teinte t) { return Pile(0.6) ? t : Autre_pareille(t); }
  // Any tincture but these.
  Teinte Hors(std::initializer_list<Teinte> exclues) {
    // Redraws any tincture until it lies outside the list; with one metal and one colour excluded,
    // others of both kinds remain.
    for (;;) {
      const Teinte u = Quelconque();
      if (std::find(exclues.begin(), exclues.end(), u) == exclues.end()) return u;
    }
  }
  // A metal and a colour, in either order.
  std::pair<Teinte, Teinte> Couple() {
    const Teinte m = Un_métal(), c = Une_couleur();
    return Pile(0.5) ? std::pair{m, c} : std::pair{c, m};
  }

  // Weighted like Une_couleur, with a total summed from the table (53). For n = 13: Lis leaves 7,
  // Etoile leaves 1, and Croissant (4) is returned.
  Meuble Un_meuble() {
    static constexpr std::array<std::pair<Meuble, int>, NbMeubles> poids{
        {{Meuble::Lis, 6}, {Meuble::Etoile, 6}, {Meuble::Croissant, 4}, {Meuble::Croix, 4},
         {Meuble::Tour, 4}, {Meuble::Poisson, 4}, {Meuble::Epi, 4}, {Meuble::Clé, 4},
         {Meuble::Besant, 3}, {Meuble::Losange, 3}, {Meuble::Soleil, 3}, {Meuble::Ancre, 3},
         {Meuble::Coeur, 2}, {Meuble::Couronne, 3}}};
    int total = 0;
    for (const auto& [m, p] : poids) total += p;
    int n = Entier(total);
    for (const auto& [m, p] : poids) {
      if (n < p) return m;
      n -= p;
    }
    return Meuble::Etoile;
  }
  Meuble Autre_meuble(Meuble m) {
    for (;;) {
      const Meuble u = Un_meuble();
      if (u != m) return u;
    }
  }
  // A charge cut by a partition line must keep a solid shape to stay readable.
  Meuble Meuble_massif() {
    for (;;) {
      const Meuble m = Un_meuble();
      if (m != Meuble::Epi && m != Meuble::Clé && m != Meuble::Ancre) return m;
    }
  }
  // Small repeated charges: the simple shapes read best when they are small.
  Meuble Petit_meuble() {
    static constexpr std::array<Meuble, 7> petits{Meuble::Etoile, Meuble::Besant, Meuble::Losange,
                                                  Meuble::Lis, Meuble::Croix, Meuble::Croissant,
                                                  Meuble::Coeur};
    return Parmi(petits);
  }

 private:
  // A reference, not a copy: every draw advances the caller's Suite, which must outlive this
  // Tirage.
  Suite& s_;
};

Charge Meuble_en(Meuble m, Teinte t, double x, double y, double taille) {
  // angle and contrechangé keep their defaults, 0 and false.
  return Charge{m, t, QPointF(x, y), taille};
}

void Ajouter(Blason& b, Meuble m, Teinte t, std::initializer_list<QPointF> places, double taille) {
  for (const QPointF& place : places) b.meubles.push_back(Meuble_en(m, t, place.x(), place.y(), taille));
}

// ---- Arms for a portrait box (a province's banner, or a shield) ----------------------------
// écu: the box is a shield, whose pointed base takes the corners away.

Blason Meuble_seul(Tirage& t, bool écu) {
  Blason b;
  b.champ.a = t.Quelconque();
  // A border only on banners: on a shield the pointed base would cut it.
  const bool bordure = !écu && t.Pile(0.35);
  if (bordure) b.pièces.push_back({Pièce::Bordure, t.Contraire(b.champ.a)});
  // The border's tincture is read only when a border was just added, so pièces[0] exists there.
  const Teinte teinte = bordure && t.Pile(0.5) ? b.pièces[0].teinte : t.Contraire(b.champ.a);
  // Alone on its field a roundel or a lozenge is too plain: mostly a drawn charge.
  Meuble m = t.Un_meuble();
  while ((m == Meuble::Besant || m == Meuble::Losange) && t.Pile(0.75)) m = t.Un_meuble();
  // The charge shrinks from 0.64 to 0.56 with a border, and on a shield rises to 0.45 to keep
  // clear of the narrowing base.
  b.meubles.push_back(Meuble_en(m, teinte, 0.5, écu ? 0.45 : 0.5, bordure ? 0.56 : 0.64));
  return b;
}

Blason Trois_meubles(Tirage& t, bool écu) {
  Blason b;
  b.champ.a = t.Quelconque();
  const Meuble m = t.Pile(0.6) ? t.Petit_meuble() : t.Un_meuble();
  const Teinte teinte = t.Contraire(b.champ.a);
  if (t.Pile(0.4)) {
    const Teinte chef = t.Contraire(b.champ.a);
    b.pièces.push_back({Pièce::Chef, chef});
    // The chef is 0.28 of the height, so y = 0.14 centres the small charges in it; below, the
    // three main charges drop to 0.45 and shrink to 0.32.
    if (t.Pile(0.6)) Ajouter(b, t.Petit_meuble(), t.Contraire(chef), {{0.2, 0.14}, {0.5, 0.14}, {0.8, 0.14}}, 0.24);
    Ajouter(b, m, teinte, {{0.28, 0.45}, {0.72, 0.45}, {0.5, écu ? 0.74 : 0.78}}, 0.32);
  } else {
    Ajouter(b, m, teinte, {{0.27, 0.27}, {0.73, 0.27}, {0.5, écu ? 0.66 : 0.7}}, 0.38);
  }
  return b;
}

Blason Partition_contrechangée(Tirage& t, bool écu) {
  static constexpr std::array<Partition, 8> partitions{
      Partition::Parti,    Partition::Coupé,     Partition::Tranché, Partition::Taillé,
      Partition::Ecartelé, Partition::EnSautoir, Partition::Chevronné, Partition::Gironné};
  Blason b;
  b.champ.partition = t.Parmi(partitions);
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  if (!écu && t.Pile(0.2)) b.pièces.push_back({Pièce::Bordure, t.Hors({b.champ.a, b.champ.b})});
  // The tincture passed here is not shown: the charge is counterchanged and each of these
  // partitions gives a non-empty b piece. It shrinks to 0.54 when a border is present.
  Charge c = Meuble_en(t.Meuble_massif(), b.champ.a, 0.5, écu ? 0.45 : 0.5, b.pièces.empty() ? 0.62 : 0.54);
  c.contrechangé = true;
  b.meubles.push_back(c);
  return b;
}

Blason Pièce_chargée(Tirage& t) {
  static constexpr std::array<Pièce, 8> pièces{Pièce::Pal,     Pièce::Fasce,   Pièce::Bande,
                                              Pièce::Barre,   Pièce::Croix,   Pièce::Sautoir,
                                              Pièce::Chevron, Pièce::Pointe};
  Blason b;
  b.champ.a = t.Quelconque();
  const Pièce pièce = t.Parmi(pièces);
  const Teinte tp = t.Contraire(b.champ.a);
  b.pièces.push_back({pièce, tp});
  // Modes 0-1 (20%) leave the piece bare, 2-5 (40%) put charges on it, 6-9 (40%) set them on the
  // field beside it.
  const int mode = t.Entier(10);  // 0-1: plain, 2-5: charged, 6-9: between charges
  if (mode < 2) return b;
  if (mode < 6) {
    // Charges on the piece take a tincture contrary to the piece.
    const Teinte tm = t.Contraire(tp);
    const Meuble m = t.Petit_meuble();
    switch (pièce) {
      case Pièce::Pal: Ajouter(b, m, tm, {{0.5, 0.2}, {0.5, 0.5}, {0.5, 0.8}}, 0.22); break;
      case Pièce::Fasce: Ajouter(b, m, tm, {{0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}}, 0.22); break;
      case Pièce::Bande: Ajouter(b, m, tm, {{0.22, 0.22}, {0.5, 0.5}, {0.78, 0.78}}, 0.19); break;
      case Pièce::Barre: Ajouter(b, m, tm, {{0.78, 0.22}, {0.5, 0.5}, {0.22, 0.78}}, 0.19); break;
      case Pièce::Croix:
      case Pièce::Sautoir: Ajouter(b, t.Un_meuble(), tm, {{0.5, 0.5}}, 0.24); break;
      case Pièce::Chevron: Ajouter(b, m, tm, {{0.5, 0.34}}, 0.2); break;
      // The default case covers Pointe: one charge near its broad upper end.
      default: Ajouter(b, t.Un_meuble(), tm, {{0.5, 0.28}}, 0.3); break;
    }
    return b;
  }
  // Charges beside the piece share its kind; since the piece is contrary to the field, they are
  // contrary to the field too.
  const Teinte tm = t.Pareille(tp);
  const Meuble m = t.Pile(0.5) ? t.Petit_meuble() : t.Un_meuble();
  switch (pièce) {
    case Pièce::Pal: Ajouter(b, m, tm, {{0.17, 0.28}, {0.83, 0.28}, {0.17, 0.72}, {0.83, 0.72}}, 0.24); break;
    case Pièce::Fasce: Ajouter(b, m, tm, {{0.27, 0.2}, {0.73, 0.2}, {0.5, 0.8}}, 0.3); break;
    case Pièce::Bande: Ajouter(b, m, tm, {{0.72, 0.26}, {0.28, 0.74}}, 0.34); break;
    case Pièce::Barre: Ajouter(b, m, tm, {{0.28, 0.26}, {0.72, 0.74}}, 0.34); break;
    case Pièce::Croix: Ajouter(b, m, tm, {{0.18, 0.2}, {0.82, 0.2}, {0.18, 0.8}, {0.82, 0.8}}, 0.26); break;
    case Pièce::Sautoir: Ajouter(b, m, tm, {{0.5, 0.16}, {0.5, 0.84}, {0.14, 0.5}, {0.86, 0.5}}, 0.21); break;
    case Pièce::Chevron: Ajouter(b, m, tm, {{0.24, 0.2}, {0.76, 0.2}, {0.5, 0.8}}, 0.3); break;
    // Beside a Pointe the charges sit in the two lower corners it leaves free.
    default: Ajouter(b, m, tm, {{0.15, 0.8}, {0.85, 0.8}}, 0.22); break;
  }
  return b;
}

Blason Chef_et_meuble(Tirage& t, bool écu) {
  Blason b;
  b.champ.a = t.Quelconque();
  const Teinte chef = t.Contraire(b.champ.a);
  b.pièces.push_back({Pièce::Chef, chef});
  const Teinte sur_chef = t.Contraire(chef);
  if (t.Pile(0.65)) {
    Ajouter(b, t.Petit_meuble(), sur_chef, {{0.2, 0.14}, {0.5, 0.14}, {0.8, 0.14}}, 0.25);
  } else {
    Ajouter(b, t.Un_meuble(), sur_chef, {{0.5, 0.14}}, 0.3);
  }
  // The main charge sits below the chef, a little higher on a shield to stay inside the base.
  b.meubles.push_back(Meuble_en(t.Un_meuble(), t.Contraire(b.champ.a), 0.5, écu ? 0.56 : 0.63, 0.54));
  return b;
}

Blason Rayé_au_canton(Tirage& t) {
  Blason b;
  static constexpr std::array<Partition, 5> rayures{Partition::Palé, Partition::Fascé, Partition::Bandé,
                                                    Partition::Echiqueté, Partition::Losangé};
  b.champ.partition = t.Parmi(rayures);
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  switch (b.champ.partition) {
    case Partition::Fascé: b.champ.pièces = t.Pile(0.5) ? 8 : 10; break;
    case Partition::Echiqueté: b.champ.pièces = t.Pile(0.5) ? 5 : 6; break;
    case Partition::Losangé: b.champ.pièces = 4; break;
    default: b.champ.pièces = t.Pile(0.5) ? 6 : 8; break;
  }
  const int mode = t.Entier(3);
  // A bendy field always takes the canton; the other fields take a canton, a chef or a border,
  // each a third of the time.
  if (mode == 0 || b.champ.partition == Partition::Bandé) {
    const Teinte canton = t.Hors({b.champ.a, b.champ.b});
    b.pièces.push_back({Pièce::Canton, canton});
    // The canton is 0.45 of the width, so x = 0.225 centres its charge.
    b.meubles.push_back(Meuble_en(t.Un_meuble(), t.Contraire(canton), 0.225, 0.16, 0.34));
  } else if (mode == 1) {
    const Teinte chef = t.Hors({b.champ.a, b.champ.b});
    b.pièces.push_back({Pièce::Chef, chef});
    Ajouter(b, t.Un_meuble(), t.Contraire(chef), {{0.5, 0.14}}, 0.3);
  } else {
    b.pièces.push_back({Pièce::Bordure, t.Hors({b.champ.a, b.champ.b}), 1.2});
  }
  return b;
}

Blason Ecartelé_de_meubles(Tirage& t, bool écu) {
  Blason b;
  b.champ.partition = Partition::Ecartelé;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  const Meuble x = t.Un_meuble();
  const Meuble y = t.Pile(0.8) ? t.Autre_meuble(x) : x;
  const double bas = écu ? 0.68 : 0.75;
  const double côté = écu ? 0.3 : 0.25;
  // Écartelé gives b to the upper right and lower left quarters, so charge x, in tincture b, sits
  // on the a quarters and charge y, in tincture a, on the b quarters.
  Ajouter(b, x, b.champ.b, {{côté, 0.25}, {1 - côté, bas}}, écu ? 0.32 : 0.36);
  Ajouter(b, y, b.champ.a, {{1 - côté, 0.25}, {côté, bas}}, écu ? 0.32 : 0.36);
  return b;
}

Blason Petit_écu(Tirage& t) {
  Blason e;
  // Mostly one charge on a plain field; otherwise a field parted or cut with a counterchanged
  // charge.
  if (t.Pile(0.7)) {
    e.champ.a = t.Quelconque();
    e.meubles.push_back(Meuble_en(t.Un_meuble(), t.Contraire(e.champ.a), 0.5, 0.44, 0.66));
  } else {
    e.champ.partition = t.Pile(0.5) ? Partition::Parti : Partition::Coupé;
    std::tie(e.champ.a, e.champ.b) = t.Couple();
    Charge c = Meuble_en(t.Meuble_massif(), e.champ.a, 0.5, 0.44, 0.66);
    c.contrechangé = true;
    e.meubles.push_back(c);
  }
  return e;
}

Blason Ecusson_sur_le_tout(Tirage& t) {
  static constexpr std::array<Partition, 7> fonds{Partition::EnSautoir, Partition::Gironné,
                                                  Partition::Palé,      Partition::Fascé,
                                                  Partition::Ecartelé,  Partition::Losangé,
                                                  Partition::Echiqueté};
  Blason b;
  b.champ.partition = t.Parmi(fonds);
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  // Only the lozenges use 4 pieces; the other patterns of this list use 6.
  b.champ.pièces = b.champ.partition == Partition::Losangé ? 4 : 6;
  Blason e = Petit_écu(t);
  // The small shield covers the middle half of the width and the band from 0.3 to 0.72 of the
  // height.
  e.place = QRectF(0.25, 0.3, 0.5, 0.42);
  b.écus.push_back(e);
  return b;
}

Blason Deux_meubles(Tirage& t) {
  static constexpr std::array<Partition, 4> partitions{Partition::Coupé, Partition::Parti,
                                                       Partition::Tranché, Partition::Taillé};
  Blason b;
  b.champ.partition = t.Parmi(partitions);
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  const Meuble x = t.Un_meuble();
  const Meuble y = t.Pile(0.75) ? t.Autre_meuble(x) : x;
  QPointF p1, p2;  // p1 on tincture a, p2 on tincture b
  double taille = 0.46;
  switch (b.champ.partition) {
    case Partition::Coupé: p1 = {0.5, 0.25}; p2 = {0.5, 0.75}; taille = 0.52; break;
    case Partition::Parti: p1 = {0.25, 0.5}; p2 = {0.75, 0.5}; taille = 0.4; break;
    case Partition::Tranché: p1 = {0.7, 0.28}; p2 = {0.3, 0.72}; taille = 0.38; break;
    default: p1 = {0.3, 0.28}; p2 = {0.7, 0.72}; taille = 0.38; break;
  }
  b.meubles.push_back(Meuble_en(x, b.champ.b, p1.x(), p1.y(), taille));
  b.meubles.push_back(Meuble_en(y, b.champ.a, p2.x(), p2.y(), taille));
  return b;
}

Blason Blason_province(Tirage& t) {
  const int n = t.Entier(100);
  // Thresholds on [0, 100): 11%, 10%, 13%, 21%, 10%, 9%, 8%, 8%, then 10% for the last design.
  if (n < 11) return Meuble_seul(t, false);
  if (n < 21) return Trois_meubles(t, false);
  if (n < 34) return Partition_contrechangée(t, false);
  if (n < 55) return Pièce_chargée(t);
  if (n < 65) return Chef_et_meuble(t, false);
  if (n < 74) return Rayé_au_canton(t);
  if (n < 82) return Ecartelé_de_meubles(t, false);
  if (n < 90) return Ecusson_sur_le_tout(t);
  return Deux_meubles(t);
}

Blason Blason_d_écu(Tirage& t) {
  // Only designs that take the shield flag, each with chance 1/5.
  switch (t.Entier(5)) {
    case 0: return Meuble_seul(t, true);
    case 1: return Trois_meubles(t, true);
    case 2: return Partition_contrechangée(t, true);
    case 3: return Chef_et_meuble(t, true);
    default: return Ecartelé_de_meubles(t, true);
  }
}

// ---- Region flags: landscape, 3 : 2 --------------------------------------------------------

// Whether the field of a shield shares a tincture with one of these.
bool Touche(const Blason& écu, std::initializer_list<Teinte> teintes) {
  for (Teinte t : teintes) {
    if (écu.champ.a == t) return true;
    // On a plain field tincture b is not shown, so only a counts there.
    if (écu.champ.partition != Partition::Plein && écu.champ.b == t) return true;
  }
  return false;
}

Blason Tricolore_à_l_écu(Tirage& t) {
  Blason b;
  b.champ.partition = t.Pile(0.6) ? Partition::TiercéEnPal : Partition::TiercéEnFasce;
  // Tinctures a and c are always of one kind and b of the other, so the middle band contrasts with
  // both outer ones.
  if (t.Pile(0.5)) {
    b.champ.a = t.Une_couleur();
    b.champ.b = t.Un_métal();
    b.champ.c = t.Autre_pareille(b.champ.a);
  } else {
    b.champ.a = t.Un_métal();
    b.champ.b = t.Une_couleur();
    b.champ.c = t.Autre_pareille(b.champ.a);
  }
  // The shield must stand out from every band it lies on.
  const bool en_pal = b.champ.partition == Partition::TiercéEnPal;
  Blason e = Blason_d_écu(t);
  while (en_pal ? Touche(e, {b.champ.b}) : Touche(e, {b.champ.a, b.champ.b, b.champ.c})) e = Blason_d_écu(t);
  e.place = QRectF(0.5 - 0.205, 0.1, 0.41, 0.8);
  b.écus.push_back(e);
  return b;
}

Blason Quatre_quartiers(Tirage& t) {
  Blason b;
  b.champ.partition = Partition::Ecartelé;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  const Meuble m1 = t.Un_meuble();
  // Each of m2, m3 and m4 differs from m1, and the loops below make them differ from one another,
  // so all four quarters bear different charges.
  Meuble m2 = t.Autre_meuble(m1), m3 = t.Autre_meuble(m1), m4 = t.Autre_meuble(m1);
  while (m3 == m2) m3 = t.Autre_meuble(m1);
  while (m4 == m2 || m4 == m3) m4 = t.Autre_meuble(m1);
  // Charges on the a quarters (upper left, lower right) take b, those on the b quarters take a.
  b.meubles.push_back(Meuble_en(m1, b.champ.b, 0.25, 0.25, 0.4));
  b.meubles.push_back(Meuble_en(m2, b.champ.a, 0.75, 0.25, 0.4));
  b.meubles.push_back(Meuble_en(m3, b.champ.a, 0.25, 0.75, 0.4));
  b.meubles.push_back(Meuble_en(m4, b.champ.b, 0.75, 0.75, 0.4));
  return b;
}

Blason Croix_nordique(Tirage& t) {
  Blason b;
  b.champ.a = t.Quelconque();
  // Only a colour field can take the edged cross: a wider cross in a metal, then a narrower one in
  // another colour on top of it.
  const bool liseré = !Métal(b.champ.a) && t.Pile(0.5);
  const Teinte croix = t.Contraire(b.champ.a);
  if (liseré) {
    b.pièces.push_back({Pièce::CroixNordique, croix, 1.7});
    b.pièces.push_back({Pièce::CroixNordique, t.Autre_pareille(b.champ.a), 1.0});
  } else {
    b.pièces.push_back({Pièce::CroixNordique, croix});
  }
  const Teinte tm = liseré ? croix : t.Contraire(b.champ.a);
  // The charge sits in the upper quarter at the hoist, left of the cross's upright at 0.36 of the
  // width.
  b.meubles.push_back(Meuble_en(t.Un_meuble(), tm, liseré ? 0.12 : 0.14, liseré ? 0.16 : 0.19, liseré ? 0.24 : 0.28));
  return b;
}

Blason Tranché_à_deux_meubles(Tirage& t) {
  Blason b;
  b.champ.partition = t.Pile(0.5) ? Partition::Tranché : Partition::Taillé;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  const Meuble x = t.Un_meuble();
  const Meuble y = t.Autre_meuble(x);
  const bool tranché = b.champ.partition == Partition::Tranché;
  // On Tranché the lower left is b, so charge x in b goes upper right on a and charge y lower
  // left; Taillé mirrors this.
  b.meubles.push_back(Meuble_en(x, b.champ.b, tranché ? 0.72 : 0.28, 0.3, 0.42));
  b.meubles.push_back(Meuble_en(y, b.champ.a, tranché ? 0.28 : 0.72, 0.7, 0.42));
  return b;
}

Blason Chef_et_trois_en_fasce(Tirage& t) {
  Blason b;
  b.champ.a = t.Quelconque();
  const Teinte chef = t.Contraire(b.champ.a);
  b.pièces.push_back({Pièce::Chef, chef});
  // Four small charges centred in the chef at 0.14, three larger ones on the field below it.
  Ajouter(b, t.Petit_meuble(), t.Contraire(chef), {{0.2, 0.14}, {0.4, 0.14}, {0.6, 0.14}, {0.8, 0.14}}, 0.2);
  Ajouter(b, t.Un_meuble(), t.Contraire(b.champ.a), {{0.2, 0.63}, {0.5, 0.63}, {0.8, 0.63}}, 0.42);
  return b;
}

Blason Sautoir_cantonné(Tirage& t) {
  Blason b;
  b.champ.a = t.Quelconque();
  const Teinte sautoir = t.Contraire(b.champ.a);
  b.pièces.push_back({Pièce::Sautoir, sautoir});
  const Meuble m = t.Un_meuble();
  const Teinte tm = t.Pareille(sautoir);
  // One charge in each space between the saltire's arms: smaller in the spaces above and below,
  // larger in the side ones. A small contrary charge marks the crossing.
  Ajouter(b, m, tm, {{0.5, 0.16}, {0.5, 0.84}}, 0.22);
  Ajouter(b, m, tm, {{0.13, 0.5}, {0.87, 0.5}}, 0.3);
  Ajouter(b, t.Petit_meuble(), t.Contraire(sautoir), {{0.5, 0.5}}, 0.2);
  return b;
}

Blason Triangle_au_guindant(Tirage& t) {
  Blason b;
  b.champ.partition = Partition::Fascé;
  // Three or five stripes; the triangle covers the hoist up to 0.42 of the width and its charge
  // sits inside it at 0.135.
  b.champ.pièces = t.Pile(0.5) ? 3 : 5;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  const Teinte triangle = t.Hors({b.champ.a, b.champ.b});
  b.pièces.push_back({Pièce::Triangle, triangle});
  b.meubles.push_back(Meuble_en(t.Petit_meuble(), t.Contraire(triangle), 0.135, 0.5, 0.26));
  return b;
}

Blason Gironné_à_l_écu(Tirage& t) {
  Blason b;
  b.champ.partition = t.Pile(0.5) ? Partition::Gironné : Partition::EnSautoir;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  Blason e = Blason_d_écu(t);
  while (Touche(e, {b.champ.a, b.champ.b})) e = Blason_d_écu(t);
  // The shield is centred, 0.38 of the width and 0.76 of the height.
  e.place = QRectF(0.5 - 0.19, 0.12, 0.38, 0.76);
  b.écus.push_back(e);
  return b;
}

Blason Ecartelé_bordé(Tirage& t) {
  Blason b;
  b.champ.partition = t.Pile(0.5) ? Partition::Ecartelé : Partition::Parti;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  b.pièces.push_back({Pièce::Bordure, t.Hors({b.champ.a, b.champ.b}), 0.9});
  // A counterchanged charge over quarters or halves, inside a slightly narrow border in a third
  // tincture.
  Charge c = Meuble_en(t.Meuble_massif(), b.champ.a, 0.5, 0.5, 0.62);
  c.contrechangé = true;
  b.meubles.push_back(c);
  return b;
}

Blason Pal_large(Tirage& t) {
  Blason b;
  b.champ.a = t.Une_couleur();
  const Teinte pal = t.Un_métal();
  // At 2.5 times the usual width the pale is 0.75 of the smaller side; on a 300 x 200 flag that is
  // 150 pixels, half the width. Each side strip is then 75 pixels, so x = 0.125 centres the
  // flanking charges in it.
  b.pièces.push_back({Pièce::Pal, pal, 2.5});
  // A tincture of the field's kind, a colour, so the central charge stands out on the metal pale.
  b.meubles.push_back(Meuble_en(t.Un_meuble(), t.Pareille(b.champ.a), 0.5, 0.5, 0.64));
  if (t.Pile(0.6)) Ajouter(b, t.Petit_meuble(), pal, {{0.125, 0.5}, {0.875, 0.5}}, 0.24);
  return b;
}

Blason Bandé_au_canton(Tirage& t) {
  Blason b;
  b.champ.partition = t.Pile(0.5) ? Partition::Bandé : Partition::Fascé;
  // Ten bends or seven fesses; the canton's charges centre at x = 0.225, the middle of its 0.45
  // width.
  b.champ.pièces = b.champ.partition == Partition::Bandé ? 10 : 7;
  std::tie(b.champ.a, b.champ.b) = t.Couple();
  const Teinte canton = t.Hors({b.champ.a, b.champ.b});
  b.pièces.push_back({Pièce::Canton, canton});
  const Meuble m = t.Petit_meuble();
  const Teinte tm = t.Contraire(canton);
  if (t.Pile(0.5)) {
    Ajouter(b, m, tm, {{0.225, 0.25}}, 0.32);
  } else {
    Ajouter(b, m, tm, {{0.13, 0.14}, {0.32, 0.14}, {0.225, 0.36}}, 0.17);
  }
  return b;
}

Blason Bordure_besantée(Tirage& t) {
  Blason b;
  b.champ.a = t.Une_couleur();
  const Teinte bordure = t.Un_métal();
  b.pièces.push_back({Pièce::Bordure, bordure, 1.2});
  // Roundels all round the border, eight on the long sides and three on the short.
  const Teinte besants = t.Pareille(b.champ.a);
  // my is a fraction of the height; multiplying by height over width gives the same margin in
  // pixels across the width, e.g. 0.044 on a 3 : 2 flag.
  const double my = 0.066, mx = my * HauteurDrapeauRégion / LargeurDrapeauRégion;
  for (int k = 0; k < 8; ++k) {
    const double x = mx + (1 - 2 * mx) * k / 7.0;
    Ajouter(b, Meuble::Besant, besants, {{x, my}, {x, 1 - my}}, 0.09);
  }
  // Only k = 1 to 3 of 4 steps, since the corners already hold roundels from the long sides.
  for (int k = 1; k < 4; ++k) {
    const double y = my + (1 - 2 * my) * k / 4.0;
    Ajouter(b, Meuble::Besant, besants, {{mx, y}, {1 - mx, y}}, 0.09);
  }
  b.meubles.push_back(Meuble_en(t.Un_meuble(), bordure, 0.5, 0.5, 0.56));
  return b;
}

Blason Croix_cantonnée(Tirage& t) {
  Blason b;
  b.champ.a = t.Quelconque();
  const Teinte croix = t.Contraire(b.champ.a);
  b.pièces.push_back({Pièce::Croix, croix, 0.85});
  const Meuble m = t.Meuble_massif();
  Ajouter(b, m, t.Pareille(croix), {{0.22, 0.23}, {0.78, 0.23}, {0.22, 0.77}, {0.78, 0.77}}, 0.3);
  if (t.Pile(0.5)) Ajouter(b, t.Petit_meuble(), t.Contraire(croix), {{0.5, 0.5}}, 0.2);
  return b;
}

// Must match the cases of Blason_région: 0 to 11, then the default as model 12.
constexpr int NbModèlesRégion = 13;

Blason Blason_région(Tirage& t, int modèle) {
  switch (modèle) {
    case 0: return Tricolore_à_l_écu(t);
    case 1: return Quatre_quartiers(t);
    case 2: return Croix_nordique(t);
    case 3: return Tranché_à_deux_meubles(t);
    case 4: return Chef_et_trois_en_fasce(t);
    case 5: return Sautoir_cantonné(t);
    case 6: return Triangle_au_guindant(t);
    case 7: return Gironné_à_l_écu(t);
    case 8: return Ecartelé_bordé(t);
    case 9: return Pal_large(t);
    case 10: return Bandé_au_canton(t);
    case 11: return Bordure_besantée(t);
    default: return Croix_cantonnée(t);
  }
}

// A new design, unlike all those seen. Where the field is divided or bears a piece, that ground
// alone must be new too: the same ground with other charges on it would look the same from afar.
template <typename Fabrique>
Blason Nouveau(Fabrique fabrique, std::set<std::string>& vus) {
  // Redraws until neither the arms nor, for a divided or charged ground, the ground alone was
  // seen. The fond prefix keeps ground keys apart from full signatures in the shared set.
  for (;;) {
    Blason b = fabrique();
    Blason fond = b;
    fond.meubles.clear();
    const bool fond_marquant = b.champ.partition != Partition::Plein || !b.pièces.empty();
    const std::string clé_fond = "fond " + fond.Signature();
    if (vus.count(b.Signature()) || (fond_marquant && vus.count(clé_fond))) continue;
    vus.insert(b.Signature());
    if (fond_marquant) vus.insert(clé_fond);
    return b;
  }
}

}  // namespace

Armorial Composer_armorial() {
  Suite suite(GraineArmorial);
  Tirage t(suite);
  std::set<std::string> vus;
  Armorial a;
  // Provinces are drawn first, so their signatures are already in vus when the regions are
  // checked.
  for (int i = 0; i < NbProvinces; ++i) a.provinces.push_back(Nouveau([&] { return Blason_province(t); }, vus));
  // Every region design once, some twice, in a shuffled order.
  std::array<int, 2 * NbModèlesRégion> tous{};
  // Models 0 to 12 twice; the swaps below shuffle only the second copy (positions 13 to 25),
  // drawing each partner from [k, 25]. The first NbRégions entries thus hold every model once
  // before any repeat, which needs 13 ≤ NbRégions ≤ 26.
  for (int k = 0; k < 2 * NbModèlesRégion; ++k) tous[static_cast<std::size_t>(k)] = k % NbModèlesRégion;
  for (int k = NbModèlesRégion; k < 2 * NbModèlesRégion - 1; ++k)
    std::swap(tous[static_cast<std::size_t>(k)],
              tous[static_cast<std::size_t>(k + t.Entier(2 * NbModèlesRégion - k))]);
  std::array<int, NbRégions> modèles{};
  std::copy_n(tous.begin(), NbRégions, modèles.begin());
  // A second shuffle spreads the repeated models among the regions.
  for (int r = NbRégions - 1; r > 0; --r)
    std::swap(modèles[static_cast<std::size_t>(r)], modèles[static_cast<std::size_t>(t.Entier(r + 1))]);
  // Two regions drawn on the same design must not share their field's first tincture either.
  std::set<std::string> champs;
  for (int r = 0; r < NbRégions; ++r) {
    const int modèle = modèles[static_cast<std::size_t>(r)];
    for (;;) {
      Blason b = Blason_région(t, modèle);
      // The key pairs the model with the field's first tincture, so two regions on one model never
      // share it.
      const std::string champ = std::to_string(modèle) + " " + Nom(b.champ.a);
      // Regions are checked with the looser signature that ignores the charges' tinctures, and it
      // is recorded in the same set.
      if (champs.count(champ) || vus.count(b.Signature(false))) continue;
      champs.insert(champ);
      vus.insert(b.Signature(false));
      a.régions.push_back(std::move(b));
      break;
    }
  }
  return a;
}

QImage Peindre_drapeau(const Blason& blason, int largeur, int hauteur) {
  QImage image = Toile(largeur, hauteur);
  QPainter p(&image);
  Préparer(p);
  const QRectF boîte(0, 0, largeur, hauteur);
  QPainterPath forme;
  // A flag's outline is its whole box, so the clip in Peindre_blason keeps nothing out.
  forme.addRect(boîte);
  Peindre_blason(p, blason, boîte, forme);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x2A, 0x25, 0x22), 1.0));
  // Without antialiasing the one-pixel frame lands exactly on the image's outer pixels, from (0,
  // 0) to (width − 1, height − 1).
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawRect(0, 0, largeur - 1, hauteur - 1);
  p.end();
  return image;
}

bool Ecrire_drapeaux(const Armorial& armorial, const std::string& dossier) {
  char nom[64];
  for (std::size_t i = 0; i < armorial.provinces.size(); ++i) {
    // Provinces are numbered from 1 with three digits, regions below with two; the leading slash
    // joins the name to dossier.
    std::snprintf(nom, sizeof nom, "/drapeau_%03zu.png", i + 1);
    // Stops at the first file that fails to save and returns false; files already written stay.
    if (!Enregistrer_png(Peindre_drapeau(armorial.provinces[i], LargeurDrapeau, HauteurDrapeau), dossier + nom))
      return false;
  }
  for (std::size_t r = 0; r < armorial.régions.size(); ++r) {
    std::snprintf(nom, sizeof nom, "/drapeau_region_%02zu.png", r + 1);
    if (!Enregistrer_png(Peindre_drapeau(armorial.régions[r], LargeurDrapeauRégion, HauteurDrapeauRégion),
                         dossier + nom))
      return false;
  }
  return true;
}

}  // namespace orvane::outils
