// Saved games and where their setup lies: one saved beside its setup file and moved with it away
// from the saves folder, and one whose setup lies where a saved game cannot note it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "joueur.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "support/fichier_sco.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

class Reprises : public Joueur {
 protected:
  // A setup in stage order 1, 4, 2, 3, these provinces out of play.
  test::OctetsSco Paramétrage(std::vector<int> éliminées = {}) const {
    return test::OctetsSco::Paramétrage({1, 4, 2, 3}, std::move(éliminées), installation->Texte(1000));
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
  // A game begun, its first province found, then saved as "voyage" where the saved games' dialog
  // opens, the saves folder; that dialog in `enregistrer`.
  void UnePartieEnregistrée(Fenêtre& principale, Fenêtre& enregistrer) {
    ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
    const auto dialogue = DialogueParties(principale, kEnregistrer);
    ASSERT_TRUE(dialogue);
    enregistrer = *dialogue;
    NommerPartie(enregistrer, "voyage");
  }
  // The saved game listed first where the saved games' dialog opens, resumed; the capture kept under
  // that name when the dialog stays.
  void ReprendreLaPremière(const Fenêtre& principale, const std::string& capture) {
    const auto ouvrir = DialogueParties(principale, kLire);
    ASSERT_TRUE(ouvrir);
    bureau->Cliquer(ouvrir->client.topLeft() + kPremierFichier);
    bureau->Cliquer(ouvrir->client.topLeft() + kOKParties);
    const bool reprise = bureau->AttendreDisparition(installation->Message(89));
    if (!reprise) Garder(bureau->Capture(), capture);
    ASSERT_TRUE(reprise) << "la partie ne reprend pas : " << bureau->Noms();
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
  Fenêtre principale, enregistrer;
  ASSERT_NO_FATAL_FAILURE(UnePartieEnregistrée(principale, enregistrer));
  const std::string dialogue = installation->Message(89);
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
  const std::string autre = Paramétrage({7}).Score("Lea Menard", 4242, 1);
  ASSERT_TRUE(fichiers::CréerExclusif(FichierScores(), autre));

  principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  const auto ouvrir = DialogueParties(principale, kLire);
  ASSERT_TRUE(ouvrir);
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

// A game saved, then another one ranked while another copy of the game held the scores file and
// the player gave up waiting; the other copy has done since. Resuming the saved game writes the
// waiting score first, after the other copy's; the resumed game ranks after both, and none twice.
TEST_F(Reprises, AScoreRefusedWhileAnotherCopyWritesIsWrittenWhenAGameResumes) {
  Fenêtre principale, enregistrer;
  ASSERT_NO_FATAL_FAILURE(UnePartieEnregistrée(principale, enregistrer));
  const std::string dialogue = installation->Message(89);
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();

  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  ASSERT_NO_FATAL_FAILURE(UnePartieDePlus("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());

  ASSERT_NO_FATAL_FAILURE(ReprendreLaPremière(principale, "reprise_apres_refus"));
  EXPECT_EQ(NomsEcrits(), (std::vector<std::string>{"Anna", "Boris"}));

  Classer(principale, FichierScores());
  const std::vector<std::string> noms = NomsEcrits();
  ASSERT_EQ(noms.size(), 3u);
  EXPECT_EQ(noms[0], "Anna");
  EXPECT_EQ(std::multiset<std::string>(noms.begin(), noms.end()),
            (std::multiset<std::string>{"Anna", "Boris", "Zoé Lefèvre"}));

  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
  EXPECT_EQ(NomsEcrits(), noms);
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
  ASSERT_TRUE(fichiers::CréerExclusif(paramétrage, Paramétrage().octets()));
  ASSERT_NO_FATAL_FAILURE(FichierDeLancement(paramétrage));
  std::set<std::string> avant;
  for (const auto& e : fs::directory_iterator(sauvegardes)) avant.insert(e.path().filename().string());

  Fenêtre principale, enregistrer;
  ASSERT_NO_FATAL_FAILURE(UnePartieEnregistrée(principale, enregistrer));
  const std::string dialogue = installation->Message(89);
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
  EnregistrerDansLePremierDossier(enregistrer, "voyage");
  ASSERT_TRUE(bureau->Attendre(installation->Message(118))) << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  ASSERT_TRUE(fichiers::Existe(dossier + "/voyage.CAO"));

  ASSERT_NO_FATAL_FAILURE(ReprendreLaPremière(principale, "reprise_innotable"));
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
