// The update notice is a message box as tall as its text: measured with the desktop's font, it
// stays within the work area however large that font is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QScreen>

#include "startup/update_list.h"
#include "support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane::toolkit {
namespace {

class AvisMisesAJourTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.ChargerMessages());
    prog.services.shell = &boucle.shell();
    // The work area of the smallest screen the game is played on.
    t.affichage.zone = {0, 0, 800, 600};
    prog.communs.NbMisesAJour = 0;
    for (int i = 1; i <= kNbMisesAJourMax; ++i)
      ASSERT_NE(Ajouter_mise_à_jour(prog, {.Nom = "Jeu " + std::to_string(i),
                                           .Description = "Les provinces et les villes du pays " + std::to_string(i),
                                           .DernièreVersion = "1.00"}),
                nullptr);
  }
  void TearDown() override { QApplication::setFont(policeAvant); }

  // The notice shown, and where its box lay once open.
  QRect Montrée() {
    QRect cadre;
    test::QuandUneBoîteS_ouvre([&](QMessageBox& boîte) {
      cadre = boîte.frameGeometry();
      boîte.button(QMessageBox::Ok)->click();
    });
    Afficher_mises_à_jour(prog);
    return cadre;
  }
  static int Nommés(const std::string& avis) {
    int n = 0;
    for (std::size_t p = 0; (p = avis.find(" : version 1.00", p)) != std::string::npos; ++p) ++n;
    return n;
  }

  orvane::test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  BoucleQt boucle{prog.app};
  const QFont policeAvant = QApplication::font();
};

TEST_F(AvisMisesAJourTest, TheNoticeFitsTheScreenWithTheUsualFontAndALargerOne) {
  const QRect écran(0, 0, 800, 600);
  ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().height(), 600);
  const QRect ordinaire = Montrée();
  const int nommésOrdinaire = Nommés(Texte_mises_à_jour(prog));
  EXPECT_LE(ordinaire.width(), écran.width());
  EXPECT_LE(ordinaire.height(), écran.height());

  QFont grande = policeAvant;
  grande.setPointSize(policeAvant.pointSize() * 2);
  QApplication::setFont(grande);
  const std::string avis = Texte_mises_à_jour(prog);
  const QRect agrandie = Montrée();
  EXPECT_LE(agrandie.width(), écran.width());
  EXPECT_LE(agrandie.height(), écran.height());
  // Fewer titles with the larger font, the others counted.
  const int nommés = Nommés(avis);
  EXPECT_GE(nommés, 1);
  EXPECT_LT(nommés, nommésOrdinaire);
  EXPECT_NE(avis.find("… et " + std::to_string(kNbMisesAJourMax - nommés) + " autres jeux."), std::string::npos);
  // Each title more would not have fitted: the box uses the room it has.
  EXPECT_GT(agrandie.height(), écran.height() * 2 / 3);
}

}  // namespace
}  // namespace orvane::toolkit
