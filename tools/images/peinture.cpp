/*
 * Implements the painting helpers shared by every picture: tincture colours and names, the outline
 * pen, closed polygons, blank canvases and PNG output. Pictures are painted in premultiplied ARGB
 * on a transparent canvas, converted to plain ARGB only for encoding, and written through
 * fichiers::Remplacer.
 */
#include "images/peinture.h"

#include <QBuffer>
#include <QByteArray>

#include <string_view>

#include "platform/files.h"

namespace orvane::outils {

// Or and Argent are the two metals; the five other tinctures are colours.
bool Métal(Teinte t) { return t == Teinte::Or || t == Teinte::Argent; }

QColor Couleur(Teinte t) {
  switch (t) {
    case Teinte::Or: return QColor(0xF2, 0xC1, 0x2E);
    case Teinte::Argent: return QColor(0xF6, 0xF4, 0xEC);
    case Teinte::Gueules: return QColor(0xC4, 0x1E, 0x2A);
    case Teinte::Azur: return QColor(0x1F, 0x4E, 0x9E);
    case Teinte::Sinople: return QColor(0x1B, 0x7A, 0x3C);
    case Teinte::Sable: return QColor(0x1E, 0x1E, 0x22);
    case Teinte::Pourpre: return QColor(0x6E, 0x2C, 0x86);
  }
  // Reached only for a value outside the enumerators.
  return Qt::magenta;
}

const char* Nom(Teinte t) {
  switch (t) {
    case Teinte::Or: return "or";
    case Teinte::Argent: return "argent";
    case Teinte::Gueules: return "gueules";
    case Teinte::Azur: return "azur";
    case Teinte::Sinople: return "sinople";
    case Teinte::Sable: return "sable";
    case Teinte::Pourpre: return "pourpre";
  }
  return "?";
}

QColor Trait() { return QColor(0x1A, 0x16, 0x14); }

QPen PlumeTrait(double largeur) {
  QPen plume(Trait(), largeur);
  plume.setJoinStyle(Qt::RoundJoin);
  plume.setCapStyle(Qt::RoundCap);
  return plume;
}

QPainterPath Polygone(std::initializer_list<QPointF> points) {
  QPainterPath chemin;
  chemin.addPolygon(QPolygonF(QList<QPointF>(points)));
  chemin.closeSubpath();
  return chemin;
}

QImage Toile(int largeur, int hauteur) {
  QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
  // Starts fully transparent, so pixels left unpainted stay transparent in the PNG.
  image.fill(Qt::transparent);
  // Fixed so that the PNG's physical-size chunk never varies.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return image;
}

void Préparer(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

bool Enregistrer_png(const QImage& image, const std::string& chemin) {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  // The PNG is encoded into memory first, so a failed encode returns false before any file is
  // touched.
  if (!image.convertToFormat(QImage::Format_ARGB32).save(&tampon, "PNG")) return false;
  return fichiers::Remplacer(chemin, std::string_view(octets.constData(),
                                                      static_cast<std::size_t>(octets.size())));
}

}  // namespace orvane::outils
