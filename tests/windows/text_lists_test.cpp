// The two revision lists: their lines, the town order by character code, and a folder that does
// not take the file.
#include "windows/text_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "support/geographie_statistiques.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

std::string Golden(const std::string& nom) {
  return fichiers::Lire(std::string(ORVANE_SOURCE_DIR) + "/tests/support/golden/" + nom).value_or("<absent>");
}

class ListesTexte : public testing::Test {
 protected:
  ListesTexte() {
    EXPECT_TRUE(t.ChargerMessages());
    test::RemplirGéographie(c);
    c.DossierSauvegarde = sauvegardes.chemin();
  }
  std::string Fichier(const std::string& nom) const {
    return fichiers::Lire(sauvegardes / nom).value_or("<absent>");
  }

  test::ProgrammeDeTest t;
  Communs& c = t.prog.communs;
  test::DossierTemporaire sauvegardes;
};

// The title with its space before the comma, then per province its capital, its other towns
// (none, one, three, four) and its region; no capital among the other towns.
TEST_F(ListesTexte, TheProvincesListMatchesItsGoldenFile) {
  Créer_liste_provinces(t.prog);
  EXPECT_EQ(Fichier("ORVANE.TXT"), Golden("liste_provinces.txt"));
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(t.prog, 133) + sauvegardes / "ORVANE.TXT");
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(t.prog, 62));
}

// Every town once, capitals included, sorted by character code: capitals before small letters,
// accented initials last, "Capitale 10" before "Capitale 5".
TEST_F(ListesTexte, TheTownsListMatchesItsGoldenFile) {
  Créer_liste_villes(t.prog);
  EXPECT_EQ(Fichier("ORVANE_SP.TXT"), Golden("liste_villes.txt"));
  const auto lignes = Lignes_liste_villes(t.prog);
  ASSERT_EQ(lignes.size(), 333u);
  EXPECT_EQ(lignes[329], "Zara : Cœur-Volant");
  EXPECT_EQ(lignes[330], "abbaye : Cœur-Volant");
  EXPECT_EQ(lignes[331], "Élan : Bâle");
  EXPECT_EQ(lignes[332], "Ôté : Saint-Julien-de-Gâtinelles");
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(t.prog, 133) + sauvegardes / "ORVANE_SP.TXT");
}

// Homonyms are never exchanged with each other, whatever the loop meets first.
TEST_F(ListesTexte, EqualNamesStayInTableOrder) {
  c.Villes[20].Nom = c.Villes[7].Nom = "Aa";
  const auto ordre = Villes_par_nom(t.prog);
  EXPECT_EQ(ordre[1], 7);
  EXPECT_EQ(ordre[2], 20);
}

// Run twice, each list is replaced whole by the same bytes.
TEST_F(ListesTexte, RunningTwiceLeavesTheSameFile) {
  ASSERT_TRUE(fichiers::Remplacer(sauvegardes / "ORVANE.TXT", std::string(100000, 'x')));
  Créer_liste_provinces(t.prog);
  Créer_liste_provinces(t.prog);
  EXPECT_EQ(Fichier("ORVANE.TXT"), Golden("liste_provinces.txt"));
}

// A saves folder that does not take the file: the player is told which file failed, and nothing
// is announced as written.
TEST_F(ListesTexte, AFolderThatRefusesTheFileIsToldAndKeepsNothingHalfWritten) {
  for (const auto& [nom, créer] : {std::pair{"ORVANE.TXT", &Créer_liste_provinces}, {"ORVANE_SP.TXT", &Créer_liste_villes}}) {
    t.shell.messages.clear();
    c.DossierSauvegarde = sauvegardes / "absent";
    créer(t.prog);
    ASSERT_EQ(t.shell.messages.size(), 1u) << nom;
    EXPECT_EQ(t.shell.DernierMessage().texte, Message(t.prog, 134) + sauvegardes / "absent/" + nom + " ! \r\n" +
                                                  Message(t.prog, 135));
    EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
    EXPECT_EQ(t.shell.DernierMessage().titre, Message(t.prog, 46));
    EXPECT_FALSE(fichiers::Existe(sauvegardes / "absent" + "/" + nom));
  }
}

// A list the player made read-only keeps its content and its mode: the game checks the mode itself,
// so that a user the system lets write anyway (root) is refused as well.
TEST_F(ListesTexte, AReadOnlyListIsRefusedAndLeftAsItWas) {
  namespace fs = std::filesystem;
  for (const auto& [nom, créer] : {std::pair{"ORVANE.TXT", &Créer_liste_provinces}, {"ORVANE_SP.TXT", &Créer_liste_villes}}) {
    t.shell.messages.clear();
    ASSERT_TRUE(fichiers::Remplacer(sauvegardes / nom, "à garder"));
    fs::permissions(sauvegardes / nom, fs::perms::owner_read | fs::perms::group_read);
    créer(t.prog);
    ASSERT_EQ(t.shell.messages.size(), 1u) << nom;
    EXPECT_EQ(t.shell.DernierMessage().texte,
              Message(t.prog, 134) + sauvegardes / nom + " ! \r\n" + Message(t.prog, 135));
    EXPECT_EQ(Fichier(nom), "à garder");
    EXPECT_EQ(fs::status(sauvegardes / nom).permissions(), fs::perms::owner_read | fs::perms::group_read);
  }
}

}  // namespace
}  // namespace orvane
