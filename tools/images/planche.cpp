/*
 * Composes contact sheets for inspection: flags in labelled grids, every charge on two sample
 * fields, the window pictures at real size and magnified, and a few flags enlarged. Every sheet is
 * an opaque grey page from Feuille. Flags are painted fresh by Peindre_drapeau at the size asked
 * for. Ecrire_planches chains the saves with &&, so the first failure stops the rest.
 */
#include "images/planche.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "images/meubles.h"
#include "images/peinture.h"
#include "platform/files.h"

namespace orvane::outils {
namespace {

QImage Feuille(int l, int h) {
  QImage image(l, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xE9, 0xE6, 0xE0));
  return image;
}

void Etiquette(QPainter& p, const QRectF& r, const QString& texte) {
  QFont police("DejaVu Sans");
  police.setPixelSize(11);
  p.setFont(police);
  p.setPen(QColor(0x30, 0x30, 0x30));
  p.drawText(r, Qt::AlignCenter, texte);
}

// Draws 6-pixel squares alternating two greys, clipped to r so a partial last row or column does
// not spill outside. It lies under a picture so that its transparent pixels show as checks.
void Damier(QPainter& p, const QRectF& r) {
  const int pas = 6;
  p.save();
  p.setClipRect(r);
  for (int y = 0; y * pas < r.height(); ++y)
    for (int x = 0; x * pas < r.width(); ++x)
      p.fillRect(QRectF(r.x() + x * pas, r.y() + y * pas, pas, pas),
                 (x + y) % 2 ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xF4, 0xF4, 0xF4));
  p.restore();
}

// Lays out blasons[début, fin) in cells of l + 12 by h + 22, leaving 20 pixels for each label,
// with the row count rounded up: 55 flags in 11 columns give 5 rows. Labels number from 1 across
// the whole list, so the second province sheet starts at 56.
QImage Drapeaux(const std::vector<Blason>& blasons, std::size_t début, std::size_t fin, int l, int h,
                int colonnes, const char* préfixe) {
  const int cl = l + 12, ch = h + 22;
  const int lignes = static_cast<int>((fin - début + colonnes - 1) / colonnes);
  QImage feuille = Feuille(colonnes * cl + 8, lignes * ch + 8);
  QPainter p(&feuille);
  for (std::size_t i = début; i < fin; ++i) {
    const int k = static_cast<int>(i - début);
    const int x = 8 + (k % colonnes) * cl, y = 8 + (k / colonnes) * ch;
    p.drawImage(x, y, Peindre_drapeau(blasons[i], l, h));
    char nom[32];
    std::snprintf(nom, sizeof nom, "%s%zu", préfixe, i + 1);
    Etiquette(p, QRectF(x, y + h, l, 20), nom);
  }
  return feuille;
}

// Each column shows one charge twice: or on azure with 0.8 as the last value, and gueules on
// argent with 0.3. The charge's name is written under both.
QImage Meubles() {
  const int c = 96;
  QImage feuille = Feuille(NbMeubles * (c + 8) + 8, 2 * (c + 8) + 48);
  QPainter p(&feuille);
  for (int m = 0; m < NbMeubles; ++m) {
    for (int ligne = 0; ligne < 2; ++ligne) {
      Blason b;
      b.champ.a = ligne == 0 ? Teinte::Azur : Teinte::Argent;
      b.meubles.push_back({static_cast<Meuble>(m), ligne == 0 ? Teinte::Or : Teinte::Gueules, {0.5, 0.5},
                           ligne == 0 ? 0.8 : 0.3});
      p.drawImage(8 + m * (c + 8), 8 + ligne * (c + 8), Peindre_drapeau(b, c, c));
    }
    Etiquette(p, QRectF(8 + m * (c + 8), 8 + 2 * (c + 8), c, 20), QString::fromUtf8(Nom(static_cast<Meuble>(m))));
  }
  return feuille;
}

