// The game ended from outside while a score waits for its file: the session's signal, or its display
// gone. Nobody is there to answer a box: the score goes into its file, or is named on the game's
// standard error.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "joueur.h"

namespace orvane::e2e {
namespace {

struct FinDuDehors {
  const char* nom;
  int signal;  // 0: the X server ends
  bool libre;  // the other copy has let go of the file by then
};

class FinImposee : public Joueur, public ::testing::WithParamInterface<FinDuDehors> {};

// Boris's score waits (the player gave up waiting for another copy), and the new game's dialog is
// open when the end comes.
TEST_P(FinImposee, AWaitingScoreIsWrittenOrNamedWhenTheGameIsEndedFromOutside) {
  const FinDuDehors& fin = GetParam();
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_TRUE(bureau->Attendre(installation->Message(56))) << "le dialogue de nouvelle partie ne s'ouvre pas";
  if (fin.libre) {
    ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());
  }
  const std::string avant = fichiers::Lire(FichierScores()).value_or("");

  if (fin.signal)
    jeu->Signaler(fin.signal);
  else
    bureau->ArrêterServeur();
  const auto statut = jeu->Attendre(60);
  const std::string journal = fichiers::Lire(Jeu::Journal(*installation)).value_or("");
  ASSERT_TRUE(statut) << "le jeu ne se termine pas";
  if (fin.signal) {
    EXPECT_EQ(*statut, 128 + fin.signal) << journal;
  }

  if (fin.libre) {
    EXPECT_EQ(NomsEcrits(), (std::vector<std::string>{"Anna", "Boris"})) << journal;
    EXPECT_EQ(journal.find("Boris"), std::string::npos) << journal;
  } else {
    EXPECT_TRUE(fichiers::Lire(FichierScores()).value_or("") == avant) << "écrit malgré le verrou de l'autre copie";
    for (const std::string& attendu : {std::string("Boris : "), std::string(" points ("), FichierScores() + " :",
                                       std::string("autre copie du jeu"), std::string("il est perdu")})
      EXPECT_NE(journal.find(attendu), std::string::npos) << attendu << " absent du journal :\n" << journal;
  }
}

INSTANTIATE_TEST_SUITE_P(Fins, FinImposee,
                         ::testing::Values(FinDuDehors{"SIGTERM", SIGTERM, true},
                                           FinDuDehors{"AffichagePerdu", 0, true},
                                           FinDuDehors{"SIGTERM_VerrouTenu", SIGTERM, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The session ends while the ranking waits for another copy, behind the busy pointer, and that copy
// lets go just then: the wait may have taken the lock for this copy, and the end writes the score
// under it, once, naming nothing.
TEST_F(Joueur, AScoreBeingRankedWhenTheOtherCopyLetsGoAsTheGameIsEndedGoesIntoItsFile) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Carla", principale));
  autreCopie = std::make_unique<fichiers::Verrou>(FichierScores() + ".verrou", std::chrono::milliseconds(0));
  ASSERT_TRUE(autreCopie->Tenu());
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  ASSERT_TRUE(bureau->Attendre(installation->Message(33)));
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->Attendre(installation->Message(42))) << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(42)));
  std::this_thread::sleep_for(std::chrono::seconds(1));

  jeu->Signaler(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());
  const auto statut = jeu->Attendre(60);
  const std::string journal = fichiers::Lire(Jeu::Journal(*installation)).value_or("");
  ASSERT_TRUE(statut) << "le jeu ne se termine pas";
  EXPECT_EQ(*statut, 128 + SIGTERM) << journal;
  EXPECT_EQ(NomsEcrits(), (std::vector<std::string>{"Anna", "Carla"})) << journal;
  EXPECT_EQ(journal.find("Carla"), std::string::npos) << journal;
}

// The session ends while the box says the player enters the best scores, at the folder's first
// ranking (no scores file there yet): the score goes into the new file, once, naming nothing.
TEST_F(Joueur, TheFirstScoreRankedInAFolderIsWrittenWhenTheGameIsEndedDuringItsBox) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Carla", principale));
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  ASSERT_TRUE(bureau->Attendre(installation->Message(33)));
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->Attendre(installation->Message(42))) << bureau->Noms();

  jeu->Signaler(SIGTERM);
  const auto statut = jeu->Attendre(60);
  const std::string journal = fichiers::Lire(Jeu::Journal(*installation)).value_or("");
  ASSERT_TRUE(statut) << "le jeu ne se termine pas";
  EXPECT_EQ(*statut, 128 + SIGTERM) << journal;
  EXPECT_EQ(NomsEcrits(), std::vector<std::string>{"Carla"}) << journal;
  EXPECT_EQ(journal.find("Carla"), std::string::npos) << journal;
}

}  // namespace
}  // namespace orvane::e2e
