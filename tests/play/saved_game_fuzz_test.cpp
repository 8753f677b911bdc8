// Thousands of damaged saved games, made from good ones by a fixed sequence of random edits: the
// reader refuses or accepts each without a crash or a read out of range, and what it accepts is a
// game the engine can index with and write back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "play/saved_game.h"
#include "support/fichier_cao.h"
#include "support/mutations.h"

namespace orvane {
namespace {

std::vector<std::string> Graines() {
  std::vector<std::string> graines;
  for (int16_t e = 1; e <= 4; ++e) {
    graines.push_back(test::OctetsCao(test::PartieExemple(e)));
    graines.push_back(test::OctetsCao(test::PartieExemple(e, true)));
  }
  return graines;
}

// The records are 128 bytes; the first ones hold the counts and indexes, aimed at more often.
const test::Cibles kCibles{
    .valeurs = {-32768, -2, -1, 0, 1, 2, 3, 4, 5, 7, 10, 11, 40, 41, 110, 111, 126, 127, 330, 32767},
    .enregistrement = 128,
    .entête = 16,
    .insertion = 300,
    .effacement = 400,
};

TEST(PartieAbîméeFuzz, ThousandsOfMutatedSavedGamesAreReadSafely) {
  const std::vector<std::string> graines = Graines();
  test::Mutations m(11022007);
  int acceptés = 0, refusés = 0;
  for (int essai = 0; essai < 4000; ++essai) {
    std::string f = graines[static_cast<std::size_t>(essai) % graines.size()];
    m.Abîmer(f, kCibles, 3);
    const PartieLue lu = Décoder_partie(f, test::kVersionJeu, 1);
    if (lu.état != LecturePartie::Acceptée) {
      ++refusés;
      continue;
    }
    ++acceptés;
    const ContenuPartie& p = lu.contenu;
    ASSERT_TRUE(p.etape >= 1 && p.etape <= 4) << "try " << essai;
    ASSERT_TRUE(p.niveau >= 1 && p.niveau <= 4) << "try " << essai;
    ASSERT_EQ(p.horsJeu.size(), static_cast<std::size_t>(Nombre_états(p.etape)) + 1) << "try " << essai;
    for (const auto& s : p.scores) ASSERT_TRUE(s.NiveauScore >= 1 && s.NiveauScore <= 4) << "try " << essai;
    // The ranking writes the name to the scores file, where it must fit.
    ASSERT_LE(texte::Len(p.joueur), 20u) << "try " << essai;
    // What was accepted is written back byte for byte.
    const auto réécrit = Encoder_partie(p);
    ASSERT_TRUE(réécrit) << "try " << essai;
    ASSERT_EQ(*réécrit, test::OctetsCao(p)) << "try " << essai;
  }
  EXPECT_GT(acceptés, 100);
  EXPECT_GT(refusés, 2000);
  RecordProperty("accepted", acceptés);
  RecordProperty("refused", refusés);
}

}  // namespace
}  // namespace orvane
