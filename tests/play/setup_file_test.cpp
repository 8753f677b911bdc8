// The setup-and-scores file: its bytes, its readers and writer, and the ranking of a finished game.
#include "play/setup_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "support/fichier_sco.h"
#include "windows/best_scores_window.h"

namespace orvane {
namespace {

using test::OctetsSco;
using test::Rangs;

class FichierScoTest : public test::ProgrammeSco {
 protected:
  // A folder made read-only for the time of a test (the temporary folder must be removable after).
  // Some users (root) write there all the same: effective tells.
  struct LectureSeule {
    explicit LectureSeule(std::string d) : dossier(std::move(d)) {
      effective = ::chmod(dossier.c_str(), 0555) == 0 && ::access(dossier.c_str(), W_OK) != 0;
    }
    ~LectureSeule() { ::chmod(dossier.c_str(), 0755); }
    std::string dossier;
    bool effective = false;
  };
  static int16_t Mot(const std::string& f, std::size_t pos) {
    return static_cast<int16_t>(static_cast<uint8_t>(f.at(pos)) | static_cast<uint8_t>(f.at(pos + 1)) << 8);
  }
  std::array<bool, 111> Eliminées() const {
    std::array<bool, 111> e{};
    for (int i = 1; i <= 110; ++i) e[i] = c.Provinces[i].Eliminée;
    return e;
  }
  static std::array<bool, 111> Eliminées(std::initializer_list<int> provinces) {
    std::array<bool, 111> e{};
    for (int i : provinces) e[i] = true;
    return e;
  }
  // A setup and scores in memory that a load must replace entirely.
  void SalirLaMémoire() {
    c.OrdreEtapes = {0, 4, 3, 2, 1};
    for (int i = 1; i <= 110; ++i) c.Provinces[i].Eliminée = true;
    for (int16_t n = 1; n <= 4; ++n) Tenir(n, {{"Ancien", 1000 * n}, {"Ancienne", 900 * n}});
  }
  void ExpectParamétrageParDéfaut() {
    EXPECT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 1, 4, 2, 3}));
    EXPECT_EQ(Eliminées(), Eliminées({}));
    for (int16_t n = 0; n <= 4; ++n) {
      EXPECT_EQ(c.NbMeilleursScores[n], 0) << "level " << n;
      for (int r = 1; r <= 10; ++r) EXPECT_EQ(c.MeilleursScores[n][r].Points, 0) << n << "/" << r;
    }
    EXPECT_EQ(c.FichierParamétrage, Défaut());
    EXPECT_EQ(Registre("fichier de lancement"), Défaut());
  }
  std::string MessageEchec(const std::string& chemin) const { return M(134) + chemin + " ! \r\n" + M(135); }
};

// ---------------------------------------------------------------------------------------------
// The bytes as written

TEST_F(FichierScoTest, ASetupWithoutScoresIs14850BytesWithEachItemAtTheStartOfItsRecord) {
  for (int i : {1, 57, 110}) c.Provinces[i].Eliminée = true;
  Tenir(2, {{"Éloi", 987654}});  // scores are left out when not asked for
  ASSERT_TRUE(Enregistrement_paramétrage(prog, false));
  EXPECT_TRUE(t.shell.messages.empty());

  const std::string f = Lire(Défaut());
  ASSERT_EQ(f.size(), 14850u);
  EXPECT_EQ(f.substr(0, 28), std::string("\x1A\x00", 2) + "Version 1.00 du 24/02/2007");
  EXPECT_EQ(f.substr(28, 100), std::string(100, '\0'));  // filler up to the next record
  EXPECT_EQ(Mot(f, 128), 4);                             // stage count
  EXPECT_EQ((std::array<int16_t, 4>{Mot(f, 256), Mot(f, 384), Mot(f, 512), Mot(f, 640)}),
            (std::array<int16_t, 4>{1, 4, 2, 3}));
  EXPECT_EQ(f.substr(768, 2), "\xFF\xFF");  // province 1 out of play: a flag of -1
  for (int i = 1; i <= 110; ++i)
    EXPECT_EQ(Mot(f, 128 * (5 + i)), (i == 1 || i == 57 || i == 110) ? -1 : 0) << "province " << i;
  EXPECT_EQ(Mot(f, 14848), 1);  // language
  EXPECT_EQ(f, OctetsSco::Paramétrage({1, 4, 2, 3}, {1, 57, 110}).octets());
  EXPECT_FALSE(c.ParamétrageModifié);
}

TEST_F(FichierScoTest, OneScoreOfAFourLetterNameMakes14988BytesInCodePage1252) {
  Tenir(2, {{"Éloi", 987654}});
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  const std::string f = Lire(Défaut());
  ASSERT_EQ(f.size(), 14988u);
  EXPECT_EQ(f.substr(14850, 126), std::string(126, '\0'));
  // Length 4, "Éloi" in code page 1252, the points, the level: 2 + 4 + 4 + 2 bytes.
  EXPECT_EQ(f.substr(14976), std::string("\x04\x00\xC9"
                                         "loi\x06\x12\x0F\x00\x02\x00",
                                         12));
  EXPECT_EQ(Encoder_paramétrage(*Décoder_paramétrage(f), true), f);
}

// ---------------------------------------------------------------------------------------------
// Reading

struct FichierAccepté {
  const char* cas;
  std::string octets;
  std::array<int16_t, 5> ordre;
  std::array<bool, 111> éliminées;
  std::map<int16_t, Rangs> scores;
  friend void PrintTo(const FichierAccepté& f, std::ostream* os) { *os << f.cas; }
};

std::string AvecOctet(std::string f, std::size_t pos, char o) {
  f.at(pos) = o;
  return f;
}

