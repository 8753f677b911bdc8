/*
 * Builds the outline of each heraldic charge from Qt painter paths. Small helpers make discs,
 * rectangles, thick strokes and mirror images. One function per charge then joins and cuts these
 * by union and subtraction into a single filled path inside the 100-unit box. Construire picks the
 * builder for a Meuble value and Nom gives its label. Dessin builds a charge only on its first
 * request and keeps it in a static array indexed by the enum value, so later calls return the same
 * reference.
 */
#include "images/meubles.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <array>
#include <cmath>

#include "images/peinture.h"

namespace orvane::outils {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Turns an open line into a filled band of the given width with round ends and joins, so that
// stems, awns and the anchor's arc can be united with the closed shapes; simplified() merges the
// stroke's overlapping pieces into one outline without crossing edges.
QPainterPath Trait_épais(const QPainterPath& ligne, double largeur) {
  QPainterPathStroker stylo;
  stylo.setWidth(largeur);
  stylo.setCapStyle(Qt::RoundCap);
  stylo.setJoinStyle(Qt::RoundJoin);
  return stylo.createStroke(ligne).simplified();
}

QPainterPath Disque(double x, double y, double r) {
  QPainterPath chemin;
  chemin.addEllipse(QPointF(x, y), r, r);
  return chemin;
}

QPainterPath Rectangle(double x, double y, double l, double h) {
  QPainterPath chemin;
  chemin.addRect(x, y, l, h);
  return chemin;
}

// Reflects across x = 0, so a part drawn once on the right gives its left twin; the wing's point
// (29, -22) becomes (-29, -22).
QPainterPath Miroir(const QPainterPath& chemin) { return QTransform(-1, 0, 0, 1, 0, 0).map(chemin); }

// A central petal from y -50 down to 6, a right wing and a right volute each united with its
// mirror, a band across y 5 to 14 and a foot tapering to a point at y 36.
QPainterPath Lis() {
  QPainterPath pétale;
  pétale.moveTo(0, -50);
  pétale.cubicTo(9, -40, 15, -26, 13, -12);
  pétale.cubicTo(11, -3, 7, 2, 6, 6);
  pétale.lineTo(-6, 6);
  pétale.cubicTo(-7, 2, -11, -3, -13, -12);
  pétale.cubicTo(-15, -26, -9, -40, 0, -50);
  pétale.closeSubpath();

  QPainterPath aile;
  aile.moveTo(5, 7);
  aile.cubicTo(7, -6, 16, -21, 29, -22);
  aile.cubicTo(42, -23, 51, -12, 48, 0);
  aile.cubicTo(47, 5, 45, 9, 41, 13);
  aile.cubicTo(43, 3, 39, -8, 31, -8);
  aile.cubicTo(23, -8, 19, 0, 17, 8);
  aile.closeSubpath();

  QPainterPath bande;
  bande.addRoundedRect(-19, 5, 38, 9, 2.5, 2.5);

  QPainterPath pied;
  pied.moveTo(-6, 13);
  pied.lineTo(6, 13);
  pied.cubicTo(6, 22, 3, 29, 0, 36);
  pied.cubicTo(-3, 29, -6, 22, -6, 13);
  pied.closeSubpath();

  QPainterPath volute;
  volute.moveTo(4, 13);
  volute.cubicTo(12, 16, 23, 17, 27, 28);
  volute.cubicTo(21, 24, 13, 23, 6, 21);
  volute.closeSubpath();

  return pétale.united(aile).united(Miroir(aile)).united(bande).united(pied).united(volute).united(
      Miroir(volute));
}

// Places 2 × branches points, alternating outer and inner radius, starting straight up at -π/2 and
// stepping π / branches; dy moves the whole star down. Construire's call (5, 50, 20, 4) steps 36°
// and puts the top point at (0, -50 + 4) = (0, -46).
QPainterPath Etoile(int branches, double r_ext, double r_int, double dy = 0) {
  QPainterPath chemin;
  for (int k = 0; k < 2 * branches; ++k) {
    const double a = -Pi / 2 + k * Pi / branches;
    const double r = (k % 2 == 0) ? r_ext : r_int;
    const QPointF point(r * std::cos(a), r * std::sin(a) + dy);
    if (k == 0) chemin.moveTo(point); else chemin.lineTo(point);
  }
  chemin.closeSubpath();
  return chemin;
}

// A disc of radius 45 at (0, 5) minus one of radius 37 at (0, -10). The cut removes the whole top
// of the first disc, and on the centre line the crescent runs from y 27 to 50, 23 units thick.
QPainterPath Croissant() { return Disque(0, 5, 45).subtracted(Disque(0, -10, 37)); }

// One flared arm pointing up, 16 units wide at its root and 46 at its tip at y -48, is rotated by
// 0, 90, 180 and 270 degrees and united with a 16-unit central square that fills the gaps between
// the roots.
QPainterPath Croix() {
  QPainterPath bras;
  bras.moveTo(-8, -6);
  bras.quadTo(-9, -30, -23, -48);
  bras.lineTo(23, -48);
  bras.quadTo(9, -30, 8, -6);
  bras.closeSubpath();
  QPainterPath croix = Rectangle(-8, -8, 16, 16);
  for (int k = 0; k < 4; ++k) croix = croix.united(QTransform().rotate(90.0 * k).map(bras));
  return croix;
}

// A 40-wide body, a 54-wide course above it and three 12-wide merlons at x -27, -6 and 15. The
// door, a rectangle with a round head, reaches y 49, past the body's bottom edge at 48, so it
// opens the base. The slit window is cut last.
QPainterPath Tour() {
  QPainterPath tour = Rectangle(-20, -18, 40, 66);
  tour = tour.united(Rectangle(-27, -32, 54, 16));
  for (double x : {-27.0, -6.0, 15.0}) tour = tour.united(Rectangle(x, -47, 12, 17));
  QPainterPath porte = Rectangle(-9, 27, 18, 22);
  porte = porte.united(Disque(0, 27, 9));
  tour = tour.subtracted(porte);
  tour = tour.subtracted(Rectangle(-3, -7, 6, 15));
  return tour;
}

// The eye, a disc of radius 4.5 at (-33, -3), is subtracted after every union, so it cuts through
// whatever part lies under it.
QPainterPath Poisson() {
  QPainterPath corps;
  corps.moveTo(-48, 2);
  corps.cubicTo(-36, -20, 4, -22, 26, 0);
  corps.cubicTo(4, 20, -36, 22, -48, 2);
  corps.closeSubpath();
  QPainterPath queue;
  queue.moveTo(20, 0);
  queue.lineTo(48, -20);
  queue.quadTo(40, 0, 48, 20);
  queue.closeSubpath();
  QPainterPath nageoire;
  nageoire.moveTo(-16, -14);
  nageoire.quadTo(-4, -30, 10, -12);
  nageoire.closeSubpath();
  QPainterPath ventrale;
  ventrale.moveTo(-12, 14);
  ventrale.quadTo(-4, 26, 4, 13);
  ventrale.closeSubpath();
  return corps.united(queue).united(nageoire).united(ventrale).subtracted(Disque(-33, -3, 4.5));
}

// An ellipse 12 wide and 21 tall, rotated about its own centre and then moved to (x, y).
QPainterPath Grain(double x, double y, double angle) {
  QPainterPath grain;
  grain.addEllipse(QPointF(0, 0), 6, 10.5);
  return QTransform().translate(x, y).rotate(angle).map(grain);
}

// Five pairs of grains step up 12.5 units each, from y 16 to -34, with the right grain 5 units
// higher than the left and tilted the other way. All the awns form one path of separate segments
// that is stroked once and united at the end.
QPainterPath Epi() {
  QPainterPath tige;
  tige.moveTo(0, 50);
  tige.quadTo(2, 18, 0, -34);
  QPainterPath épi = Trait_épais(tige, 4.5);
  QPainterPath barbes;
  for (int k = 0; k < 5; ++k) {
    const double y = 16 - 12.5 * k;
    épi = épi.united(Grain(-7.5, y, -24)).united(Grain(7.5, y - 5, 24));
    barbes.moveTo(-11, y - 8);
    barbes.lineTo(-21, y - 24);
    barbes.moveTo(11, y - 13);
    barbes.lineTo(21, y - 29);
  }
  épi = épi.united(Grain(0, -46, 0));
  barbes.moveTo(0, -55);
  barbes.lineTo(0, -50);
  épi = épi.united(Trait_épais(barbes, 2.2));
  QPainterPath feuille;
  feuille.moveTo(1, 40);
  feuille.quadTo(16, 34, 26, 14);
  feuille.quadTo(10, 24, 1, 30);
  feuille.closeSubpath();
  return épi.united(feuille);
}

QPainterPath Clé() {
  // The bow is a ring of outer radius 17 with a hole of radius 8 centred at y -33. The shank
  // starts at y -18, where the ring ends, so the two join.
  QPainterPath anneau = Disque(0, -33, 17).subtracted(Disque(0, -33, 8));
  QPainterPath clé = anneau.united(Rectangle(-4.5, -18, 9, 66));
  clé = clé.united(Rectangle(-8, -17, 16, 5));
  // The bit: two wards with a notch between them.
  clé = clé.united(Rectangle(4, 27, 15, 21)).subtracted(Rectangle(11, 34, 9, 6));
  return clé;
}

// Twelve rays every 30°, each a quadrilateral from an inner point at radius 20, inside the disc,
// to base points at radius 28 spread ±0.16 rad around it, and a tip at 50 for even k or 42 for odd
// k. Long and short rays alternate.
QPainterPath Soleil() {
  QPainterPath soleil = Disque(0, 0, 25);
  for (int k = 0; k < 12; ++k) {
    const double a = k * Pi / 6;
    const double r = (k % 2 == 0) ? 50 : 42;
    const double d = 0.16;
    soleil = soleil.united(Polygone({{28 * std::cos(a - d), 28 * std::sin(a - d)},
                                     {r * std::cos(a), r * std::sin(a)},
                                     {28 * std::cos(a + d), 28 * std::sin(a + d)},
                                     {20 * std::cos(a), 20 * std::sin(a)}}));
  }
  return soleil;
}

QPainterPath Ancre() {
  QPainterPath ancre = Disque(0, -42, 8.5).subtracted(Disque(0, -42, 4));
  ancre = ancre.united(Rectangle(-4.5, -35, 9, 73));
  ancre = ancre.united(Rectangle(-20, -30, 40, 8));
  QPainterPath arc;
  // The arc sweeps 150° from 195° to 345° in Qt's counter-clockwise angles around the bottom of a
  // circle of radius 31 centred at (0, 10). Its ends lie near (±30, 18), where the two triangular
  // flukes are added.
  const QRectF cercle(-31, -21, 62, 62);
  arc.arcMoveTo(cercle, 195);
  arc.arcTo(cercle, 195, 150);
  ancre = ancre.united(Trait_épais(arc, 8));
  ancre = ancre.united(Polygone({{-36, 22}, {-40, 2}, {-22, 14}}));
  ancre = ancre.united(Polygone({{36, 22}, {40, 2}, {22, 14}}));
  return ancre;
}

QPainterPath Coeur() {
  QPainterPath coeur;
  coeur.moveTo(0, 46);
  coeur.cubicTo(-30, 22, -50, 2, -46, -20);
  coeur.cubicTo(-42, -42, -12, -46, 0, -24);
  coeur.cubicTo(12, -46, 42, -42, 46, -20);
  coeur.cubicTo(50, 2, 30, 22, 0, 46);
  coeur.closeSubpath();
  return coeur;
}

// The three balls sit just above the points at x -46, 0 and 46, and three holes of radius 3.5 are
// punched along the band at y 22.
QPainterPath Couronne() {
  QPainterPath couronne = Polygone(
      {{-40, 16}, {-46, -16}, {-22, 2}, {0, -26}, {22, 2}, {46, -16}, {40, 16}});
  couronne = couronne.united(Rectangle(-40, 14, 80, 16));
  couronne = couronne.united(Disque(-46, -20, 6.5)).united(Disque(0, -31, 7)).united(
      Disque(46, -20, 6.5));
  for (double x : {-24.0, 0.0, 24.0}) couronne = couronne.subtracted(Disque(x, 22, 3.5));
  return couronne;
}

QPainterPath Construire(Meuble m) {
  switch (m) {
    case Meuble::Lis: return Lis();
    case Meuble::Etoile: return Etoile(5, 50, 20, 4);
    case Meuble::Croissant: return Croissant();
    case Meuble::Croix: return Croix();
    case Meuble::Tour: return Tour();
    case Meuble::Poisson: return Poisson();
    case Meuble::Epi: return Epi();
    case Meuble::Clé: return Clé();
    case Meuble::Besant: return Disque(0, 0, 46);
    case Meuble::Losange: return Polygone({{0, -50}, {33, 0}, {0, 50}, {-33, 0}});
    case Meuble::Soleil: return Soleil();
    case Meuble::Ancre: return Ancre();
    case Meuble::Coeur: return Coeur();
    case Meuble::Couronne: return Couronne();
  }
  // Reached only for a value outside the enumerators; the result is then an empty path.
  return {};
}

}  // namespace

const char* Nom(Meuble m) {
  switch (m) {
    case Meuble::Lis: return "lis";
    case Meuble::Etoile: return "étoile";
    case Meuble::Croissant: return "croissant";
    case Meuble::Croix: return "croix pattée";
    case Meuble::Tour: return "tour";
    case Meuble::Poisson: return "poisson";
    case Meuble::Epi: return "épi";
    case Meuble::Clé: return "clé";
    case Meuble::Besant: return "besant";
    case Meuble::Losange: return "losange";
    case Meuble::Soleil: return "soleil";
    case Meuble::Ancre: return "ancre";
    case Meuble::Coeur: return "cœur";
    case Meuble::Couronne: return "couronne";
  }
  return "?";
}

const QPainterPath& Dessin(Meuble m) {
  // Both arrays are sized by NbMeubles and indexed by the enum value, so that constant has to
  // match the number of enumerators. Being static, they keep the returned reference valid for the
  // whole run.
  static std::array<QPainterPath, NbMeubles> cache;
  static std::array<bool, NbMeubles> prêt{};
  const auto i = static_cast<std::size_t>(m);
  if (!prêt[i]) {
    cache[i] = Construire(m);
    prêt[i] = true;
  }
  return cache[i];
}

}  // namespace orvane::outils
