// Texts on screen are shown whole, or cut with "…" and shown whole in their tip: never cut silently.
#include <gtest/gtest.h>

#include <QLabel>

#include "mainwindow/patience.h"
#include "tests/support/geographie_statistiques.h"
#include "windows/statistics_window.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

using forms::Control;
using forms::Genre;

const QString kVille = QStringLiteral("Trévelle-sur-Mer (Arleuse-et-Armoise)");

// A label too small for its caption: a town of the statistics' narrow column, an advice in a box
// of two lines.
TEST(TextesCoupés, ALabelTooSmallEndsWithAnEllipsisAndShowsItsCaptionInItsTip) {
  forms::Application app;
  toolkit::BoucleQt boucle(app);
  auto& f = app.Obtenir<toolkit::test::Forme<1>>();
  Control& ville = f.Ajouter(Genre::Label, "Ville");
  ville.Move(0, 0, 160, 17);
  ville.Caption = kVille.toStdString();
  Control& conseil = f.Ajouter(Genre::Label, "Conseil");
  conseil.Move(0, 40, 200, 40);
  conseil.Caption = std::string(40, 'x') + " " + std::string(20, 'y') + " " + std::string(30, 'z') + " la fin";
  Control& court = f.Ajouter(Genre::Label, "Court");
  court.Move(0, 100, 160, 17);
  court.Caption = "Arleuse";
  court.ToolTipText = "Son nom";
  boucle.shell().Montrer(f, false);
  auto étiquette = [&](Control& c) { return dynamic_cast<QLabel*>(boucle.rendu().Widget(c)); };

  for (Control* c : {&ville, &conseil}) {
    SCOPED_TRACE(c->Name());
    QLabel* l = étiquette(*c);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->text().endsWith(QChar(0x2026))) << l->text().toStdString();
    EXPECT_TRUE(QString::fromStdString(c->Caption).startsWith(l->text().chopped(1)));
    EXPECT_EQ(l->toolTip().toStdString(), c->Caption);
    // What it shows fits its box.
    EXPECT_LE(l->heightForWidth(l->width()) > 0 ? l->heightForWidth(l->width()) : l->sizeHint().height(),
              l->height());
    if (!l->wordWrap()) {
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
    }
  }
  EXPECT_EQ(étiquette(court)->text(), "Arleuse");
  EXPECT_EQ(étiquette(court)->toolTip(), "Son nom");

  // Wider, the same label shows its caption whole and drops the tip it no longer needs.
  ville.Width = 600;
  boucle.rendu().Synchroniser();
  EXPECT_EQ(étiquette(ville)->text(), kVille);
  EXPECT_EQ(étiquette(ville)->toolTip(), "");
}

// The towns view of the statistics: a town with its province runs past its column.
TEST(TextesCoupés, EveryTownOfTheStatisticsIsReadWholeOrInItsTip) {
  test::ProgrammeDeTest t;
  ASSERT_TRUE(t.ChargerMessages());
  Communs& c = t.prog.communs;
  test::RemplirGéographie(c);
  test::GarderEnJeu(t.prog, 4);
  c.LargeurEcran = 1024;
  c.HauteurEcran = 768;
  c.HauteurFenêtrePrincipale = 600 * 15;
  toolkit::BoucleQt boucle(t.prog.app);
  t.prog.services.shell = &boucle.shell();
  Stats& f = t.prog.app.Obtenir<Stats>(t.prog);
  f.BoutonVilles.ClickEvent();
  boucle.shell().Montrer(f, false);
  int coupées = 0;
  for (const auto& [k, cellule] : f.NomColonne1.Éléments()) {
    if (!cellule->Visible) continue;
    auto* l = dynamic_cast<QLabel*>(boucle.rendu().Widget(*cellule));
    ASSERT_NE(l, nullptr);
    SCOPED_TRACE(cellule->Caption);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
    if (l->text().toStdString() == cellule->Caption) continue;
    ++coupées;
    EXPECT_TRUE(l->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(l->toolTip().toStdString(), cellule->Caption);
  }
  EXPECT_GE(coupées, 1) << "Ville-la-Longue-des-Marais (Saint-Julien-de-Gâtinelles) fits its column";
}

// The wait window at start-up, on the screens players have, each offering a wider mode or not: its
// advice and its texts are read whole.
TEST(TextesCoupés, TheWaitWindowShowsEveryTextWhole) {
  struct Cas {
    int largeur, hauteur;
    bool plusLarge;
  };
  for (const Cas& k : {Cas{640, 480, true}, Cas{800, 600, true}, Cas{800, 600, false}, Cas{1024, 768, true},
                       Cas{1024, 768, false}, Cas{1920, 1080, true}, Cas{1920, 1080, false}}) {
    SCOPED_TRACE(std::to_string(k.largeur) + "x" + std::to_string(k.hauteur) + (k.plusLarge ? " +" : ""));
    test::ProgrammeDeTest t;
    ASSERT_TRUE(t.ChargerMessages());
    t.affichage.largeur = k.largeur;
    t.affichage.hauteur = k.hauteur;
    t.affichage.bits = 32;
    t.affichage.modes = {{k.largeur, k.hauteur, 32, 60}};
    if (k.plusLarge) t.affichage.modes.push_back({2560, 1440, 32, 60});
    Programme& prog = t.prog;
    toolkit::BoucleQt boucle(prog.app);
    prog.services.shell = &boucle.shell();
    Patience& p = prog.app.Obtenir<Patience>(prog);
    boucle.shell().Montrer(p, false);
    for (Control* c : {&p.Commentaire, &p.Conseil, &p.Adresse}) {
      auto* l = dynamic_cast<QLabel*>(boucle.rendu().Widget(*c));
      ASSERT_NE(l, nullptr);
      EXPECT_FALSE(l->text().endsWith(QChar(0x2026))) << c->Name() << " : " << l->text().toStdString();
      // Measured as a label of its font lays the whole caption out.
      QLabel mesure;
      mesure.setFont(l->font());
      mesure.setWordWrap(true);
      mesure.setText(QString::fromStdString(c->Caption));
      EXPECT_LE(mesure.heightForWidth(c->Width), c->Height) << c->Name();
    }
    // The window lies on the screen.
    EXPECT_GE(p.Left, 0);
    EXPECT_GE(p.Top, 0);
    EXPECT_LE(p.Left + p.Width, k.largeur);
    EXPECT_LE(p.Top + p.Height, k.hauteur);
  }
}

}  // namespace
}  // namespace orvane
