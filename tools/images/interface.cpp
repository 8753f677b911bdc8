/*
 * Draws the game's interface pictures (map markers, the help bulb, the pass button, the
 * wait-window picture, the statistics and editor buttons, the folder button, the marker palette
 * and the program icon) and returns them with their file names from Dessiner_interface. Most
 * pictures are painted with a QPainter on a canvas from Toile, after Préparer has been applied to
 * the painter. The small markers and palette swatches are instead set pixel by pixel on a 7 x 8
 * ARGB image. Shared helpers build round pens, vertical gradients, smooth closed curves and
 * coastlines that depend on a seed, and the colour constants keep outlines and accents alike
 * across pictures. Inside each picture the order of painting matters, since later shapes cover
 * earlier ones.
 */
#include "images/interface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <cstdio>

#include "commun/alea.h"
#include "images/peinture.h"

namespace orvane::outils {
namespace {

constexpr double Pi = 3.14159265358979323846;

// One outline colour and a few accents shared by every button picture.
const QColor Contour(0x2B, 0x30, 0x38);
const QColor Bleu(0x2F, 0x6F, 0xD0);
const QColor BleuClair(0x6F, 0xA8, 0xF0);
const QColor Vert(0x2E, 0x9E, 0x5B);
const QColor VertClair(0x7B, 0xD3, 0x8E);
const QColor RougeOrange(0xE8, 0x55, 0x2B);
const QColor Papier(0xFF, 0xF5, 0xA8);  // the light yellow of the provinces on the map
const QColor Terre_haut(0xE2, 0xEE, 0xB4), Terre_bas(0xA9, 0xCF, 0x82), Terre_contour(0x3E, 0x55, 0x2C);

// Round joins and caps keep the corners of polygons and the ends of short strokes soft at these
// small pixel sizes.
QPen Plume(const QColor& c, double l) {
  QPen plume(c, l);
  plume.setJoinStyle(Qt::RoundJoin);
  plume.setCapStyle(Qt::RoundCap);
  return plume;
}

// Only vertical gradients are built: x is fixed at 0 and ignored. y0 and y1 are in the painter's
// current coordinates, so under the scale in Disquette or Icône they are given on the unscaled
// design grid.
QLinearGradient Dégradé(double y0, double y1, const QColor& haut, const QColor& bas) {
  QLinearGradient g(0, y0, 0, y1);
  g.setColorAt(0, haut);
  g.setColorAt(1, bas);
  return g;
}

// A smooth closed curve through the points (Catmull-Rom turned into cubics).
QPainterPath Courbe_fermée(const std::vector<QPointF>& pts) {
  // pts must hold at least one point, because pts[0] is read before the loop.
  QPainterPath chemin;
  const std::size_t n = pts.size();
  chemin.moveTo(pts[0]);
  for (std::size_t i = 0; i < n; ++i) {
    // The indices wrap modulo n, so the last segment runs from the last point back to the first
    // and the curve closes smoothly. For i = n - 1, p0 is pts[n-2], p2 is pts[0] and p3 is pts[1].
    const QPointF p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
    // Each Catmull-Rom segment from p1 to p2 becomes a cubic whose control points move one sixth
    // of the neighbouring chord away from each end. For example, p0 = (0,0), p1 = (6,0), p2 =
    // (6,6) gives a first control point of (7,1).
    chemin.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  chemin.closeSubpath();
  return chemin;
}

// A land of irregular coast, from its own seed.
QPainterPath Terre(uint64_t graine, QPointF centre, double rayon, int points, double irrégularité) {
  // The coast depends only on graine and the shape arguments through the values drawn from Suite,
  // so a fixed seed gives a fixed land.
  Suite s(graine);
  std::vector<QPointF> pts;
  for (int k = 0; k < points; ++k) {
    // Each point sits at an even share of the full turn, nudged by an angle drawn within plus or
    // minus 0.12 radians, so the points stay in order around the centre.
    const double a = 2 * Pi * k / points + s.Entre(-0.12, 0.12);
    // The radius bounds are not symmetric, which allows deep bays but only shallower capes. With
    // rayon 41 and irrégularité 0.28, as in Patience, the bounds passed are 29.52 and 47.888.
    const double r = rayon * s.Entre(1 - irrégularité, 1 + irrégularité * 0.6);
    // y is stretched by 1.08, so the land is slightly taller than wide.
    pts.emplace_back(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a) * 1.08);
  }
  return Courbe_fermée(pts);
}

// ---- Rings and markers ----------------------------------------------------------------------

QImage Disque_translucide(int côté, const QColor& teinte) {
  // Paints a ring of side côté: a translucent fill with a darker, nearly opaque rim.
  QImage image = Toile(côté, côté);
  QPainter p(&image);
  Préparer(p);
  const QPointF c(côté / 2.0, côté / 2.0);
  QColor fond = teinte;
  fond.setAlpha(105);
  QColor bord = teinte.darker(115);
  bord.setAlpha(235);
  p.setBrush(fond);
  p.setPen(QPen(bord, 1.6));
  // The radius is half the side less 1, so the 1.6-wide rim stays inside the canvas. For côté 20
  // the radius is 9 and the rim reaches 9.8 of the available 10.
  p.drawEllipse(c, côté / 2.0 - 1.0, côté / 2.0 - 1.0);
  return image;
}

// A plain near-black disc of 20 x 20; its radius of 9.6 leaves a 0.4 margin for antialiasing.
QImage Disque_noir() {
  QImage image = Toile(20, 20);
  QPainter p(&image);
  Préparer(p);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x10, 0x10, 0x12));
  p.drawEllipse(QPointF(10, 10), 9.6, 9.6);
  return image;
}

