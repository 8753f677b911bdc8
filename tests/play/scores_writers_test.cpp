// Every write of a scores file, whichever command makes it: under the file's lock, waiting and asking
// while another copy of the game holds it, never without it, and never over a file that another copy
// filled with another setup meanwhile.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "play/file_dialog.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "startup/registry.h"
#include "support/engine_fixture.h"
#include "support/scores_fixture.h"
#include "support/fichier_sco.h"

namespace orvane::test {
namespace {

class EcrivainsDesScores : public MoteurSurScores {
 protected:
  void SetUp() override {
    Moteur::SetUp();
    Démarrer_sur(Initial());
    // While another copy holds a scores file, the game asks whether to wait for it again: the other
    // copy's move, then the player's answer; Non when the test leaves it be.
    t.shell.réponseDuJoueur = [this](const std::string& texte, int style) {
      if (style != StyleQuestion || texte.find(kAutreCopie) == std::string::npos) return 0;
      ++questions;
      return pendantLaQuestion ? pendantLaQuestion() : RéponseNon;
    };
  }

  // The setup in use: order 1,4,2,3, every province in play; Ancien first at level 1, level 2 full.
  static OctetsSco Paramétrage() {
    OctetsSco f = OctetsSco::Paramétrage();
    f.Score("Ancien", 900000, 1);
    for (int k = 1; k <= 10; ++k) f.Score("Fort " + std::to_string(k), 900000 - k, 2);
    return f;
  }
  static std::string Initial() { return Paramétrage(); }
  // What another copy of this setup writes: its own score, Anna's, ranked.
  static std::string AvecAnna() { return Paramétrage().Score("Anna", 7000, 1); }
  // Another setup, order 2,1,3,4, saved by another copy under the same name with its best score.
  static std::string AutreParamétrage() { return OctetsSco::Paramétrage({2, 1, 3, 4}).Score("Zoe", 8000, 1); }

  std::vector<std::string> Noms(const std::string& fichier) const {
    std::vector<std::string> noms;
    const auto octets = fichiers::Lire(fichier);
    const auto contenu = octets ? Décoder_paramétrage(*octets) : std::nullopt;
    for (int r = 1; contenu && r <= contenu->scores.NbMeilleursScores[1]; ++r)
      noms.push_back(contenu->scores.MeilleursScores[1][r].Nom);
    return noms;
  }
  // The boxes (not questions) whose text holds every one of these.
  std::vector<std::string> Boîtes(std::initializer_list<std::string_view> mots) const {
    std::vector<std::string> v;
    for (const auto& m : t.shell.messages)
      if (m.style != StyleQuestion &&
          std::all_of(mots.begin(), mots.end(), [&](auto mot) { return m.texte.find(mot) != std::string::npos; }))
        v.push_back(m.texte);
    return v;
  }
  std::string Tous() const {
    std::string s;
    for (const auto& m : t.shell.messages) s += "[" + m.texte + "]\n";
    return s;
  }

