#pragma once
// What every picture of this generator shares: the tinctures, the outline pen, the blank canvas
// and the PNG writer.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdint>
#include <string>

namespace orvane::outils {

enum class Teinte : uint8_t { Or, Argent, Gueules, Azur, Sinople, Sable, Pourpre };
inline constexpr int NbTeintes = 7;

bool Métal(Teinte t);
QColor Couleur(Teinte t);
const char* Nom(Teinte t);

// The dark line that heraldic painters draw around every piece and charge.
QColor Trait();
QPen PlumeTrait(double largeur);

// A transparent canvas ready to paint on.
QImage Toile(int largeur, int hauteur);
// A closed polygon through the points.
QPainterPath Polygone(std::initializer_list<QPointF> points);
// An antialiased painter on it.
void Préparer(QPainter& p);

// Writes the picture as PNG, replacing the file atomically. False on failure.
bool Enregistrer_png(const QImage& image, const std::string& chemin);

}  // namespace orvane::outils