std::vector<FichierAccepté> FichiersAcceptés() {
  std::array<bool, 111> aucune{}, e110{};
  e110[110] = true;
  std::array<bool, 111> e5_110 = e110;
  e5_110[5] = true;
  const std::string zoé = "Zo\xE9";
  return {
      {"WithoutScores", OctetsSco::Paramétrage({2, 3, 0, 0}, {5, 110}), {0, 2, 3, 0, 0}, e5_110, {}},
      // Everything after the order moves up by the missing stages.
      {"TwoStages",
       [&] {
         OctetsSco f;
         f.Texte(test::kVersionJeu).Entier16(2).Entier16(3).Entier16(1);
         for (int i = 1; i <= 110; ++i) f.Entier16(i == 110 ? -1 : 0);
         return std::string(f.Entier16(1).Score(zoé, 5000, 1));
       }(),
       {0, 3, 1, 0, 0},
       e110,
       {{1, {{"Zoé", 5000}}}}},
      {"NoStageAtAll",
       [] {
         OctetsSco f;
         f.Texte(test::kVersionJeu).Entier16(0);
         for (int i = 1; i <= 110; ++i) f.Entier16(0);
         return std::string(f.Entier16(1));
       }(),
       {0, 0, 0, 0, 0},
       aucune,
       {}},
      {"LastRecordPadded",
       [&] {
         std::string f = OctetsSco::Paramétrage().Score(zoé, -40, 3);
         f.resize(118 * 128, '\0');
         return f;
       }(),
       {0, 1, 4, 2, 3},
       aucune,
       {{3, {{"Zoé", -40}}}}},
      {"GarbageInTheFiller",
       AvecOctet(AvecOctet(OctetsSco::Paramétrage(), 100, '\x7F'), 128 * 20 + 99, '\xAB'),
       {0, 1, 4, 2, 3},
       aucune,
       {}},
      {"NameFillingItsRecord",
       OctetsSco::Paramétrage().Score(std::string(120, 'a'), 77, 1),
       {0, 1, 4, 2, 3},
       aucune,
       {{1, {{std::string(120, 'a'), 77}}}}},
      // A name is read without the characters a typed name loses: the rest of the file is kept.
      {"NameWithAControlCharacter",
       OctetsSco::Paramétrage().Score("Zo\x1B[31m\xE9", 5000, 1),
       {0, 1, 4, 2, 3},
       aucune,
       {{1, {{"Zo[31mé", 5000}}}}},
      {"NameOfControlCharactersOnly", OctetsSco::Paramétrage().Score("\xAD\x81\x7F", 9, 2), {0, 1, 4, 2, 3}, aucune,
       {{2, {{"", 9}}}}},
      // A score of level 0 goes to a level no window shows.
      {"LevelZeroScore", OctetsSco::Paramétrage().Score("Nul", 12, 0), {0, 1, 4, 2, 3}, aucune, {{0, {{"Nul", 12}}}}},
      {"TenScoresInterleavedLevels",
       [&] {
         OctetsSco f = OctetsSco::Paramétrage();
         for (int r = 1; r <= 10; ++r) f.Score("N" + std::to_string(r), 1000 - r, 4).Score(zoé, 7, 2);
         return std::string(f);
       }(),
       {0, 1, 4, 2, 3},
       aucune,
       [] {
         Rangs quatre, deux;
         for (int r = 1; r <= 10; ++r) {
           quatre.emplace_back("N" + std::to_string(r), 1000 - r);
           deux.emplace_back("Zoé", 7);
         }
         return std::map<int16_t, Rangs>{{4, quatre}, {2, deux}};
       }()},
  };
}

class FichierAcceptéTest : public FichierScoTest, public testing::WithParamInterface<FichierAccepté> {};

TEST_P(FichierAcceptéTest, ReplacesTheSetupAndEveryScoreInMemory) {
  const FichierAccepté& cas = GetParam();
  Ecrire(Défaut(), cas.octets);
  SalirLaMémoire();
  Charger_fichier_de_lancement(prog);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(c.OrdreEtapes, cas.ordre);
  EXPECT_EQ(Eliminées(), cas.éliminées);
  for (int16_t n = 0; n <= 4; ++n) {
    const auto it = cas.scores.find(n);
    EXPECT_EQ(Tenus(n), it == cas.scores.end() ? Rangs{} : it->second) << "level " << n;
  }
  EXPECT_EQ(c.FichierParamétrage, Défaut());
  EXPECT_EQ(Registre("fichier de lancement"), "<absente>");  // only the fallback writes it
  EXPECT_EQ(Lire(Défaut()), cas.octets);
}

INSTANTIATE_TEST_SUITE_P(Fichiers, FichierAcceptéTest, testing::ValuesIn(FichiersAcceptés()),
                         [](const auto& info) { return std::string(info.param.cas); });

// The earlier release wrote a name as it was typed: a pasted soft hyphen, or a byte code page 1252
// leaves undefined (read as a control character). Among other scores, such a name is read without
// it, shown so, and the next write holds it so; the file is never set aside for it.
TEST_F(FichierScoTest, ANameFromTheEarlierReleaseIsReadShownAndWrittenBackWithoutItsInvisibleByte) {
  std::array<std::string, 11> montrés;
  t.shell.actionsModales["Affichage_scores"] = [&](forms::Form& f) {
    auto& fenêtre = static_cast<Affichage_scores&>(f);
    for (int r = 1; r <= 10; ++r) montrés[r] = fenêtre.nomjoueur(r).Caption;
    fenêtre.Command1.ClickEvent();
  };
  auto fichier = [](std::string_view marie) {
    return std::string(OctetsSco::Paramétrage()
                           .Score("Zo\xE9", 950000, 1)
                           .Score(marie, 900000, 1)
                           .Score("L\xE9o", 850000, 1)
                           .Score("Ana\xEFs", 800000, 1)
                           .Score("Basile", 700000, 1)
                           .Score(marie, 5, 3));
  };
  for (const char octet : test::kOctetsPerdusDesNoms) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(octet)));
    t.shell.messages.clear();
    montrés = {};
    Ecrire(Défaut(), fichier(std::string("Marie") + octet + "Claire"));
    c.FichierParamétrage = Défaut();
    Charger_fichier_de_lancement(prog);
    EXPECT_TRUE(t.shell.messages.empty()) << t.shell.DernierMessage().texte;
    EXPECT_EQ(Fichiers(sauvegardes.chemin()), std::vector<std::string>{"ORVANE.SCO"});
    EXPECT_EQ(Tenus(1), (Rangs{{"Zoé", 950000}, {"MarieClaire", 900000}, {"Léo", 850000}, {"Anaïs", 800000},
                               {"Basile", 700000}}));
    EXPECT_EQ(Tenus(3), (Rangs{{"MarieClaire", 5}}));
    Afficher_meilleurs_scores(prog, 1);
    EXPECT_EQ(montrés[2], "MarieClaire");
    ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
    EXPECT_TRUE(Lire(Défaut()) == fichier("MarieClaire")) << "the file is not written back as expected";
  }
}