  void Classer(const std::string& joueur, int32_t score, int16_t niveau = NiveauFacile) {
    c.Joueur = joueur;
    c.Niveau = niveau;
    c.Apprentissage = c.ScoreNonEnregistré = false;
    c.Score = score;
    Classer_score(prog);
  }
  void AutreCopieTient(const std::string& fichier) {
    autre = std::make_unique<fichiers::Verrou>(fichier + ".verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(autre->Tenu());
  }

  std::unique_ptr<fichiers::Verrou> autre;
  int questions = 0;
  std::function<int()> pendantLaQuestion;

 public:
  // The writers, as the player starts them.
  void Classement() { Classer("Carla", 5000); }
  // Boris's score waits (another copy held the file; the player gave up waiting); the end writes it.
  void BorisEnAttente() {
    ASSERT_NO_FATAL_FAILURE(AutreCopieTient(Scores()));
    Classer("Boris", 4000);
    autre.reset();
    ASSERT_EQ(Noms(Scores()), std::vector<std::string>{"Ancien"});
    questions = 0;
    t.shell.messages.clear();
  }
  void Fin() { E().fichier_quitter_Click(); }
  void RemiseAZéro() { E().menu_Scoresraz_Click(); }
  void ValidéSansSauvegarde() {
    E().menu_définir_Click();
    E().BTN_Sauvegarde.SetValue(0);
    E().BTN_Click(1);
  }
  void ValidéSansSauvegardeAutresProvinces() {
    E().menu_définir_Click();
    Cliquer_province(40);
    E().BTN_Sauvegarde.SetValue(0);
    E().BTN_Click(1);
  }
  // Setup mode offers to save a setup whose write failed under a name, with its scores.
  void ParamétrageNonEcrit() { c.ParamétrageModifié = true; }
  void EnregistréSousUnNom() {
    Nommer("NOUVEAU");
    E().menu_définir_Click();
    E().BTN_Click(1);
  }
  // The default setup has no file before its first ranking: a saved game writes it.
  void SansFichier() { ASSERT_TRUE(fichiers::Supprimer(Scores())); }
  void PartieEnregistrée() {
    Nouvelle_partie(NiveauFacile);
    Répondre_juste();
    Nommer("p");
    E().Fichier_enregistrer_Click();
  }
  void ParDéfaut() { E().Menu_défaut_Click(); }
  void AutreFichier() {
    EcrireOctets(t.Fichier("AUTRE.SCO"), OctetsSco::Paramétrage({3, 0, 0, 0}).Score("Zed", 100, 1));
    Choisir("AUTRE.SCO");
    E().menu_recharger_Click();
    ASSERT_EQ(c.FichierParamétrage, t.Fichier("AUTRE.SCO"));
  }
  // A game that does not enter the full level-2 table.
  void PartieNonClassée() { Classer("Eve", 1, NiveauMoyen); }
};

using Action = void (EcrivainsDesScores::*)();

struct Ecrivain {
  const char* nom;
  Action préparer;  // may be null
  Action écrire;
  const char* cible;  // the file it writes
  std::vector<std::string> noms;  // its level 1 once written after the other copy's write, if any
};

void PrintTo(const Ecrivain& e, std::ostream* os) { *os << e.nom; }

const Ecrivain kEcrivains[] = {
    {"Classement", nullptr, &EcrivainsDesScores::Classement, "ORVANE.SCO", {"Ancien", "Anna", "Carla"}},
    {"ScoreEnAttente", &EcrivainsDesScores::BorisEnAttente, &EcrivainsDesScores::Fin, "ORVANE.SCO",
     {"Ancien", "Anna", "Boris"}},
    {"RemiseAZero", nullptr, &EcrivainsDesScores::RemiseAZéro, "ORVANE.SCO", {}},
    {"ValideSansSauvegarde", nullptr, &EcrivainsDesScores::ValidéSansSauvegarde, "~tmp.~co", {"Ancien"}},
    {"EnregistreSousUnNom", &EcrivainsDesScores::ParamétrageNonEcrit, &EcrivainsDesScores::EnregistréSousUnNom,
     "NOUVEAU.SCO", {"Ancien"}},
    {"PartieEnregistreeSansFichier", &EcrivainsDesScores::SansFichier, &EcrivainsDesScores::PartieEnregistrée,
     "ORVANE.SCO", {"Ancien"}},
};

class Ecriture : public EcrivainsDesScores, public ::testing::WithParamInterface<Ecrivain> {
 protected:
  void Préparer() {
    if (GetParam().préparer) (this->*GetParam().préparer)();
  }
  void Ecrire() { (this->*GetParam().écrire)(); }
  std::string Cible() const { return t.Fichier(GetParam().cible); }
};

// Another copy holds the file: the write waits, asks, and once the other copy has written and let go,
// is made over what it wrote. A reset stands after the other copy's ranking.
TEST_P(Ecriture, WaitsForTheOtherCopyAndIsMadeAfterItsWrite) {
  ASSERT_NO_FATAL_FAILURE(Préparer());
  const auto avant = fichiers::Lire(Cible());
  ASSERT_NO_FATAL_FAILURE(AutreCopieTient(Cible()));
  bool intact = false;
  pendantLaQuestion = [&] {
    intact = fichiers::Lire(Cible()) == avant;
    // The other copy ranks its own score into a file that is there, and lets go.
    if (avant) EcrireOctets(Cible(), AvecAnna());
    autre.reset();
    return RéponseOui;
  };
  Ecrire();
  EXPECT_GE(questions, 1) << "written without waiting for the other copy: " << Tous();
  EXPECT_TRUE(intact) << "written while the other copy held the file";
  ASSERT_TRUE(fichiers::Existe(Cible())) << Tous();
  EXPECT_EQ(Noms(Cible()), GetParam().noms) << Tous();
}

// The player gives up waiting: nothing is written, and he is told so.
TEST_P(Ecriture, GivingUpWaitingWritesNothingAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Préparer());
  const auto avant = fichiers::Lire(Cible());
  ASSERT_NO_FATAL_FAILURE(AutreCopieTient(Cible()));
  Ecrire();
  EXPECT_GE(questions, 1) << "written without waiting for the other copy: " << Tous();
  EXPECT_TRUE(fichiers::Lire(Cible()) == avant) << "written without the lock";
  EXPECT_FALSE(Boîtes({"autre copie du jeu"}).empty()) << "the player is not told: " << Tous();
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, Ecriture, ::testing::ValuesIn(kEcrivains),
                         [](const auto& info) { return std::string(info.param.nom); });

// A reset the player gave up waiting for is not made in memory either: the scores shown are those of
// the file.
TEST_F(EcrivainsDesScores, AResetGivenUpClearsNothing) {
  ASSERT_NO_FATAL_FAILURE(AutreCopieTient(Scores()));
  RemiseAZéro();
  ASSERT_EQ(c.NbMeilleursScores[1], 1);
  EXPECT_EQ(c.MeilleursScores[1][1].Nom, "Ancien");
  const auto boîtes = Boîtes({kAutreCopie, "ne sont pas remis à zéro"});
  EXPECT_EQ(boîtes.size(), 1u) << Tous();
}

// Nor is one whose file another copy filled with another setup meanwhile: what the box says is kept
// in memory is kept.
TEST_F(EcrivainsDesScores, AResetOverAnotherSetupsFileClearsNothing) {
  EcrireOctets(Scores(), AutreParamétrage());
  RemiseAZéro();
  ASSERT_EQ(c.NbMeilleursScores[1], 1);
  EXPECT_EQ(c.MeilleursScores[1][1].Nom, "Ancien");
  EXPECT_TRUE(fichiers::Lire(Scores()) == AutreParamétrage());
  EXPECT_TRUE(c.ParamétrageModifié);
}

const Ecrivain kSurLeFichierEnUsage[] = {
    {"Classement", nullptr, &EcrivainsDesScores::Classement, "ORVANE.SCO", {}},
    {"ScoreEnAttente", &EcrivainsDesScores::BorisEnAttente, &EcrivainsDesScores::Fin, "ORVANE.SCO", {}},
    {"RemiseAZero", nullptr, &EcrivainsDesScores::RemiseAZéro, "ORVANE.SCO", {}},
    {"PartieEnregistreeSansFichier", &EcrivainsDesScores::SansFichier, &EcrivainsDesScores::PartieEnregistrée,
     "ORVANE.SCO", {}},
};

class SurUnAutreParamétrage : public Ecriture {};

// While the write waits, the other copy saves another setup under the file's name: that file is left
// as it is, with its scores, and the player is told.
TEST_P(SurUnAutreParamétrage, AFileFilledWithAnotherSetupIsLeftAsItIs) {
  ASSERT_NO_FATAL_FAILURE(Préparer());
  ASSERT_NO_FATAL_FAILURE(AutreCopieTient(Cible()));
  pendantLaQuestion = [&] {
    EcrireOctets(Cible(), AutreParamétrage());
    autre.reset();
    return RéponseOui;
  };
  Ecrire();
  EXPECT_GE(questions, 1) << Tous();
  EXPECT_TRUE(fichiers::Lire(Cible()) == AutreParamétrage())
      << "the other setup is written over: " << ::testing::PrintToString(Noms(Cible()));
  EXPECT_FALSE(Boîtes({Cible(), "paramétrage"}).empty()) << "the player is not told: " << Tous();
}

INSTANTIATE_TEST_SUITE_P(Ecrivains, SurUnAutreParamétrage, ::testing::ValuesIn(kSurLeFichierEnUsage),
                         [](const auto& info) { return std::string(info.param.nom); });

// What follows a ranking whose file another copy filled with another setup: the score stays with the
// setup in use, saved with it if the player saves it, and named as lost only when it is.
struct Suite {
  const char* nom;
  std::vector<Action> actions;
  const char* gardéDans;  // the file that holds Carla in the end; "" when none does
};

void PrintTo(const Suite& s, std::ostream* os) { *os << s.nom; }

const Suite kSuites[] = {
    {"Fin", {}, ""},
    {"EnregistreSousUnNom", {&EcrivainsDesScores::EnregistréSousUnNom}, "NOUVEAU.SCO"},
    {"PartieNonClasseePuisEnregistreSousUnNom",
     {&EcrivainsDesScores::PartieNonClassée, &EcrivainsDesScores::EnregistréSousUnNom}, "NOUVEAU.SCO"},
    {"ValideSansSauvegarde", {&EcrivainsDesScores::ValidéSansSauvegarde}, "~tmp.~co"},
    {"ValideSansSauvegardeAutresProvinces", {&EcrivainsDesScores::ValidéSansSauvegardeAutresProvinces}, ""},
    {"ParametrageParDefaut", {&EcrivainsDesScores::ParDéfaut}, ""},
    {"AutreFichierOuvert", {&EcrivainsDesScores::AutreFichier}, ""},
};

class ApresLeClassement : public EcrivainsDesScores, public ::testing::WithParamInterface<Suite> {};

TEST_P(ApresLeClassement, TheScoreStaysWithTheSetupInUseAndIsNamedLostOnlyWhenItIs) {
  EcrireOctets(Scores(), AutreParamétrage());
  Classement();
  ASSERT_TRUE(fichiers::Lire(Scores()) == AutreParamétrage())
      << "the other setup is written over: " << ::testing::PrintToString(Noms(Scores()));
  const auto dit = Boîtes({Scores(), "autre paramétrage", "nouveau nom"});
  ASSERT_EQ(dit.size(), 1u) << Tous();
  EXPECT_TRUE(c.ParamétrageModifié);
  // Setup mode offers to save it under a name, with its scores.
  t.shell.messages.clear();
  for (Action a : GetParam().actions) (this->*a)();
  Fin();
  ASSERT_EQ(prog.app.Chargée<Ecran_principal>(), nullptr);

  EXPECT_TRUE(fichiers::Lire(Scores()) == AutreParamétrage()) << ::testing::PrintToString(Noms(Scores()));
  const std::string gardé = GetParam().gardéDans;
  if (!gardé.empty()) {
    const auto noms = Noms(t.Fichier(gardé));
    EXPECT_EQ(std::count(noms.begin(), noms.end(), "Carla"), 1) << gardé << ": " << ::testing::PrintToString(noms);
  }
  // Named as lost once when it is, never when it is saved.
  EXPECT_EQ(Boîtes({"Carla", "5000", "perdu"}).size(), gardé.empty() ? 1u : 0u) << Tous();
}

INSTANTIATE_TEST_SUITE_P(Suites, ApresLeClassement, ::testing::ValuesIn(kSuites),
                         [](const auto& info) { return std::string(info.param.nom); });

// A score refused for the setup kept without a file of its own (another copy held "~tmp.~co"), then that
// setup validated again without saving: unchanged, the score goes into the file with the tables and
// nothing is said; with other provinces the file takes none, and the score is named as lost.
class ScoreDuTemporaire : public EcrivainsDesScores, public ::testing::WithParamInterface<bool> {};

TEST_P(ScoreDuTemporaire, AWaitingScoreOfTheTemporarySetupIsWrittenWithItOrNamedAsLost) {
  const bool changé = GetParam();
  ValidéSansSauvegarde();
  const std::string temporaire = t.Fichier(kParamétrageTemporaire);
  ASSERT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  ASSERT_NO_FATAL_FAILURE(AutreCopieTient(temporaire));
  Classer("Boris", 4000);
  autre.reset();
  ASSERT_EQ(Noms(temporaire), std::vector<std::string>{"Ancien"});
  t.shell.messages.clear();

  changé ? ValidéSansSauvegardeAutresProvinces() : ValidéSansSauvegarde();
  ASSERT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  if (changé) {
    EXPECT_EQ(Noms(temporaire), std::vector<std::string>{});
    EXPECT_EQ(Boîtes({"Boris", "4000", kParamétrageTemporaire, "perdu"}).size(), 1u) << "dropped without a word: "
                                                                                      << Tous();
  } else {
    EXPECT_EQ(Noms(temporaire), (std::vector<std::string>{"Ancien", "Boris"}));
    EXPECT_TRUE(Boîtes({"Boris"}).empty()) << Tous();
  }
  // Nothing waits any more: the end says nothing of it, and writes it nowhere.
  t.shell.messages.clear();
  Fin();
  EXPECT_TRUE(Boîtes({"Boris"}).empty()) << Tous();
  const auto noms = Noms(temporaire);
  EXPECT_EQ(std::count(noms.begin(), noms.end(), "Boris"), changé ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Validations, ScoreDuTemporaire, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AutresProvinces" : "Inchange"); });

// A lock file the player cannot open is described as it is.
TEST_F(EcrivainsDesScores, ALockFileThatCannotBeOpenedIsDescribedAsItIs) {
  const std::string verrou = Scores() + ".verrou";
  struct Cas {
    const char* nom;
    std::function<void()> poser;
    const char* dit;
    const char* pasDit;
  };
  const Cas cas[] = {
      {"lien", [&] { std::filesystem::create_symlink(t.Fichier("ailleurs"), verrou); }, "pas un fichier ordinaire",
       "protégé"},
      {"dossier", [&] { std::filesystem::create_directory(verrou); }, "pas un fichier ordinaire", "protégé"},
      {"protégé", [&] { EcrireOctets(verrou, ""); ::chmod(verrou.c_str(), 0444); }, "protégé en écriture",
       "autre utilisateur"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    k.poser();
    if (std::string(k.nom) == "protégé" && ::access(verrou.c_str(), W_OK) == 0) {
      std::filesystem::remove(verrou);
      continue;  // this user writes through the bits
    }
    t.shell.messages.clear();
    Classer("Carla", 5000);
    std::filesystem::remove(verrou);
    const auto boîtes = Boîtes({verrou, k.dit});
    ASSERT_EQ(boîtes.size(), 1u) << Tous();
    EXPECT_EQ(boîtes[0].find(k.pasDit), std::string::npos) << boîtes[0];
  }
}

}  // namespace
}  // namespace orvane::test
