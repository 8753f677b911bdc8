/*
 * Tests that string tables are read line by line and refused on damage, and that the message table
 * holds every text id the game reads. The RessourcesAbîmées fixture seeds the SystemHand sound in
 * SetUp, swaps one file in the test's program folder, and ExpectRefus runs Main and expects one
 * critical message, no form and the sound untouched. The last test checks that oversized or
 * non-regular resource files are refused under a 1 GiB memory bound, without being read whole or
 * waited on.
 */
#include "state/string_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files.h"
#include "startup/geography.h"
#include "startup/message_table.h"
#include "startup/start.h"
#include "support/borne_memoire.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

TEST(TableChaînesAbîmée, AMalformedLineCostsItsOwnEntryOnly) {
  // Each damaged line sits between two good ones: the table is refused, names it, and keeps both.
  const char* abîmées[] = {
      "sans tabulation",   "\ttexte sans numéro", "12a\tlettre dans le numéro", "123456\tnuméro trop long",
      "32768\thors des 16 bits", "-5\tnégatif", "7\tfin en \\",  "7\téchappement \\q inconnu",
      " 8\tblanc devant",
  };
  for (const char* ligne : abîmées) {
    SCOPED_TRACE(ligne);
    TableChaînes t;
    std::string erreur;
    EXPECT_FALSE(t.Ajouter(std::string("1\tavant\r\n") + ligne + "\n2\taprès\n", &erreur));
    EXPECT_EQ(erreur, "ligne 2 illisible");
    EXPECT_EQ(t.Texte(1), "avant");
    EXPECT_EQ(t.Texte(2), "après");
  }
  TableChaînes t;
  std::string erreur;
  EXPECT_FALSE(t.Ajouter("x\n# commentaire\n\n3\ttrois\ny\nz", &erreur));
  EXPECT_EQ(erreur, "ligne 1 illisible (et 2 autres)");
  EXPECT_EQ(t.Texte(3), "trois");
  // 32767 is the largest id accepted (32768 is refused above), leading zeros are read, and a last
  // line without a newline is kept.
  EXPECT_TRUE(t.Ajouter("32767\tdernier\n00009\tneuf sans fin de ligne"));
  EXPECT_EQ(t.Texte(9), "neuf sans fin de ligne");
}

// The committed message rows, with one id left out or replaced.
std::string TableMessages(int sans = -1, const std::string& remplacement = "") {
  // The cases below show that rows 1 and 2 act as counts: row 2 set to 2 makes text 12 required,
  // and row 1 read as 0 lets the table pass.
  std::string t = "1\t3\n2\t1\n11\tORVANE.HLP\n21\tORVANE.INF\n1000\tVersion\n1001\tun\n1002\tdeux\n1003\ttrois\n";
  if (sans < 0) return t;
  const std::string début = std::to_string(sans) + "\t";
  // The tab after the id keeps "\n1\t" from matching "\n1000\t". Row 1 has no newline before it,
  // so find gives npos and npos + 1 wraps to 0; for sans = 1, fin is 4 and "1\t3\n" is replaced.
  const std::size_t i = t.find("\n" + début) + 1;
  const std::size_t fin = t.find('\n', i) + 1;
  return t.replace(i == 0 ? 0 : i, fin - (i == 0 ? 0 : i), remplacement.empty() ? "" : début + remplacement + "\n");
}