struct FichierRefusé {
  const char* cas;
  std::string octets;
  friend void PrintTo(const FichierRefusé& f, std::ostream* os) { *os << f.cas; }
};

std::vector<FichierRefusé> FichiersRefusés() {
  const std::string bon = OctetsSco::Paramétrage().Score("Zo\xE9", 5000, 1);
  auto étapes = [](int16_t n) {
    OctetsSco f;
    f.Texte(test::kVersionJeu).Entier16(n);
    for (int k = 0; k < 4; ++k) f.Entier16(1);
    for (int i = 0; i < 111; ++i) f.Entier16(0);
    return std::string(f);
  };
  std::string déchets(14850, '\0');
  uint32_t x = 12345;
  for (char& o : déchets) o = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  OctetsSco onze = OctetsSco::Paramétrage();
  for (int r = 1; r <= 11; ++r) onze.Score("Onze", 100 - r, 2);
  // 2 + 123 bytes of name leave no room for the points before the next record.
  const std::string nomTropLong = OctetsSco::Paramétrage()
                                      .Brut(std::string("\x7B\x00", 2) + std::string(123, 'a') + std::string(3, '\x01'))
                                      .Score("B", 5, 1);
  return {
      {"AnotherVersion", OctetsSco::Paramétrage({1, 4, 2, 3}, {}, "Version 1.01 du 01/03/2008")},
      {"NotAVersionText", OctetsSco::Paramétrage({1, 4, 2, 3}, {}, "Orvane")},
      {"VersionOnly", std::string(OctetsSco().Texte(test::kVersionJeu))},
      {"VersionCutShort", bon.substr(0, 20)},
      {"VersionLongerThanItsRecord",
       std::string("\x7F\x00", 2) + std::string(test::kVersionJeu) + std::string(100, ' ') + bon.substr(128)},
      {"StageCountFive", étapes(5)},
      {"StageCountNegative", étapes(-1)},
      {"StageCodeOutOfRange", OctetsSco::Paramétrage({1, 9, 2, 3})},
      {"LevelFive", OctetsSco::Paramétrage().Score("Zo\xE9", 5000, 5)},
      {"LevelNegative", OctetsSco::Paramétrage().Score("Zo\xE9", 5000, -1)},
      {"ElevenScoresOfOneLevel", onze},
      {"NameLongerThanItsRecord", nomTropLong},
      {"NegativeNameLength", OctetsSco::Paramétrage().Brut(std::string("\xFF\xFF\x00\x00\x00\x00\x01\x00", 8))},
      {"ScoreWithoutItsLevel", bon.substr(0, bon.size() - 2)},
      {"ScoreCutInItsName", bon.substr(0, 14976 + 3)},
      {"CutBeforeTheLanguage", bon.substr(0, 14848)},
      {"CutInTheLanguage", bon.substr(0, 14849)},
      {"CutAmongTheFlags", bon.substr(0, 128 * 50 + 1)},
      {"Garbage", déchets},
      {"Empty", ""},
  };
}

class FichierRefuséTest : public FichierScoTest, public testing::WithParamInterface<FichierRefusé> {};

// The player is told once, plays on with the default setup and no scores, and the refused file
// is set aside so that the next save of the default file does not destroy it; the message says
// where it went.
TEST_P(FichierRefuséTest, GivesMessage27AndTheDefaultSetup) {
  const FichierRefusé& cas = GetParam();
  Ecrire(Défaut(), cas.octets);
  SalirLaMémoire();
  Charger_fichier_de_lancement(prog);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, RefusMisDeCôté(Défaut() + ".illisible"));
  EXPECT_EQ(t.shell.messages[0].style, StyleExclamation);
  EXPECT_EQ(t.shell.messages[0].titre, M(28));
  ExpectParamétrageParDéfaut();
  EXPECT_FALSE(fichiers::Existe(Défaut()));
  EXPECT_EQ(Lire(Défaut() + ".illisible"), cas.octets);
}

INSTANTIATE_TEST_SUITE_P(Fichiers, FichierRefuséTest, testing::ValuesIn(FichiersRefusés()),
                         [](const auto& info) { return std::string(info.param.cas); });

TEST_F(FichierScoTest, ARefusedDefaultFileSurvivesTheNextSaves) {
  const std::string ancien = OctetsSco::Paramétrage({1, 4, 2, 3}, {}, "Version 0.9");
  Ecrire(Défaut(), ancien);
  Charger_fichier_de_lancement(prog);
  Tenir(1, {{"Zoé", 4200}});
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  EXPECT_EQ(Lire(Défaut()), std::string(OctetsSco::Paramétrage().Score("Zo\xE9", 4200, 1)));
  EXPECT_EQ(Lire(Défaut() + ".illisible"), ancien);

  // A second refused file takes the next free name.
  Ecrire(Défaut(), "abîmé");
  Charger_fichier_de_lancement(prog);
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  EXPECT_EQ(Lire(Défaut() + ".illisible"), ancien);
  EXPECT_EQ(Lire(Défaut() + ".illisible2"), "abîmé");
  EXPECT_EQ(Fichiers(sauvegardes.chemin()),
            (std::vector<std::string>{"ORVANE.SCO", "ORVANE.SCO.illisible", "ORVANE.SCO.illisible2"}));
}

// A refused file of its own name is never overwritten by the default setup: it stays where it is,
// and the default file of the saves folder takes its place.
TEST_F(FichierScoTest, ARefusedFileOfAnotherNameStaysInPlace) {
  test::DossierTemporaire ailleurs;
  const std::string perso = ailleurs / "perso.SCO";
  Ecrire(perso, "pas un paramétrage");
  c.FichierParamétrage = perso;
  Charger_fichier_de_lancement(prog);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, perso + " : " + M(27));
  ExpectParamétrageParDéfaut();
  EXPECT_EQ(Lire(perso), "pas un paramétrage");
  EXPECT_EQ(Fichiers(ailleurs.chemin()), std::vector<std::string>{"perso.SCO"});
}

