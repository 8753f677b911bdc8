// How the tests read a province found on the map: the names and outlines the game draws over it
// hide part of its picture, which must not pass for a picture missing.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "jeu.h"

namespace orvane::e2e {
namespace {

// Urselas, nearly half hidden under its region's name in play.
constexpr int kUrselas = 97;

TEST(Pays, AProvinceIsReadAsShownThroughWhatLiesOverItNotHalfPainted) {
  const Installation installation("pays");
  const Pays pays(installation.Programme());
  const QImage carte(QString::fromStdString(installation.Fichier("images/carte.png")));
  const QImage image(QString::fromStdString(installation.Fichier("images/pays_097.png")));
  ASSERT_FALSE(carte.isNull());
  ASSERT_FALSE(image.isNull());
  const QPoint origine(40, 30);
  const QRect boîte(origine + pays.Coin(kUrselas), image.size());
  const auto Province = [&](QPainter& p) { p.drawImage(boîte.topLeft(), image); };
  // A region's name in its halo, over the left of the picture.
  const auto Nom = [&](QPainter& p) {
    p.fillRect(QRect(boîte.topLeft(), QSize(boîte.width() / 2, boîte.height())), QColor(0xF4, 0xE8, 0xEC));
  };
  const auto Carte = [&](QPainter& p, const QRect& r) { p.drawImage(r, carte, r.translated(-origine)); };

  const struct {
    const char* quoi;
    std::function<void(QPainter&)> dessin;
    bool affichée;
  } cas[] = {
      {"posée", Province, true},
      {"sous le nom de sa région", [&](QPainter& p) { Province(p), Nom(p); }, true},
      {"absente", [](QPainter&) {}, false},
      {"absente sous le nom de sa région", Nom, false},
      {"peinte à moitié",
       [&](QPainter& p) { Province(p), Carte(p, boîte.adjusted(boîte.width() / 2, 0, 0, 0)); }, false},
      {"sous une fenêtre", [&](QPainter& p) { Province(p), p.fillRect(boîte, QColor(0xEF, 0xEF, 0xEF)); }, false},
  };
  for (const auto& c : cas) {
    QImage écran(800, 760, QImage::Format_RGB32);
    écran.fill(Qt::black);
    {
      QPainter p(&écran);
      p.drawImage(origine, carte);
      c.dessin(p);
    }
    EXPECT_EQ(pays.Affichée(écran, origine, kUrselas), c.affichée) << c.quoi;
  }
}

}  // namespace
}  // namespace orvane::e2e