// Paints a target of three concentric rings on a 23 x 23 canvas, centred on 11.5 so the centre
// falls on the middle pixel. The outer disc is half-transparent white, the middle ring is only
// stroked, and the red centre is drawn last, over both.
QImage Cible() {
  QImage image = Toile(23, 23);
  QPainter p(&image);
  Préparer(p);
  const QPointF c(11.5, 11.5);
  p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1.7));
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(c, 10.4, 10.4);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 6.6, 6.6);
  p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1.0));
  p.setBrush(QColor(0xE0, 0x1E, 0x1E));
  p.drawEllipse(c, 3.4, 3.4);
  return image;
}

// The 7 x 8 disc of the markers and swatches: rows 1 and 5 span columns 2-4, rows 2-4 columns
// 1-5; the rightmost pixel of each row is the rim.
constexpr std::array<std::pair<int, int>, 5> LignesDisque{{{2, 4}, {1, 5}, {1, 5}, {1, 5}, {2, 4}}};

// Sets pixels directly rather than painting, so there is no antialiasing. Rows 1 to 5 carry the
// disc, and rows 0, 6 and 7 stay transparent.
QImage Pastille(QRgb couleur, QRgb bord) {
  QImage image(7, 8, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // 3780 dots per metre is about 96 dots per inch, set by hand because this image does not come
  // from Toile.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  for (int r = 0; r < 5; ++r) {
    const auto [début, fin] = LignesDisque[static_cast<std::size_t>(r)];
    // Only the last pixel of each row gets the rim colour. The top, bottom and left edges keep the
    // fill colour unless a caller paints over them.
    for (int x = début; x <= fin; ++x) image.setPixel(x, r + 1, x == fin ? bord : couleur);
  }
  return image;
}

QImage Repère_capitale() {
  // A red dot ringed with dark red, on the same disc as the swatches.
  QImage image = Pastille(qRgb(0xE3, 0x1B, 0x17), qRgb(0x5C, 0x08, 0x06));
  // Pastille coloured only the right-hand pixel of each row with the rim. This pass also rims the
  // top row, the bottom row and the first pixel of every row, so just the 3 x 3 centre (columns 2
  // to 4, rows 2 to 4) stays bright red.
  const QRgb bord = qRgb(0x5C, 0x08, 0x06);
  for (int r = 0; r < 5; ++r) {
    const auto [début, fin] = LignesDisque[static_cast<std::size_t>(r)];
    for (int x = début; x <= fin; ++x)
      if (r == 0 || r == 4 || x == début) image.setPixel(x, r + 1, bord);
  }
  return image;
}

