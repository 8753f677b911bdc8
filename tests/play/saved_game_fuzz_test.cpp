// Thousands of damaged saved games, made from good ones by a fixed sequence of random edits: the
// reader refuses or accepts each without a crash or a read out of range, and what it accepts is a
// game the engine can index with and write back unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/fichier_cao.h"
#include "play/saved_game.h"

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

void Abîmer(std::string& f, std::mt19937& aléa) {
  auto tirage = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(aléa() % n); };
  // The first records hold the counts and indexes: aim there more often.
  const std::size_t enregistrement = aléa() % 2 ? tirage(16) : tirage(f.size() / 128 + 1);
  const std::size_t pos = std::min(f.size(), 128 * enregistrement + (aléa() % 3 ? 0 : tirage(128)));
  static constexpr int16_t kValeurs[] = {-32768, -2, -1, 0, 1, 2, 3, 4, 5, 7, 10, 11, 40, 41, 110, 111, 126, 127, 330, 32767};
  const int16_t valeur = aléa() % 4 == 0 ? static_cast<int16_t>(aléa()) : kValeurs[tirage(std::size(kValeurs))];
  switch (aléa() % 6) {
    case 0:
      if (!f.empty()) f[tirage(f.size())] ^= static_cast<char>(1 << (aléa() % 8));
      break;
    case 1:
      f.resize(tirage(f.size() + 1));
      break;
    case 2:
      f.insert(pos, std::string(1 + tirage(300), static_cast<char>(aléa())));
      break;
    case 3:
      if (pos < f.size()) f.erase(pos, 1 + tirage(400));
      break;
    default:
      if (pos + 2 <= f.size()) f.replace(pos, 2, test::Octets16(valeur));
      break;
  }
}

TEST(PartieAbîméeFuzz, ThousandsOfMutatedSavedGamesAreReadSafely) {
  const std::vector<std::string> graines = Graines();
  std::mt19937 aléa(11022007);
  int acceptés = 0, refusés = 0;
  for (int essai = 0; essai < 4000; ++essai) {
    std::string f = graines[static_cast<std::size_t>(essai) % graines.size()];
    for (int n = 1 + static_cast<int>(aléa() % 3); n > 0; --n) Abîmer(f, aléa);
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
