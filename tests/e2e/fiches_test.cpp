// The sheet editor played from outside: a read-only information file says what failed, and the
// editor can still be left; a sheet another copy is saving is waited for.
#include <gtest/gtest.h>

#include <filesystem>

#include "joueur.h"
#include "platform/files.h"
#include "support/autre_copie.h"
#include "windows/information_file.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

// From the editor's corner: inside its text box, and its close button.
constexpr QPoint kTexteFiche(200, 150);
constexpr QPoint kQuitterEditeur(212, 412);

// The editor opened from its menu, "Ajout" typed into the text of its first sheet.
std::optional<Fenêtre> Editer_la_première_fiche(const Bureau& bureau, const Fenêtre& principale,
                                                const std::string& titre) {
  bureau.Menu(principale, kMenuParamétrer, kEditerFiches);
  const auto éditeur = bureau.Attendre(titre);
  if (!éditeur) return std::nullopt;
  bureau.Cliquer(éditeur->client.topLeft() + kTexteFiche);
  bureau.Taper("Ajout");
  return éditeur;
}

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
  const auto éditeur = Editer_la_première_fiche(*bureau, principale, titre);
  ASSERT_TRUE(éditeur) << "l'éditeur ne s'ouvre pas : " << bureau->Noms();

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

// Another copy of the game holds the sheet shown for longer than the editor waits: the editor says
// so in a box of its own (not the error box of a file that cannot be written) and keeps the text,
// which the next close saves once the other copy is done.
TEST_F(Joueur, TheEditorSaysAnotherCopyIsSavingTheSheetAndKeepsTheText) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  const std::string informations = installation->Sauvegardes() + "/ORVANE.INF";
  const std::string titre = installation->Message(179);
  const auto éditeur = Editer_la_première_fiche(*bureau, principale, titre);
  ASSERT_TRUE(éditeur) << "l'éditeur ne s'ouvre pas : " << bureau->Noms();

  test::EmplacementTenu autre(informations, 1);
  ASSERT_TRUE(autre.Tenu());
  bureau->Cliquer(éditeur->client.topLeft() + kQuitterEditeur);
  const auto boîte = [&](const Fenêtre& f) { return f.nom == titre && f.id != éditeur->id; };
  const auto dit = bureau->Attendre(boîte);
  if (!dit) Garder(bureau->Capture(), "fiches_autre_copie");
  ASSERT_TRUE(dit) << "l'autre copie n'est pas dite : " << bureau->Noms();
  EXPECT_FALSE(bureau->Attendre(installation->Message(46), 0.5)) << "dit comme un fichier protégé";
  autre.Lâcher();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(boîte));
  EXPECT_TRUE(bureau->Attendre(titre, 1)) << "l'éditeur se ferme sans avoir enregistré";

  bureau->Cliquer(éditeur->client.topLeft() + kQuitterEditeur);
  ASSERT_TRUE(bureau->AttendreDisparition(titre)) << "l'éditeur ne se ferme pas : " << bureau->Noms();
  const auto fiche = Lire_fiche(informations, 1);
  ASSERT_TRUE(fiche);
  EXPECT_NE(fiche->Texte.find("Ajout"), std::string::npos) << fiche->Texte;

  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

}  // namespace
}  // namespace orvane::e2e
