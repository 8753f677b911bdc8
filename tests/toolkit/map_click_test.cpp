// A click on the rendered map reaches the handler of the control under it, and the province comes
// from the map pixel under the cursor measured at the click: after a scroll, and after the player
// has moved the window since the last layout.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/ecran_principal.h"
#include "mainwindow/layout.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

class ClicCarteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prog.services.shell = &boucle.shell();
    prog.services.affichage = &affichage;
    // 800 x 600: the map scrolls both ways.
    affichage.largeur = 800;
    affichage.hauteur = 600;
    affichage.zone = {0, 0, 800, 570};
    ASSERT_TRUE(t.ChargerChaînes());
    Charger_textes(prog);
    Communs& c = prog.communs;
    c.DossierSauvegarde = c.DossierInfo = t.dossier.chemin();
    c.FichierParamétrage = t.Fichier("ORVANE.SCO");
    t.FichierInfoPrésent();
    ASSERT_TRUE(Charger_points(prog));
    e = &prog.app.Obtenir<Ecran_principal>(prog);
    boucle.shell().Montrer(*e, false);
    boucle.rendu().Synchroniser();
    carte = boucle.rendu().Widget(e->Carte);
    ASSERT_NE(carte, nullptr);

    // Setup editing: a click toggles the province under the cursor, and nothing asks anything.
    c.Etape = EtapeDéfinitionParamétrage;
    Espionner(e->Pays, "Pays_Click");
    Espionner(e->Inv, "Inv_Click");
    Espionner(e->image_région, "image_région_Click");
    Espionner(e->RondPref, "RondPref_Click");
    Espionner(e->RondVille, "RondVille_Click");
    // Every outline and marker goes to its place over the map, as a mode's start does.
    boucle.rendu().Distribuer([this] {
      Défiler_horizontalement(prog);
      Défiler_verticalement(prog);
    });
  }

  // Records which handler ran, then runs it.
  void Espionner(forms::ControlArray& tableau, std::string nom) {
    auto original = tableau.Click;
    tableau.Click = [this, nom, original](int16_t i) {
      gestionnaires.push_back(nom + "(" + std::to_string(i) + ")");
      if (original) original(i);
    };
  }

  // A map pixel of the province away from every town marker, found through the hit-test table.
  QPoint PixelDe(int16_t province) {
    const DonnéesProvince& p = prog.communs.Provinces[province];
    for (int y = p.Y; y < p.Y + 200; ++y)
      for (int x = p.X; x < p.X + 200; ++x) {
        if (Province_au_point(prog, x, y) != province) continue;
        bool libre = true;
        for (int t = 1; t <= kNbVilles && libre; ++t) {
          const DonnéesVille& v = prog.communs.Villes[t];
          libre = x < v.X - 2 || x > v.X + 9 || y < v.Y - 2 || y > v.Y + 10;
        }
        if (libre) return {x, y};
      }
    ADD_FAILURE() << "aucun pixel libre pour la province " << province;
    return {};
  }

  // Clicks the map pixel where the map box shows it now.
  void CliquerPixel(QPoint pixel) {
    const QPoint dansBoîte(pixel.x() - e->barre_h.Value(), pixel.y() - e->barre_v.Value());
    toolkit::test::Cliquer(carte, dansBoîte);
    toolkit::test::Pomper();
  }

  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  test::AffichageDeTest affichage;
  toolkit::BoucleQt boucle{prog.app};
  Ecran_principal* e = nullptr;
  QWidget* carte = nullptr;
  std::vector<std::string> gestionnaires;
};

TEST_F(ClicCarteTest, ClickOnAProvinceReachesAnOutlineHandlerAndTogglesTheProvinceUnderTheCursor) {
  const QPoint pixel = PixelDe(37);
  ASSERT_FALSE(prog.communs.Provinces[37].HorsJeu);
  CliquerPixel(pixel);
  ASSERT_EQ(gestionnaires.size(), 1u);
  EXPECT_TRUE(gestionnaires[0].rfind("Pays_Click(", 0) == 0 || gestionnaires[0].rfind("Inv_Click(", 0) == 0)
      << gestionnaires[0];
  EXPECT_TRUE(prog.communs.Provinces[37].HorsJeu);
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    if (i == 37) continue;
    ASSERT_FALSE(prog.communs.Provinces[i].HorsJeu) << i;
  }
}

TEST_F(ClicCarteTest, AfterAScrollTheSamePixelStillAnswersItsProvince) {
  const QPoint pixel = PixelDe(88);
  boucle.rendu().Distribuer([this] {
    e->barre_h.SetValue(30);
    e->barre_v.SetValue(e->barre_v.Max);
  });
  ASSERT_EQ(e->image_région(0).Left, -30);
  CliquerPixel(pixel);
  ASSERT_EQ(gestionnaires.size(), 1u);
  EXPECT_TRUE(prog.communs.Provinces[88].HorsJeu);
}