// A file longer than any setup file can be is refused by its size: a 600 MB one (sparse here) is
// never read into memory. The longest well-formed file, ten scores at every level, still loads.
TEST_F(FichierScoTest, AnOversizedFileIsRefusedByItsSizeBeforeItIsRead) {
  OctetsSco plein = OctetsSco::Paramétrage();
  for (int16_t n = 0; n <= 4; ++n)
    for (int r = 1; r <= 10; ++r) plein.Score(std::string(120, 'a'), 1000 - r, n);
  std::string complet = plein;
  complet.resize((complet.size() + 127) / 128 * 128, '\0');
  ASSERT_EQ(complet.size(), 128u * 167);
  Ecrire(Défaut(), complet);
  Charger_fichier_de_lancement(prog);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(c.NbMeilleursScores[0], 10);

  for (std::uintmax_t taille : {std::uintmax_t{128 * 167 + 1}, std::uintmax_t{600} << 20}) {
    SCOPED_TRACE(taille);
    t.shell.messages.clear();
    std::filesystem::remove(Défaut() + ".illisible");
    Ecrire(Défaut(), complet);
    std::filesystem::resize_file(Défaut(), taille);
    c.FichierParamétrage = Défaut();
    Charger_fichier_de_lancement(prog);
    ASSERT_EQ(t.shell.messages.size(), 1u);
    EXPECT_EQ(t.shell.messages[0].texte, RefusMisDeCôté(Défaut() + ".illisible"));
    ExpectParamétrageParDéfaut();
    EXPECT_EQ(std::filesystem::file_size(Défaut() + ".illisible"), taille);
  }
}

// The default file of the saves folder is that folder's setup and scores: with the start-up file
// gone, it is the setup in use, not something to set aside. Refused, it is set aside and the
// player told where.
TEST_F(FichierScoTest, TheDefaultFileIsLoadedWhenTheStartUpFileIsMissing) {
  const std::string autres = OctetsSco::Paramétrage({3, 1, 0, 0}).Score("Zo\xE9", 5000, 1);
  Ecrire(Défaut(), autres);
  c.FichierParamétrage = sauvegardes / "absent.SCO";
  Charger_fichier_de_lancement(prog);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(c.FichierParamétrage, Défaut());
  EXPECT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 3, 1, 0, 0}));
  ASSERT_EQ(c.NbMeilleursScores[1], 1);
  EXPECT_EQ(c.MeilleursScores[1][1].Nom, "Zoé");
  EXPECT_EQ(Lire(Défaut()), autres);
  std::string enregistré;
  Lire_registre(prog, kCléProgramme, "fichier de lancement", enregistré);
  EXPECT_EQ(enregistré, Défaut());

  Ecrire(Défaut(), "abîmé");
  c.FichierParamétrage = sauvegardes / "absent.SCO";
  Charger_fichier_de_lancement(prog);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, RefusMisDeCôté(Défaut() + ".illisible"));
  ExpectParamétrageParDéfaut();
  EXPECT_EQ(Lire(Défaut() + ".illisible"), "abîmé");
  EXPECT_FALSE(fichiers::Existe(Défaut()));
}

// The start-up file may be a bare name, opened in the current folder (the saves folder).
TEST_F(FichierScoTest, ABareNameIsReadAndSetAsideInTheCurrentFolder) {
  const std::string avant = fichiers::DossierCourant();
  ASSERT_TRUE(fichiers::ChangerDossier(sauvegardes.chemin()));
  Ecrire(Défaut(), OctetsSco::Paramétrage({2, 0, 0, 0}));
  c.FichierParamétrage = "ORVANE.SCO";
  Charger_fichier_de_lancement(prog);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(c.OrdreEtapes[1], 2);
  EXPECT_EQ(c.FichierParamétrage, "ORVANE.SCO");

  Ecrire(Défaut(), "abîmé");
  Charger_fichier_de_lancement(prog);
  EXPECT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(Lire(Défaut() + ".illisible"), "abîmé");
  EXPECT_EQ(c.FichierParamétrage, Défaut());
  ASSERT_TRUE(fichiers::ChangerDossier(avant));
}

TEST_F(FichierScoTest, AMissingFileGivesTheDefaultSetupSilentlyAndWritesNothing) {
  c.FichierParamétrage = sauvegardes / "absent/perso.SCO";
  SalirLaMémoire();
  Charger_fichier_de_lancement(prog);
  EXPECT_TRUE(t.shell.messages.empty());
  ExpectParamétrageParDéfaut();
  EXPECT_TRUE(Fichiers(sauvegardes.chemin()).empty());
}

// ---------------------------------------------------------------------------------------------
// Writing failures

// Where nothing can be created, whoever runs the program.
TEST_F(FichierScoTest, AnUnwritablePathIsReportedWithMessages134And135) {
  Ecrire(sauvegardes / "fichier", "x");
  std::vector<std::string> chemins{sauvegardes / "absent/ORVANE.SCO", sauvegardes / "fichier/ORVANE.SCO",
                                   "/proc/ORVANE.SCO"};
  for (const std::string& chemin : chemins) {
    t.shell.messages.clear();
    c.FichierParamétrage = chemin;
    c.ParamétrageModifié = false;
    EXPECT_FALSE(Enregistrement_paramétrage(prog, true)) << chemin;
    ASSERT_EQ(t.shell.messages.size(), 1u) << chemin;
    EXPECT_EQ(t.shell.messages[0].texte, MessageEchec(chemin));
    EXPECT_EQ(t.shell.messages[0].style, StyleInformation);
    EXPECT_EQ(t.shell.messages[0].titre, M(46));
    EXPECT_TRUE(c.ParamétrageModifié);
  }
  // The next write that succeeds clears the flag.
  c.FichierParamétrage = Défaut();
  EXPECT_TRUE(Enregistrement_paramétrage(prog, true));
  EXPECT_FALSE(c.ParamétrageModifié);
}

// A write-protected file keeps its scores, even though its folder would let it be replaced.
TEST_F(FichierScoTest, AWriteProtectedFileIsNotReplaced) {
  const std::string ancien = OctetsSco::Paramétrage().Score("Zo\xE9", 5000, 1);
  Ecrire(Défaut(), ancien);
  ASSERT_EQ(::chmod(Défaut().c_str(), 0444), 0);
  Tenir(1, {{"Yves", 6000}});
  EXPECT_FALSE(Enregistrement_paramétrage(prog, true));
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, MessageEchec(Défaut()));
  EXPECT_EQ(Lire(Défaut()), ancien);
  EXPECT_TRUE(c.ParamétrageModifié);
}

