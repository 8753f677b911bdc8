/*
 * Tests Classer_dans_table, which ranks a new score into a best-scores table indexed from 1. Each
 * case gives the points before (best first), the new score, the rank expected (0 when the score
 * does not enter) and the points after. The test also checks that names move with their points. A
 * last test checks a stored count larger than the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/setup_file.h"

namespace orvane {
namespace {

struct CasClassement {
  const char* nom;
  std::vector<int32_t> avant;  // best first
  int32_t nouveau;
  int rang;
  std::vector<int32_t> après;
};

// Slot 0 is left default, and players are named J1, J2... in order: {900, 500} gives t[1] = {"J1",
// 900} and t[2] = {"J2", 500}.
std::array<MeilleurScore, kNbMeilleursScores + 1> Table(const std::vector<int32_t>& points) {
  std::array<MeilleurScore, kNbMeilleursScores + 1> t{};
  for (std::size_t i = 0; i < points.size(); ++i) t[i + 1] = {"J" + std::to_string(i + 1), points[i]};
  return t;
}

class ClasserDansTable : public testing::TestWithParam<CasClassement> {};

TEST_P(ClasserDansTable, GivesTheRankAndTheNewTable) {
  const CasClassement& cas = GetParam();
  const auto avant = Table(cas.avant);
  const ScoreClassé r =
      Classer_dans_table(avant, static_cast<int16_t>(cas.avant.size()), {"Nouveau", cas.nouveau});
  EXPECT_EQ(r.rang, cas.rang);
  ASSERT_EQ(r.nb, static_cast<int16_t>(cas.après.size()));
  for (std::size_t i = 0; i < cas.après.size(); ++i) EXPECT_EQ(r.table[i + 1].Points, cas.après[i]) << "rank " << i + 1;
  if (r.rang != 0) {
    EXPECT_EQ(r.table[static_cast<std::size_t>(r.rang)].Nom, "Nouveau");
    // The scores below it keep their names as they move down.
    if (static_cast<std::size_t>(r.rang) < cas.après.size()) {
      // The score that held this rank before now sits one place lower under its old name: in
      // EqualGoesAfter the rank is 3, so t[4] is J3 with 100.
      EXPECT_EQ(r.table[static_cast<std::size_t>(r.rang) + 1].Nom, "J" + std::to_string(r.rang));
    }
  } else {
    // Rank 0 means the score did not enter, so every old name must stay in its place.
    for (std::size_t i = 1; i <= cas.avant.size(); ++i) EXPECT_EQ(r.table[i].Nom, avant[i].Nom);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ClasserDansTable,
    testing::Values(
        CasClassement{"EmptyTable", {}, 500, 1, {500}},
        CasClassement{"NegativeScoreInAnEmptyTable", {}, -20, 1, {-20}},
        CasClassement{"BestOfAll", {900, 500}, 950, 1, {950, 900, 500}},
        CasClassement{"EqualGoesAfter", {900, 500, 100}, 500, 3, {900, 500, 500, 100}},
        CasClassement{"LastWithRoomLeft", {900, 500}, 100, 3, {900, 500, 100}},
        CasClassement{"FullTableDropsItsTenth", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5, 7, {10, 9, 8, 7, 6, 5, 5, 4, 3, 2}},
        CasClassement{"FullTableBeatsTheTenthOnly", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 2, 10, {10, 9, 8, 7, 6, 5, 4, 3, 2, 2}},
        CasClassement{"FullTableOfEqualScoresIsLeftAlone", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 0, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
        CasClassement{"FullTableOfBetterScoresIsLeftAlone", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0, 0, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}}),
    [](const testing::TestParamInfo<CasClassement>& i) { return std::string(i.param.nom); });

// A count of 40 is read as 10. The score 20 takes rank 1, the 1 drops off, and the tenth place
// becomes 2.
TEST(ClasserDansTableLimites, ACountBeyondTheTableIsTakenAsAFullTable) {
  // A damaged count must not make the insertion walk past the ten places.
  const ScoreClassé r = Classer_dans_table(Table({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 40, {"N", 20});
  EXPECT_EQ(r.rang, 1);
  EXPECT_EQ(r.nb, kNbMeilleursScores);
  EXPECT_EQ(r.table[10].Points, 2);
}

}  // namespace
}  // namespace orvane
