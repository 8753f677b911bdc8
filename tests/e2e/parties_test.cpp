// Saved games played from outside: one saved into another folder that becomes the saves folder,
// and one crafted by hand that the game must refuse without losing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "joueur.h"
#include "platform/files.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "support/fichier_cao.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Noms(const std::string& dossier) {
  std::set<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  return noms;
}

class Parties : public Joueur {
 protected:
  // The saved games' dialog opened from the menu, its first file picked and OK clicked.
  void ReprendreLaPremière(const Fenêtre& principale) {
    bureau->Menu(principale, kMenuFichier, kLire);
    const auto ouvrir = bureau->Attendre(installation->Message(89));
    ASSERT_TRUE(ouvrir) << bureau->Noms();
    ASSERT_TRUE(bureau->AttendreActive(installation->Message(89)));
    bureau->Cliquer(ouvrir->client.topLeft() + kPremierFichier);
    bureau->Cliquer(ouvrir->client.topLeft() + kOKParties);
  }
};

TEST_F(Parties, AGameSavedIntoAnotherFolderResumesThereAndRanksInTheSetupItWasPlayedWith) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
  // A folder beside the saved games, listed first, with a setup and scores of its own.
  const std::string ailleurs = installation->Sauvegardes() + "/Ailleurs";
  ASSERT_TRUE(fs::create_directory(ailleurs));
  ContenuParamétrage autre;
  autre.version = installation->Texte(1000);
  autre.ordre = {0, 1, 4, 2, 3};
  autre.éliminées[7] = true;
  autre.scores.NbMeilleursScores[1] = 1;
  autre.scores.MeilleursScores[1][1] = {"Léa Ménard", 4242};
  const std::string octetsAutre = Encoder_paramétrage(autre, true);
  ASSERT_TRUE(fichiers::CréerExclusif(ailleurs + "/ORVANE.SCO", octetsAutre));
  const std::string dialogue = installation->Message(89);

  // Saved into that folder, which the player then takes as saves folder.
  bureau->Menu(principale, kMenuFichier, kEnregistrer);
  const auto enregistrer = bureau->Attendre(dialogue);
  ASSERT_TRUE(enregistrer) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  // From the name box back to the folder list, down to its first sub-folder, opened.
  bureau->Touches({"shift+Tab", "shift+Tab", "Down", "Return"});
  bureau->Cliquer(enregistrer->client.topLeft() + kNomFichier);
  bureau->Touches({"ctrl+a"});
  bureau->Taper("voyage");
  bureau->Touches({"Return"});
  const auto question = bureau->Attendre(installation->Message(118));
  ASSERT_TRUE(question) << "le dossier n'est pas proposé comme dossier de sauvegarde : " << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  ASSERT_TRUE(fichiers::Existe(ailleurs + "/voyage.CAO")) << "la partie n'est pas enregistrée dans " << ailleurs;
  ASSERT_TRUE(fichiers::Existe(FichierScores()));

  // Resumed from that folder, now the saves folder.
  ASSERT_NO_FATAL_FAILURE(ReprendreLaPremière(principale));
  const bool reprise = bureau->AttendreDisparition(dialogue);
  if (!reprise) Garder(bureau->Capture(), "reprise_ailleurs");
  ASSERT_TRUE(reprise) << "la partie ne reprend pas : " << bureau->Noms();
  const Pays pays(installation->Programme());
  EXPECT_NE(Regarder(*bureau, pays, principale).demandée, 0) << "la partie ne reprend pas";

  // Ranked: into the file it was played with; the other folder's setup is left as it was.
  ASSERT_NO_FATAL_FAILURE(NouvellePartieEnCours(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
  const auto contenu = ScoresEcrits();
  ASSERT_TRUE(contenu);
  ASSERT_EQ(contenu->scores.NbMeilleursScores[1], 1);
  EXPECT_EQ(contenu->scores.MeilleursScores[1][1].Nom, "Zoé Lefèvre");
  EXPECT_EQ(fichiers::Lire(ailleurs + "/ORVANE.SCO"), octetsAutre);
  EXPECT_EQ(Noms(ailleurs), std::set<std::string>{"ORVANE.SCO"});

  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

TEST_F(Parties, ACraftedSavedGameIsRefusedAndKeptAndPlayGoesOn) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  // A player's name of nothing but a terminal's control codes and line breaks, which no dialog
  // hands on: without them, no name is left.
  ContenuPartie p = test::PartieExemple(EtapeProvinces, true);
  p.version = installation->Texte(1000);
  p.joueur = "\x1b\r\n\t\x1b";
  const std::string fichier = installation->Sauvegardes() + "/piege.CAO";
  const std::string octets = test::OctetsCao(p);
  ASSERT_TRUE(fichiers::CréerExclusif(fichier, octets));
  const std::string dialogue = installation->Message(89);

  ASSERT_NO_FATAL_FAILURE(ReprendreLaPremière(principale));
  const auto refus = bureau->Attendre(installation->Message(28));
  if (!refus) Garder(bureau->Capture(), "partie_piegee");
  ASSERT_TRUE(refus) << "la partie piégée n'est pas refusée : " << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(28)));
  // The dialog stays for another choice; closed, it leaves the file as it was.
  const auto encore = bureau->Attendre(dialogue, 2);
  ASSERT_TRUE(encore);
  bureau->FermerParLaBarreDeTitre(*encore);
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue));
  EXPECT_EQ(fichiers::Lire(fichier), octets);

  // A game is played on as before.
  NouvellePartie(principale, "Léa Ménard");
  const Pays pays(installation->Programme());
  const Vue v = Regarder(*bureau, pays, principale);
  ASSERT_NE(v.demandée, 0);
  EXPECT_NE(Répondre(*bureau, pays, principale, v, v.demandée).demandée, v.demandée);
  EXPECT_TRUE(jeu->EnCours());
  EXPECT_FALSE(fs::exists(FichierScores()));
}

}  // namespace
}  // namespace orvane::e2e
