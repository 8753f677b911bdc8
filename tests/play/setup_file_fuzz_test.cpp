// Thousands of damaged setup files, made from good ones by a fixed sequence of random edits (bit
// flips, cuts, insertions, edited lengths and levels, repeated records): the reader refuses or
// accepts each one without a crash or a read out of range, and whatever it accepts is a setup the
// game can use and write back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fichier_sco.h"
#include "support/mutations.h"
#include "platform/text.h"
#include "play/setup_file.h"

namespace orvane {
namespace {

using test::OctetsSco;

std::vector<std::string> Graines() {
  std::vector<std::string> graines;
  graines.push_back(OctetsSco::Paramétrage({1, 4, 2, 3}, {3, 50, 110}));
  OctetsSco plein = OctetsSco::Paramétrage({4, 2, 0, 0}, {1});
  for (int16_t n = 1; n <= 4; ++n)
    for (int r = 1; r <= 10; ++r) plein.Score("Jo\xEBl " + std::to_string(r), 1000000 - 1000 * r - n, n);
  graines.push_back(plein);
  OctetsSco deux;
  deux.Texte(test::kVersionJeu).Entier16(2).Entier16(3).Entier16(1);
  for (int i = 1; i <= 110; ++i) deux.Entier16(i % 7 ? 0 : -1);
  deux.Entier16(1).Score("Zo\xE9", -12, 2).Score("", 0, 0).Score(std::string(120, 'w'), 999999, 4);
  graines.push_back(deux);
  std::string complété = OctetsSco::Paramétrage().Score("Ana", 5, 3);
  complété.resize((complété.size() / 128 + 1) * 128, '\0');
  graines.push_back(complété);
  return graines;
}

// The records are 128 bytes, each starting with a text length, a count, an order or a flag; a
// score's level follows its name.
const test::Cibles kCibles{
    .valeurs = {-32768, -2, -1, 0, 1, 2, 4, 5, 10, 11, 119, 120, 121, 125, 126, 127, 128, 255, 32767},
    .enregistrement = 128,
    .insertion = 200,
    .effacement = 300,
};

// What the game relies on in a setup it accepted.
void ExpectUtilisable(const ContenuParamétrage& c) {
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(c.ordre[k] >= 0 && c.ordre[k] <= 4) << "order " << k;
  for (int n = 0; n <= 4; ++n) {
    const int nb = c.scores.NbMeilleursScores[n];
    ASSERT_TRUE(nb >= 0 && nb <= 10) << "level " << n;
    for (int r = 1; r <= nb; ++r) ASSERT_LE(texte::Len(c.scores.MeilleursScores[n][r].Nom), 120u);
  }
}

TEST(ParamétrageAbîméFuzz, ThousandsOfMutatedFilesAreReadSafely) {
  const std::vector<std::string> graines = Graines();
  test::Mutations m(24022007);
  int acceptés = 0, refusés = 0;
  for (int essai = 0; essai < 30000; ++essai) {
    std::string f = graines[essai % graines.size()];
    m.Abîmer(f, kCibles, 4);
    const auto lu = Décoder_paramétrage(f);
    if (!lu) {
      ++refusés;
      continue;
    }
    ++acceptés;
    ASSERT_NO_FATAL_FAILURE(ExpectUtilisable(*lu)) << "try " << essai;
    // Written back and read again, it holds the same setup and the same scores of levels 1 to 4
    // (level 0 is never written); a second round changes no byte.
    const std::string réécrit = Encoder_paramétrage(*lu, true);
    ASSERT_FALSE(réécrit.empty()) << "try " << essai;
    const auto relu = Décoder_paramétrage(réécrit);
    ASSERT_TRUE(relu) << "try " << essai;
    EXPECT_EQ(relu->ordre, lu->ordre);
    EXPECT_EQ(relu->éliminées, lu->éliminées);
    for (int n = 1; n <= 4; ++n) {
      ASSERT_EQ(relu->scores.NbMeilleursScores[n], lu->scores.NbMeilleursScores[n]) << "try " << essai;
      for (int r = 1; r <= lu->scores.NbMeilleursScores[n]; ++r)
        ASSERT_EQ(relu->scores.MeilleursScores[n][r].Points, lu->scores.MeilleursScores[n][r].Points);
    }
    ASSERT_EQ(Encoder_paramétrage(*relu, true), réécrit) << "try " << essai;
  }
  // Both roads are taken often, or the edits would test nothing.
  EXPECT_GT(acceptés, 1000);
  EXPECT_GT(refusés, 10000);
  RecordProperty("accepted", acceptés);
  RecordProperty("refused", refusés);
}

// The same damage reaching the start-up load through a file: each one is either read without a
// word or refused with the one message and the default setup.
class ChargementAbîméFuzz : public test::ProgrammeSco {};

TEST_F(ChargementAbîméFuzz, DamagedStartUpFilesLoadOrFallBackToTheDefaultSetup) {
  const std::vector<std::string> graines = Graines();
  test::Mutations m(1202);
  for (int essai = 0; essai < 400; ++essai) {
    std::string f = graines[essai % graines.size()];
    m.Abîmer(f, kCibles, 3);
    std::filesystem::remove(Défaut() + ".illisible");
    Ecrire(Défaut(), f);
    c.FichierParamétrage = Défaut();
    t.shell.messages.clear();
    Charger_fichier_de_lancement(prog);
    for (int k = 1; k <= 4; ++k) ASSERT_TRUE(c.OrdreEtapes[k] >= 0 && c.OrdreEtapes[k] <= 4);
    for (int n = 0; n <= 4; ++n) ASSERT_TRUE(c.NbMeilleursScores[n] >= 0 && c.NbMeilleursScores[n] <= 10);
    if (t.shell.messages.empty()) {
      ASSERT_TRUE(Décoder_paramétrage(f)) << "try " << essai;
      ASSERT_EQ(Lire(Défaut()), f);
    } else {
      ASSERT_EQ(t.shell.messages.size(), 1u);
      ASSERT_EQ(t.shell.messages[0].texte, RefusMisDeCôté(Défaut() + ".illisible"));
      ASSERT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 1, 4, 2, 3})) << "try " << essai;
      ASSERT_EQ(Lire(Défaut() + ".illisible"), f);
    }
  }
}

}  // namespace
}  // namespace orvane
