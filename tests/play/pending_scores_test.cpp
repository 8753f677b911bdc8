// A score ranked while the scores file could not be written (another copy of the game writing it, a
// protected file): kept until it is written into that file, whatever the player does meanwhile, and
// named to the player when it cannot be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "mainwindow/graphismes.h"
#include "play/file_dialog.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "startup/registry.h"
#include "support/engine_fixture.h"
#include "support/scores_fixture.h"
#include "support/fichier_sco.h"

namespace orvane::test {
namespace {

class ScoresEnAttente : public MoteurSurScores {
 protected:
  void SetUp() override {
    Moteur::SetUp();
    Démarrer_sur(OctetsSco::Paramétrage().Score("Ancien", 900000, 1));
    // The player does not wait for the other copy any longer than the game did.
    t.shell.réponseDuJoueur = [](const std::string& texte, int style) {
      return style == StyleQuestion && texte.find(kAutreCopie) != std::string::npos ? RéponseNon : 0;
    };
  }


  // The level-1 names of the scores file, best first.
  std::vector<std::string> Noms(const std::string& fichier = "") const {
    std::vector<std::string> noms;
    const auto octets = fichiers::Lire(fichier.empty() ? Scores() : fichier);
    const auto contenu = octets ? Décoder_paramétrage(*octets) : std::nullopt;
    for (int r = 1; contenu && r <= contenu->scores.NbMeilleursScores[1]; ++r) {
      EXPECT_TRUE(r == 1 || contenu->scores.MeilleursScores[1][r - 1].Points >= contenu->scores.MeilleursScores[1][r].Points);
      noms.push_back(contenu->scores.MeilleursScores[1][r].Nom);
    }
    return noms;
  }
  int Fois(const std::string& nom, const std::string& fichier = "") const {
    const auto noms = Noms(fichier);
    return static_cast<int>(std::count(noms.begin(), noms.end(), nom));
  }
  // The box that names Boris's score as not saved; "" when none did.
  std::string BoîteBoris() const {
    for (const auto& m : t.shell.messages)
      if (m.texte.find("Boris") != std::string::npos && m.texte.find("5000") != std::string::npos &&
          m.texte.find(Message(prog, 52)) != std::string::npos)
        return m.texte;
    return {};
  }

  void Classer(const std::string& joueur, int32_t score) {
    c.Joueur = joueur;
    c.Niveau = NiveauFacile;
    c.Apprentissage = c.ScoreNonEnregistré = false;
    c.Score = score;
    Classer_score(prog);
  }

