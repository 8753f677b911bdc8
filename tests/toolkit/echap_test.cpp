// Escape on screen: a dialog without a cancel button closes as from its title bar, through its own
// cancel path; the game's own window and its dialogs' OK are left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "play/file_dialog.h"
#include "startup/folder_dialog.h"
#include "startup/registry.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/aide.h"
#include "toolkit/boucle.h"
#include "windows/marker_palette.h"

namespace orvane {
namespace {

// The key pressed where the keyboard is in that window, as the player does.
void Presser(QWidget* fenêtre, int touche) {
  QWidget* cible = QApplication::focusWidget();
  if (!cible || cible->window() != fenêtre) cible = fenêtre;
  QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
  QCoreApplication::sendEvent(cible, &e);
}

class ÉchapTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.ChargerMessages());
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
    prog.services.shell = &boucle.shell();
    c.LargeurEcran = 1024;
    c.HauteurEcran = 768;
    c.DossierSauvegarde = t.dossier.chemin();
    c.DossierInfo = t.dossier.chemin();
  }

  // Shows the form modal and presses Escape in it; false when its loop had to be ended for it.
  bool ÉchapDansModale(forms::Form& f) {
    bool bloqué = false;
    QTimer::singleShot(50, [&] {
      if (QWidget* w = boucle.rendu().Fenêtre(f)) Presser(w, Qt::Key_Escape);
    });
    // A dialog that Escape leaves open would hang the suite.
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] {
      bloqué = true;
      if (prog.app.EstChargée(&f)) prog.app.Unload(f);
    });
    garde.start(3000);
    boucle.shell().Montrer(f, true);
    return !bloqué;
  }

  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  Communs& c = prog.communs;
  toolkit::BoucleQt boucle{prog.app};
};

TEST_F(ÉchapTest, TheFileDialogClosesAsItsCancelButtonDoes) {
  for (int16_t mode : {ModeOuvrir, ModeEnregistrer}) {
    SCOPED_TRACE(mode);
    c.ModeDialogue = mode;
    c.TypeFichier = FichierPartie;
    c.RésultatSélection = true;
    auto& d = prog.app.Obtenir<Sélection_partie>(prog);
    EXPECT_TRUE(ÉchapDansModale(d));
    EXPECT_EQ(prog.app.Chargée<Sélection_partie>(), nullptr);
    EXPECT_FALSE(c.RésultatSélection) << "nothing chosen";
    prog.app.Purger();
  }
}

TEST_F(ÉchapTest, TheFolderDialogClosesWithoutRecordingAFolder) {
  test::DossierTemporaire ailleurs;
  c.ModeDialogue = ModeDossierInformation;
  auto& d = prog.app.Obtenir<Paramétrage_répertoires>(prog);
  d.Répertoire.SetPath(ailleurs.chemin());
  EXPECT_TRUE(ÉchapDansModale(d));
  EXPECT_EQ(prog.app.Chargée<Paramétrage_répertoires>(), nullptr);
  EXPECT_EQ(c.DossierInfo, t.dossier.chemin());
  std::string v = "(absent)";
  Lire_registre(prog, kCléProgramme, "répertoire information", v);
  EXPECT_EQ(v, "(absent)");
}

TEST_F(ÉchapTest, ThePaletteClosesAsItsCrossDoes) {
  auto& p = prog.app.Obtenir<Palette>(prog);
  EXPECT_TRUE(ÉchapDansModale(p));
  EXPECT_EQ(prog.app.Chargée<Palette>(), nullptr);
}

TEST_F(ÉchapTest, TheGamesOwnWindowStays) {
  auto& f = prog.app.Obtenir<toolkit::test::Forme<1>>();
  bool fermée = false;
  f.surUnload = [&](bool&) { fermée = true; };
  boucle.shell().Montrer(f, false);
  QWidget* w = boucle.rendu().Fenêtre(f);
  ASSERT_NE(w, nullptr);
  Presser(w, Qt::Key_Escape);
  toolkit::test::Pomper(50);
  EXPECT_FALSE(fermée);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(ÉchapTest, TheHelpViewerCloses) {
  toolkit::VisionneuseAide aide;
  aide.Charger({{10, "Le jeu", "<p>Trouvez la province.</p>"}}, "ORVANE.HLP");
  ASSERT_TRUE(aide.Afficher(10));
  aide.show();
  aide.activateWindow();
  ASSERT_TRUE(toolkit::test::Attendre([&] { return aide.isVisible(); }));
  Presser(&aide, Qt::Key_Escape);
  EXPECT_TRUE(toolkit::test::Attendre([&] { return !aide.isVisible(); }));
}

}  // namespace
}  // namespace orvane
