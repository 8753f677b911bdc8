// Saved games and where their setup lies: one saved beside its setup file and moved with it away
// from the saves folder, and one whose setup lies where a saved game cannot note it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "joueur.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "play/saved_game.h"
#include "play/setup_file.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

class Reprises : public Joueur {
 protected:
  // A first run behind the player, quit from the title bar: the next start shows no box of its own.
  void PremierLancement() {
    const Fenêtre principale = Démarrer();
    ASSERT_NE(principale.id, 0u);
    bureau->FermerParLaBarreDeTitre(principale);
    ASSERT_EQ(jeu->Attendre(10), 0);
  }

  // A setup of its own, province 7 out of play, with one best score of the first level.
  std::string AutreParamétrage() const {
    ContenuParamétrage autre;
    autre.version = installation->Texte(1000);
    autre.ordre = {0, 1, 4, 2, 3};
    autre.éliminées[7] = true;
    autre.scores.NbMeilleursScores[1] = 1;
    autre.scores.MeilleursScores[1][1] = {"Léa Ménard", 4242};
    return Encoder_paramétrage(autre, true);
  }

  // The start-up file the next start loads.
  void FichierDeLancement(const std::string& chemin) {
    MagasinRegistre magasin(installation->Magasin());
    int32_t h = 0;
    ASSERT_EQ(magasin.Créer(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual\\Orvane", h),
              RésultatRegistre::Succès);
    ASSERT_EQ(magasin.Ecrire(h, "fichier de lancement", chemin), RésultatRegistre::Succès);
    magasin.Fermer(h);
  }

  // In the saved games' dialog, from the name box: the folder list, its first sub-folder opened,
  // then the name typed and Return.
  void EnregistrerDansLePremierDossier(const Fenêtre& dialogue, const std::string& nom) {
    bureau->Cliquer(dialogue.client.topLeft() + kNomFichier);
    bureau->Touches({"shift+Tab", "shift+Tab", "Down", "Return"});
    NommerPartie(dialogue, nom);
  }
  // The name typed in the saved games' dialog, and Return.
  void NommerPartie(const Fenêtre& dialogue, const std::string& nom) {
    bureau->Cliquer(dialogue.client.topLeft() + kNomFichier);
    bureau->Touches({"ctrl+a"});
    bureau->Taper(nom);
    bureau->Touches({"Return"});
  }

  // The game under way ranked; the best scores of the first level as the file holds them.
  TablesMeilleursScores Classer(const Fenêtre& principale, const std::string& fichier) {
    NouvellePartieEnCours(principale);
    EXPECT_TRUE(bureau->Attendre(installation->Message(56)));
    bureau->Touches({"Escape"});
    EXPECT_TRUE(bureau->AttendreDisparition(installation->Message(56)));
    const auto octets = fichiers::Lire(fichier);
    const auto contenu = octets ? Décoder_paramétrage(*octets) : std::nullopt;
    EXPECT_TRUE(contenu) << fichier;
    return contenu ? contenu->scores : TablesMeilleursScores{};
  }
};

// Saved beside its setup, the game notes only the setup's name; both moved together into another
// folder, the game resumes there and ranks into that setup, never into the saves folder's own.
TEST_F(Reprises, AGameSavedBesideItsSetupResumesWithItFromAnotherFolder) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
  const std::string dialogue = installation->Message(89);
  bureau->Menu(principale, kMenuFichier, kEnregistrer);
  const auto enregistrer = bureau->Attendre(dialogue);
  ASSERT_TRUE(enregistrer) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  NommerPartie(*enregistrer, "voyage");
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  const std::string sauvegardes = installation->Sauvegardes();
  const auto partie = fichiers::Lire(sauvegardes + "/voyage.CAO");
  ASSERT_TRUE(partie) << "la partie n'est pas enregistrée";
  ASSERT_EQ(Décoder_partie(*partie, installation->Texte(1000), 1).contenu.fichierParamétrage, "ORVANE.SCO");
  bureau->FermerParLaBarreDeTitre(principale);
  ASSERT_EQ(jeu->Attendre(10), 0);

  // The saved game and its setup moved into a folder of their own, listed first; the saves folder
  // gets a setup of its own that would take the game as well.
  const std::string ailleurs = sauvegardes + "/Ailleurs";
  ASSERT_TRUE(fs::create_directory(ailleurs));
  fs::rename(sauvegardes + "/voyage.CAO", ailleurs + "/voyage.CAO");
  fs::rename(FichierScores(), ailleurs + "/ORVANE.SCO");
  const std::string autre = AutreParamétrage();
  ASSERT_TRUE(fichiers::CréerExclusif(FichierScores(), autre));

  principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  bureau->Menu(principale, kMenuFichier, kLire);
  const auto ouvrir = bureau->Attendre(dialogue);
  ASSERT_TRUE(ouvrir) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  // From the file list back to the folder list, its first sub-folder opened, its game taken.
  bureau->Cliquer(ouvrir->client.topLeft() + kPremierFichier);
  bureau->Touches({"shift+Tab", "Down", "Return"});
  bureau->Cliquer(ouvrir->client.topLeft() + kPremierFichier);
  bureau->Cliquer(ouvrir->client.topLeft() + kOKParties);
  // The saved game's folder is not taken as saves folder.
  const auto question = bureau->Attendre(installation->Message(118));
  if (!question) Garder(bureau->Capture(), "reprise_a_cote");
  ASSERT_TRUE(question) << "la partie ne reprend pas : " << bureau->Noms();
  bureau->Touches({"Escape"});
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  const Pays pays(installation->Programme());
  EXPECT_NE(Regarder(*bureau, pays, principale).demandée, 0) << "la partie ne reprend pas";

  const TablesMeilleursScores scores = Classer(principale, ailleurs + "/ORVANE.SCO");
  ASSERT_EQ(scores.NbMeilleursScores[1], 1);
  EXPECT_EQ(scores.MeilleursScores[1][1].Nom, "Zoé Lefèvre");
  EXPECT_EQ(fichiers::Lire(FichierScores()), autre);
  EXPECT_EQ(installation->Réglage("répertoire"), sauvegardes);

  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

// A setup whose folder a saved game cannot note (a character code page 1252 gives back as a
// control, a path past 126 characters): the save elsewhere is refused at once and writes nothing;
// saved beside the setup, as the message says, the game resumes and ranks into it.
class SetupInnotable : public Reprises, public ::testing::WithParamInterface<std::string> {};

TEST_P(SetupInnotable, ASaveElsewhereIsRefusedAndTheGameSavedBesideItsSetupResumes) {
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  const std::string sauvegardes = installation->Sauvegardes();
  const std::string dossier = sauvegardes + "/" + GetParam();
  ASSERT_TRUE(fs::create_directory(dossier));
  const std::string paramétrage = dossier + "/ORVANE.SCO";
  ContenuParamétrage contenu;
  contenu.version = installation->Texte(1000);
  contenu.ordre = {0, 1, 4, 2, 3};
  ASSERT_TRUE(fichiers::CréerExclusif(paramétrage, Encoder_paramétrage(contenu, true)));
  ASSERT_NO_FATAL_FAILURE(FichierDeLancement(paramétrage));
  std::set<std::string> avant;
  for (const auto& e : fs::directory_iterator(sauvegardes)) avant.insert(e.path().filename().string());

  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
  const std::string dialogue = installation->Message(89);
  bureau->Menu(principale, kMenuFichier, kEnregistrer);
  const auto enregistrer = bureau->Attendre(dialogue);
  ASSERT_TRUE(enregistrer) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  NommerPartie(*enregistrer, "voyage");
  const auto refus = bureau->Attendre(installation->Message(46));
  Garder(bureau->Capture(), "refus_" + std::to_string(GetParam().size()));
  ASSERT_TRUE(refus) << "l'enregistrement n'est pas refusé : " << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(46)));
  std::set<std::string> après;
  for (const auto& e : fs::directory_iterator(sauvegardes)) après.insert(e.path().filename().string());
  EXPECT_EQ(après, avant);

  // The dialog stays: the game saved beside its setup, that folder taken as saves folder.
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  EnregistrerDansLePremierDossier(*enregistrer, "voyage");
  ASSERT_TRUE(bureau->Attendre(installation->Message(118))) << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  ASSERT_TRUE(fichiers::Existe(dossier + "/voyage.CAO"));

  bureau->Menu(principale, kMenuFichier, kLire);
  const auto ouvrir = bureau->Attendre(dialogue);
  ASSERT_TRUE(ouvrir) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  bureau->Cliquer(ouvrir->client.topLeft() + kPremierFichier);
  bureau->Cliquer(ouvrir->client.topLeft() + kOKParties);
  const bool reprise = bureau->AttendreDisparition(dialogue);
  if (!reprise) Garder(bureau->Capture(), "reprise_innotable");
  ASSERT_TRUE(reprise) << "la partie ne reprend pas : " << bureau->Noms();
  const Pays pays(installation->Programme());
  EXPECT_NE(Regarder(*bureau, pays, principale).demandée, 0) << "la partie ne reprend pas";

  const TablesMeilleursScores scores = Classer(principale, paramétrage);
  ASSERT_EQ(scores.NbMeilleursScores[1], 1);
  EXPECT_EQ(scores.MeilleursScores[1][1].Nom, "Zoé Lefèvre");

  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Dossiers, SetupInnotable,
                         ::testing::Values(std::string("Ailleurs\u0081"), "Ailleurs" + std::string(120, 'l')),
                         [](const auto& info) { return info.param.size() < 20 ? "Controle" : "Long"; });

}  // namespace
}  // namespace orvane::e2e
