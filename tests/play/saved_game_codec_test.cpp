// The saved-game file byte for byte, and the reader's refusal of every damaged or crafted file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fichier_cao.h"
#include "play/saved_game.h"

namespace orvane {
namespace {

using test::OctetsCao;
using test::PartieExemple;

constexpr std::string_view kVersion = test::kVersionJeu;

PartieLue Lire(std::string_view octets) { return Décoder_partie(octets, kVersion, 1); }

void ExpectMêmeContenu(const ContenuPartie& a, const ContenuPartie& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.langue, b.langue);
  EXPECT_EQ(a.fichierParamétrage, b.fichierParamétrage);
  EXPECT_EQ(a.etape, b.etape);
  EXPECT_EQ(a.joueur, b.joueur);
  EXPECT_EQ(a.niveau, b.niveau);
  EXPECT_EQ(a.apprentissage, b.apprentissage);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.horsJeu, b.horsJeu);
  EXPECT_EQ(a.pointsProvinces, b.pointsProvinces);
  EXPECT_EQ(a.trouvéesProvinces, b.trouvéesProvinces);
  EXPECT_EQ(a.pointsRégions, b.pointsRégions);
  EXPECT_EQ(a.trouvéesRégions, b.trouvéesRégions);
  EXPECT_EQ(a.pointsVilles, b.pointsVilles);
  EXPECT_EQ(a.trouvéesVilles, b.trouvéesVilles);
}

struct CasTaille {
  int16_t etape;
  bool temporaire;
  std::size_t taille;
};

class FichierPartieTest : public testing::TestWithParam<CasTaille> {};

// Each stage's file as the record table lays it out: its exact size, every byte, and read back whole.
TEST_P(FichierPartieTest, EncodesEveryStageByteForByteAndReadsItBack) {
  const CasTaille cas = GetParam();
  const ContenuPartie p = PartieExemple(cas.etape, cas.temporaire);
  const auto octets = Encoder_partie(p);
  ASSERT_TRUE(octets);
  EXPECT_EQ(octets->size(), cas.taille);
  EXPECT_EQ(*octets, OctetsCao(p));
  EXPECT_EQ(octets->substr(0, 28), std::string("\x1A\x00", 2) + std::string(kVersion));
  const PartieLue lu = Lire(*octets);
  ASSERT_EQ(lu.état, LecturePartie::Acceptée);
  ExpectMêmeContenu(lu.contenu, p);
  EXPECT_EQ(lu.contenu.ordre, p.ordre);
  ASSERT_EQ(lu.contenu.scores.size(), p.scores.size());
  for (std::size_t k = 0; k < p.scores.size(); ++k) EXPECT_EQ(lu.contenu.scores[k].Nom, p.scores[k].Nom);
}

// A setup in "~tmp.~co" adds its order, its count and one record per best score (here 3).
INSTANTIATE_TEST_SUITE_P(Etapes, FichierPartieTest,
                         testing::Values(CasTaille{1, false, 245378}, CasTaille{4, false, 245378},
                                         CasTaille{2, false, 273538}, CasTaille{3, false, 231298},
                                         CasTaille{1, true, 245378 + 8 * 128}, CasTaille{2, true, 273538 + 8 * 128},
                                         CasTaille{3, true, 231298 + 8 * 128}));

TEST(FichierPartieTest, RefusesToStoreATextThatDoesNotFitOrAPathOutsideTheCodePage) {
  ContenuPartie p = PartieExemple(1);
  p.fichierParamétrage = "/" + std::string(125, 'a');  // 126 characters: fits
  EXPECT_TRUE(Encoder_partie(p));
  p.fichierParamétrage += "b";
  EXPECT_FALSE(Encoder_partie(p));
  p.fichierParamétrage = "/maison/Жюль/ORVANE.SCO";  // would be stored with "?"
  EXPECT_FALSE(Encoder_partie(p));
  p = PartieExemple(1);
  p.joueur = std::string(127, 'j');
  EXPECT_FALSE(Encoder_partie(p));
}