TEST_F(FichierScoTest, AReadOnlyFolderKeepsItsOldFile) {
  const std::string ancien = OctetsSco::Paramétrage().Score("Zo\xE9", 5000, 1);
  Ecrire(Défaut(), ancien);
  const LectureSeule lecture(sauvegardes.chemin());
  if (!lecture.effective) GTEST_SKIP() << "this user writes in read-only folders";
  Tenir(1, {{"Yves", 6000}});
  EXPECT_FALSE(Enregistrement_paramétrage(prog, true));
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, MessageEchec(Défaut()));
  EXPECT_EQ(Lire(Défaut()), ancien);
  EXPECT_EQ(Fichiers(sauvegardes.chemin()), std::vector<std::string>{"ORVANE.SCO"});
}

// The write fails half-way (the disk is full, a quota is reached): the old file must come out of
// it byte for byte, and no half-written file is left beside it.
TEST_F(FichierScoTest, AWriteFailingHalfWayLeavesTheOldFileWhole) {
  // A file of the setup in use: one of another setup is never written over.
  const std::string ancien = OctetsSco::Paramétrage().Score("Zo\xE9", 5000, 1);
  Ecrire(Défaut(), ancien);
  Rangs dix;
  for (int r = 1; r <= 10; ++r) dix.emplace_back("Joueur " + std::to_string(r), 9000 - r);
  for (int16_t n = 1; n <= 4; ++n) Tenir(n, dix);

  rlimit avant{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
  rlimit limite = avant;
  limite.rlim_cur = 10000;  // below the new file's 20,000 bytes
  const auto signalAvant = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  const bool écrit = Enregistrement_paramétrage(prog, true);
  ::setrlimit(RLIMIT_FSIZE, &avant);
  ::signal(SIGXFSZ, signalAvant);

  EXPECT_FALSE(écrit);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, MessageEchec(Défaut()));
  EXPECT_TRUE(c.ParamétrageModifié);
  EXPECT_EQ(Lire(Défaut()), ancien);
  EXPECT_EQ(Fichiers(sauvegardes.chemin()), std::vector<std::string>{"ORVANE.SCO"});
  // The scores stay in memory for a later save.
  EXPECT_EQ(c.NbMeilleursScores[3], 10);
}

// ---------------------------------------------------------------------------------------------
// Ranking a finished game

class ClassementTest : public FichierScoTest {
 protected:
  void SetUp() override {
    FichierScoTest::SetUp();
    c.Joueur = "Zoé";
    c.Niveau = 2;
    t.shell.actionsModales["Affichage_scores"] = [this](forms::Form& f) {
      // What the window shows is read at load, with the game not yet over.
      fenêtre = {c.NiveauAffiché, c.ScoresEnFinDePartie, c.PartieTerminée, f.Trouver("BoutonStatistiques")->Visible};
      f.Trouver("Command1")->ClickEvent();
    };
  }
  void Classer(int32_t score) {
    c.Score = score;
    Classer_score(prog);
  }
  // The scores of a level as the file holds them now.
  Rangs DansLeFichier(int16_t niveau) const {
    const auto contenu = Décoder_paramétrage(Lire(Défaut()));
    Rangs v;
    for (int r = 1; contenu && r <= contenu->scores.NbMeilleursScores[niveau]; ++r)
      v.emplace_back(contenu->scores.MeilleursScores[niveau][r].Nom, contenu->scores.MeilleursScores[niveau][r].Points);
    return v;
  }
  struct Fenêtre {
    int16_t niveau = -1;
    bool finDePartie = false, terminée = true, statistiques = false;
  } fenêtre;

  void ExpectMessage(int texte, int titre) {
    ASSERT_EQ(t.shell.messages.size(), 1u);
    EXPECT_EQ(t.shell.messages[0].texte, M(texte));
    EXPECT_EQ(t.shell.messages[0].style, StyleInformation);
    EXPECT_EQ(t.shell.messages[0].titre, M(titre));
  }
  void ExpectFenêtreDeFinDePartie(int16_t niveau) {
    EXPECT_EQ(t.shell.NombreMontrées("Affichage_scores"), 1);
    EXPECT_EQ(fenêtre.niveau, niveau);
    EXPECT_TRUE(fenêtre.finDePartie);
    EXPECT_TRUE(fenêtre.statistiques);
    EXPECT_FALSE(fenêtre.terminée);
    EXPECT_TRUE(c.PartieTerminée);
    EXPECT_EQ(prog.app.Chargée<Affichage_scores>(), nullptr);
  }
};

TEST_F(ClassementTest, AnEqualScoreGoesAfterTheOnesItEquals) {
  const Rangs tenus{{"A", 900000}, {"B", 850000}, {"C", 850000}};
  Tenir(2, tenus);
  Classer(850000);
  EXPECT_EQ(Tenus(2), (Rangs{{"A", 900000}, {"B", 850000}, {"C", 850000}, {"Zoé", 850000}}));

  // The file just written would give its four scores back to the next ranking.
  std::filesystem::remove(c.FichierParamétrage);
  Tenir(2, tenus);
  Classer(850001);
  EXPECT_EQ(Tenus(2), (Rangs{{"A", 900000}, {"Zoé", 850001}, {"B", 850000}, {"C", 850000}}));
}

// Two copies of the game started on the same file: the other one ranked a score while this one was
// playing. Ranking here keeps it, in its place, and the file holds both.
TEST_F(ClassementTest, TwoRunningCopiesThatEachRankAScoreLoseNeither) {
  Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2).Score("Bo", 12, 3));
  Charger_fichier_de_lancement(prog);
  ASSERT_EQ(Tenus(2), (Rangs{{"A", 900000}}));
  Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2).Score("Autre", 880000, 2).Score("Bo", 12, 3));
  Classer(850000);
  EXPECT_EQ(Tenus(2), (Rangs{{"A", 900000}, {"Autre", 880000}, {"Zoé", 850000}}));
  EXPECT_EQ(Lire(Défaut()), static_cast<const std::string&>(OctetsSco::Paramétrage()
                                                                 .Score("A", 900000, 2)
                                                                 .Score("Autre", 880000, 2)
                                                                 .Score("Zo\xE9", 850000, 2)
                                                                 .Score("Bo", 12, 3)));
  ExpectMessage(39, 40);

  // Ten better scores ranked by the other copy meanwhile: this one no longer enters.
  OctetsSco dix = OctetsSco::Paramétrage();
  for (int r = 1; r <= 10; ++r) dix.Score("Autre", 990000 - r, 2);
  Ecrire(Défaut(), dix);
  t.shell.messages.clear();
  Classer(850000);
  EXPECT_EQ(Tenus(2).back(), (std::pair<std::string, int32_t>{"Autre", 989990}));
  EXPECT_EQ(Lire(Défaut()), static_cast<const std::string&>(dix));
  ExpectMessage(43, 35);
}

