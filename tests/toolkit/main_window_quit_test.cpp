// The whole program on the renderer: the start shows the main window, and quitting from the menu
// or by a close request of the windowing system ends the event loop with no window left.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "mainwindow/ecran_principal.h"
#include "state/programme.h"
#include "startup/start.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

class ProgrammeQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prog.services.shell = &boucle.shell();
    prog.services.affichage = &affichage;
    affichage.largeur = 1024;
    affichage.hauteur = 768;
    affichage.zone = {0, 0, 1024, 738};
  }

  // Runs the program; `puis` acts on the main window once it is up.
  int Lancer(std::function<void(QWidget& fenêtre)> puis) {
    bool vu = false;
    QTimer minuterie;
    minuterie.setInterval(5);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
      auto* e = prog.app.Chargée<Ecran_principal>();
      if (!e || vu) return;
      vu = true;
      minuterie.stop();
      titre = boucle.rendu().Fenêtre(*e)->windowTitle().toStdString();
      puis(*boucle.rendu().Fenêtre(*e));
    });
    QTimer garde;
    garde.setSingleShot(true);
    // A loop that does not end would hang the suite: close whatever is left after a while.
    QObject::connect(&garde, &QTimer::timeout, [&] {
      bloqué = true;
      while (prog.app.Count() > 0) {
        if (!prog.app.Unload(prog.app[prog.app.Count() - 1])) break;
      }
    });
    garde.start(10000);
    return boucle.Exécuter([&] {
      Main(prog, t.dossier.chemin());
      minuterie.start();
    });
  }

  static QAction* Action(QWidget& fenêtre, const QString& texte) {
    for (QAction* a : fenêtre.findChildren<QAction*>())
      if (a->text() == texte) return a;
    return nullptr;
  }

  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  test::AffichageDeTest affichage;
  toolkit::BoucleQt boucle{prog.app};
  std::string titre;
  bool bloqué = false;
};

TEST_F(ProgrammeQtTest, QuitMenuEndsTheProgram) {
  Lancer([&](QWidget& fenêtre) {
    QAction* quitter = Action(fenêtre, QStringLiteral("Quitter"));
    ASSERT_NE(quitter, nullptr);
    quitter->trigger();
  });
  EXPECT_FALSE(bloqué);
  EXPECT_EQ(prog.app.Count(), 0u);
  EXPECT_EQ(titre, prog.communs.Messages.at(110));
}

TEST_F(ProgrammeQtTest, CloseRequestEndsTheProgram) {
  Lancer([&](QWidget& fenêtre) { fenêtre.close(); });
  EXPECT_FALSE(bloqué);
  EXPECT_EQ(prog.app.Count(), 0u);
}

TEST_F(ProgrammeQtTest, RefusedCloseDuringAGameKeepsTheWindow) {
  bool encore = false;
  std::string question;
  std::vector<std::string> boutons;
  Lancer([&](QWidget& fenêtre) {
    prog.communs.Etape = EtapeProvinces;
    prog.communs.Niveau = 2;
    prog.communs.PartieNonEntamée = false;
    // The abandon question is answered Non.
    toolkit::test::QuandUneBoîteS_ouvre([&](QMessageBox& boîte) {
      question = boîte.text().toStdString();
      for (QAbstractButton* b : boîte.buttons()) {
        boutons.push_back(b->text().toStdString());
        if (boîte.buttonRole(b) == QMessageBox::NoRole) b->click();
      }
    });
    fenêtre.close();
    encore = prog.app.Chargée<Ecran_principal>() != nullptr;
    prog.communs.PartieNonEntamée = true;
    fenêtre.close();
  });
  EXPECT_TRUE(encore);
  EXPECT_EQ(question, prog.communs.Messages.at(32));
  EXPECT_EQ(boutons, (std::vector<std::string>{"Oui", "Non"}));
  EXPECT_FALSE(bloqué);
  EXPECT_EQ(prog.app.Count(), 0u);
}

}  // namespace
}  // namespace orvane