  // Boris ranked while another copy holds the file, the player tired of waiting; the other copy
  // then writes its own score, Anna's.
  void BorisPendantQueLAutreCopieEcrit() {
    autre = std::make_unique<fichiers::Verrou>(Scores() + ".verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(autre->Tenu());
    t.shell.messages.clear();
    Classer("Boris", 5000);
    ASSERT_EQ(t.shell.messages.size(), 3u);
    EXPECT_EQ(t.shell.messages[0].texte, Message(prog, 39));
    EXPECT_NE(t.shell.messages[1].texte.find(kAutreCopie), std::string::npos);
    // What the player is told then is what happened: nothing wrong with the file, nothing to do.
    const std::string& dit = t.shell.messages[2].texte;
    EXPECT_NE(dit.find(kAutreCopie), std::string::npos) << dit;
    EXPECT_NE(dit.find("prochain classement"), std::string::npos) << dit;
    EXPECT_NE(dit.find("fin du jeu"), std::string::npos) << dit;
    EXPECT_EQ(dit.find(Message(prog, 135)), std::string::npos) << dit;
    EcrireOctets(Scores(), OctetsSco::Paramétrage().Score("Ancien", 900000, 1).Score("Anna", 7000, 1));
    t.shell.messages.clear();
  }

  // Boris ranked with the setup kept without a file of its own while another copy holds that file;
  // the other copy then lets go.
  void BorisPourLeParamétrageTemporaire() {
    ASSERT_NO_FATAL_FAILURE(ValidéSansSauvegarde());
    const std::string temporaire = t.Fichier(kParamétrageTemporaire);
    autre = std::make_unique<fichiers::Verrou>(temporaire + ".verrou", std::chrono::milliseconds(0));
    Classer("Boris", 5000);
    ASSERT_EQ(Noms(temporaire), std::vector<std::string>{"Ancien"});
    autre.reset();
  }

  std::unique_ptr<fichiers::Verrou> autre;

 public:
  // The paths that replace the setup in use or end the program.
  void Reprendre() {
    choix.joueur = "Carla";
    Nouvelle_partie(NiveauFacile);
    Répondre_juste();
    Nommer("p");
    E().Fichier_enregistrer_Click();
    ASSERT_TRUE(fichiers::Existe(t.Fichier("p.CAO")));
    Choisir("p.CAO");
    E().Fichier_lire_Click();
    ASSERT_EQ(c.Etape, EtapeProvinces);
  }
  void ParDéfaut() { E().Menu_défaut_Click(); }
  void ValidéSansSauvegarde() {
    E().menu_définir_Click();
    E().BTN_Sauvegarde.SetValue(0);
    E().BTN_Click(1);
    ASSERT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  }
  void AutreFichier() {
    EcrireOctets(t.Fichier("AUTRE.SCO"), OctetsSco::Paramétrage({3, 0, 0, 0}).Score("Zed", 100, 1));
    Choisir("AUTRE.SCO");
    E().menu_recharger_Click();
    ASSERT_EQ(c.FichierParamétrage, t.Fichier("AUTRE.SCO"));
    suite = {t.Fichier("AUTRE.SCO"), {"Dora", "Zed"}};
  }
  // The setup file in use opened again through the file dialog.
  void Rouvrir() {
    Choisir("ORVANE.SCO");
    E().menu_recharger_Click();
  }
  void Quitter() { E().fichier_quitter_Click(); }
  void FenêtreFermée() { E().FermetureDemandée(); }
  void ImageIllisible() { Image_illisible(prog, t.Fichier("images/carte.png")); }

  // The file of another setup the path goes on with, and the level-1 names it holds after Dora's
  // ranking: its own and hers, and no score that waited for another file.
  struct {
    std::string fichier;
    std::vector<std::string> noms;
  } suite;
};

struct Passage {
  const char* nom;
  void (ScoresEnAttente::*faire)();
  bool fin;  // the program ends
};

const Passage kChemins[] = {
    {"Reprise", &ScoresEnAttente::Reprendre, false},
    {"ParametrageParDefaut", &ScoresEnAttente::ParDéfaut, false},
    {"ValideSansSauvegarde", &ScoresEnAttente::ValidéSansSauvegarde, false},
    {"AutreFichier", &ScoresEnAttente::AutreFichier, false},
    {"Quitter", &ScoresEnAttente::Quitter, true},
    {"FenetreFermee", &ScoresEnAttente::FenêtreFermée, true},
    {"ImageIllisible", &ScoresEnAttente::ImageIllisible, true},
};

class CheminDuScore : public ScoresEnAttente, public ::testing::WithParamInterface<std::tuple<Passage, bool>> {};

// Each path that replaces the setup or ends the program writes the waiting score first, once the
// other copy has let go; while it still holds the file, the player is told which score is not saved
// and why. Either way the score ends in its file once, or is named as lost.
TEST_P(CheminDuScore, AWaitingScoreEndsInItsFileOnceOrIsNamedToThePlayer) {
  const auto& [passage, libre] = GetParam();
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  if (libre) autre.reset();

  (this->*passage.faire)();
  if (::testing::Test::HasFatalFailure()) return;
  if (libre) {
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Ancien", "Anna", "Boris"}));
    EXPECT_EQ(BoîteBoris(), "") << "told unsaved though written";
  } else {
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Ancien", "Anna"}));
    const std::string boîte = BoîteBoris();
    ASSERT_NE(boîte, "") << "Boris's score is dropped without a word";
    EXPECT_NE(boîte.find("autre copie du jeu"), std::string::npos) << boîte;
    EXPECT_NE(boîte.find(Scores()), std::string::npos) << boîte;
    EXPECT_NE(boîte.find(passage.fin ? "perdu" : "prochain classement"), std::string::npos) << boîte;
    // At the end, the question before that box already says what Non costs.
    const auto& m = t.shell.messages;
    const auto question = std::find_if(m.begin(), m.end(), [](const auto& x) {
      return x.texte.find(kAutreCopie) != std::string::npos && x.texte.find("réessayer") != std::string::npos;
    });
    ASSERT_NE(question, m.end());
    EXPECT_EQ(question->texte.find("perdu si vous ne réessayez pas") != std::string::npos, passage.fin)
        << question->texte;
  }
  if (passage.fin) {
    EXPECT_EQ(prog.app.Chargée<Ecran_principal>(), nullptr);
    return;
  }

  // The game goes on: the next ranking writes it if the end of the path could not, and neither it
  // nor the end writes it again.
  autre.reset();
  t.shell.messages.clear();
  Classer("Dora", 6000);
  EXPECT_EQ(Fois("Boris"), 1);
  EXPECT_EQ(BoîteBoris(), "");
  if (!suite.fichier.empty()) {
    EXPECT_EQ(Noms(suite.fichier), suite.noms) << "a score of another file went there";
  }
  Quitter();
  ASSERT_EQ(prog.app.Chargée<Ecran_principal>(), nullptr);
  EXPECT_EQ(Fois("Boris"), 1);
  EXPECT_EQ(Fois("Anna"), 1);
  EXPECT_EQ(Fois("Ancien"), 1);
  EXPECT_EQ(BoîteBoris(), "");
}

INSTANTIATE_TEST_SUITE_P(Chemins, CheminDuScore, ::testing::Combine(::testing::ValuesIn(kChemins), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nom) +
                                  (std::get<1>(info.param) ? "_VerrouLibre" : "_VerrouTenu");
                         });

class FinSansEcran : public ScoresEnAttente, public ::testing::WithParamInterface<bool> {};

// Ended from outside (a signal, the display gone), there may be no screen and nobody to answer: the
// waiting score goes into its file once the other copy has let go; while it still holds the lock
// (here a lock of this same process, as the interrupted game itself may hold one), the score is named
// on the stream given, after a short wait. No box, no question, no busy pointer.
TEST_P(FinSansEcran, AWaitingScoreIsWrittenOrNamedWithoutABoxOrAQuestion) {
  const bool libre = GetParam();
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  if (libre) autre.reset();
  c.AttenteVerrouSansEcran = std::chrono::milliseconds(20);
  t.shell.pointeurs.clear();
  std::ostringstream sortie;
  Enregistrer_scores_non_écrits_sans_écran(prog, sortie);
  for (const auto& m : t.shell.messages) ADD_FAILURE() << "box shown: " << m.texte;
  EXPECT_EQ(t.shell.pointeurs, std::vector<int>{});
  const std::string dit = sortie.str();
  if (libre) {
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Ancien", "Anna", "Boris"}));
    EXPECT_EQ(dit, "");
  } else {
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Ancien", "Anna"}));
    for (const std::string& attendu : {"Boris : 5000 points (" + Message(prog, 52) + ")", Scores(),
                                       std::string("autre copie du jeu"), std::string("il est perdu")})
      EXPECT_NE(dit.find(attendu), std::string::npos) << attendu << " missing from:\n" << dit;
    EXPECT_EQ(dit.find('\r'), std::string::npos) << dit;
  }
  // Once: a later end does not write it again, nor name it again.
  autre.reset();
  std::ostringstream ensuite;
  Enregistrer_scores_non_écrits_sans_écran(prog, ensuite);
  EXPECT_EQ(ensuite.str(), "");
  EXPECT_EQ(Fois("Boris"), libre ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Verrou, FinSansEcran, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Libre" : "Tenu"; });

struct EnClassement {
  const char* nom;
  bool question;     // the end comes while the player is asked whether to wait for the other copy
  bool sansFichier;  // the folder's first ranking: no scores file there yet
  std::vector<std::string> écrits;
};

class FinPendantLeClassement : public ScoresEnAttente, public ::testing::WithParamInterface<EnClassement> {};

// Ended from outside while the ranking's own boxes are open (the player told he enters the best
// scores, or asked whether to wait for the other copy): the score just ranked is not yet written nor
// waiting, nor in the tables, and goes into its file all the same, a new one too.
TEST_P(FinPendantLeClassement, AScoreBeingRankedIsWrittenWhenTheEndComesDuringItsBoxes) {
  const EnClassement& cas = GetParam();
  if (cas.sansFichier) {
    ASSERT_TRUE(fichiers::Supprimer(Scores()));
    Effacer_meilleurs_scores(prog);
  }
  c.AttenteVerrouSansEcran = std::chrono::milliseconds(20);
  if (cas.question) autre = std::make_unique<fichiers::Verrou>(Scores() + ".verrou", std::chrono::milliseconds(0));
  std::vector<std::string> àLaFin;
  std::string dit = "(no end)";
  t.shell.réponseDuJoueur = [&](const std::string& texte, int) {
    if (dit != "(no end)" || (cas.question ? texte.find(kAutreCopie) : texte.find(Message(prog, 39))) == std::string::npos)
      return RéponseNon;
    // The other copy lets go as the session ends.
    autre.reset();
    std::ostringstream sortie;
    Enregistrer_scores_non_écrits_sans_écran(prog, sortie);
    dit = sortie.str();
    àLaFin = Noms();
    return RéponseNon;
  };
  Classer("Boris", 5000);
  EXPECT_EQ(àLaFin, cas.écrits) << dit;
  EXPECT_EQ(dit, "");
}

INSTANTIATE_TEST_SUITE_P(Boîtes, FinPendantLeClassement,
                         ::testing::Values(EnClassement{"Annonce", false, false, {"Ancien", "Boris"}},
                                           EnClassement{"Question", true, false, {"Ancien", "Boris"}},
                                           EnClassement{"AnnoncePremierFichier", false, true, {"Boris"}}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Ended from outside while the box of the player's own end names the waiting score as lost: the
// score is not named a second time, nor written after it was called lost.
TEST_F(ScoresEnAttente, AnEndFromOutsideDuringTheLastBoxLeavesTheScoreAsThatBoxSays) {
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  c.AttenteVerrouSansEcran = std::chrono::milliseconds(20);
  std::string dit = "(no box)";
  t.shell.réponseDuJoueur = [&](const std::string& texte, int style) -> int {
    if (style == StyleQuestion) return RéponseNon;
    if (texte.find("Boris") != std::string::npos) {
      // The other copy lets go as the session ends.
      autre.reset();
      std::ostringstream sortie;
      Enregistrer_scores_non_écrits_sans_écran(prog, sortie);
      dit = sortie.str();
    }
    return 0;
  };
  Quitter();
  EXPECT_EQ(dit, "");
  EXPECT_EQ(Fois("Boris"), 0);
}

// A score ranked with a setup kept without a file of its own belongs to that file: it goes there
// when another setup takes its place, not into the new one.
TEST_F(ScoresEnAttente, AScoreOfASetupKeptWithoutItsOwnFileGoesIntoThatFile) {
  const std::string temporaire = t.Fichier(kParamétrageTemporaire);
  ASSERT_NO_FATAL_FAILURE(BorisPourLeParamétrageTemporaire());
  ParDéfaut();
  EXPECT_EQ(Noms(temporaire), (std::vector<std::string>{"Ancien", "Boris"}));
  EXPECT_EQ(Noms(), std::vector<std::string>{"Ancien"});
  Quitter();
  EXPECT_EQ(Noms(temporaire), (std::vector<std::string>{"Ancien", "Boris"}));
  EXPECT_EQ(Noms(), std::vector<std::string>{"Ancien"});
}

// Only the player's reset lets a waiting score go unwritten, and without a word.
TEST_F(ScoresEnAttente, TheScoresResetDropsAWaitingScore) {
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  autre.reset();
  E().menu_Scoresraz_Click();
  Quitter();
  EXPECT_EQ(Noms(), std::vector<std::string>{});
  EXPECT_EQ(BoîteBoris(), "");
}

// A file the player protected: the end names the score and says the file cannot be written.
TEST_F(ScoresEnAttente, AScoreForAProtectedFileIsNamedAsLostAtTheEnd) {
  ASSERT_EQ(::chmod(Scores().c_str(), 0444), 0);
  Classer("Boris", 5000);
  ASSERT_EQ(t.shell.messages.back().texte, Message(prog, 134) + Scores() + " ! \r\n" + Message(prog, 135));
  t.shell.messages.clear();
  Quitter();
  ::chmod(Scores().c_str(), 0644);
  const std::string boîte = BoîteBoris();
  ASSERT_NE(boîte, "");
  EXPECT_NE(boîte.find("ne peut pas être écrit"), std::string::npos) << boîte;
  EXPECT_NE(boîte.find("perdu"), std::string::npos) << boîte;
  EXPECT_EQ(Noms(), std::vector<std::string>{"Ancien"});
}

// While the player reads why his score could not be written, another copy of the game may rank:
// the file's lock is not kept for that long.
TEST_F(ScoresEnAttente, TheLockIsLetGoWhileTheFailedWriteIsTold) {
  ASSERT_EQ(::chmod(Scores().c_str(), 0444), 0);
  bool dit = false, libre = false;
  t.shell.réponseDuJoueur = [&](const std::string& texte, int) {
    if (texte.starts_with(Message(prog, 134))) {
      dit = true;
      libre = fichiers::Verrou(Scores() + ".verrou", std::chrono::milliseconds(0)).Tenu();
    }
    return 0;
  };
  Classer("Boris", 5000);
  ::chmod(Scores().c_str(), 0644);
  ASSERT_TRUE(dit);
  EXPECT_TRUE(libre) << "the lock is held while the box waits for the player";
}

// The next game does not enter the best scores: the waiting score goes into its file all the same,
// while the other copy has let go; it is not left for an end that may find the file busy again.
TEST_F(ScoresEnAttente, AWaitingScoreIsWrittenWithAGameThatDoesNotEnterTheBestScores) {
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  OctetsSco plein = OctetsSco::Paramétrage();
  plein.Score("Ancien", 900000, 1).Score("Anna", 7000, 1);
  for (int k = 1; k <= 7; ++k) plein.Score("Autre " + std::to_string(k), 6000 - k, 1);
  EcrireOctets(Scores(), plein);
  autre.reset();
  Classer("Dora", 100);
  ASSERT_EQ(Fois("Dora"), 0);
  autre = std::make_unique<fichiers::Verrou>(Scores() + ".verrou", std::chrono::milliseconds(0));
  Quitter();
  autre.reset();
  EXPECT_EQ(Fois("Boris"), 1);
}

// The way out the failed write's box gives: the setup saved with its scores under a new name. The
// score is saved there, and no box says otherwise.
TEST_F(ScoresEnAttente, AScoreSavedWithItsSetupUnderANewNameIsNotToldLost) {
  ASSERT_EQ(::chmod(Scores().c_str(), 0444), 0);
  Classer("Boris", 5000);
  t.shell.messages.clear();
  E().menu_définir_Click();
  Nommer("NOUVEAU");
  E().BTN_Click(1);
  ASSERT_EQ(c.FichierParamétrage, t.Fichier("NOUVEAU.SCO"));
  Quitter();
  ::chmod(Scores().c_str(), 0644);
  EXPECT_EQ(Noms(t.Fichier("NOUVEAU.SCO")), (std::vector<std::string>{"Ancien", "Boris"}));
  EXPECT_EQ(BoîteBoris(), "") << "told unsaved though saved under the new name";
}

// The scores file replaced meanwhile by one of another setup (by its stages, or by a single province)
// with scores of its own, or by one that cannot be read as a file of this version: the game ends
// without a ranking, so nothing of that file is overwritten; the waiting score is named as lost.
struct Remplaçant {
  const char* nom;
  OctetsSco (*octets)();
};

const Remplaçant kRemplaçants[] = {
    {"AutresEtapes", [] { return OctetsSco::Paramétrage({3, 0, 0, 0}).Score("Zed", 100, 1); }},
    {"Endommage", [] { return OctetsSco::Paramétrage().Score("Zed", 100, 1).Score("Zoe", 90, 9); }},
    {"AutreVersion",
     [] { return OctetsSco::Paramétrage({1, 4, 2, 3}, {}, "Version 0.90 du 02/01/2006").Score("Zed", 100, 1); }},
    {"PremiereProvinceEliminee", [] { return OctetsSco::Paramétrage({1, 4, 2, 3}, {1}).Score("Zed", 100, 1); }},
    {"DerniereProvinceEliminee", [] { return OctetsSco::Paramétrage({1, 4, 2, 3}, {110}).Score("Zed", 100, 1); }},
};

class FichierRemplacé : public ScoresEnAttente, public ::testing::WithParamInterface<Remplaçant> {};

TEST_P(FichierRemplacé, TheFileIsLeftAsItIsAndTheWaitingScoreIsNamedAsLost) {
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  const std::string remplaçant = GetParam().octets();
  EcrireOctets(Scores(), remplaçant);
  autre.reset();
  Quitter();
  EXPECT_TRUE(fichiers::Lire(Scores()) == remplaçant) << "the file put there meanwhile is overwritten";
  const std::string boîte = BoîteBoris();
  ASSERT_NE(boîte, "") << "Boris's score is dropped without a word";
  EXPECT_NE(boîte.find("ne contient plus le paramétrage"), std::string::npos) << boîte;
}

INSTANTIATE_TEST_SUITE_P(Remplaçants, FichierRemplacé, ::testing::ValuesIn(kRemplaçants),
                         [](const auto& info) { return std::string(info.param.nom); });

// The waiting score of a file the game left for another, tried again with a ranking while that file
// cannot be written: the box says it stays in memory, and it does, until the file takes it.
TEST_F(ScoresEnAttente, AScoreForAFileNotInUseStaysInMemoryWhenItCannotBeWritten) {
  ASSERT_NO_FATAL_FAILURE(BorisPendantQueLAutreCopieEcrit());
  ASSERT_NO_FATAL_FAILURE(AutreFichier());
  autre.reset();
  ASSERT_EQ(::chmod(Scores().c_str(), 0444), 0);
  t.shell.messages.clear();
  Classer("Dora", 6000);
  ::chmod(Scores().c_str(), 0644);
  const std::string boîte = BoîteBoris();
  ASSERT_NE(boîte, "") << "Boris's score is dropped without a word";
  EXPECT_NE(boîte.find("ne peut pas être écrit"), std::string::npos) << boîte;
  EXPECT_NE(boîte.find("reste en mémoire"), std::string::npos) << boîte;
  t.shell.messages.clear();
  Quitter();
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Ancien", "Anna", "Boris"})) << "the score said in memory is lost";
  EXPECT_EQ(BoîteBoris(), "");
}

// The setup whose write failed, read again from its file (still protected) before the player saves
// it under a new name, as the failed write's box suggests: the waiting score is in its tables again,
// and goes into the new file.
class FichierRelu : public ScoresEnAttente, public ::testing::WithParamInterface<Passage> {};

TEST_P(FichierRelu, AScoreWaitingForTheSetupReadAgainIsSavedWithItUnderANewName) {
  ASSERT_EQ(::chmod(Scores().c_str(), 0444), 0);
  Classer("Boris", 5000);
  ASSERT_EQ(Noms(), std::vector<std::string>{"Ancien"});
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().faire)());
  ASSERT_EQ(c.FichierParamétrage, Scores());
  t.shell.messages.clear();
  E().menu_définir_Click();
  Nommer("NOUVEAU");
  E().BTN_Click(1);
  ::chmod(Scores().c_str(), 0644);
  ASSERT_EQ(c.FichierParamétrage, t.Fichier("NOUVEAU.SCO"));
  Quitter();
  EXPECT_EQ(Fois("Boris", t.Fichier("NOUVEAU.SCO")), 1);
  EXPECT_EQ(Fois("Ancien", t.Fichier("NOUVEAU.SCO")), 1);
  EXPECT_EQ(BoîteBoris(), "") << "told unsaved though saved under the new name";
}

const Passage kRelectures[] = {
    {"ParametrageParDefaut", &ScoresEnAttente::ParDéfaut, false},
    {"FichierRouvert", &ScoresEnAttente::Rouvrir, false},
};

INSTANTIATE_TEST_SUITE_P(Relectures, FichierRelu, ::testing::ValuesIn(kRelectures),
                         [](const auto& info) { return std::string(info.param.nom); });

// A waiting score of the setup kept without a file of its own, whose provinces the player then
// changes: that file is rewritten for the new setup without scores, and the score, whose setup is
// gone, is named as lost; nothing is written for it.
TEST_F(ScoresEnAttente, AWaitingScoreOfAChangedTemporarySetupIsNamedAsLost) {
  const std::string temporaire = t.Fichier(kParamétrageTemporaire);
  ASSERT_NO_FATAL_FAILURE(BorisPourLeParamétrageTemporaire());
  t.shell.messages.clear();
  E().menu_définir_Click();
  E().BTN_Sauvegarde.SetValue(0);
  Cliquer_province(40);
  E().BTN_Click(1);
  ASSERT_TRUE(c.Provinces[40].Eliminée);
  ASSERT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  EXPECT_EQ(Noms(temporaire), std::vector<std::string>{});
  const std::string boîte = BoîteBoris();
  ASSERT_NE(boîte, "") << "Boris's score is dropped without a word";
  EXPECT_NE(boîte.find("perdu"), std::string::npos) << boîte;
  t.shell.messages.clear();
  Quitter();
  EXPECT_EQ(Noms(temporaire), std::vector<std::string>{});
  EXPECT_EQ(Noms(), std::vector<std::string>{"Ancien"});
  EXPECT_EQ(BoîteBoris(), "") << "named twice";
}

// A game resumed with the setup kept without a file of its own, while a score still waits for that
// file: the score is in the tables the resume rebuilds, and goes with them into a file saved under
// a new name.
TEST_F(ScoresEnAttente, AGameResumedWithTheTemporarySetupKeepsItsWaitingScore) {
  const std::string temporaire = t.Fichier(kParamétrageTemporaire);
  ASSERT_NO_FATAL_FAILURE(ValidéSansSauvegarde());
  choix.joueur = "Carla";
  Nouvelle_partie(NiveauFacile, true);
  Répondre_juste();
  Nommer("g");
  E().Fichier_enregistrer_Click();
  ASSERT_TRUE(fichiers::Existe(t.Fichier("g.CAO")));
  autre = std::make_unique<fichiers::Verrou>(temporaire + ".verrou", std::chrono::milliseconds(0));
  Classer("Boris", 5000);
  Choisir("g.CAO");
  E().Fichier_lire_Click();
  ASSERT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  ASSERT_EQ(c.Etape, EtapeProvinces);
  EXPECT_EQ(c.MeilleursScores[NiveauFacile][2].Nom, "Boris") << "the resumed tables lack the waiting score";
  autre.reset();
  t.shell.messages.clear();
  // The resumed game is given up for setup mode.
  t.shell.réponseDuJoueur = [](const std::string&, int style) { return style == StyleQuestion ? RéponseOui : 0; };
  E().menu_définir_Click();
  E().BTN_Sauvegarde.SetValue(1);
  Nommer("NOUVEAU");
  E().BTN_Click(1);
  ASSERT_EQ(c.FichierParamétrage, t.Fichier("NOUVEAU.SCO"));
  Quitter();
  EXPECT_EQ(Fois("Boris", t.Fichier("NOUVEAU.SCO")), 1);
  EXPECT_EQ(Fois("Boris", temporaire), 0);
  EXPECT_EQ(BoîteBoris(), "") << "told unsaved though saved under the new name";
}

}  // namespace
}  // namespace orvane::test
