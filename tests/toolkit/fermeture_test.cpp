// A window closed from its title bar goes through its own cancel path: the new-game dialog
// closed that way starts no game.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "play/new_game_dialog.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

TEST(FermetureParLeTitre, TheNewGameDialogClosedFromItsTitleBarIsCancelled) {
  test::ProgrammeDeTest t;
  ASSERT_TRUE(t.ChargerMessages());
  Programme& prog = t.prog;
  toolkit::BoucleQt boucle{prog.app};
  prog.services.shell = &boucle.shell();
  Communs& c = prog.communs;
  c.Joueur = "Ancien";
  c.Niveau = NiveauMoyen;
  c.Etape = EtapeProvinces;  // the game under way when the player asked for a new one

  nouvelle_partie& d = prog.app.Obtenir<nouvelle_partie>(prog);
  bool fermée = false, bloqué = false;
  QTimer::singleShot(30, [&] {
    d.boîte_nom_joueur.Text = "Nouveau";
    QWidget* fenêtre = boucle.rendu().Fenêtre(d);
    ASSERT_NE(fenêtre, nullptr);
    QCloseEvent e;
    QCoreApplication::sendEvent(fenêtre, &e);
    fermée = true;
  });
  // A close that does not end the modal loop would hang the suite.
  QTimer garde;
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [&] {
    bloqué = true;
    prog.app.Unload(d);
  });
  garde.start(5000);
  boucle.shell().Montrer(d, true);
  EXPECT_TRUE(fermée);
  EXPECT_FALSE(bloqué);
  EXPECT_EQ(prog.app.Chargée<nouvelle_partie>(), nullptr);
  EXPECT_EQ(c.Etape, EtapeAucune) << "no game starts";
  EXPECT_EQ(c.Joueur, "Ancien");
  EXPECT_EQ(c.Niveau, NiveauMoyen);
}

}  // namespace
}  // namespace orvane