// Built without Pastille: the ring is a 3 x 3 square at columns and rows 2 to 4 of the same 7 x 8
// canvas.
QImage Repère_ville() {
  // Smaller than a capital: a dark ring of 3 x 3 around a white point.
  QImage image(7, 8, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  for (int y = 2; y <= 4; ++y)
    for (int x = 2; x <= 4; ++x) {
      // A corner is a pixel off both the middle row and the middle column. Corners get alpha 170
      // and the four edge pixels are opaque, which rounds the square visually.
      const bool coin = (x != 3) && (y != 3);
      image.setPixel(x, y, coin ? qRgba(0x20, 0x20, 0x24, 170) : qRgb(0x20, 0x20, 0x24));
    }
  // The centre pixel was set dark by the loop and is overwritten here with white.
  image.setPixel(3, 3, qRgb(0xFF, 0xFF, 0xFF));
  return image;
}

// ---- The help bulb and the pass button ------------------------------------------------------

QImage Ampoule(bool allumée) {
  // Paints the help bulb, lit or unlit. The halo and rays come first so that the glass covers
  // their inner part.
  QImage image = Toile(32, 32);
  QPainter p(&image);
  Préparer(p);
  const QPointF c(16, 13);
  const double r = 7.6;
  if (allumée) {
    QRadialGradient halo(c, 15);
    halo.setColorAt(0, QColor(255, 236, 120, 150));
    halo.setColorAt(1, QColor(255, 236, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 15, 15);
    p.setPen(Plume(QColor(0xF0, 0xA8, 0x10), 1.8));
    for (int k = 0; k < 7; ++k) {
      // Seven rays, k = 0 to 6, run over angles from π to 2π in steps of π/6. With y pointing down
      // their sines are negative, so k = 0 points left, k = 3 points straight up and k = 6 points
      // right. Each ray runs from 10.6 to 14 away from the centre.
      const double a = Pi + k * Pi / 6;  // from the left, over the top, to the right
      p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 10.6, c + QPointF(std::cos(a), std::sin(a)) * 14.0);
    }
  }
  // Glass: a round head narrowing into the neck.
  QPainterPath verre;
  verre.moveTo(12.4, 22);
  // This cubic ends at (8.4, 13), which is exactly c.x − r, the left point of the head's circle.
  // The arc therefore starts where the neck ends, with no joining segment.
  verre.cubicTo(12.4, 19.5, 8.4, 17.5, 8.4, 13);
  // Starting at 180 degrees with a sweep of −180, the arc runs over the top to (23.6, 13). The
  // outline is symmetric about x = 16.
  verre.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, -180);
  verre.cubicTo(23.6, 17.5, 19.6, 19.5, 19.6, 22);
  verre.closeSubpath();
  if (allumée) {
    QRadialGradient lumière(QPointF(16, 12), 10);
    lumière.setColorAt(0, QColor(0xFF, 0xFD, 0xE0));
    lumière.setColorAt(0.6, QColor(0xFF, 0xE4, 0x4A));
    lumière.setColorAt(1, QColor(0xF7, 0xC2, 0x1B));
    p.setBrush(lumière);
    p.setPen(Plume(QColor(0x9A, 0x6A, 0x00), 1.2));
  } else {
    p.setBrush(Dégradé(5, 22, QColor(0xF4, 0xF7, 0xFA), QColor(0xBF, 0xC9, 0xD4)));
    p.setPen(Plume(QColor(0x56, 0x60, 0x6C), 1.2));
  }
  p.drawPath(verre);
  // Filament.
  QPainterPath filament;
  filament.moveTo(14, 21);
  filament.lineTo(14, 15.5);
  filament.lineTo(15, 13.5);
  filament.lineTo(16, 15.5);
  filament.lineTo(17, 13.5);
  filament.lineTo(18, 15.5);
  filament.lineTo(18, 21);
  p.setBrush(Qt::NoBrush);
  p.setPen(Plume(allumée ? QColor(0xE0, 0x60, 0x00) : QColor(0x7A, 0x80, 0x88), 0.9));
  p.drawPath(filament);
  // Reflection on the glass.
  if (!allumée) {
    p.setPen(Plume(QColor(255, 255, 255, 220), 1.3));
    // Qt arc angles are in sixteenths of a degree: the highlight starts at 110 degrees and spans
    // 60.
    p.drawArc(QRectF(10.5, 7.5, 8, 8), 110 * 16, 60 * 16);
  }
  // Screw base.
  p.setPen(Plume(QColor(0x45, 0x4B, 0x55), 1.0));
  p.setBrush(Dégradé(22, 28, QColor(0xC8, 0xCE, 0xD6), QColor(0x80, 0x88, 0x94)));
  p.drawRoundedRect(QRectF(12, 21.8, 8, 6.2), 1.2, 1.2);
  p.setPen(Plume(QColor(0x5A, 0x62, 0x6E), 0.8));
  p.drawLine(QPointF(12.5, 24), QPointF(19.5, 24));
  p.drawLine(QPointF(12.5, 26), QPointF(19.5, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3A, 0x40, 0x48));
  p.drawRoundedRect(QRectF(14, 28, 4, 2.2), 1, 1);
  return image;
}

QImage Bouton_passe() {
  QImage image = Toile(32, 32);
  QPainter p(&image);
  Préparer(p);
  // A bold arrow leaping forward over a small dot: the question is skipped.
  QPainterPath arc;
  // The arrow's shaft is a single open curve. It is turned into a filled outline with
  // QPainterPathStroker so that it can carry a gradient and an outline pen.
  arc.moveTo(4.5, 22);
  arc.cubicTo(6, 10, 18, 6, 23.5, 13.5);
  QPainterPathStroker stylo;
  stylo.setWidth(5.2);
  stylo.setCapStyle(Qt::RoundCap);
  QPainterPath flèche = stylo.createStroke(arc);
  // The shaft and the triangular head are united, then simplified before drawing. Without that,
  // the pen would also trace the edges where the two shapes overlap.
  flèche = flèche.united(Polygone({{28.5, 7.5}, {28.5, 20.5}, {16, 18}}));
  p.setBrush(Dégradé(6, 23, BleuClair, Bleu));
  p.setPen(Plume(Contour, 1.1));
  p.drawPath(flèche.simplified());
  p.setBrush(QColor(0x9A, 0xA3, 0xAE));
  p.setPen(Plume(Contour, 1.0));
  p.drawEllipse(QPointF(14, 25.5), 3.2, 3.2);
  return image;
}

// ---- The wait window's picture --------------------------------------------------------------

