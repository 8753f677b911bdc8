// The new game's dialog as it comes after a ranking, however the best scores were closed.
#include <gtest/gtest.h>

#include <string>

#include "joueur.h"

namespace orvane::e2e {
namespace {

// The dialog knows the last player: it gives the keyboard to its OK button, so that the same
// player starts again with one key, and typed letters do not touch the name. Closing the best
// scores from the title bar must leave the dialog as the other ways do.
TEST_F(Joueur, AfterTheBestScoresTheNewGameDialogHasTheKeyboardOnItsOKButton) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  const Pays pays(installation->Programme());
  const std::string scores = installation->Message(50);
  const std::string dialogue = installation->Message(56);
  const struct {
    const char* façon;
    std::vector<std::string> touches;  // none: the title bar's close box
  } fermetures[] = {{"barre de titre", {}}, {"OK", {"Return"}}, {"Échap", {"Escape"}}};
  for (const auto& f : fermetures) {
    SCOPED_TRACE(f.façon);
    bureau->Menu(principale, kMenuFichier, kNouvellePartie);
    const auto classés = AbandonClassé();
    ASSERT_TRUE(classés);
    ASSERT_TRUE(bureau->AttendreActive(scores));
    if (f.touches.empty())
      bureau->FermerParLaBarreDeTitre(*classés);
    else
      bureau->Touches(f.touches);
    ASSERT_TRUE(bureau->AttendreDisparition(scores));

    ASSERT_TRUE(bureau->Attendre(dialogue));
    ASSERT_TRUE(bureau->AttendreActive(dialogue));
    bureau->Taper("Basile");
    // Space presses the button that has the keyboard; in the name box it would be one more letter.
    bureau->Touches({"space"});
    const bool parti = bureau->AttendreDisparition(dialogue);
    if (!parti) Garder(bureau->Capture(), "nouvelle_partie");
    ASSERT_TRUE(parti) << "OK n'a pas le clavier";
    EXPECT_EQ(installation->Réglage("joueur"), "Boris");

    // The game started: a province is asked, and found.
    const Vue v = Regarder(*bureau, pays, principale);
    ASSERT_NE(v.demandée, 0);
    ASSERT_NE(Répondre(*bureau, pays, principale, v, v.demandée).demandée, v.demandée);
  }
}

}  // namespace
}  // namespace orvane::e2e