TEST(TableChaînesAbîmée, AMessageTableMissingWhatTheGameReadsIsRefused) {
  struct Cas {
    std::string table;
    const char* erreur;
  };
  const Cas cas[] = {
      {TableMessages(), ""},
      {TableMessages(1002), "texte 1002 absent"},
      {TableMessages(1003), "texte 1003 absent"},
      {TableMessages(11), "texte 11 absent"},
      {TableMessages(21), "texte 21 absent"},
      {TableMessages(2), "texte 2 absent"},
      {TableMessages(1, "-1"), "texte 1 hors limites"},
      {TableMessages(1, "250"), "texte 1 hors limites"},
      {TableMessages(1, "beaucoup"), ""},  // reads as 0: message 0 alone
      {TableMessages(2, "0"), "texte 2 hors limites"},
      {TableMessages(2, "2"), "texte 12 absent"},
      {TableMessages(2, "9999999999"), "texte 2 hors limites"},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.table);
    TableChaînes t;
    // Every table parses, so any refusal comes from Vérifier_textes.
    ASSERT_TRUE(t.Ajouter(x.table));
    EXPECT_EQ(Vérifier_textes(t), x.erreur);
  }
  // An empty table fails on id 1, the first one checked.
  EXPECT_EQ(Vérifier_textes(TableChaînes()), "texte 1 absent");
}

// A program folder holding the committed resources, one of which the test replaces.
class RessourcesAbîmées : public testing::Test {
 protected:
  // Removing first means nullopt leaves the file absent, and binary mode writes the bytes
  // unchanged.
  void Remplacer(const std::string& nom, const std::optional<std::string>& contenu) {
    std::filesystem::remove(t.Fichier(nom));
    if (contenu) std::ofstream(t.Fichier(nom), std::ios::binary) << *contenu;
  }
  std::string Ressource(const std::string& nom) {
    // Edits start from the committed resource, not from the copy in the test folder.
    auto contenu = fichiers::Lire(std::string(test::kDossierRessources) + "/" + nom);
    EXPECT_TRUE(contenu) << nom;
    return contenu.value_or("");
  }
  // The program ended after one message of its own words, without a window, with the desktop's
  // sounds as they were.
  void ExpectRefus(const std::string& détail) {
    Main(t.prog, t.dossier.chemin());
    ASSERT_EQ(t.shell.messages.size(), 1u);
    const auto& m = t.shell.messages[0];
    EXPECT_EQ(m.texte, "Les textes du jeu sont absents ou endommagés :\n" + détail +
                           "\nIl est impossible de jouer avec cette version du jeu ; installez-la de nouveau !");
    EXPECT_EQ(m.style, StyleCritique);
    EXPECT_EQ(m.titre, "");
    // A count of 0 means no form was ever loaded.
    EXPECT_EQ(t.prog.app.Count(), 0u);
    EXPECT_TRUE(t.shell.formes.empty());
    // The sound seeded in SetUp must survive the refusal.
    EXPECT_EQ(Lire_son(), "ding.wav");
  }
  void SetUp() override {
    int32_t h = 0;
    ASSERT_EQ(t.registre.Créer(MagasinRegistre::HKEY_CURRENT_USER,
                               "AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current", h),
              RésultatRegistre::Succès);
    ASSERT_EQ(t.registre.Ecrire(h, "", "ding.wav"), RésultatRegistre::Succès);
    t.registre.Fermer(h);
  }
  std::string Lire_son() {
    std::string v;
    int32_t k = 0;
    // When Créer fails, v stays empty and the check against "ding.wav" fails.
    if (t.registre.Créer(MagasinRegistre::HKEY_CURRENT_USER,
                         "AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current", k) == RésultatRegistre::Succès)
      t.registre.Lire(k, "", v);
    t.registre.Fermer(k);
    return v;
  }
  test::ProgrammeDeTest t;
};

TEST_F(RessourcesAbîmées, AMissingTextFileEndsTheProgramWithItsOwnMessage) {
  Remplacer("textes.str", std::nullopt);
  ExpectRefus(t.Fichier("textes.str") + " : fichier absent ou illisible");
}

TEST_F(RessourcesAbîmées, AMissingGeographyFileEndsTheProgram) {
  Remplacer("geographie.str", std::nullopt);
  ExpectRefus(t.Fichier("geographie.str") + " : fichier absent ou illisible");
}