QPainterPath Rose_des_vents(QPointF c, double grand, double petit) {
  // Each of the 8 branches is a kite from the centre through two side points to its tip. Branches
  // start at −π/2 (up, since y points down) and step by π/4. Even k are the long cardinal points;
  // odd k are the short diagonals.
  QPainterPath rose;
  for (int k = 0; k < 8; ++k) {
    const double a = -Pi / 2 + k * Pi / 4;
    const double r = (k % 2 == 0) ? grand : petit;
    const double l = (k % 2 == 0) ? grand * 0.16 : petit * 0.2;
    const QPointF bout = c + QPointF(std::cos(a), std::sin(a)) * r;
    const QPointF g = c + QPointF(std::cos(a - Pi / 2), std::sin(a - Pi / 2)) * l;
    const QPointF d = c + QPointF(std::cos(a + Pi / 2), std::sin(a + Pi / 2)) * l;
    rose.addPath(Polygone({c, g, bout, d}));
  }
  // The union removes the kites' overlapping inner edges, so the outline pen draws only the rose's
  // outer edge.
  return rose.simplified();
}

void Peindre_rose(QPainter& p, QPointF c, double grand) {
  // With grand 21, as in Patience, petit is 13.02. The cardinal branches are 3.36 wide on each
  // side and the diagonals about 2.6.
  const double petit = grand * 0.62;
  p.setPen(Plume(Contour, 1.0));
  p.setBrush(QColor(255, 255, 255, 210));
  p.drawEllipse(c, grand * 0.78, grand * 0.78);
  p.setBrush(QColor(0xFB, 0xF4, 0xE2));
  p.drawPath(Rose_des_vents(c, grand, petit));
  // Half of every branch shaded, the way compass roses are drawn.
  for (int k = 0; k < 8; ++k) {
    const double a = -Pi / 2 + k * Pi / 4;
    const double r = (k % 2 == 0) ? grand : petit;
    const double l = (k % 2 == 0) ? grand * 0.16 : petit * 0.2;
    const QPointF bout = c + QPointF(std::cos(a), std::sin(a)) * r;
    const QPointF d = c + QPointF(std::cos(a + Pi / 2), std::sin(a + Pi / 2)) * l;
    p.setBrush(k == 0 ? QColor(0xC8, 0x2A, 0x22) : Contour);
    p.setPen(Qt::NoPen);
    p.drawPath(Polygone({c, bout, d}));
  }
  p.setBrush(QColor(0xC8, 0x2A, 0x22));
  p.setPen(Plume(Contour, 0.8));
  p.drawEllipse(c, grand * 0.08, grand * 0.08);
}

