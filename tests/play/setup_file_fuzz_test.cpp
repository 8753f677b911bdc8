// Thousands of damaged setup files, made from good ones by a fixed sequence of random edits (bit
// flips, cuts, insertions, edited lengths and levels, repeated records): the reader refuses or
// accepts each one without a crash or a read out of range, and whatever it accepts is a setup the
// game can use and write back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/fichier_sco.h"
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

// One random edit of the kinds that damage files in practice, or that aim at the reader's counts.
void Abîmer(std::string& f, std::mt19937& aléa) {
  auto tirage = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(aléa() % n); };
  const std::size_t enregistrements = f.size() / 128 + 1;
  auto début = [&] { return 128 * tirage(enregistrements); };
  auto poser16 = [&](std::size_t pos, int16_t v) {
    if (pos + 2 > f.size()) return;
    f[pos] = static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    f[pos + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
  };
  static constexpr int16_t kValeurs[] = {-32768, -2,  -1,  0,   1,   2,   4,   5,   10,   11,
                                         119,    120, 121, 125, 126, 127, 128, 255, 32767};
  const int16_t valeur = aléa() % 4 == 0 ? static_cast<int16_t>(aléa()) : kValeurs[tirage(std::size(kValeurs))];
  switch (aléa() % 9) {
    case 0:
      if (!f.empty()) f[tirage(f.size())] ^= static_cast<char>(1 << (aléa() % 8));
      break;
    case 1:
      if (!f.empty()) f[tirage(f.size())] = static_cast<char>(aléa());
      break;
    case 2:  // cut anywhere, or next to a record's start
      f.resize(aléa() % 2 ? tirage(f.size() + 1) : std::min(f.size(), début() + tirage(5)));
      break;
    case 3: {
      std::string ajout(1 + tirage(200), '\0');
      for (char& o : ajout) o = static_cast<char>(aléa());
      f.insert(tirage(f.size() + 1), ajout);
      break;
    }
    case 4:
      if (!f.empty()) {
        const std::size_t pos = tirage(f.size());
        f.erase(pos, 1 + tirage(300));
      }
      break;
    case 5:  // a text length, a count, an order or a flag: each is the first field of its record
      poser16(début(), valeur);
      break;
    case 6:  // a score's level, after a name of any length
      poser16(début() + 2 + tirage(124) + 4, valeur);
      break;
    case 7: {  // a record repeated at the end (more scores of one level)
      const std::size_t pos = début();
      if (pos < f.size()) {
        std::string copie = f.substr(pos, 128);
        for (std::size_t n = 1 + tirage(12); n > 0; --n) {
          f.resize((f.size() + 127) / 128 * 128, '\0');
          f += copie;
        }
      }
      break;
    }
    case 8:  // a whole record of the same byte
      if (const std::size_t pos = début(); pos < f.size())
        std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(pos), std::min<std::size_t>(128, f.size() - pos),
                    static_cast<char>(valeur));
      break;
  }
}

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
  std::mt19937 aléa(24022007);
  int acceptés = 0, refusés = 0;
  for (int essai = 0; essai < 30000; ++essai) {
    std::string f = graines[essai % graines.size()];
    for (int n = 1 + static_cast<int>(aléa() % 4); n > 0; --n) Abîmer(f, aléa);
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
  std::mt19937 aléa(1202);
  for (int essai = 0; essai < 400; ++essai) {
    std::string f = graines[essai % graines.size()];
    for (int n = 1 + static_cast<int>(aléa() % 3); n > 0; --n) Abîmer(f, aléa);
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
      ASSERT_EQ(t.shell.messages[0].texte, Défaut() + " : " + M(27));
      ASSERT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 1, 4, 2, 3})) << "try " << essai;
      ASSERT_EQ(Lire(Défaut() + ".illisible"), f);
    }
  }
}

}  // namespace
}  // namespace orvane