// The file of another setup, or one that failed to be written, is not the truth of these scores.
TEST_F(ClassementTest, ScoresAreNotTakenFromAFileOfAnotherSetup) {
  Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2));
  Charger_fichier_de_lancement(prog);
  Ecrire(Défaut(), OctetsSco::Paramétrage({3, 1, 0, 0}).Score("Autre", 950000, 2));
  Classer(850000);
  EXPECT_EQ(Tenus(2), (Rangs{{"A", 900000}, {"Zoé", 850000}}));
}

TEST_F(ClassementTest, SevenScoresBecomeEightAndTheFileIsRewrittenWithEveryLevel) {
  Tenir(1, {{"Ana", 990000}, {"Bob", -3}});
  Tenir(2, {{"A", 970000}, {"B", 960000}, {"C", 950000}, {"D", 940000}, {"E", 930000}, {"F", 920000}, {"G", 910000}});
  Tenir(4, {{"Élodie", 800000}});
  c.Son = true;
  Classer(945000);

  ExpectMessage(39, 40);
  EXPECT_EQ(t.shell.sons, std::vector<std::string>{"carte_ga.wav"});
  EXPECT_EQ(c.NbMeilleursScores[2], 8);
  EXPECT_EQ(Tenus(2)[3], (std::pair<std::string, int32_t>{"Zoé", 945000}));  // fourth
  const std::string attendu = OctetsSco::Paramétrage()
                                  .Score("Ana", 990000, 1)
                                  .Score("Bob", -3, 1)
                                  .Score("A", 970000, 2)
                                  .Score("B", 960000, 2)
                                  .Score("C", 950000, 2)
                                  .Score("Zo\xE9", 945000, 2)
                                  .Score("D", 940000, 2)
                                  .Score("E", 930000, 2)
                                  .Score("F", 920000, 2)
                                  .Score("G", 910000, 2)
                                  .Score("\xC9lodie", 800000, 4);
  EXPECT_EQ(Lire(Défaut()), attendu);
  ExpectFenêtreDeFinDePartie(2);
}

TEST_F(ClassementTest, AFullTableDropsItsTenthWhenBeaten) {
  Rangs dix;
  for (int r = 1; r <= 10; ++r) dix.emplace_back("J" + std::to_string(r), 1000 - 100 * r);
  Tenir(3, dix);
  c.Niveau = 3;
  Classer(850);
  Rangs attendu(dix.begin(), dix.begin() + 1);
  attendu.emplace_back("Zoé", 850);
  attendu.insert(attendu.end(), dix.begin() + 1, dix.begin() + 9);
  EXPECT_EQ(Tenus(3), attendu);
  EXPECT_EQ(Lire(Défaut()).size(), 126u * 128 + 2 + 2 + 4 + 2);  // ten records of scores, "J9" last
}

// Ten scores all at least as good: the table and the file stay as they were.
TEST_F(ClassementTest, AFullTableOfBetterOrEqualScoresIsLeftAlone) {
  Rangs dix;
  for (int r = 1; r <= 10; ++r) dix.emplace_back("J" + std::to_string(r), 1000 - 10 * r);
  Tenir(2, dix);
  // The file on disk differs from memory, so that any rewrite would show.
  const std::string surDisque = OctetsSco::Paramétrage({3, 0, 0, 0});
  Ecrire(Défaut(), surDisque);
  c.Son = true;
  Classer(900);  // equal to the tenth
  ExpectMessage(43, 35);
  EXPECT_EQ(t.shell.sons, std::vector<std::string>{"carte_pe.wav"});
  EXPECT_EQ(Tenus(2), dix);
  EXPECT_EQ(Lire(Défaut()), surDisque);
  ExpectFenêtreDeFinDePartie(2);
}

// A stopped game can end below zero; a score of 0 or less is told apart from a good one.
TEST_F(ClassementTest, ANegativeScoreEntersATableWithRoomLeft) {
  Tenir(2, {{"A", 5}, {"B", 0}});
  Classer(-1234);
  ExpectMessage(41, 42);
  EXPECT_EQ(Tenus(2), (Rangs{{"A", 5}, {"B", 0}, {"Zoé", -1234}}));
  // Its record is the third of the scores: "Zoé" in 3 bytes, then -1234 and the level.
  EXPECT_EQ(Lire(Défaut()).substr(119 * 128), std::string("\x03\x00Zo\xE9\x2E\xFB\xFF\xFF\x02\x00", 11));

  t.shell.messages.clear();
  Classer(0);
  ExpectMessage(41, 42);
  EXPECT_EQ(Tenus(2)[1], (std::pair<std::string, int32_t>{"B", 0}));
  EXPECT_EQ(Tenus(2)[2], (std::pair<std::string, int32_t>{"Zoé", 0}));
}

TEST_F(ClassementTest, LearningModeRanksNothingAndShowsLevelOneWithItsStatistics) {
  c.Niveau = 1;
  c.Apprentissage = c.ScoreNonEnregistré = true;
  Tenir(1, {{"A", 10}});
  c.Son = true;
  Classer(999999);
  ExpectMessage(44, 35);
  EXPECT_EQ(t.shell.sons, std::vector<std::string>{"carte_pe.wav"});
  EXPECT_EQ(Tenus(1), (Rangs{{"A", 10}}));
  EXPECT_FALSE(fichiers::Existe(Défaut()));
  ExpectFenêtreDeFinDePartie(1);
}

TEST_F(ClassementTest, WithSoundOffNothingIsPlayed) {
  c.Son = false;
  Classer(5000);
  c.ScoreNonEnregistré = true;
  Classer(5000);
  EXPECT_TRUE(t.shell.sons.empty());
}