QImage Patience() {
  // A 120 x 132 picture. The land, borders, towns and capital ring are clipped to the rounded
  // frame, while the rose and the frame's outline are drawn after the clip is lifted.
  constexpr int L = 120, H = 132;
  QImage image = Toile(L, H);
  QPainter p(&image);
  Préparer(p);
  const QRectF cadre(1, 1, L - 2, H - 2);
  QPainterPath fond;
  fond.addRoundedRect(cadre, 9, 9);
  p.setPen(Qt::NoPen);
  p.setBrush(Dégradé(0, H, QColor(0xBF, 0xDD, 0xF2), QColor(0x86, 0xB8, 0xE0)));
  p.drawPath(fond);
  // Saving first lets the restore call further down lift the frame clip before the rose is
  // painted.
  p.save();
  p.setClipPath(fond);
  // Faint lines of latitude and longitude.
  p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
  for (int x = 20; x < L; x += 20) p.drawLine(x, 0, x, H);
  for (int y = 22; y < H; y += 22) p.drawLine(0, y, L, y);
  // The country, with a few inner borders and towns.
  const QPainterPath terre = Terre(0x5041544945ULL, QPointF(54, 58), 41, 20, 0.28);
  // The land is drawn twice: first with a wide translucent blue pen, half of which falls outside
  // the coast as a shallow-water band, then filled and outlined in green over the inner half.
  p.setPen(QPen(QColor(0x2E, 0x6E, 0xA8, 120), 4.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(terre);
  p.setPen(Plume(Terre_contour, 1.2));
  p.setBrush(Dégradé(10, 100, Terre_haut, Terre_bas));
  p.drawPath(terre);
  // This second save nests the land clip inside the frame clip. The restore call below returns to
  // the frame clip only, so the towns and ring are still kept inside the frame.
  p.save();
  p.setClipPath(terre);
  // The border curves start and end outside the coast on purpose; the land clip trims them to the
  // shore.
  QPen frontière(QColor(0x6A, 0x5A, 0x40), 0.8, Qt::DashLine);
  p.setPen(frontière);
  p.setBrush(Qt::NoBrush);
  QPainterPath frontières;
  frontières.moveTo(10, 40);
  frontières.cubicTo(30, 46, 44, 30, 58, 36);
  frontières.cubicTo(70, 42, 80, 30, 100, 34);
  frontières.moveTo(56, 36);
  frontières.cubicTo(50, 56, 66, 66, 58, 100);
  frontières.moveTo(58, 70);
  frontières.cubicTo(74, 66, 86, 76, 104, 70);
  frontières.moveTo(10, 72);
  frontières.cubicTo(26, 66, 40, 76, 57, 68);
  p.drawPath(frontières);
  p.restore();
  p.setPen(Plume(QColor(0x5C, 0x08, 0x06), 0.9));
  p.setBrush(QColor(0xE3, 0x1B, 0x17));
  for (const QPointF v : {QPointF(34, 50), QPointF(76, 48), QPointF(44, 86), QPointF(78, 84), QPointF(60, 26)})
    p.drawEllipse(v, 2.3, 2.3);
  // The ring the game draws around a capital.
  p.setPen(QPen(QColor(0xE8, 0xB0, 0x00, 235), 1.6));
  p.setBrush(QColor(255, 220, 0, 90));
  // The ring is centred on the town at (76, 48), marking that one as the capital.
  p.drawEllipse(QPointF(76, 48), 6.5, 6.5);
  p.restore();
  // Its circle reaches x 111 and y 124 (centre plus grand), so it stays inside the 120 x 132
  // canvas without a clip.
  Peindre_rose(p, QPointF(90, 103), 21);
  p.setPen(Plume(QColor(0x3A, 0x5E, 0x86), 1.4));
  p.setBrush(Qt::NoBrush);
  // The frame's outline is stroked last, so it lies over the grid, the land and the rose.
  p.drawPath(fond);
  return image;
}

// ---- The statistics window's buttons --------------------------------------------------------

QImage Disquette(int côté, bool avec_coche) {
  QImage image = Toile(côté, côté);
  QPainter p(&image);
  Préparer(p);
  // The shape is designed on a 32-unit grid and scaled to côté. Both calls use 32, so k is 1
  // there.
  const double k = côté / 32.0;
  p.scale(k, k);
  QPainterPath corps;
  corps.moveTo(4, 5);
  corps.lineTo(24, 5);
  // The cut corner runs from (24, 5) to (28, 9).
  corps.lineTo(28, 9);
  corps.lineTo(28, 27);
  corps.quadTo(28, 28, 27, 28);
  corps.lineTo(5, 28);
  corps.quadTo(4, 28, 4, 27);
  corps.closeSubpath();
  p.setPen(Plume(Contour, 1.2));
  p.setBrush(Dégradé(5, 28, BleuClair, Bleu));
  p.drawPath(corps);
  // Shutter and label.
  p.setBrush(Dégradé(5, 13, QColor(0xE4, 0xE8, 0xEE), QColor(0xA8, 0xB0, 0xBC)));
  p.drawRect(QRectF(9, 5, 13, 8));
  p.setBrush(QColor(0x4A, 0x52, 0x5E));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(17, 6.5, 3, 5));
  p.setPen(Plume(Contour, 1.0));
  p.setBrush(QColor(0xFB, 0xFB, 0xF8));
  p.drawRoundedRect(QRectF(7.5, 16, 17, 10), 1, 1);
  p.setPen(Plume(QColor(0x9A, 0xA6, 0xB4), 0.9));
  for (double y : {19.0, 21.5, 24.0}) p.drawLine(QPointF(10, y), QPointF(22, y));
  if (avec_coche) {
    p.setPen(Plume(QColor(255, 255, 255), 1.2));
    // The check badge at (24, 24) with radius 7.2 overlaps the label's lower-right corner. Its
    // white rim separates it from the disk body.
    p.setBrush(Vert);
    p.drawEllipse(QPointF(24, 24), 7.2, 7.2);
    p.setPen(Plume(Qt::white, 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath coche;
    coche.moveTo(20.6, 24.2);
    coche.lineTo(23.2, 26.8);
    coche.lineTo(27.6, 21.4);
    p.drawPath(coche);
  }
  return image;
}

// A province as the map draws it: light yellow inside a black border, its capital in red.
QImage Vue_provinces() {
  QImage image = Toile(38, 37);
  QPainter p(&image);
  Préparer(p);
  const QPainterPath province = Courbe_fermée({{7, 9}, {15, 4}, {24, 7}, {33, 5}, {34, 15}, {30, 22},
                                               {33, 31}, {22, 33}, {14, 30}, {5, 32}, {4, 21}, {8, 16}});
  p.setPen(Plume(QColor(0x10, 0x10, 0x10), 1.5));
  p.setBrush(Papier);
  p.drawPath(province);
  p.setPen(Plume(QColor(0x5C, 0x08, 0x06), 1.0));
  p.setBrush(QColor(0xE3, 0x1B, 0x17));
  // The red capital is larger (radius 3.2) than the two white towns (1.8), as on the map.
  p.drawEllipse(QPointF(18, 18), 3.2, 3.2);
  p.setPen(Plume(QColor(0x20, 0x20, 0x24), 1.0));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(26, 13), 1.8, 1.8);
  p.drawEllipse(QPointF(12, 25), 1.8, 1.8);
  return image;
}

// A region: three provinces of different tints under one thick outline.
QImage Vue_régions() {
  QImage image = Toile(40, 27);
  QPainter p(&image);
  Préparer(p);
  const QPainterPath région = Courbe_fermée({{4, 8}, {12, 3}, {22, 5}, {31, 2}, {37, 9}, {35, 17},
                                             {37, 24}, {26, 25}, {17, 23}, {7, 25}, {3, 17}});
  // a covers the upper left of the region and b the upper right, split at x = 19. Whatever part of
  // the region lies in neither stays in the base blue, which gives three tints.
  QPainterPath a, b;
  a.moveTo(0, 13);
  a.cubicTo(8, 15, 14, 10, 19, 13);
  a.lineTo(19, 0);
  a.lineTo(0, 0);
  a.closeSubpath();
  b.moveTo(19, 0);
  b.lineTo(19, 13);
  b.cubicTo(24, 17, 30, 11, 40, 14);
  b.lineTo(40, 0);
  b.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x9F, 0xC9, 0xE8));
  // The base colour is painted on the whole region first; the two intersections are then painted
  // over it.
  p.drawPath(région);
  p.setBrush(QColor(0xF6, 0xD8, 0x8B));
  p.drawPath(région.intersected(a));
  p.setBrush(QColor(0xB9, 0xDC, 0x8F));
  p.drawPath(région.intersected(b));
  p.save();
  p.setClipPath(région);
  p.setPen(Plume(QColor(0x40, 0x40, 0x40), 0.8));
  p.setBrush(Qt::NoBrush);
  QPainterPath limites;
  // These lines retrace the lower edges of a and b and their shared side at x = 19, so the drawn
  // borders match the colour boundaries exactly.
  limites.moveTo(0, 13);
  limites.cubicTo(8, 15, 14, 10, 19, 13);
  limites.cubicTo(24, 17, 30, 11, 40, 14);
  limites.moveTo(19, 0);
  limites.lineTo(19, 13);
  p.drawPath(limites);
  p.restore();
  p.setPen(Plume(QColor(0x10, 0x10, 0x10), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(région);
  return image;
}

// Towns: a few roofs around a church spire.
QImage Vue_villes() {
  QImage image = Toile(38, 37);
  QPainter p(&image);
  Préparer(p);
  const QColor mur(0xF4, 0xE9, 0xD2), toit(0xC9, 0x4F, 0x38), fenêtre(0x3A, 0x4A, 0x60);
  p.setPen(Plume(Contour, 1.0));
  // Draws one house: a wall, a roof overhanging 1.5 on each side and rising pointe above the
  // wall's top, and a 3 x 5 door centred on the wall's bottom edge. The door is drawn without a
  // pen, so the lambda puts the outline pen back before it returns.
  auto maison = [&](double x, double y, double l, double h, double pointe) {
    p.setBrush(mur);
    p.drawRect(QRectF(x, y, l, h));
    p.setBrush(toit);
    p.drawPath(Polygone({{x - 1.5, y}, {x + l / 2, y - pointe}, {x + l + 1.5, y}}));
    p.setBrush(fenêtre);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(x + l / 2 - 1.5, y + h - 5, 3, 5));
    p.setPen(Plume(Contour, 1.0));
  };
  // Church at the back.
  p.setBrush(mur);
  // The church is painted before the houses so that they overlap it and it reads as standing
  // behind them.
  p.drawRect(QRectF(15, 13, 8, 19));
  p.setBrush(QColor(0x5E, 0x6E, 0x86));
  p.drawPath(Polygone({{14, 13}, {19, 2.5}, {24, 13}}));
  p.setBrush(fenêtre);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(19, 18), 1.5, 1.5);
  p.setPen(Plume(Contour, 1.0));
  maison(4, 22, 10, 10, 7);
  maison(25, 20, 10, 12, 7);
  p.setPen(Plume(QColor(0x6B, 0x8E, 0x4E), 1.6));
  p.drawLine(QPointF(2, 33), QPointF(36, 33));
  return image;
}

