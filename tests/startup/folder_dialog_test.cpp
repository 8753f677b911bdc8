// The folder dialog in its two modes: where it opens, what the path box shows, sub-folder
// creation and the names it refuses, and what OK records.
#include "startup/folder_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "tests/support/programme_de_test.h"

namespace orvane {
namespace {

class DialogueDossiersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.ChargerMessages());
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
    ASSERT_TRUE(fichiers::ChangerDossier(courant.chemin()));
    c.DossierSauvegarde = courant.chemin();
    c.DossierInfo = info.chemin();
  }
  // The dialog as the player sees it once shown.
  Paramétrage_répertoires& Ouvrir(int16_t mode) {
    c.ModeDialogue = mode;
    return prog.app.Obtenir<Paramétrage_répertoires>(prog);
  }
  void Taper(Paramétrage_répertoires& d, const std::string& nom, bool entrée) {
    d.Command1_Click();
    d.Sous_répertoire.Text = nom;
    if (entrée) d.Sous_répertoire.KeyDownEvent(13, 0);
  }
  std::string Valeur(const std::string& nom) {
    std::string v = "(absent)";
    Lire_registre(prog, kCléProgramme, nom, v);
    return v;
  }
  std::string Message(int k) const { return c.Messages.at(static_cast<std::size_t>(k)); }

  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  Communs& c = prog.communs;
  test::DossierTemporaire courant, info;
};

TEST_F(DialogueDossiersTest, EachModeOpensWhereItsFolderIsWithItsHeadingAndPattern) {
  auto& d = Ouvrir(ModeDossierSauvegarde);
  EXPECT_EQ(d.Caption, Message(145));
  EXPECT_EQ(d.Entête.Caption, Message(143));
  EXPECT_EQ(d.Fichier.Pattern(), "*.SCO");
  EXPECT_EQ(d.Répertoire.Path(), courant.chemin());
  EXPECT_EQ(d.Nom_fichier.Text, courant.chemin() + "/");
  EXPECT_FALSE(d.Sous_répertoire.Visible);
  EXPECT_EQ(d.Left, (1280 - d.Width) / 2);
  prog.app.Unload(d);

  // Any mode but the saves folder's is the information folder's.
  for (int16_t mode : {int16_t{ModeDossierInformation}, int16_t{0}}) {
    auto& i = Ouvrir(mode);
    EXPECT_EQ(i.Entête.Caption, Message(144));
    EXPECT_EQ(i.Fichier.Pattern(), "*.INF");
    EXPECT_EQ(i.Répertoire.Path(), info.chemin());
    EXPECT_EQ(i.Fichier.Path(), info.chemin());
    prog.app.Unload(i);
  }
  // An information folder that cannot be shown leaves the list in the current folder.
  c.DossierInfo = info / "absent";
  EXPECT_EQ(Ouvrir(ModeDossierInformation).Répertoire.Path(), courant.chemin());
}

TEST_F(DialogueDossiersTest, TheRootShowsAsASingleSlash) {
  c.DossierInfo = "/";
  auto& d = Ouvrir(ModeDossierInformation);
  EXPECT_EQ(d.Nom_fichier.Text, "/");
  // A drive that cannot be read leaves the lists where they were.
  EXPECT_FALSE(d.Lecteur.SetDrive(info / "absent"));
  EXPECT_EQ(d.Lecteur.Drive(), "/");
  EXPECT_EQ(d.Répertoire.Path(), "/");
}

TEST_F(DialogueDossiersTest, EnterCreatesTheSubFolderAndMovesIntoItWithoutChoosingIt) {
  auto& d = Ouvrir(ModeDossierSauvegarde);
  Taper(d, "Mes parties", true);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_TRUE(fichiers::DossierExiste(courant / "Mes parties"));
  EXPECT_EQ(d.Répertoire.Path(), courant / "Mes parties");
  EXPECT_EQ(d.Nom_fichier.Text, courant / "Mes parties/");
  EXPECT_EQ(d.Sous_répertoire.Text, "");
  EXPECT_EQ(fichiers::DossierCourant(), courant.chemin());
  EXPECT_EQ(Valeur("répertoire"), "(absent)");
  d.Sous_répertoire.LostFocusEvent();
  EXPECT_FALSE(d.Sous_répertoire.Visible);
}

// A name is one folder inside the one shown: anything that would reach elsewhere is refused with
// message 120, and nothing is created anywhere.
TEST_F(DialogueDossiersTest, SubFolderNamesThatLeaveTheFolderAreRefused) {
  struct Cas {
    std::string nom;
    int message;
  } cas[] = {
      {"a/b", 120}, {"../dehors", 120}, {"..", 120}, {".", 120},
      {std::string("nul\0x", 5), 120}, {"retour\nligne", 120}, {"tab\t", 120},
      {"existe", 125},  // already there
  };
  std::filesystem::create_directory(courant / "existe");
  for (const Cas& k : cas) {
    auto& d = Ouvrir(ModeDossierSauvegarde);
    t.shell.messages.clear();
    Taper(d, k.nom, true);
    ASSERT_EQ(t.shell.messages.size(), 1u) << k.nom;
    EXPECT_EQ(t.shell.messages[0].texte, Message(k.message)) << k.nom;
    EXPECT_EQ(t.shell.messages[0].titre, Message(46));
    EXPECT_EQ(t.shell.messages[0].style, StyleInformation);
    EXPECT_EQ(d.Répertoire.Path(), courant.chemin()) << k.nom;
    EXPECT_EQ(d.Créer_sous_répertoire(), 0);
    prog.app.Unload(d);
  }
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(courant.chemin())) noms.push_back(e.path().filename());
  EXPECT_EQ(noms, std::vector<std::string>{"existe"});
  EXPECT_FALSE(fichiers::DossierExiste(std::filesystem::path(courant.chemin()).parent_path() / "dehors"));
  // No name typed: nothing happens.
  EXPECT_EQ(Ouvrir(ModeDossierSauvegarde).Créer_sous_répertoire(), -1);
}

