/*
 * Turns Blason data into paths inside a box and paints them. Découper gives the areas of a divided
 * field's second and third tinctures, Tracer_pièce gives the ordinaries and Placer fits charge
 * drawings to their fractional places. Peindre_blason paints these in layers: field, ordinaries,
 * charges, then small shields by recursion, all clipped to the outline. Signature reduces arms to
 * a text key for telling designs apart.
 */
#include "images/blason.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "images/peinture.h"

namespace orvane::outils {
namespace {

QPainterPath Rect(double x, double y, double l, double h) {
  QPainterPath chemin;
  chemin.addRect(x, y, l, h);
  return chemin;
}

// A straight band of thickness e along the line a-b, long enough to cross the whole box.
QPainterPath Bande_sur(QPointF a, QPointF b, double e, const QRectF& r) {
  const QPointF d = b - a;
  const double n = std::hypot(d.x(), d.y());
  const QPointF u = d / n;
  const double l = r.width() + r.height();
  QPainterPath ligne;
  ligne.moveTo(a - u * l);
  ligne.lineTo(b + u * l);
  QPainterPathStroker stylo;
  stylo.setWidth(e);
  stylo.setCapStyle(Qt::FlatCap);
  return stylo.createStroke(ligne).intersected(Rect(r.x(), r.y(), r.width(), r.height()));
}

double Unité(const QRectF& r) { return std::min(r.width(), r.height()); }
// For a 120 x 180 box the unit is 120, so a pale or fess of usual width is 36 pixels thick.
double Epaisseur(const QRectF& r) { return 0.3 * Unité(r); }

double Hauteur_chef(const QRectF& r) { return 0.28 * r.height(); }

// The pieces of tincture b (and c for the tierced fields) of a divided field.
struct Découpe {
  QPainterPath b, c;
};

// An empty b or c means that tincture is not used; the painter then shows tincture a wherever no
// piece covers it, so Plein returns two empty paths.
Découpe Découper(const Champ& champ, const QRectF& r) {
  const double x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
  const double x1 = x0 + w, y1 = y0 + h;
  const QPointF m = r.center();
  Découpe d;
  switch (champ.partition) {
    case Partition::Plein: break;
    case Partition::Parti: d.b = Rect(m.x(), y0, w / 2, h); break;
    case Partition::Coupé: d.b = Rect(x0, m.y(), w, h / 2); break;
    // Tranché gives b the triangle below the diagonal from top left to bottom right; Taillé gives
    // it the triangle below the other diagonal.
    case Partition::Tranché: d.b = Polygone({{x0, y0}, {x1, y1}, {x0, y1}}); break;
    case Partition::Taillé: d.b = Polygone({{x1, y0}, {x1, y1}, {x0, y1}}); break;
    case Partition::Ecartelé:
      d.b = Rect(m.x(), y0, w / 2, h / 2).united(Rect(x0, m.y(), w / 2, h / 2));
      break;
    case Partition::EnSautoir:
      d.b = Polygone({{x0, y0}, m, {x0, y1}}).united(Polygone({{x1, y0}, m, {x1, y1}}));
      break;
    case Partition::Chevronné:
      d.b = Polygone({{x0, y0 + 0.92 * h}, {m.x(), y0 + 0.42 * h}, {x1, y0 + 0.92 * h}, {x1, y1}, {x0, y1}});
      break;
    case Partition::Palé:
      // Only the odd stripes are added, so with 6 pieces stripes 1, 3 and 5 take b; with an odd
      // count such as 5, tincture a takes the outer stripes.
      for (int i = 1; i < champ.pièces; i += 2) d.b.addRect(x0 + i * w / champ.pièces, y0, w / champ.pièces, h);
      break;
    case Partition::Fascé:
      for (int i = 1; i < champ.pièces; i += 2) d.b.addRect(x0, y0 + i * h / champ.pièces, w, h / champ.pièces);
      break;
    case Partition::Bandé: {
      // Stripes parallel to the bend, that is to the lines y - x = t.
      const double pas = (w + h) / champ.pièces;
      for (int i = 1; i < champ.pièces; i += 2) {
        const double t0 = -w + i * pas, t1 = t0 + pas;
        // The stripes run from h to the left of the box to h to its right, so they reach the
        // corners before the final clip.
        const double xg = x0 - h, xd = x1 + h;
        d.b = d.b.united(Polygone({{xg, y0 + (xg - x0) + t0},
                               {xd, y0 + (xd - x0) + t0},
                               {xd, y0 + (xd - x0) + t1},
                               {xg, y0 + (xg - x0) + t1}}));
      }
      d.b = d.b.intersected(Rect(x0, y0, w, h));
      break;
    }
    case Partition::Echiqueté: {
      const double côté = w / champ.pièces;
      // The squares keep the width's side length. The small offset stops a height that is an exact
      // multiple from gaining an extra row; 120 x 180 with 6 pieces gives 20-pixel squares in 9
      // rows, and any partial last row is clipped.
      const int lignes = static_cast<int>(std::ceil(h / côté - 1e-9));
      for (int j = 0; j < lignes; ++j)
        for (int i = 0; i < champ.pièces; ++i)
          if ((i + j) % 2 == 1) d.b.addRect(x0 + i * côté, y0 + j * côté, côté, côté);
      d.b = d.b.intersected(Rect(x0, y0, w, h));
      break;
    }
    case Partition::Gironné: {
      const QPointF bord[8] = {{m.x(), y0}, {x1, y0}, {x1, m.y()}, {x1, y1},
                               {m.x(), y1}, {x0, y1}, {x0, m.y()}, {x0, y0}};
      // The eight edge points taken in pairs (0,1), (2,3), (4,5), (6,7) give four of the eight
      // gyrons from the centre, each second one round the box.
      for (int k = 0; k < 8; k += 2) d.b = d.b.united(Polygone({m, bord[k], bord[k + 1]}));
      break;
    }
    case Partition::TiercéEnPal:
      d.b = Rect(x0 + w / 3, y0, w / 3, h);
      // Taking the rest of the width, rather than a third, makes the last band end exactly on the
      // box's edge; the same holds for the fess below.
      d.c = Rect(x0 + 2 * w / 3, y0, w - 2 * w / 3, h);
      break;
    case Partition::TiercéEnFasce:
      d.b = Rect(x0, y0 + h / 3, w, h / 3);
      d.c = Rect(x0, y0 + 2 * h / 3, w, h - 2 * h / 3);
      break;
    case Partition::EnPairle: {
      // The three pieces meet 45% down the field; b takes the left, c the right and tincture a
      // keeps the upper wedge between them.
      const QPointF centre(m.x(), y0 + 0.45 * h);
      d.b = Polygone({{x0, y0}, centre, {m.x(), y1}, {x0, y1}});
      d.c = Polygone({{x1, y0}, centre, {m.x(), y1}, {x1, y1}});
      break;
    }
    case Partition::Losangé: {
      // Lozenges are 1.45 times as tall as wide; with 4 pieces on a 120-pixel width, dx is 30 and
      // dy 43.5. The loops start at −1 so lozenges cut by the top and left edges are drawn too.
      const double dx = w / champ.pièces, dy = dx * 1.45;
      const int nx = champ.pièces + 2, ny = static_cast<int>(h / dy) + 3;
      for (int j = -1; j < ny; ++j)
        for (int i = -1; i < nx; ++i) {
          // The lozenges sit on the points with i + j even; those of odd column take tincture b.
          if (((i + j) % 2 + 2) % 2 != 0 || ((i % 2) + 2) % 2 == 0) continue;
          const QPointF c(x0 + i * dx, y0 + j * dy);
          d.b.addPolygon(QPolygonF({c + QPointF(0, -dy), c + QPointF(dx, 0), c + QPointF(0, dy),
                                    c + QPointF(-dx, 0)}));
          d.b.closeSubpath();
        }
      // simplified merges the lozenges, which touch at their tips, into one outline before the
      // clip.
      d.b = d.b.simplified().intersected(Rect(x0, y0, w, h));
      break;
    }
  }
  return d;
}

QPainterPath Tracer_pièce(const PièceHonorable& pièce, const QRectF& r) {
  const double x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
  const double x1 = x0 + w, y1 = y0 + h;
  const QPointF m = r.center();
  // The piece's largeur scales every thickness derived from e, so 2.5 gives a pale two and a half
  // times the usual width.
  const double e = Epaisseur(r) * pièce.largeur;
  switch (pièce.pièce) {
    case Pièce::Chef: return Rect(x0, y0, w, Hauteur_chef(r) * pièce.largeur);
    case Pièce::Bordure: {
      // The border is the box minus a copy inset by b on every side; with a 120-pixel unit and
      // largeur 1 it is about 13 pixels wide.
      const double b = 0.11 * Unité(r) * pièce.largeur;
      return Rect(x0, y0, w, h).subtracted(Rect(x0 + b, y0 + b, w - 2 * b, h - 2 * b));
    }
    case Pièce::Canton: {
      // The canton's height is capped at half the box, so it stays in the upper half even in a
      // very wide box.
      const double l = 0.45 * w, hc = std::min(0.45 * w, 0.5 * h);
      return Rect(x0, y0, l * pièce.largeur, hc * pièce.largeur);
    }
    case Pièce::Pal: return Rect(m.x() - e / 2, y0, e, h);
    case Pièce::Fasce: return Rect(x0, m.y() - e / 2, w, e);
    case Pièce::Bande: return Bande_sur({x0, y0}, {x1, y1}, e * 0.9, r);
    case Pièce::Barre: return Bande_sur({x1, y0}, {x0, y1}, e * 0.9, r);
    case Pièce::Croix:
      return Rect(m.x() - e * 0.45, y0, e * 0.9, h).united(Rect(x0, m.y() - e * 0.45, w, e * 0.9));
    case Pièce::CroixNordique: {
      // The Nordic cross is moved toward the hoist, its upright centred at 36% of the width.
      const double xc = x0 + 0.36 * w;
      return Rect(xc - e * 0.4, y0, e * 0.8, h).united(Rect(x0, m.y() - e * 0.4, w, e * 0.8));
    }
    case Pièce::Sautoir:
      return Bande_sur({x0, y0}, {x1, y1}, e * 0.8, r).united(Bande_sur({x1, y0}, {x0, y1}, e * 0.8, r));
    case Pièce::Chevron: {
      // The arms run from the apex toward points 0.62 w below it at either side, extended 1.6
      // times so they pass beyond the box before the clip. A miter join with a high limit keeps
      // the apex pointed.
      const QPointF sommet(m.x(), y0 + 0.3 * h);
      const QPointF g(x0, y0 + 0.3 * h + 0.62 * w), d(x1, y0 + 0.3 * h + 0.62 * w);
      QPainterPath ligne;
      ligne.moveTo(sommet + (g - sommet) * 1.6);
      ligne.lineTo(sommet);
      ligne.lineTo(sommet + (d - sommet) * 1.6);
      QPainterPathStroker stylo;
      stylo.setWidth(e * 0.85);
      stylo.setCapStyle(Qt::FlatCap);
      stylo.setJoinStyle(Qt::MiterJoin);
      stylo.setMiterLimit(8);
      return stylo.createStroke(ligne).simplified().intersected(Rect(x0, y0, w, h));
    }
    case Pièce::Pointe: return Polygone({{x0 + 0.16 * w, y0}, {x1 - 0.16 * w, y0}, {m.x(), y0 + 0.84 * h}});
    case Pièce::Champagne: return Rect(x0, y1 - 0.24 * h, w, 0.24 * h);
    case Pièce::Triangle: return Polygone({{x0, y0}, {x0 + 0.42 * w, m.y()}, {x0, y1}});
  }
  return {};
}

// Transforms act on points in reverse order: the drawing's centre moves to the origin, is scaled,
// rotated by angle, then moved to the charge's place. Its longer side becomes taille times the
// unit; with a 120 unit, taille 0.5 and a 40-wide drawing the scale is 1.5, giving 60 pixels.
QPainterPath Placer(const Charge& charge, const QRectF& r) {
  const QPainterPath& dessin = Dessin(charge.meuble);
  const QRectF boîte = dessin.boundingRect();
  // The slender charges are drawn a little larger, to weigh as much as the others.
  const double svelte = (charge.meuble == Meuble::Clé || charge.meuble == Meuble::Epi) ? 1.12 : 1.0;
  const double échelle = svelte * charge.taille * Unité(r) / std::max(boîte.width(), boîte.height());
  QTransform t;
  t.translate(r.x() + charge.centre.x() * r.width(), r.y() + charge.centre.y() * r.height());
  t.rotate(charge.angle);
  t.scale(échelle, échelle);
  t.translate(-boîte.center().x(), -boîte.center().y());
  return t.map(dessin);
}

}  // namespace

QPainterPath Forme_écu(const QRectF& r) {
  const double x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
  // Straight sides come down to half the height; two cubic curves then meet at the point, at the
  // bottom middle of the box.
  const double x1 = x0 + w, y1 = y0 + h, mx = x0 + w / 2;
  QPainterPath écu;
  écu.moveTo(x0, y0);
  écu.lineTo(x1, y0);
  écu.lineTo(x1, y0 + 0.5 * h);
  écu.cubicTo(x1, y0 + 0.8 * h, mx + 0.22 * w, y0 + 0.9 * h, mx, y1);
  écu.cubicTo(mx - 0.22 * w, y0 + 0.9 * h, x0, y0 + 0.8 * h, x0, y0 + 0.5 * h);
  écu.closeSubpath();
  return écu;
}

void Peindre_blason(QPainter& p, const Blason& blason, const QRectF& r, const QPainterPath& forme) {
  // Line width follows the box but never drops below 0.7 pixel, so small shields keep visible
  // lines.
  const double trait = std::max(0.7, Unité(r) / 115.0);
  p.save();
  // IntersectClip keeps a nested shield inside its parent's clip as well as its own outline; save
  // and restore stop that clip from outliving this call.
  p.setClipPath(forme, Qt::IntersectClip);

  const Découpe d = Découper(blason.champ, r);
  // Layers go in order, each over the last: tincture a over the whole outline, the b and c pieces
  // and their lines, ordinaries, charges, then small shields.
  p.fillPath(forme, Couleur(blason.champ.a));
  if (!d.b.isEmpty()) p.fillPath(d.b, Couleur(blason.champ.b));
  if (!d.c.isEmpty()) p.fillPath(d.c, Couleur(blason.champ.c));
  p.setBrush(Qt::NoBrush);
  QPen fin = PlumeTrait(trait * 0.7);
  p.setPen(fin);
  if (!d.b.isEmpty()) p.drawPath(d.b);
  if (!d.c.isEmpty()) p.drawPath(d.c);

  for (const PièceHonorable& pièce : blason.pièces) {
    const QPainterPath chemin = Tracer_pièce(pièce, r);
    p.fillPath(chemin, Couleur(pièce.teinte));
    p.setPen(PlumeTrait(trait));
    p.drawPath(chemin);
  }

  for (const Charge& charge : blason.meubles) {
    const QPainterPath chemin = Placer(charge, r);
    // A counterchanged charge takes tincture a where it lies over the b pieces and b elsewhere. On
    // a plain field d.b is empty, so the charge falls back to its own tincture.
    if (charge.contrechangé && !d.b.isEmpty()) {
      p.fillPath(chemin.intersected(d.b), Couleur(blason.champ.a));
      p.fillPath(chemin.subtracted(d.b), Couleur(blason.champ.b));
    } else {
      p.fillPath(chemin, Couleur(charge.teinte));
    }
    p.setPen(PlumeTrait(trait * 0.9));
    p.drawPath(chemin);
  }

  for (const Blason& écu : blason.écus) {
    // place holds fractions of the parent box; e.g. QRectF(0.25, 0.3, 0.5, 0.42) in a 200 x 300
    // box is the rectangle at (50, 90), 100 x 126.
    const QRectF place(r.x() + écu.place.x() * r.width(), r.y() + écu.place.y() * r.height(),
                       écu.place.width() * r.width(), écu.place.height() * r.height());
    const QPainterPath contour = Forme_écu(place);
    Peindre_blason(p, écu, place, contour);
    p.setPen(PlumeTrait(trait * 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contour);
  }
  p.restore();
}

// A Parti field starts with its partition number 1 and a colon, then the two tinctures' names in
// sorted order joined by a slash. Pieces follow in their order, then the charges' tinctures
// sorted, then each small shield's signature in brackets. The kind of charge never appears.
std::string Blason::Signature(bool teintes_des_meubles) const {
  // The two tinctures of a divided field in either order look alike (a mirror image).
  std::string s = std::to_string(static_cast<int>(champ.partition)) + ":";
  if (champ.partition == Partition::Plein) {
    s += Nom(champ.a);
  } else {
    s += std::min<std::string>(Nom(champ.a), Nom(champ.b)) + "/" + std::max<std::string>(Nom(champ.a), Nom(champ.b));
  }
  if (champ.partition == Partition::TiercéEnPal || champ.partition == Partition::TiercéEnFasce ||
      champ.partition == Partition::EnPairle)
    s += std::string("/") + Nom(champ.c);
  for (const PièceHonorable& pièce : pièces)
    s += "|p" + std::to_string(static_cast<int>(pièce.pièce)) + Nom(pièce.teinte);
  // The charges count by number and tincture only: two arms that differ by the kind of their
  // charges alone look too much alike at the size of a flag.
  std::vector<std::string> teintes;
  for (const Charge& charge : meubles)
    teintes.push_back(!teintes_des_meubles ? "" : charge.contrechangé ? "cc" : Nom(charge.teinte));
  std::sort(teintes.begin(), teintes.end());
  for (const std::string& t : teintes) s += "|m" + t;
  for (const Blason& écu : écus) s += "|[" + écu.Signature(teintes_des_meubles) + "]";
  return s;
}

}  // namespace orvane::outils
