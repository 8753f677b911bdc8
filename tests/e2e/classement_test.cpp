// Rankings when two copies of the game share one scores file: the test plays the other copy, which
// holds the file's lock while it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "joueur.h"
#include "platform/files.h"
#include "play/setup_file.h"

namespace orvane::e2e {
namespace {

// The other copy was slow to write: the player gave up waiting for it, then played again. The file
// ends with the other copy's score and both of the player's, best first.
TEST_F(Joueur, AScoreRefusedWhileAnotherCopyWritesJoinsTheFileAtTheNextRanking) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());

  // Played again, and ranked.
  ASSERT_NO_FATAL_FAILURE(UnePartieDePlus("Basile", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieEnCours(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());

  const auto contenu = ScoresEcrits();
  ASSERT_TRUE(contenu);
  const int niveau = 1;  // the level the dialog offers a first player
  ASSERT_EQ(contenu->scores.NbMeilleursScores[niveau], 3);
  // Best first; the player's two games may not score alike.
  const auto& tenus = contenu->scores.MeilleursScores[niveau];
  std::multiset<std::string> noms;
  for (int r = 1; r <= 3; ++r) noms.insert(tenus[r].Nom);
  EXPECT_EQ(noms, (std::multiset<std::string>{"Anna", "Boris", "Basile"}));
  EXPECT_EQ(tenus[1].Nom, "Anna");
  EXPECT_GE(tenus[2].Points, tenus[3].Points) << tenus[2].Nom << " avant " << tenus[3].Nom;
}

// The player gave up waiting for the other copy, which has done since, then quits: the score goes
// into the file before the game ends, after the other copy's.
TEST_F(Joueur, AScoreRefusedWhileAnotherCopyWritesIsWrittenAsTheGameQuits) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());

  bureau->Menu(principale, kMenuFichier, kQuitter);
  const auto fin = jeu->Attendre(20);
  if (!fin) Garder(bureau->Capture(), "quitter_apres_refus");
  ASSERT_EQ(fin, 0) << bureau->Noms();
  EXPECT_EQ(NomsEcrits(), (std::vector<std::string>{"Anna", "Boris"}));
}

}  // namespace
}  // namespace orvane::e2e
