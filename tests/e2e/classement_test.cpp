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

// The middle of the new game's name box, from its window's corner.
constexpr QPoint kNomJoueur(144, 68);

// The other copy was slow to write: the player gave up waiting for it, then played again. The file
// ends with the other copy's score and both of the player's, best first.
TEST_F(Joueur, AScoreRefusedWhileAnotherCopyWritesJoinsTheFileAtTheNextRanking) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  auto autreCopie = std::make_unique<fichiers::Verrou>(FichierScores() + ".verrou", std::chrono::milliseconds(0));
  ASSERT_TRUE(autreCopie->Tenu());

  // Ranked; the file is busy for longer than the game waits: the player says no to waiting more.
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  ASSERT_TRUE(bureau->Attendre(installation->Message(33)));
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->Attendre(installation->Message(42))) << bureau->Noms();
  bureau->Touches({"Return"});
  const std::string erreur = installation->Message(46);
  const auto question = bureau->Attendre(erreur, 30);
  ASSERT_TRUE(question) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(erreur));
  bureau->Touches({"Escape"});
  const auto échec = bureau->Attendre([&](const Fenêtre& f) { return f.nom == erreur && f.id != question->id; });
  ASSERT_TRUE(échec) << "l'écriture refusée n'est pas annoncée : " << bureau->Noms();
  bureau->Touches({"Return"});
  const auto scores = bureau->Attendre(installation->Message(50));
  ASSERT_TRUE(scores) << bureau->Noms();
  bureau->FermerParLaBarreDeTitre(*scores);
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(50)));

  // The other copy's write ends: its score is in the file, its lock let go.
  ContenuParamétrage autre;
  autre.version = installation->Texte(1000);
  autre.ordre = {0, 1, 4, 2, 3};
  autre.scores.NbMeilleursScores[1] = 1;
  autre.scores.MeilleursScores[1][1] = {"Anna", 4242};
  ASSERT_TRUE(fichiers::Remplacer(FichierScores(), Encoder_paramétrage(autre, true)));
  autreCopie.reset();

  // Played again, and ranked.
  // The name box is clicked first: knowing the last player, the dialog gives the keyboard to its OK button.
  const auto dialogue = bureau->Attendre(installation->Message(56));
  ASSERT_TRUE(dialogue);
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(56)));
  bureau->Cliquer(dialogue->client.topLeft() + kNomJoueur);
  ASSERT_NO_FATAL_FAILURE(Nommer("Basile"));
  const Pays pays(installation->Programme());
  const Vue v = Regarder(*bureau, pays, principale);
  ASSERT_NE(Répondre(*bureau, pays, principale, v, v.demandée).demandée, v.demandée);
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

}  // namespace
}  // namespace orvane::e2e
