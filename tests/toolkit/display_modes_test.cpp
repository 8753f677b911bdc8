// The display-mode survey on a real X server: the dummy video driver offers 1024 x 768 (in use)
// and 1600 x 1200, so the wait window must propose the wider one. tests/xorg/run.sh starts that
// server and runs this test on it; elsewhere it is skipped.
#include <gtest/gtest.h>

#include <QLabel>

#include "mainwindow/patience.h"
#include "support/programme_de_test.h"
#include "toolkit/boucle.h"
#include "toolkit/rendu.h"
#include "toolkit/shell_qt.h"
#include "toolkit/outils.h"

namespace orvane::toolkit {
namespace {

TEST(AffichageX11, WaitWindowProposesTheWiderModeOfTheScreen) {
  if (!qEnvironmentVariableIsSet("ORVANE_ECRAN_FACTICE")) GTEST_SKIP() << "needs the dummy X server of tests/xorg";
  orvane::test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  ASSERT_TRUE(t.ChargerMessages());
  BoucleQt boucle(prog.app);
  prog.services.shell = &boucle.shell();
  prog.services.affichage = &boucle.affichage();

  const auto modes = boucle.affichage().Modes();
  auto offert = [&](int l, int h) {
    return std::any_of(modes.begin(), modes.end(), [&](const ModeAffichage& m) { return m.largeur == l && m.hauteur == h; });
  };
  EXPECT_TRUE(offert(1024, 768));
  EXPECT_TRUE(offert(1600, 1200));

  Patience& p = prog.app.Obtenir<Patience>(prog);
  EXPECT_EQ(prog.communs.LargeurEcran, 1024);
  const int bits = prog.communs.CouleursEcran;
  EXPECT_EQ(p.Conseil.Caption, Message(prog, 100) + Texte_mode(prog, 1600, 1200, bits) + " ; " + Message(prog, 101));

  boucle.shell().Montrer(p, false);
  boucle.shell().Rafraîchir(p);
  test::Pomper(50);
  auto* conseil = qobject_cast<QLabel*>(boucle.rendu().Widget(p.Conseil));
  ASSERT_NE(conseil, nullptr);
  EXPECT_TRUE(conseil->text().contains("1600x1200"));
  prog.app.Unload(p);
}

}  // namespace
}  // namespace orvane::toolkit