QImage Carré_fermer(int côté, double rayon) {
  QImage image = Toile(côté, côté);
  QPainter p(&image);
  Préparer(p);
  // The cross is designed for a 19-pixel side and scaled by m. At 19, m is 1 and the strokes run
  // from 5.5 to 13.5 with width 2.2. At 32, m is about 1.68, so the strokes run from about 9.3 to
  // 22.7 with width about 3.7.
  const double m = côté / 19.0;
  p.setPen(Plume(RougeOrange.darker(135), 1.0));
  p.setBrush(Dégradé(0, côté, RougeOrange.lighter(112), RougeOrange));
  // The half-pixel offset and the size of côté − 1 put the 1-wide border on whole pixels.
  p.drawRoundedRect(QRectF(0.5, 0.5, côté - 1, côté - 1), rayon, rayon);
  p.setPen(Plume(Qt::white, 2.2 * m));
  p.drawLine(QPointF(5.5 * m, 5.5 * m), QPointF(côté - 5.5 * m, côté - 5.5 * m));
  p.drawLine(QPointF(côté - 5.5 * m, 5.5 * m), QPointF(5.5 * m, côté - 5.5 * m));
  return image;
}

// ---- The information editor's buttons: first, previous, next, last --------------------------

QImage Navigation(int sens, bool butée) {
  // sens -1 points left, +1 right; butée adds the bar of the first or last record.
  QImage image = Toile(24, 24);
  QPainter p(&image);
  Préparer(p);
  if (sens < 0) {
    // For sens < 0 the painter mirrors x to 24 − x. The same right-pointing drawing then points
    // left, and the bar moves from x 19.5–22.5 to x 1.5–4.5, becoming the bar of the first record.
    p.translate(24, 0);
    p.scale(-1, 1);
  }
  p.setPen(Plume(Contour, 1.1));
  p.setBrush(Dégradé(4, 20, BleuClair, Bleu));
  QPainterPath tri;
  if (butée) {
    tri.addPath(Polygone({{3.5, 4.5}, {12.5, 12}, {3.5, 19.5}}));
    tri.addPath(Polygone({{11, 4.5}, {20, 12}, {11, 19.5}}));
    // The two triangles of the double arrow overlap from x 11 to 12.5. Simplifying the union keeps
    // the pen from drawing the overlap inside the shape.
    p.drawPath(tri.simplified());
    p.drawRoundedRect(QRectF(19.5, 4.5, 3, 15), 1, 1);
  } else {
    tri.addPath(Polygone({{7, 4}, {18, 12}, {7, 20}}));
    p.drawPath(tri);
  }
  return image;
}