// The score enters the table, the file cannot be written: both messages, in that order, and the
// score stays in memory.
TEST_F(ClassementTest, AFailedRewriteIsReportedAfterTheTopTenMessage) {
  c.FichierParamétrage = sauvegardes / "absent/ORVANE.SCO";
  Classer(5000);
  ASSERT_EQ(t.shell.messages.size(), 2u);
  EXPECT_EQ(t.shell.messages[0].texte, M(39));
  EXPECT_EQ(t.shell.messages[1].texte, MessageEchec(c.FichierParamétrage));
  EXPECT_TRUE(c.ParamétrageModifié);
  EXPECT_EQ(Tenus(2), (Rangs{{"Zoé", 5000}}));
  ExpectFenêtreDeFinDePartie(2);
}

// A ranking that could not be written (a protected file here, a full disk as well) leaves its
// score to the next one, which adds it to the file as the other copies left it, equal scores after
// the ones they equal; and only once.
TEST_F(ClassementTest, AScoreNotWrittenIsAddedToTheFileAsOthersLeftItAtTheNextRanking) {
  Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2));
  Charger_fichier_de_lancement(prog);
  ASSERT_EQ(::chmod(Défaut().c_str(), 0444), 0);
  Classer(850000);
  ASSERT_EQ(t.shell.messages.back().texte, MessageEchec(c.FichierParamétrage));
  ASSERT_EQ(::chmod(Défaut().c_str(), 0644), 0);
  // Another copy ranked an equal score meanwhile.
  Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2).Score("Autre", 850000, 2));

  Classer(860000);
  Rangs attendu{{"A", 900000}, {"Zoé", 860000}, {"Autre", 850000}, {"Zoé", 850000}};
  EXPECT_EQ(DansLeFichier(2), attendu);
  EXPECT_FALSE(c.ParamétrageModifié);

  Classer(10);
  attendu.emplace_back("Zoé", 10);
  EXPECT_EQ(DansLeFichier(2), attendu);
}

// Another copy of the game holding the file's lock: this one waits (the windows still painting),
// then asks, and writes only once it holds the lock itself.
class ClassementVerrouTest : public ClassementTest {
 protected:
  // The shell of a player who answers the busy question once the other copy has let go, or at
  // once; and which counts the waits.
  struct ShellAutreCopie : test::ShellDeTest {
    std::function<void()> àLaQuestion, pendantLAttente;
    // In place of the wait when set: what happens while it runs.
    std::function<void(const std::function<void()>&)> attente;
    int attentes = 0;
    int MsgBox(const std::string& texte, int style, const std::string& titre) override {
      if (style == StyleQuestion && àLaQuestion) àLaQuestion();
      return ShellDeTest::MsgBox(texte, style, titre);
    }
    void Patienter(const std::function<void()>& travail) override {
      ++attentes;
      if (attente) return attente(travail);
      std::thread t([&] {
        if (pendantLAttente) pendantLAttente();
      });
      travail();
      t.join();
    }
  } shell;

  void SetUp() override {
    ClassementTest::SetUp();
    shell.actionsModales = t.shell.actionsModales;
    prog.services.shell = &shell;
    Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2));
    Charger_fichier_de_lancement(prog);
    autre = std::make_unique<fichiers::Verrou>(Défaut() + ".verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(autre->Tenu());
    // The other copy ranks its own score under its lock.
    Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2).Score("Autre", 880000, 2));
  }
  std::string AvecLesDeux() const {
    return OctetsSco::Paramétrage().Score("A", 900000, 2).Score("Autre", 880000, 2).Score("Zo\xE9", 850000, 2);
  }
  std::unique_ptr<fichiers::Verrou> autre;
};

TEST_F(ClassementVerrouTest, ALockHeldAMomentIsWaitedFor) {
  shell.pendantLAttente = [this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    autre.reset();
  };
  Classer(850000);
  EXPECT_EQ(shell.attentes, 1);
  EXPECT_EQ(Lire(Défaut()), AvecLesDeux());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].texte, M(39));
  EXPECT_FALSE(c.ParamétrageModifié);
}

// Still held after the wait: the player is asked, and tries again once the other copy is done.
TEST_F(ClassementVerrouTest, ABusyFileIsTriedAgainWhenThePlayerSaysYes) {
  shell.àLaQuestion = [this] { autre.reset(); };
  Classer(850000);
  ASSERT_EQ(shell.messages.size(), 2u);
  EXPECT_EQ(shell.messages[1].style, StyleQuestion);
  EXPECT_NE(shell.messages[1].texte.find(Défaut() + " est en cours d'écriture par une autre copie du jeu"),
            std::string::npos);
  EXPECT_EQ(Lire(Défaut()), AvecLesDeux());
  EXPECT_FALSE(c.ParamétrageModifié);
}

// Told no: nothing is written without the lock, and the player is told what happened: the file
// is sound, the score waits in memory for the next write, and there is nothing for him to do (a
// setup saved under a new name would split the scores).
TEST_F(ClassementVerrouTest, ABusyFileIsNeverWrittenWithoutItsLock) {
  shell.Répondre(RéponseOk);
  shell.Répondre(RéponseNon);
  const std::string avant = Lire(Défaut());
  Classer(850000);
  EXPECT_EQ(Lire(Défaut()), avant);
  ASSERT_EQ(shell.messages.size(), 3u);
  EXPECT_EQ(shell.messages[1].style, StyleQuestion);
  EXPECT_EQ(shell.messages[2].texte, Défaut() +
                                         " est en cours d'écriture par une autre copie du jeu : votre score n'y est "
                                         "pas encore enregistré.\r\nIl est gardé en mémoire : il y sera enregistré "
                                         "avec le prochain classement, ou avant la fin du jeu.");
  EXPECT_FALSE(c.ParamétrageModifié);
  EXPECT_EQ(Tenus(2), (Rangs{{"A", 900000}, {"Autre", 880000}, {"Zoé", 850000}}));
}

