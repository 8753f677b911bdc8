// The best-scores window: the ten best scores of one level, and the statistics button at the end
// of a game.
#include "windows/best_scores_window.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/fichier_sco.h"

namespace orvane {
namespace {

using test::Rangs;

class MeilleursScoresTest : public test::ProgrammeSco {
 protected:
  Affichage_scores& Ouvrir(int16_t niveau) {
    c.NiveauAffiché = niveau;
    return prog.app.Obtenir<Affichage_scores>(prog);
  }
  // Each row as "name|score".
  static std::vector<std::string> Lignes(const Affichage_scores& f) {
    std::vector<std::string> v;
    for (int16_t r = 1; r <= 10; ++r) v.push_back(f.nomjoueur(r).Caption + "|" + f.valeurscore(r).Caption);
    return v;
  }
};

// From the menu at level 3 with four scores held: four rows, six blank ones, no statistics. A
// negative score keeps its minus sign; numbers have no blank and no thousands separator.
TEST_F(MeilleursScoresTest, ShowsTheRowsOfTheLevelAndBlanksTheRest) {
  Tenir(
      3,
      {{"Éléonore-Françoise D", 999999}, {"Zoé", 1000}, {"  Yves", -5}, {"Max", std::numeric_limits<int32_t>::min()}});
  Tenir(2, {{"Autre niveau", 42}});
  c.ScoresEnFinDePartie = false;
  Affichage_scores& f = Ouvrir(3);
  EXPECT_EQ(f.Caption, M(50));
  EXPECT_EQ(f.Etiquette.Caption, M(54));
  EXPECT_EQ(Lignes(f), (std::vector<std::string>{"Éléonore-Françoise D|999999", "Zoé|1000", "  Yves|-5",
                                                 "Max|-2147483648", "|", "|", "|", "|", "|", "|"}));
  EXPECT_FALSE(f.BoutonStatistiques.Visible);
  EXPECT_EQ(f.HelpContextID, 90);
  EXPECT_EQ(f.BoutonStatistiques.HelpContextID, 90);
  EXPECT_EQ(f.Left, (1024 - 8895 / 15) / 2);
  EXPECT_EQ(f.Top, (768 - 5655 / 15) / 2);
  EXPECT_TRUE(t.shell.messages.empty());
}

TEST_F(MeilleursScoresTest, EachLevelHasItsCaption) {
  for (int16_t n = 1; n <= 4; ++n) Tenir(n, {{"Niveau " + std::to_string(n), 100 * n}});
  const int messages[] = {0, 52, 53, 54, 130};
  for (int16_t n = 1; n <= 4; ++n) {
    Affichage_scores& f = Ouvrir(n);
    EXPECT_EQ(f.Etiquette.Caption, M(messages[n]));
    EXPECT_EQ(Lignes(f)[0], "Niveau " + std::to_string(n) + "|" + std::to_string(100 * n));
    f.Command1.ClickEvent();
    EXPECT_EQ(prog.app.Chargée<Affichage_scores>(), nullptr);
  }
  EXPECT_EQ(M(130), "Niveau expert");
}

// A stored score of exactly 0 shows as an empty row, name included.
TEST_F(MeilleursScoresTest, AZeroScoreShowsAsAnEmptyRow) {
  Tenir(1, {{"Ana", 10}, {"Nul", 0}, {"Bob", -1}});
  Affichage_scores& f = Ouvrir(1);
  EXPECT_EQ(Lignes(f)[0], "Ana|10");
  EXPECT_EQ(Lignes(f)[1], "|");
  EXPECT_EQ(Lignes(f)[2], "Bob|-1");
}

// The "current level" menu before any game.
TEST_F(MeilleursScoresTest, LevelZeroIsToldAndShowsFacile) {
  Tenir(1, {{"Ana", 10}});
  Affichage_scores& f = Ouvrir(0);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, M(13));
  EXPECT_EQ(t.shell.messages[0].style, StyleInformation);
  EXPECT_EQ(t.shell.messages[0].titre, M(14));
  EXPECT_EQ(c.NiveauAffiché, 1);
  EXPECT_EQ(f.Etiquette.Caption, M(52));
  EXPECT_EQ(Lignes(f)[0], "Ana|10");
}

TEST_F(MeilleursScoresTest, AtTheEndOfAGameTheStatisticsButtonShows) {
  c.ScoresEnFinDePartie = true;
  Affichage_scores& f = Ouvrir(2);
  EXPECT_TRUE(f.BoutonStatistiques.Visible);
  EXPECT_EQ(f.BoutonStatistiques.Caption, "");
}

// The player clicks the statistics and closes them: Enter then takes OK and closes the scores,
// instead of opening the statistics again from the button that last had the keyboard.
TEST_F(MeilleursScoresTest, BackFromTheStatisticsTheKeyboardIsOnOK) {
  c.ScoresEnFinDePartie = true;
  Affichage_scores& f = Ouvrir(2);
  f.BoutonStatistiques.SetFocus();
  f.BoutonStatistiques.ClickEvent();
  EXPECT_EQ(t.shell.NombreMontrées("Stats"), 1);
  EXPECT_EQ(f.ActiveControl, &f.Command1);
  EXPECT_TRUE(f.Command1.Default);
}

// The window reads the tables when it loads: closed and opened again, it shows the new scores.
TEST_F(MeilleursScoresTest, ReopeningShowsTheScoresOfTheMoment) {
  Tenir(4, {{"Ana", 10}, {"Bob", 5}});
  Ouvrir(4).Command1.ClickEvent();
  prog.app.Purger();
  Tenir(4, {{"Zoé", 20}});
  c.MeilleursScores[4][2] = {"", 0};
  EXPECT_EQ(Lignes(Ouvrir(4))[0], "Zoé|20");
  EXPECT_EQ(Lignes(Ouvrir(4))[1], "|");
}

}  // namespace
}  // namespace orvane