// What may stand in a string table's place: read within a bound, from a regular file only, the
// table is refused with a word, never waited for nor taken whole into memory.
TEST(TableChaînesHorsNormes, AHugeOrSpecialFileIsRefusedWithoutBeingReadWhole) {
  namespace fs = std::filesystem;
  using Préparer = std::function<void(const std::string& chemin)>;
  struct Cas {
    const char* quoi;
    const char* fichier;
    Préparer préparer;
    const char* raison;
  };
  const auto Livré = [](const char* nom) {
    return fichiers::Lire(std::string(test::kDossierRessources) + "/" + nom).value_or("");
  };
  const Cas cas[] = {
      {"4 GB of holes", "textes.str",
       [](const std::string& c) {
         std::ofstream(c) << "1\t185\n";
         // The first line is valid and the rest is a 4 GiB sparse hole, so only the size can cause
         // the refusal.
         fs::resize_file(c, std::uintmax_t{4} << 30);
       },
       "fichier trop grand pour une table de textes"},
      {"a sound table under 2 MB of comments", "geographie.str",
       [&](const std::string& c) {
         // Adding 2 MiB of '#' (2 << 20 = 2,097,152 bytes) to a valid geography table already goes
         // past the size bound.
         ASSERT_TRUE(fichiers::Remplacer(c, Livré("geographie.str") + std::string(2 << 20, '#') + "\n"));
       },
       "fichier trop grand pour une table de textes"},
      {"a FIFO nobody writes to", "textes.str", [](const std::string& c) { ASSERT_EQ(::mkfifo(c.c_str(), 0600), 0); },
       "fichier absent ou illisible"},
      {"a link to a device", "geographie.str", [](const std::string& c) { fs::create_symlink("/dev/zero", c); },
       "fichier absent ou illisible"},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    test::ProgrammeDeTest t;
    // The shipped file is removed because mkfifo and create_symlink fail on a path that exists.
    fs::remove(t.Fichier(x.fichier));
    x.préparer(t.Fichier(x.fichier));
    std::string erreur;
    // With 1 GiB as the limit, reading the 4 GiB file whole would fail, so passing shows the read
    // stays bounded.
    const test::BorneMémoire borne(std::size_t{1} << 30);
    ASSERT_TRUE(borne.Posée());
    EXPECT_FALSE(t.ChargerChaînes(&erreur));
    EXPECT_EQ(erreur, t.Fichier(x.fichier) + " : " + x.raison);
  }
}

TEST_F(RessourcesAbîmées, AMalformedLineEndsTheProgram) {
  std::string textes = Ressource("textes.str");
  textes.insert(textes.find("\n1005\t") + 1, "1005 sans tabulation\n");
  Remplacer("textes.str", textes);
  ExpectRefus(t.Fichier("textes.str") + " : ligne " +
              std::to_string(std::count(textes.begin(), textes.begin() + textes.find("1005 sans"), '\n') + 1) +
              " illisible");
}

TEST_F(RessourcesAbîmées, AMissingMessageEndsTheProgram) {
  std::string textes = Ressource("textes.str");
  const std::size_t i = textes.find("\n1042\t") + 1;
  // The erase takes row 1042 together with its newline, so no blank line is left behind.
  textes.erase(i, textes.find('\n', i) + 1 - i);
  Remplacer("textes.str", textes);
  ExpectRefus(t.Fichier("textes.str") + " : texte 1042 absent");
}

TEST_F(RessourcesAbîmées, AGeographyNumberOutsideItsTableEndsTheProgram) {
  std::string géo = Ressource("geographie.str");
  const std::size_t i = géo.find("\n7150\t") + 1;
  const std::size_t dièse = géo.find('#', i);
  // Field 2 of row 7150 lies between its first and second '#'; this error names the row by its id,
  // not by its line number.
  géo.replace(dièse + 1, géo.find('#', dièse + 1) - dièse - 1, "999");
  Remplacer("geographie.str", géo);
  ExpectRefus(t.Fichier("geographie.str") + " : ligne 7150 champ 2 hors limites");
}

}  // namespace
}  // namespace orvane