// One rule for the setup's name on both sides: whatever the writer stores, the reader takes back
// as it was, and the writer stores nothing the reader would refuse.
TEST(FichierPartieTest, EverySetupNameTheWriterStoresIsReadBackAsItWas) {
  const std::pair<std::string, bool> cas[] = {
      {"ORVANE.SCO", true},
      {"~tmp.~co", true},
      {"/maison/Côtes d'Orvane €œŸ/ORVANE.SCO", true},
      {"/" + std::string(125, 'a'), true},
      {"/" + std::string(126, 'a'), false},
      {"/maison/a\tb/ORVANE.SCO", false},
      {"/maison/a\u0081b/ORVANE.SCO", false},
      {"/maison/a\u008Db/ORVANE.SCO", false},
      {"/maison/a\u008Fb/ORVANE.SCO", false},
      {"/maison/a\u0090b/ORVANE.SCO", false},
      {"/maison/a\u009Db/ORVANE.SCO", false},
      {"/maison/a\nb/ORVANE.SCO", false},
      {"/maison/Жюль/ORVANE.SCO", false},
      {"a\tb.SCO", false},
      {"../ORVANE.SCO", false},
      {"..", false},
      {".", false},
      {"", false},
  };
  for (const auto& [nom, gardé] : cas) {
    SCOPED_TRACE(nom);
    ContenuPartie p = PartieExemple(1, nom == "~tmp.~co");
    p.fichierParamétrage = nom;
    const auto octets = Encoder_partie(p);
    EXPECT_EQ(octets.has_value(), gardé);
    // Laid out by hand, the reader refuses the same (a name outside the code page comes out with
    // "?", another name).
    if (texte::TenuEnCp1252(nom)) {
      EXPECT_EQ(Lire(OctetsCao(p)).état == LecturePartie::Acceptée, gardé);
    }
    if (!octets) continue;
    const PartieLue lu = Lire(*octets);
    ASSERT_EQ(lu.état, LecturePartie::Acceptée);
    EXPECT_EQ(lu.contenu.fichierParamétrage, nom);
  }
}

