// The shipped string table and help file: every message the game reads exists, the texts the game
// composes with (trailing blanks, inner line feeds, accents) are exact, and every help context the
// windows open has its topic.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/files.h"
#include "state/string_table.h"

namespace orvane {
namespace {

const std::string kRessources = ORVANE_RESOURCES_DIR;

class TextesDuJeu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto contenu = fichiers::Lire(kRessources + "/textes.str");
    ASSERT_TRUE(contenu.has_value()) << "textes.str absent";
    std::string erreur;
    table_ = new TableChaînes;
    ASSERT_TRUE(table_->Ajouter(*contenu, &erreur)) << erreur;
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }
  static const TableChaînes& Table() { return *table_; }
  static const std::string& Message(int k) { return table_->Texte(1000 + k); }

 private:
  static TableChaînes* table_;
};

TableChaînes* TextesDuJeu::table_ = nullptr;

TEST_F(TextesDuJeu, HeaderIdsGiveMessageCountLanguagesAndFileNames) {
  EXPECT_EQ(Table().Texte(1), "185");
  EXPECT_EQ(Table().Texte(2), "1");
  EXPECT_EQ(Table().Texte(11), "ORVANE.HLP");
  EXPECT_EQ(Table().Texte(21), "ORVANE.INF");
}

TEST_F(TextesDuJeu, EveryMessageExistsAndNoStrayIdIsPresent) {
  for (int id = 1000; id <= 1185; ++id) {
    EXPECT_TRUE(Table().Contient(id)) << id;
    EXPECT_FALSE(Table().Texte(id).empty()) << id;
  }
  // The string table holds its header (message count, languages, help and information file
  // names), one block of messages and the update titles, nothing else: any other id is a block
  // miscounted or misnumbered by the generator, which the game would never read.
  std::size_t permis = 0;
  for (int id : {1, 2, 11, 21}) permis += Table().Contient(id);
  for (int id = 1000; id <= 1185; ++id) permis += Table().Contient(id);
  for (int id = 6000; id <= 6024; ++id) permis += Table().Contient(id);
  EXPECT_EQ(Table().Taille(), permis) << "an id outside 1, 2, 11, 21, 1000-1185, 6000-6024";
}

TEST_F(TextesDuJeu, QuotedMessagesAreExact) {
  // Texts that the game glues to others or splits on line feeds: a lost blank or a "\n" left
  // as two characters would show on screen.
  const std::map<int, std::string> attendus = {
      {0, "Version 1.00 du 24/02/2007"},
      {21, "Après les provinces nous allons passer "},
      {97, " Couleurs"},
      {105, " une partie interrompue avec une version antérieure !"},
      {110, "L'Orvane et ses provinces "},
      {117, "Souhaitez-vous utiliser comme répertoire par défaut "},
      {185, "Il a été mis de côté sous le nom "},
      {121, "Il est indispensable de jouer avec au moins un pays et une région !"},
      {132, "Le fichier PTS est absent du répertoire de l'application ; il est impossible de jouer "
            "avec cette version du jeu!"},
      {134, "Impossible d'écrire le fichier "},
      {137, "En cliquant sur le territoire d'une province, d'une préfecture ou d'une "
            "sous-préfecture déjà trouvé, vous ferez apparaître sa fiche descriptive.\n\nVous "
            "pouvez trouver plus d'informations dans le fichier d'aide (touche F1)"},
      {96, "Bienvenue\nLe jeu est en cours de chargement ; selon les performances de votre "
           "machine, cette opération peut être longue ; ne perdez surtout pas patience !\nVotre "
           "écran est réglé dans la résolution suivante : \n"},
      {170, "Couper le son"},
      {171, "Mettre le son"},
      {182, "Rechercher sur Internet les dernières versions des jeux"},
  };
  for (const auto& [k, texte] : attendus) EXPECT_EQ(Message(k), texte) << "message " << k;
  // The sound menu is set from 170/171 at load and from 180/181 by its own click.
  EXPECT_EQ(Message(180), Message(170));
  EXPECT_EQ(Message(181), Message(171));
}

TEST_F(TextesDuJeu, TitlesTableListsThisGameWithItsOwnVersion) {
  const int n = std::stoi(Table().Texte(6000));
  ASSERT_GE(n, 1);
  ASSERT_LE(n, 12);  // rows and versions must stay within ids 6001-6024
  bool trouvé = false;
  for (int i = 1; i <= n; ++i) {
    const std::string& ligne = Table().Texte(6001 + 2 * (i - 1));
    EXPECT_FALSE(ligne.empty()) << "row " << i;
    EXPECT_FALSE(Table().Texte(6002 + 2 * (i - 1)).empty()) << "version of row " << i;
    // Named as the program's own registry sub-key; version and date are those of message 0,
    // so that the update notice never lists this game as outdated.
    if (ligne.rfind("Orvane#", 0) == 0) {
      trouvé = true;
      EXPECT_EQ(ligne.substr(0, 25), "Orvane#1.00#24/02/2007#L'");
    }
  }
  EXPECT_TRUE(trouvé);
}

TEST_F(TextesDuJeu, HelpFileHasATopicForEveryContextTheWindowsOpen) {
  const auto aide = fichiers::Lire(kRessources + "/" + Table().Texte(11));
  ASSERT_TRUE(aide.has_value()) << "help file absent";

  std::map<int, std::string> sujets;
  int courant = -1;
  std::size_t début = 0;
  while (début < aide->size()) {
    std::size_t fin = aide->find('\n', début);
    if (fin == std::string::npos) fin = aide->size();
    const std::string ligne = aide->substr(début, fin - début);
    début = fin + 1;
    if (ligne.rfind("@@ ", 0) == 0) {
      std::size_t lu = 0;
      courant = std::stoi(ligne.substr(3), &lu);
      EXPECT_GT(ligne.size(), 3 + lu + 1) << "topic " << courant << " has no title";
      EXPECT_FALSE(sujets.count(courant)) << "topic " << courant << " twice";
      sujets[courant];
    } else {
      ASSERT_NE(courant, -1) << "text before the first topic";
      sujets[courant] += ligne + "\n";
    }
  }

  // Main window, wait window, file dialog and editor (10); new game (20); setup mode (65);
  // best scores (90); information sheet (160); folder dialog (180).
  for (int id : {10, 20, 65, 90, 160, 180}) {
    ASSERT_TRUE(sujets.count(id)) << "no topic " << id;
    EXPECT_NE(sujets[id].find("<p>"), std::string::npos) << "topic " << id << " is empty";
  }
  const std::set<std::string> balises = {"p", "h2", "ul", "li", "b", "i"};
  const std::regex balise("</?([A-Za-z0-9]+)[^>]*>");
  for (const auto& [id, corps] : sujets) {
    for (std::sregex_iterator it(corps.begin(), corps.end(), balise), finIt; it != finIt; ++it)
      EXPECT_TRUE(balises.count((*it)[1].str())) << "topic " << id << ": <" << (*it)[1] << ">";
    EXPECT_EQ(corps.find("http"), std::string::npos) << "topic " << id << " links outside";
  }
}

}  // namespace
}  // namespace orvane
