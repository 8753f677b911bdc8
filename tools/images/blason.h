#pragma once
// Arms as data (a field, its pieces, its charges, small shields on top) and their painting.
// Places and sizes are fractions of the box the arms are painted in, so that one description
// serves a banner, a landscape flag or a small shield.
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <string>
#include <vector>

#include "images/meubles.h"
#include "images/peinture.h"

namespace orvane::outils {

enum class Partition : uint8_t {
  Plein,
  Parti,
  Coupé,
  Tranché,
  Taillé,
  Ecartelé,
  EnSautoir,
  Chevronné,
  Palé,
  Fascé,
  Bandé,
  Echiqueté,
  Gironné,
  TiercéEnPal,
  TiercéEnFasce,
  EnPairle,
  Losangé,
};

enum class Pièce : uint8_t {
  Chef,
  Bordure,
  Canton,
  Pal,
  Fasce,
  Bande,
  Barre,
  Croix,
  Sautoir,
  Chevron,
  Pointe,
  Champagne,
  CroixNordique,
  Triangle,
};

struct Champ {
  Partition partition = Partition::Plein;
  Teinte a = Teinte::Azur;  // the field, or its first piece
  Teinte b = Teinte::Or;    // the second piece
  Teinte c = Teinte::Gueules;  // the third, for the tierced fields
  int pièces = 6;           // stripes or squares across
};

struct PièceHonorable {
  Pièce pièce;
  Teinte teinte;
  double largeur = 1.0;  // thickness, as a fraction of the usual one
};

struct Charge {
  Meuble meuble;
  Teinte teinte;
  QPointF centre;   // fraction of the box
  double taille;    // fraction of the box's smaller side
  bool contrechangé = false;  // takes the other tincture of the field on each piece
  double angle = 0;
};

struct Blason {
  Champ champ;
  std::vector<PièceHonorable> pièces;
  std::vector<Charge> meubles;
  std::vector<Blason> écus;  // small shields on top of everything
  QRectF place;              // of this shield in its parent's box, as fractions

  // Everything that makes two arms look different, in words. Without the tinctures of the
  // charges, the stricter test that larger compositions must pass.
  std::string Signature(bool teintes_des_meubles = true) const;
};

// Paints the arms in box, inside the outline forme (clipped to it).
void Peindre_blason(QPainter& p, const Blason& blason, const QRectF& boîte,
                    const QPainterPath& forme);
// The outline of a heater shield filling the box.
QPainterPath Forme_écu(const QRectF& boîte);

}  // namespace orvane::outils