TEST_F(ClicCarteTest, AfterTheWindowHasMovedTheClickIsMeasuredAtTheClick) {
  const Rectangle avant = prog.communs.CadreCarte;
  QWidget* fenêtre = boucle.rendu().Fenêtre(*e);
  fenêtre->move(fenêtre->x() + 120, fenêtre->y() + 45);
  toolkit::test::Pomper(50);
  const QPoint coin = carte->mapToGlobal(QPoint(0, 0));
  ASSERT_NE(coin.x(), avant.Left) << "la fenêtre n'a pas bougé";
  // The layout's rectangle is stale now; the click must not use it.
  EXPECT_EQ(prog.communs.CadreCarte.Left, avant.Left);

  const QPoint pixel = PixelDe(12);
  CliquerPixel(pixel);
  EXPECT_TRUE(prog.communs.Provinces[12].HorsJeu);
  boucle.rendu().Distribuer([this] { e->barre_h.SetValue(e->barre_h.Max); });
  const QPoint autre = PixelDe(100);
  CliquerPixel(autre);
  EXPECT_TRUE(prog.communs.Provinces[100].HorsJeu);
  EXPECT_EQ(gestionnaires.size(), 2u);
}

TEST_F(ClicCarteTest, WheelOverTheMapScrollsItAsTheBarsDo) {
  auto tourner = [this](QPoint delta, Qt::KeyboardModifiers modifs = Qt::NoModifier) {
    const QPointF pos(50, 50);
    QWheelEvent molette(pos, carte->mapToGlobal(pos), QPoint(), delta, Qt::NoButton, modifs,
                        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(carte, &molette);
    toolkit::test::Pomper();
  };
  ASSERT_TRUE(e->barre_v.Visible && e->barre_h.Visible);
  QScrollBar* barreV = qobject_cast<QScrollBar*>(boucle.rendu().Widget(e->barre_v));
  ASSERT_NE(barreV, nullptr);

  tourner({0, -240});  // two notches towards the player: down the map
  const int bas = e->barre_v.Value();
  EXPECT_GT(bas, 0);
  // The bar's Change ran: the map picture and what lies over it moved with the bar.
  EXPECT_EQ(e->image_région(0).Top, -bas);
  EXPECT_EQ(e->Pays(7).Top, prog.communs.Provinces[7].Y - bas);
  EXPECT_EQ(barreV->value(), bas);
  tourner({0, 60});  // half a notch waits for the other half
  EXPECT_EQ(e->barre_v.Value(), bas);
  tourner({0, 60});
  EXPECT_LT(e->barre_v.Value(), bas);
  for (int i = 0; i < 50; ++i) tourner({0, 120});
  EXPECT_EQ(e->barre_v.Value(), e->barre_v.Min);
  EXPECT_EQ(e->image_région(0).Top, 0);

  tourner({0, -120}, Qt::ShiftModifier);  // sideways
  EXPECT_GT(e->barre_h.Value(), 0);
  EXPECT_EQ(e->image_région(0).Left, -e->barre_h.Value());
  EXPECT_EQ(e->barre_v.Value(), e->barre_v.Min);
  // And the click still answers the pixel under the cursor.
  const QPoint pixel = PixelDe(64);
  CliquerPixel(pixel);
  EXPECT_TRUE(prog.communs.Provinces[64].HorsJeu);
}

TEST_F(ClicCarteTest, ClickOnTheBareMapReachesTheMapPictureAndAnswersNothing) {
  // The top-left corner of the map lies in no province.
  ASSERT_EQ(Province_au_point(prog, 1, 1), 0);
  CliquerPixel({1, 1});
  ASSERT_EQ(gestionnaires.size(), 1u);
  EXPECT_EQ(gestionnaires[0], "image_région_Click(0)");
  for (int16_t i = 1; i <= kNbProvinces; ++i) ASSERT_FALSE(prog.communs.Provinces[i].HorsJeu) << i;
}

TEST_F(ClicCarteTest, ClickOnACapitalMarkerReachesItsHandler) {
  const DonnéesVille& v = prog.communs.Villes[5];
  CliquerPixel({v.X + 3, v.Y + 4});
  ASSERT_EQ(gestionnaires.size(), 1u);
  EXPECT_EQ(gestionnaires[0], "RondPref_Click(5)");
  EXPECT_TRUE(prog.communs.Provinces[5].HorsJeu);
}

}  // namespace
}  // namespace orvane