QImage Interface(const std::vector<Image_nommée>& images) {
  // Each picture at its own size and four times larger, on a checkerboard that shows transparency.
  const int zoom = 4, cl = 40 * zoom + 60, ch = 40 * zoom + 40, colonnes = 7;
  std::vector<const Image_nommée*> choisies;
  // rfind with position 0 tests whether the name starts with "palette_". Every other picture is
  // kept, but only four palette entries are.
  for (const Image_nommée& i : images)
    if (i.nom.rfind("palette_", 0) != 0 || i.nom == "palette_fermer.png" || i.nom == "palette_00.png" ||
        i.nom == "palette_16.png" || i.nom == "palette_39.png")
      choisies.push_back(&i);
  const int lignes = static_cast<int>((choisies.size() + colonnes - 1) / colonnes);
  // The extra 150 pixels below the grid hold the palette and map samples.
  QImage feuille = Feuille(colonnes * cl + 8, lignes * ch + 8 + 150);
  QPainter p(&feuille);
  for (std::size_t k = 0; k < choisies.size(); ++k) {
    const QImage& im = choisies[k]->image;
    const int x = 8 + static_cast<int>(k % colonnes) * cl, y = 8 + static_cast<int>(k / colonnes) * ch;
    int z = zoom;
    while (z > 1 && (im.width() * z > cl - 50 || im.height() * z > ch - 30)) --z;
    const int zl = im.width() * z, zh = im.height() * z;
    Damier(p, QRectF(x + 44, y, zl, zh));
    p.drawImage(QRectF(x + 44, y, zl, zh), im);
    Damier(p, QRectF(x, y, im.width(), im.height()));
    p.drawImage(x, y, im);
    Etiquette(p, QRectF(x, y + zh + 2, cl - 8, 18), QString::fromStdString(choisies[k]->nom));
  }
  // The palette as the window lays it out, magnified.
  const int y0 = 8 + lignes * ch;
  // Rebuilds the palette window at 132 by 99: entry n goes in a grid of 16-pixel cells, 8 per row
  // from (8, 24), so palette_16 lands at (8, 56), and the close button goes at (112, 0).
  QImage palette(132, 99, QImage::Format_ARGB32_Premultiplied);
  palette.fill(QColor(0xEC, 0xE9, 0xD8));
  {
    QPainter pp(&palette);
    for (const Image_nommée& i : images) {
      int n = -1;
      // palette_fermer.png fails the %d conversion, so it is placed by name below. Numbers outside
      // 0 to 39 are skipped.
      if (std::sscanf(i.nom.c_str(), "palette_%d.png", &n) == 1 && n >= 0 && n < 40)
        pp.drawImage(8 + 16 * (n % 8), 24 + 16 * (n / 8), i.image);
      if (i.nom == "palette_fermer.png") pp.drawImage(112, 0, i.image);
    }
  }
  p.drawImage(QRectF(8, y0, 132, 99), palette);
  p.drawImage(QRectF(160, y0 - 40, 132 * 2, 99 * 2 - 8), palette);
  // The markers and rings on a piece of map, at their real size and magnified.
  QImage carte(60, 36, QImage::Format_ARGB32_Premultiplied);
  carte.fill(QColor(0xFF, 0xF5, 0xA8));
  {
    QPainter pc(&carte);
    const QImage* rond = nullptr;
    const QImage* pref = nullptr;
    const QImage* ville = nullptr;
    for (const Image_nommée& i : images) {
      if (i.nom == "rondjaune.png") rond = &i.image;
      if (i.nom == "rondpref.png") pref = &i.image;
      if (i.nom == "rondville.png") ville = &i.image;
    }
    // Unless all three markers were found, the map sample stays plain yellow.
    if (rond && pref && ville) {
      pc.drawImage(QPointF(12 - 6.5, 14 - 6), *rond);
      pc.drawImage(12, 14, *pref);
      pc.drawImage(30, 10, *pref);
      pc.drawImage(44, 20, *ville);
      pc.drawImage(24, 24, *ville);
    }
  }
  p.drawImage(QRectF(460, y0, 60, 36), carte);
  p.drawImage(QRectF(540, y0, 240, 144), carte);
  return feuille;
}

// A few flags three times larger, pixel for pixel, to judge the drawing at its real resolution.
QImage Loupe(const std::vector<Blason>& blasons, std::size_t début, std::size_t n, int l, int h) {
  const int z = 3, colonnes = 4;
  const int lignes = static_cast<int>((n + colonnes - 1) / colonnes);
  QImage feuille = Feuille(colonnes * (l * z + 8) + 8, lignes * (h * z + 8) + 8);
  QPainter p(&feuille);
  for (std::size_t k = 0; k < n && début + k < blasons.size(); ++k) {
    // scaled to exactly l × z by h × z with Qt's default fast transformation, so each pixel
    // becomes a 3 × 3 block instead of being smoothed.
    const QImage d = Peindre_drapeau(blasons[début + k], l, h).scaled(l * z, h * z);
    p.drawImage(8 + static_cast<int>(k % colonnes) * (l * z + 8), 8 + static_cast<int>(k / colonnes) * (h * z + 8), d);
  }
  return feuille;
}

bool Sauver(const QImage& image, const std::string& chemin) { return Enregistrer_png(image, chemin); }

// One line per flag, "1 <signature>" for provinces and "R1 <signature>" for regions, numbered like
// the sheet labels.
std::string Signatures(const Armorial& a) {
  std::string s;
  for (std::size_t i = 0; i < a.provinces.size(); ++i) s += std::to_string(i + 1) + " " + a.provinces[i].Signature() + "\n";
  for (std::size_t r = 0; r < a.régions.size(); ++r) s += "R" + std::to_string(r + 1) + " " + a.régions[r].Signature() + "\n";
  return s;
}

}  // namespace

bool Ecrire_planches(const Armorial& armorial, const std::vector<Image_nommée>& images,
                     const std::string& dossier) {
  const auto& pr = armorial.provinces;
  // The provinces are split between two sheets: indices 0 to 54 go on the first and the rest on
  // the second.
  return Sauver(Drapeaux(pr, 0, 55, LargeurDrapeau, HauteurDrapeau, 11, ""), dossier + "/planche_provinces_1.png") &&
         Sauver(Drapeaux(pr, 55, pr.size(), LargeurDrapeau, HauteurDrapeau, 11, ""),
                dossier + "/planche_provinces_2.png") &&
         Sauver(Drapeaux(armorial.régions, 0, armorial.régions.size(), LargeurDrapeauRégion,
                         HauteurDrapeauRégion, 5, "R"),
                dossier + "/planche_regions.png") &&
         Sauver(Meubles(), dossier + "/planche_meubles.png") &&
         Sauver(Loupe(pr, 0, 8, LargeurDrapeau, HauteurDrapeau), dossier + "/planche_loupe.png") &&
         Sauver(Loupe(armorial.régions, 0, 4, LargeurDrapeauRégion, HauteurDrapeauRégion),
                dossier + "/planche_loupe_regions.png") &&
         fichiers::Remplacer(dossier + "/signatures.txt", Signatures(armorial)) &&
         Sauver(Interface(images), dossier + "/planche_interface.png");
}

}  // namespace orvane::outils