// Told no, then the other copy ends its write and this one ranks again: the file keeps the other
// copy's score and gets both of this one's, each in its place.
TEST_F(ClassementVerrouTest, AScoreRefusedForABusyFileJoinsTheOtherCopysAtTheNextRanking) {
  shell.Répondre(RéponseOk);
  shell.Répondre(RéponseNon);
  Classer(850000);
  ASSERT_EQ(DansLeFichier(2), (Rangs{{"A", 900000}, {"Autre", 880000}}));
  Ecrire(Défaut(), OctetsSco::Paramétrage().Score("A", 900000, 2).Score("Autre", 880000, 2).Score("Anna", 870000, 2));
  autre.reset();

  shell.messages.clear();
  Classer(860000);
  EXPECT_EQ(DansLeFichier(2),
            (Rangs{{"A", 900000}, {"Autre", 880000}, {"Anna", 870000}, {"Zoé", 860000}, {"Zoé", 850000}}));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_FALSE(c.ParamétrageModifié);
}

// The wait shows the busy pointer, and the pointer the game had comes back after it.
TEST_F(ClassementVerrouTest, TheWaitForTheLockShowsTheBusyPointer) {
  std::vector<int> pendant;
  shell.pendantLAttente = [&] {
    pendant = shell.pointeurs;
    autre.reset();
  };
  prog.app.MousePointer = 0;
  Classer(850000);
  EXPECT_EQ(pendant, std::vector<int>{11});
  EXPECT_EQ(shell.pointeurs, (std::vector<int>{11, 0}));
  EXPECT_EQ(prog.app.MousePointer, 0);
  EXPECT_EQ(Lire(Défaut()), AvecLesDeux());
}

// The game ended from outside while the ranking waits for the other copy, just as that copy lets go:
// the wait has taken the lock for this copy, and the end writes the score under it, naming nothing.
TEST_F(ClassementVerrouTest, AnEndFromOutsideWritesUnderTheLockTheWaitTook) {
  struct Fin {};
  c.AttenteVerrouSansEcran = std::chrono::milliseconds(50);
  std::string dit;
  Rangs écrits;
  shell.attente = [&](const std::function<void()>& travail) {
    std::thread t(travail);
    autre.reset();
    t.join();
    std::ostringstream sortie;
    Enregistrer_scores_non_écrits_sans_écran(prog, sortie);
    dit = sortie.str();
    écrits = DansLeFichier(2);
    // The end never comes back to the game.
    throw Fin{};
  };
  EXPECT_THROW(Classer(850000), Fin);
  EXPECT_EQ(dit, "");
  EXPECT_EQ(écrits, (Rangs{{"A", 900000}, {"Autre", 880000}, {"Zoé", 850000}}));
}

// A link left where the lock file goes: the player is told which file stands in the way.
TEST_F(ClassementTest, ALockFileThatCannotBeOpenedIsNamed) {
  const std::string verrou = Défaut() + ".verrou";
  std::filesystem::create_symlink(sauvegardes / "ailleurs", verrou);
  Classer(5000);
  ASSERT_EQ(t.shell.messages.size(), 2u);
  const std::string& texte = t.shell.messages[1].texte;
  EXPECT_EQ(texte.rfind(M(134) + c.FichierParamétrage + " ! ", 0), 0u) << texte;
  EXPECT_NE(texte.find(verrou), std::string::npos) << texte;
  EXPECT_NE(texte.find("Supprimez"), std::string::npos) << texte;
  EXPECT_EQ(texte.find(M(135)), std::string::npos) << texte;
  EXPECT_TRUE(c.ParamétrageModifié);
  EXPECT_FALSE(fichiers::Existe(Défaut()));
  EXPECT_FALSE(std::filesystem::exists(sauvegardes / "ailleurs"));
}

TEST_F(ClassementTest, TheMenuShowsALevelWithoutTheStatistics) {
  Tenir(3, {{"A", 10}});
  c.ScoresEnFinDePartie = false;
  Afficher_meilleurs_scores(prog, 3);
  EXPECT_EQ(t.shell.formes.size(), 1u);
  EXPECT_TRUE(t.shell.formes[0].modal);
  EXPECT_EQ(fenêtre.niveau, 3);
  EXPECT_FALSE(fenêtre.statistiques);
  EXPECT_FALSE(c.ScoresEnFinDePartie);
  EXPECT_FALSE(c.PartieTerminée);
}

// ---------------------------------------------------------------------------------------------
// Folder test

TEST_F(FichierScoTest, AFolderIsWritableWithOrWithoutItsTrailingSeparator) {
  const std::string d = sauvegardes.chemin();
  EXPECT_TRUE(Dossier_inscriptible(d));
  EXPECT_TRUE(Dossier_inscriptible(d + "/"));
  EXPECT_FALSE(Dossier_inscriptible(d + "/absent"));
  EXPECT_FALSE(Dossier_inscriptible(d + "/absent/"));
  Ecrire(d + "/fichier", "x");
  EXPECT_FALSE(Dossier_inscriptible(d + "/fichier"));
  EXPECT_EQ(Fichiers(d), std::vector<std::string>{"fichier"});

  // A test file left behind by an earlier run is removed, and the folder still counts as writable.
  Ecrire(d + "/~zut.tmp", "reste");
  EXPECT_TRUE(Dossier_inscriptible(d + "/"));
  EXPECT_EQ(Fichiers(d), std::vector<std::string>{"fichier"});
}

// Whatever stands under the test file's name is removed, never opened (a FIFO would wait for ever)
// nor followed (a link would have the file made where it points).
TEST_F(FichierScoTest, ATestFileNameTakenByALinkOrAFifoIsRemovedWithoutBeingOpened) {
  namespace fs = std::filesystem;
  const std::string d = sauvegardes.chemin();
  test::DossierTemporaire ailleurs;
  fs::create_symlink(ailleurs / "créé", d + "/~zut.tmp");
  EXPECT_TRUE(Dossier_inscriptible(d));
  ASSERT_EQ(::mkfifo((d + "/~zut.tmp").c_str(), 0644), 0);
  EXPECT_TRUE(Dossier_inscriptible(d));
  EXPECT_TRUE(Fichiers(d).empty());
  EXPECT_TRUE(fs::is_empty(ailleurs.chemin()));
}

TEST_F(FichierScoTest, AReadOnlyFolderIsNotWritable) {
  const std::string d = sauvegardes / "lecture";
  ASSERT_TRUE(fichiers::CréerDossier(d));
  const LectureSeule lecture(d);
  if (!lecture.effective) GTEST_SKIP() << "this user writes in read-only folders";
  EXPECT_FALSE(Dossier_inscriptible(d));
  EXPECT_FALSE(Dossier_inscriptible(d + "/"));
}

}  // namespace
}  // namespace orvane