// OK with an existing name: message 125, then the folder shown (the parent) is chosen.
TEST_F(DialogueDossiersTest, OkWithAnExistingSubFolderNameValidatesTheFolderShown) {
  std::filesystem::create_directory(courant / "existe");
  auto& d = Ouvrir(ModeDossierSauvegarde);
  Taper(d, "existe", false);
  d.Bouton_OK_Click();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, Message(125));
  EXPECT_EQ(Valeur("répertoire"), courant.chemin());
  EXPECT_FALSE(prog.app.EstChargée(&d));
}

TEST_F(DialogueDossiersTest, TheSavesFolderBecomesCurrentAndIsRecordedWithAnAbsoluteStartUpFile) {
  test::DossierTemporaire autre;
  auto& d = Ouvrir(ModeDossierSauvegarde);
  // Another drive, then back to the root's, then a folder there.
  const std::string maison = fichiers::DossierPersonnel();
  ASSERT_NE(maison, "/");
  ASSERT_TRUE(d.Lecteur.SetDrive(maison));
  EXPECT_EQ(d.Répertoire.Path(), maison);
  ASSERT_TRUE(d.Lecteur.SetDrive("/"));
  EXPECT_EQ(d.Nom_fichier.Text, "/");
  EXPECT_EQ(d.Répertoire.Path(), "/");
  ASSERT_TRUE(d.Répertoire.SetPath(autre.chemin()));
  EXPECT_EQ(d.Fichier.Path(), autre.chemin());
  Taper(d, "Orvane", false);
  d.Bouton_OK_Click();  // creates the sub-folder and chooses it
  const std::string choisi = autre / "Orvane";
  EXPECT_EQ(Valeur("répertoire"), choisi);
  EXPECT_EQ(Valeur("fichier de lancement"), choisi + "/ORVANE.SCO");
  EXPECT_EQ(c.DossierSauvegarde, choisi);
  EXPECT_EQ(c.FichierParamétrage, choisi + "/ORVANE.SCO");
  EXPECT_EQ(fichiers::DossierCourant(), choisi);
  EXPECT_EQ(c.DossierInfo, info.chemin());
  EXPECT_FALSE(prog.app.EstChargée(&d));
}

TEST_F(DialogueDossiersTest, TheInformationFolderLeavesTheCurrentFolderAlone) {
  test::DossierTemporaire autre;
  c.DossierInfo = autre.chemin();
  auto& d = Ouvrir(ModeDossierInformation);
  Taper(d, "Fiches", true);
  d.Bouton_OK_Click();
  const std::string choisi = autre / "Fiches";
  EXPECT_EQ(Valeur("répertoire information"), choisi);
  EXPECT_EQ(c.DossierInfo, choisi);
  EXPECT_EQ(c.CheminsInfo.at(1), choisi + "/ORVANE.INF");
  EXPECT_EQ(fichiers::DossierCourant(), courant.chemin());
  EXPECT_EQ(Valeur("répertoire"), "(absent)");
  EXPECT_EQ(c.DossierSauvegarde, courant.chemin());
}

// A folder that takes no file is refused in both modes: message 119, the window stays and
// nothing is recorded.
TEST_F(DialogueDossiersTest, AFolderThatTakesNoFileIsRefusedInBothModes) {
  for (int16_t mode : {int16_t{ModeDossierSauvegarde}, int16_t{ModeDossierInformation}}) {
    test::DossierTemporaire fermé;
    c.DossierInfo = fermé.chemin();
    auto& d = Ouvrir(mode);
    d.Répertoire.SetPath(fermé.chemin());
    const test::DossierFermé garde(fermé.chemin());
    t.shell.messages.clear();
    d.Bouton_OK_Click();
    ASSERT_EQ(t.shell.messages.size(), 1u) << mode;
    EXPECT_EQ(t.shell.messages[0].texte, Message(119));
    EXPECT_TRUE(prog.app.EstChargée(&d));
    EXPECT_EQ(Valeur("répertoire"), "(absent)");
    EXPECT_EQ(Valeur("répertoire information"), "(absent)");
    EXPECT_EQ(fichiers::DossierCourant(), courant.chemin());
    prog.app.Unload(d);
  }
}

// Closed from its title bar, the dialog records nothing.
TEST_F(DialogueDossiersTest, ClosingWithoutOkChangesNothing) {
  Choisir_dossier(prog, ModeDossierSauvegarde);  // the test shell closes it at once
  EXPECT_EQ(t.shell.NombreMontrées("Paramétrage_répertoires"), 1);
  EXPECT_EQ(c.ModeDialogue, ModeDossierSauvegarde);
  EXPECT_EQ(prog.app.Trouver("Paramétrage_répertoires"), nullptr);
  EXPECT_EQ(Valeur("répertoire"), "(absent)");
  EXPECT_EQ(c.DossierSauvegarde, courant.chemin());
}

}  // namespace
}  // namespace orvane
