#include "windows/statistics_ranking.h"

#include <gtest/gtest.h>

#include <vector>

#include "state/programme.h"
#include "startup/title_hooks.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

// Six provinces a region (the last one alone in region 20) is enough: the rankings only read the play fields and the counts.
class Classements : public testing::Test {
 protected:
  Classements() {
    for (int16_t i = 1; i <= kNbProvinces; ++i) c.Provinces[i].NuméroRégion = static_cast<int16_t>((i - 1) / 6 + 1);
    c.Provinces[110].NuméroRégion = 20;
    for (int16_t t = 1; t <= kNbVilles; ++t) c.Villes[t].NuméroProvince = t <= 110 ? t : static_cast<int16_t>((t - 111) / 2 + 1);
    Compter();
  }
  // The counts of the stage start: provinces, towns and regions in play.
  void Compter() {
    c.NbProvinces = c.NbVilles = c.NbRégions = 0;
    for (int16_t i = 1; i <= kNbProvinces; ++i) c.NbProvinces += !c.Provinces[i].Eliminée;
    for (int16_t t = 1; t <= kNbVilles; ++t) c.NbVilles += !c.Provinces[c.Villes[t].NuméroProvince].Eliminée;
    for (int16_t r = 1; r <= kNbRégions; ++r) {
      c.Régions[r].Eliminée = Région_éliminée(p.prog, r);
      c.NbRégions += !c.Régions[r].Eliminée;
    }
  }
  std::vector<int16_t> Premiers(int n) const {
    return std::vector<int16_t>(c.Classement.begin() + 1, c.Classement.begin() + 1 + n);
  }

  test::ProgrammeDeTest p{false};
  Communs& c = p.prog.communs;
};

TEST_F(Classements, WithNoPointLostItemsKeepTheirTableOrder) {
  Trier_provinces_par_pertes(p.prog);
  for (int i = 1; i <= kNbProvinces; ++i) ASSERT_EQ(c.Classement[i], i);
  Trier_régions_par_pertes(p.prog);
  for (int r = 1; r <= kNbRégions; ++r) ASSERT_EQ(c.Classement[r], r);
}

TEST_F(Classements, ProvincesRankByTheirTotalAndTiesKeepTheLowerNumberFirst) {
  // 40 and 9 tie on the total although their single stages differ: 9 comes first.
  c.Provinces[40].PointsPerdus = {300, 0, 300, 0, 0};
  c.Provinces[9].PointsPerdus = {300, 100, 100, 100, 0};
  c.Provinces[77].PointsPerdus = {1023, 1023, 0, 0, 0};
  c.Provinces[2].PointsPerdus = {1, 0, 0, 1, 0};
  Trier_provinces_par_pertes(p.prog);
  EXPECT_EQ(Premiers(5), (std::vector<int16_t>{77, 9, 40, 2, 1}));
  EXPECT_EQ(c.Classement[6], 3);  // then the rest, in table order
  EXPECT_EQ(c.Classement[110], 110);
}

TEST_F(Classements, OnlyItemsInPlayAreRankedWhateverTheyWereFoundOrNot) {
  // Province 1..6 form region 1: out of play, the region and its 18 towns go with them.
  for (int16_t i = 1; i <= 6; ++i) c.Provinces[i].Eliminée = true;
  c.Provinces[3].PointsPerdus[0] = 5000;
  c.Provinces[50].HorsJeu = true;  // found: still ranked
  c.Provinces[50].PointsPerdus[0] = 2;
  c.Villes[1].PointsPerdus = 999;   // capital of an eliminated province
  c.Villes[200].PointsPerdus = 7;
  c.Régions[1].PointsPerdus = 64;
  c.Régions[20].PointsPerdus = 3;
  Compter();
  ASSERT_EQ(c.NbProvinces, 104);
  ASSERT_EQ(c.NbVilles, 312);
  ASSERT_EQ(c.NbRégions, 19);

  Trier_provinces_par_pertes(p.prog);
  EXPECT_EQ(Premiers(3), (std::vector<int16_t>{50, 7, 8}));
  Trier_villes_par_pertes(p.prog);
  EXPECT_EQ(Premiers(3), (std::vector<int16_t>{200, 7, 8}));
  for (int k = 1; k <= c.NbVilles; ++k) ASSERT_GT(c.Villes[c.Classement[k]].NuméroProvince, 6) << k;
  Trier_régions_par_pertes(p.prog);
  EXPECT_EQ(Premiers(3), (std::vector<int16_t>{20, 2, 3}));
  // The towns ranking is left beyond the regions' count: readers go no further than n.
  EXPECT_EQ(c.Classement[20], 25);
  EXPECT_EQ(c.Classement[312], 330);
}

TEST_F(Classements, ACountLargerThanTheTableStopsAtItsEnd) {
  c.Provinces[110].Eliminée = true;
  c.NbProvinces = 110;  // one more than the rows in play, as a damaged saved game could leave it
  c.Classement[110] = -1;
  Trier_provinces_par_pertes(p.prog);
  EXPECT_EQ(c.Classement[109], 109);
  EXPECT_EQ(c.Classement[110], -1);
}

TEST_F(Classements, AStageOutOfTheOrderIsNotMarkedRed) {
  c.OrdreEtapes = {0, 1, 4, 0, 0};
  EXPECT_EQ(Couleur_jeu(p.prog, 1), CouleurNonTrouvé);
  EXPECT_EQ(Couleur_jeu(p.prog, 4), CouleurNonTrouvé);
  EXPECT_EQ(Couleur_jeu(p.prog, 2), CouleurNormale);
  EXPECT_EQ(Couleur_jeu(p.prog, 3), CouleurNormale);
  EXPECT_EQ(CouleurNormale, static_cast<int32_t>(0x80000000u));
  // The towns column asks the same question whatever the province of the row.
  EXPECT_EQ(Couleur_jeu_villes(p.prog, 2, 17), CouleurNormale);
  c.OrdreEtapes[3] = 2;
  EXPECT_EQ(Couleur_jeu_villes(p.prog, 2, 0), CouleurNonTrouvé);
}

TEST_F(Classements, ARegionIsEliminatedUntilOneOfItsProvincesIsBackInPlay) {
  for (int16_t i = 7; i <= 12; ++i) c.Provinces[i].Eliminée = true;
  EXPECT_TRUE(Région_éliminée(p.prog, 2));
  c.Provinces[12].Eliminée = false;
  EXPECT_FALSE(Région_éliminée(p.prog, 2));
  EXPECT_TRUE(Région_éliminée(p.prog, 21));  // a region no province belongs to
}

}  // namespace
}  // namespace orvane
