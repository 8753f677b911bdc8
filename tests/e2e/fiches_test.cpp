// The sheet editor played from outside: a read-only information file says what failed, and the
// editor can still be left.
#include <gtest/gtest.h>

#include <filesystem>

#include "joueur.h"
#include "platform/files.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

// "Editer les fiches d'information", last item of the settings menu.
constexpr int kEditerFiches = 8;
// From the editor's corner: inside its text box, and its close button.
constexpr QPoint kTexteFiche(200, 150);
constexpr QPoint kQuitterEditeur(212, 412);

// A read-only information file: each save that fails says the file cannot be written (the error
// box, never the length box "Erreur..."), the first close keeps the editor, the second asks whether
// to leave without saving; Non keeps the text, Oui leaves, and the file is as it was.
TEST_F(Joueur, TheEditorOnAReadOnlyFileSaysWhatFailedAndCanBeLeft) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  const std::string informations = installation->Sauvegardes() + "/ORVANE.INF";
  const auto avant = fichiers::Lire(informations);
  ASSERT_TRUE(avant);
  fs::permissions(informations, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const std::string titre = installation->Message(179);
  bureau->Menu(principale, kMenuParamétrer, kEditerFiches);
  const auto éditeur = bureau->Attendre(titre);
  ASSERT_TRUE(éditeur) << "l'éditeur ne s'ouvre pas : " << bureau->Noms();
  bureau->Cliquer(éditeur->client.topLeft() + kTexteFiche);
  bureau->Taper("Ajout");

  const std::string erreur = installation->Message(46);
  const auto question = [&](const Fenêtre& f) { return f.nom == titre && f.id != éditeur->id; };
  // Each try to close: the error box first, answered with OK.
  const auto échec = [&] {
    const auto boîte = bureau->Attendre(erreur);
    if (!boîte) Garder(bureau->Capture(), "fiches_echec");
    EXPECT_TRUE(boîte) << "l'échec n'est pas dit : " << bureau->Noms();
    EXPECT_FALSE(bureau->Attendre("Erreur...", 0.5)) << "le message de longueur pour un fichier protégé";
    bureau->Touches({"Return"});
    EXPECT_TRUE(bureau->AttendreDisparition(erreur));
  };

  bureau->Cliquer(éditeur->client.topLeft() + kQuitterEditeur);
  échec();
  EXPECT_FALSE(bureau->Attendre(question, 1)) << "la première fermeture pose déjà la question";
  EXPECT_TRUE(bureau->Attendre(titre, 1)) << "l'éditeur se ferme sans avoir rien dit";

  // Non: the editor stays.
  bureau->FermerParLaBarreDeTitre(*éditeur);
  échec();
  ASSERT_TRUE(bureau->Attendre(question)) << "la seconde fermeture ne pose pas la question : " << bureau->Noms();
  bureau->Touches({"Escape"});
  ASSERT_TRUE(bureau->AttendreDisparition(question));
  EXPECT_TRUE(bureau->Attendre(titre, 1));

  // Oui: the editor goes, the game goes on, the file is untouched.
  bureau->FermerParLaBarreDeTitre(*éditeur);
  échec();
  ASSERT_TRUE(bureau->Attendre(question)) << bureau->Noms();
  bureau->Touches({"Return"});
  const bool parti = bureau->AttendreDisparition(titre);
  if (!parti) Garder(bureau->Capture(), "fiches_fermeture");
  ASSERT_TRUE(parti) << "l'éditeur ne se ferme pas";
  EXPECT_TRUE(jeu->EnCours());
  EXPECT_EQ(fichiers::Lire(informations), avant);

  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

}  // namespace
}  // namespace orvane::e2e