// ---- The program's icon ---------------------------------------------------------------------

QImage Icône(int côté) {
  QImage image = Toile(côté, côté);
  QPainter p(&image);
  Préparer(p);
  // The drawing is designed on a 64-unit grid and scaled by k.
  const double k = côté / 64.0;
  // Pen widths are multiplied by fin before the scale. At 64, k is 1 and fin is 1. At 32, k is 0.5
  // and fin is 1/0.75, about 1.33, so a 1.4 outline becomes about 0.93 device pixels instead of
  // 0.7. The floor of 0.75 stops fin from growing further at smaller sizes.
  const double fin = 1.0 / std::max(k, 0.75);  // lines keep their width at the small size
  p.scale(k, k);
  QPainterPath fond;
  fond.addRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
  p.setPen(Qt::NoPen);
  p.setBrush(Dégradé(2, 62, QColor(0x4F, 0x9A, 0xE0), QColor(0x1D, 0x4F, 0x96)));
  p.drawPath(fond);
  p.save();
  p.setClipPath(fond);
  const QPainterPath terre = Terre(0x4F5256414E45ULL, QPointF(30, 34), 22, 18, 0.3);
  p.setPen(QPen(QColor(255, 255, 255, 70), 4.0 * fin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(terre);
  p.setPen(Plume(Terre_contour, 1.4 * fin));
  p.setBrush(Dégradé(10, 58, Terre_haut, Terre_bas));
  p.drawPath(terre);
  // The land clip is nested inside the rounded-square clip. The two restore calls return first to
  // the square clip and then to no clip, so the pennant can be drawn without being cut.
  p.save();
  p.setClipPath(terre);
  p.setPen(QPen(QColor(0x55, 0x6B, 0x3A), 0.9 * fin, Qt::DashLine));
  QPainterPath frontières;
  frontières.moveTo(6, 30);
  frontières.cubicTo(18, 36, 26, 26, 34, 32);
  frontières.cubicTo(42, 38, 48, 30, 58, 34);
  frontières.moveTo(33, 32);
  frontières.cubicTo(29, 44, 38, 50, 33, 62);
  p.drawPath(frontières);
  p.restore();
  p.restore();
  // A pennant planted on the capital.
  const QPointF capitale(26, 40);
  p.setPen(Plume(Contour, 1.6 * fin));
  // The pole rises 26 units from the capital. The pennant's points are placed relative to it, so
  // moving capitale moves the pole, the flag and the dot together.
  p.drawLine(capitale, capitale + QPointF(0, -26));
  p.setPen(Plume(QColor(0x6E, 0x0E, 0x12), 1.0 * fin));
  p.setBrush(Dégradé(14, 28, QColor(0xF0, 0x3A, 0x32), QColor(0xB8, 0x16, 0x1C)));
  p.drawPath(Polygone({capitale + QPointF(0.8, -26), capitale + QPointF(21, -20.5),
                       capitale + QPointF(0.8, -15)}));
  p.setPen(Plume(QColor(0x5C, 0x08, 0x06), 1.2 * fin));
  p.setBrush(QColor(0xE3, 0x1B, 0x17));
  p.drawEllipse(capitale, 3.6, 3.6);
  p.setPen(Plume(QColor(0x10, 0x2A, 0x50), 1.5 * fin));
  p.setBrush(Qt::NoBrush);
  // The rounded square's outline is drawn last, over the land and the pennant.
  p.drawPath(fond);
  return image;
}

// The best-scores window's statistics button: three bars over a base line.
QImage Graphique() {
  QImage image = Toile(32, 32);
  QPainter p(&image);
  Préparer(p);
  // Each bar stands on y = 27, and its height is 27 − haut. For haut 6, the middle bar is 21 high.
  const struct {
    double x, haut;
    QColor couleur;
  } barres[] = {{5, 14, Vert}, {13, 6, Bleu}, {21, 19, RougeOrange}};
  for (const auto& b : barres) {
    p.setPen(Plume(Contour, 1.2));
    // The gradient runs from a lighter tint at the bar's top down to its own colour at the base.
    p.setBrush(Dégradé(b.haut, 27, b.couleur.lighter(140), b.couleur));
    p.drawRoundedRect(QRectF(b.x, b.haut, 6.5, 27 - b.haut), 1.2, 1.2);
  }
  p.setPen(Plume(Contour, 1.8));
  p.drawLine(QPointF(2.5, 27.5), QPointF(29.5, 27.5));
  return image;
}

// ---- The folder dialog ---------------------------------------------------------------------

// The sub-folder button, 25 x 26: a yellow folder with a green "+".
QImage Nouveau_dossier() {
  QImage image = Toile(25, 26);
  QPainter p(&image);
  Préparer(p);
  const QColor Jaune_haut(0xFF, 0xE0, 0x7A), Jaune_bas(0xE8, 0xB0, 0x30);
  p.setPen(Plume(Contour, 1.1));
  // The back panel with its tab is drawn first. The front face is a trapezoid leaning to the
  // right, painted over it to give an open-folder look.
  p.setBrush(Dégradé(7, 22, Jaune_bas, Jaune_bas.darker(115)));
  p.drawPath(Polygone({{2, 7}, {9, 7}, {11, 9.5}, {21, 9.5}, {21, 22}, {2, 22}}));
  const QPainterPath face = Polygone({{2, 22}, {4.5, 12.5}, {23.5, 12.5}, {21, 22}});
  p.setBrush(Dégradé(12.5, 22, Jaune_haut, Jaune_bas));
  p.drawPath(face);
  p.setPen(Plume(QColor(255, 255, 255), 1.0));
  p.setBrush(Vert);
  // The badge is painted after the folder, so it covers the folder's top-right corner.
  p.drawEllipse(QPointF(18.5, 6.5), 5.2, 5.2);
  p.setPen(Plume(QColor(255, 255, 255), 1.6));
  p.drawLine(QPointF(18.5, 3.8), QPointF(18.5, 9.2));
  p.drawLine(QPointF(15.8, 6.5), QPointF(21.2, 6.5));
  return image;
}

// ---- The marker palette ---------------------------------------------------------------------

constexpr std::array<QRgb, 40> Nuancier{
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x999999,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

}  // namespace

// Returns every interface picture with its file name, in a fixed order. The 40 palette swatches
// are named palette_00.png to palette_39.png after their index in Nuancier.
std::vector<Image_nommée> Dessiner_interface() {
  std::vector<Image_nommée> v;
  v.push_back({"rondjaune.png", Disque_translucide(20, QColor(0xFF, 0xD0, 0x00))});
  v.push_back({"rondnoir.png", Disque_noir()});
  v.push_back({"rondrouge.png", Disque_translucide(16, QColor(0xE8, 0x18, 0x18))});
  v.push_back({"rondcible.png", Cible()});
  v.push_back({"rondpref.png", Repère_capitale()});
  v.push_back({"rondville.png", Repère_ville()});
  v.push_back({"ampoule.png", Ampoule(false)});
  v.push_back({"ampoule_allumee.png", Ampoule(true)});
  v.push_back({"bouton_passe.png", Bouton_passe()});
  v.push_back({"patience.png", Patience()});
  v.push_back({"stats_1.png", Disquette(32, false)});
  v.push_back({"stats_2.png", Vue_provinces()});
  v.push_back({"stats_3.png", Vue_régions()});
  v.push_back({"stats_4.png", Vue_villes()});
  v.push_back({"stats_5.png", Carré_fermer(32, 5)});
  v.push_back({"statistiques.png", Graphique()});
  v.push_back({"edition_1.png", Navigation(-1, true)});
  v.push_back({"edition_2.png", Navigation(-1, false)});
  v.push_back({"edition_3.png", Navigation(+1, false)});
  v.push_back({"edition_4.png", Navigation(+1, true)});
  v.push_back({"edition_5.png", Disquette(32, true)});
  v.push_back({"nouveau_dossier.png", Nouveau_dossier()});
  v.push_back({"palette_fermer.png", Carré_fermer(19, 0)});
  for (std::size_t i = 0; i < Nuancier.size(); ++i) {
    // The Nuancier entries hold only RGB. Setting the top byte makes each swatch fully opaque.
    const QRgb couleur = 0xFF000000u | Nuancier[i];
    // Every swatch gets a white rim except the white one, which gets a black rim because a white
    // rim would not show on it.
    const QRgb bord = Nuancier[i] == 0xFFFFFF ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    char nom[32];
    // The longest name, "palette_39.png", is 14 characters, well within the 32-character buffer.
    std::snprintf(nom, sizeof nom, "palette_%02zu.png", i);
    v.push_back({nom, Pastille(couleur, bord)});
  }
  // Icône is called at 64 and at 32 for the two icon sizes.
  v.push_back({"orvane.png", Icône(64)});
  v.push_back({"orvane_32.png", Icône(32)});
  return v;
}

}  // namespace orvane::outils