// Writes a 16-bit value at byte offset of record n (1-based).
std::string Poser16(std::string f, std::size_t n, std::size_t décalage, int16_t v) {
  const std::size_t pos = (n - 1) * 128 + décalage;
  f[pos] = static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
  f[pos + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
  return f;
}
std::string Poser32(std::string f, std::size_t n, int32_t v) {
  f.replace((n - 1) * 128, 4, test::Octets32(v));
  return f;
}

struct CasAbîmé {
  const char* nom;
  std::string octets;
  LecturePartie attendu = LecturePartie::Refusée;
};

std::vector<CasAbîmé> Abîmés() {
  // Records of a stage 1 game with a file of its own: 1 version, 2 language, 3 setup, 4 stage,
  // 5 player, 6 level, 7 learning mode, 8 score, 9..118 stage state, 119.. statistics.
  const std::string bon = OctetsCao(PartieExemple(1));
  // With "~tmp.~co": 4..7 order, 8 count, 9..11 scores, 12 stage.
  const std::string tmp = OctetsCao(PartieExemple(4, true));
  auto tmpAvec = [](auto modifier) {
    ContenuPartie p = PartieExemple(4, true);
    modifier(p);
    return OctetsCao(p);
  };
  auto joueur = [](std::string nom) {
    ContenuPartie p = PartieExemple(1);
    p.joueur = std::move(nom);
    return OctetsCao(p);
  };
  std::string version = bon;
  version[2 + 12] = '1';
  std::string long_ = tmp;
  return {
      {"empty", ""},
      {"cut in the first record", bon.substr(0, 20)},
      {"one byte short", bon.substr(0, bon.size() - 1)},
      {"last record missing", bon.substr(0, bon.size() - 128)},
      {"last record padded", bon + std::string(126, '\0')},
      {"one byte too many", bon + '\0'},
      {"another version", version, LecturePartie::AutreVersion},
      {"language 0", Poser16(bon, 2, 0, 0)},
      {"language 2 of 1", Poser16(bon, 2, 0, 2)},
      {"setup text longer than its record", Poser16(bon, 3, 0, 127)},
      {"setup text of negative length", Poser16(bon, 3, 0, -1)},
      {"stage 0", Poser16(bon, 4, 0, 0)},
      {"stage 5", Poser16(bon, 4, 0, 5)},
      {"stage 7", Poser16(bon, 4, 0, 7)},
      {"stage 2 with the items of stage 1", Poser16(bon, 4, 0, 2)},
      {"level 0", Poser16(bon, 6, 0, 0)},
      {"level 5", Poser16(bon, 6, 0, 5)},
      {"learning flag 1", Poser16(bon, 7, 0, 1)},
      {"score 0", Poser32(bon, 8, 0)},
      {"score negative", Poser32(bon, 8, -40)},
      {"score above the start", Poser32(bon, 8, 1000000)},
      {"first item numbered 2", Poser16(bon, 9, 0, 2)},
      {"item 110 numbered 111", Poser16(bon, 118, 0, 111)},
      {"item flag 5", Poser16(bon, 9, 2, 5)},
      {"points lost negative", Poser32(bon, 119, -1)},
      {"found flag 3", Poser16(bon, 120, 0, 3)},
      {"order with a stage twice", Poser16(tmp, 5, 0, 3)},
      {"order with a gap", Poser16(tmp, 5, 0, 0)},
      {"order stage 9", Poser16(tmp, 6, 0, 9)},
      {"stage missing from the order", Poser16(Poser16(tmp, 6, 0, 0), 7, 0, 0)},
      {"score count 41", Poser16(tmp, 8, 0, 41)},
      {"score count -1", Poser16(tmp, 8, 0, -1)},
      {"score count beyond the records", Poser16(tmp, 8, 0, 40)},
      {"score of level 5", Poser16(tmp, 9, 2 + 3 + 4, 5)},
      {"score of level 0", Poser16(tmp, 9, 2 + 3 + 4, 0)},
      {"eleven scores of one level", tmpAvec([](ContenuPartie& p) {
         p.scores.clear();
         for (int k = 0; k < 11; ++k) p.scores.push_back({"N", 100 - k, 2});
       })},
      // The new-game dialog never hands on such a name; the ranking would write it to the scores.
      {"player's name of 21 characters", joueur(std::string(21, 'n'))},
      {"player's name of 126 letters", joueur(std::string(126, 'n'))},
      {"player's name of blanks", joueur("   ")},
      {"player's name of blanks once its control characters are dropped", joueur(" \x1b\u00AD\t ")},
      {"best scores of a level out of order", tmpAvec([](ContenuPartie& p) { std::swap(p.scores[0], p.scores[1]); })},
      {"best scores of a level before a lower level", tmpAvec([](ContenuPartie& p) { std::swap(p.scores[1], p.scores[2]); })},
  };
}

TEST(FichierPartieTest, RefusesEveryDamagedOrCraftedFile) {
  for (const CasAbîmé& cas : Abîmés()) {
    SCOPED_TRACE(cas.nom);
    EXPECT_EQ(Lire(cas.octets).état, cas.attendu);
  }
}

// A name is read as a typed one is kept: without the characters that are not drawn as themselves
// (what the earlier release wrote as typed or pasted). The rest of the game is read as it was.
TEST(FichierPartieTest, ReadsNamesWithoutTheirControlCharacters) {
  const struct {
    std::string lu, gardé;
  } cas[] = {
      {"Eve\x1b[31m\r\nX\tY", "Eve[31mXY"},
      {"Eve\u00ADlyne", "Evelyne"},
      {"Zo\u0081\u008D\u008F\u0090\u009Dé\u007F", "Zoé"},
      // Twenty-one characters, one of them dropped.
      {"Marie-Thérèse\u00AD Ducœur", "Marie-Thérèse Ducœur"},
  };
  for (const auto& [lu, gardé] : cas) {
    SCOPED_TRACE(gardé);
    ContenuPartie p = PartieExemple(2, true);
    p.joueur = p.scores[0].Nom = lu;
    const PartieLue partie = Lire(OctetsCao(p));
    ASSERT_EQ(partie.état, LecturePartie::Acceptée);
    p.joueur = p.scores[0].Nom = gardé;
    ExpectMêmeContenu(partie.contenu, p);
    ASSERT_EQ(partie.contenu.scores.size(), p.scores.size());
    for (std::size_t k = 0; k < p.scores.size(); ++k) EXPECT_EQ(partie.contenu.scores[k].Nom, p.scores[k].Nom);
  }
}

TEST(FichierPartieTest, AcceptsANameOfTwentyCharactersAndScoresThatTie) {
  ContenuPartie p = PartieExemple(2, true);
  p.joueur = "Marie-Thérèse Ducœur";  // twenty characters, more bytes
  p.scores = {{"Zoé", 500, 1}, {"Anaïs", 500, 1}, {"Léo", 900, 2}};
  const auto octets = Encoder_partie(p);
  ASSERT_TRUE(octets);
  const PartieLue lu = Lire(*octets);
  ASSERT_EQ(lu.état, LecturePartie::Acceptée);
  EXPECT_EQ(lu.contenu.joueur, p.joueur);
}

TEST(FichierPartieTest, AcceptsTenScoresOfEachLevel) {
  ContenuPartie p = PartieExemple(2, true);
  p.scores.clear();
  for (int16_t n = 1; n <= 4; ++n)
    for (int k = 0; k < 10; ++k) p.scores.push_back({"Joueur " + std::to_string(k), 1000 - k, n});
  const auto octets = Encoder_partie(p);
  ASSERT_TRUE(octets);
  EXPECT_EQ(Lire(*octets).état, LecturePartie::Acceptée);
}

}  // namespace
}  // namespace orvane
