/*
 * Checks the penalty for wrong answers and the score of a stopped game. Each test sets fields of
 * the shared communs through the alias c, calls Score_pénalisé or Calculer_score_interrompu, and
 * reads back the score and the points lost that are kept per province, town and region.
 */
#include "play/scoring.h"

#include <gtest/gtest.h>

#include "state/programme.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

class Pénalités : public testing::Test {
 protected:
  // Each test gets a fresh program, so points lost from one test never carry over to the next.
  test::ProgrammeDeTest p{false};
  // The tests set and read these fields directly instead of playing a game.
  Communs& c = p.prog.communs;
};

// Ten wrong answers, k = 0 to 9, cost 1 + 2 + ... + 512 = 1023 in all. The province records the
// same 1023 under its stage and under the running total at index 0.
TEST_F(Pénalités, TheNthWrongAnswerCostsTwoToTheNMinusOne) {
  c.Etape = EtapeProvinces;
  c.ProvinceCherchée = 12;
  int32_t score = 999999;
  int32_t total = 0;
  for (int16_t k = 0; k <= 9; ++k) {
    const int32_t avant = score;
    score = Score_pénalisé(p.prog, score, k);
    // For example k = 3 removes 8.
    EXPECT_EQ(avant - score, 1 << k) << k;
    total += avant - score;
  }
  // 2^10 − 1, the sum of the ten doubling penalties.
  EXPECT_EQ(total, 1023);
  EXPECT_EQ(c.Provinces[12].PointsPerdus[EtapeProvinces], 1023);
  EXPECT_EQ(c.Provinces[12].PointsPerdus[0], 1023);
  // A stage that was not played is left untouched.
  EXPECT_EQ(c.Provinces[12].PointsPerdus[EtapeDrapeaux], 0);
}

TEST_F(Pénalités, LearningModeKeepsTheScoreButChargesTheStatistics) {
  c.Apprentissage = true;
  c.Etape = EtapeDrapeaux;
  c.ProvinceCherchée = 3;
  int32_t score = 999999;
  for (int16_t k = 0; k <= 9; ++k) score = Score_pénalisé(p.prog, score, k);
  // Learning mode keeps the score as it is, but the statistics still add up to the full 1023.
  EXPECT_EQ(score, 999999);
  EXPECT_EQ(c.Provinces[3].PointsPerdus[EtapeDrapeaux], 1023);
  EXPECT_EQ(c.Provinces[3].PointsPerdus[0], 1023);
}

TEST_F(Pénalités, EachStageChargesItsOwnItem) {
  c.ProvinceCherchée = 40;
  c.VilleCherchée = 190;
  c.RégionCherchée = 7;

  c.Etape = EtapeVilles;  // the town, and its province's towns element and total alike
  // k = 4 costs 16, so 1000 − 16 = 984.
  EXPECT_EQ(Score_pénalisé(p.prog, 1000, 4), 984);
  EXPECT_EQ(c.Villes[190].PointsPerdus, 16);
  EXPECT_EQ(c.Provinces[40].PointsPerdus[EtapeVilles], 16);
  EXPECT_EQ(c.Provinces[40].PointsPerdus[0], 16);

  c.Etape = EtapeRégions;  // the region alone; its exponent can exceed 9
  EXPECT_EQ(Score_pénalisé(p.prog, 999999, 12), 999999 - 4096);
  EXPECT_EQ(c.Régions[7].PointsPerdus, 4096);
  // The region stage charges only the region, so the province's total stays at the 16 from the
  // towns stage.
  EXPECT_EQ(c.Provinces[40].PointsPerdus[0], 16);

  c.Etape = EtapeRévision;  // no item asked: the score still moves, nothing is charged
  // k = 1 costs 2, so 10 − 2 = 8.
  EXPECT_EQ(Score_pénalisé(p.prog, 10, 1), 8);
  EXPECT_EQ(c.Régions[7].PointsPerdus, 4096);
  EXPECT_EQ(c.Villes[190].PointsPerdus, 16);
}

TEST_F(Pénalités, PointsLostStopAtTheirLimitInsteadOfWrapping) {
  c.Apprentissage = true;
  c.Etape = EtapeRégions;
  c.RégionCherchée = 1;
  c.Régions[1].PointsPerdus = 2147483000;
  // 2147483000 + 2^18 would pass INT32_MAX, so the stored value stops at 2147483647.
  Score_pénalisé(p.prog, 999999, 18);
  EXPECT_EQ(c.Régions[1].PointsPerdus, 2147483647);
}

// The score of a stopped game measures how far it got, stage by stage in the order of the game.
TEST_F(Pénalités, AStoppedGameScoresByTheStagesPlayed) {
  // ordre is the stage order set in OrdreEtapes. The counts and the items still to find are what
  // the game has credited so far.
  struct Cas {
    const char* nom;
    std::array<int16_t, 5> ordre;
    int16_t étape, nbProvinces, nbVilles, provincesRestantes, villesRestantes;
    int32_t attendu;
  };
  // Each expected score is −999999 plus the items credited times a weight, for example ten regions
  // at 324 each.
  const Cas cas[] = {
      {"first stage, nothing found", {0, 1, 4, 2, 3}, 1, 110, 330, 110, 330, -999999},
      {"five provinces found", {0, 1, 4, 2, 3}, 1, 110, 330, 105, 330, -995139},
      {"towns, 100 found", {0, 1, 4, 2, 3}, 2, 110, 330, 110, 230, -663039},
      {"every stage done but the flags", {0, 1, 4, 2, 3}, 3, 110, 330, 0, 0, -215919},
      {"60 provinces: C = 595", {0, 1, 4, 2, 3}, 3, 60, 180, 0, 0, -999999 + 595 * 1320},
      {"regions first, 10 credited", {0, 4, 0, 0, 0}, 4, 110, 330, 100, 330, -999999 + 10 * 324},
      {"a stage not in the order counts every stage up to the empty one", {0, 1, 2, 0, 0}, 0, 110, 330, 0, 0,
       -999999 + 324 * (330 + 1980)},
  };
  for (const Cas& k : cas) {
    c.OrdreEtapes = k.ordre;
    c.Etape = k.étape;
    c.NbProvinces = k.nbProvinces;
    c.NbVilles = k.nbVilles;
    c.ProvincesRestantes = k.provincesRestantes;
    c.VillesRestantes = k.villesRestantes;
    // The score starts at a value that no case expects, which shows the function replaces it
    // rather than adds to it.
    c.Score = 123;
    Calculer_score_interrompu(p.prog);
    EXPECT_EQ(c.Score, k.attendu) << k.nom;
  }
}

}  // namespace
}  // namespace orvane
