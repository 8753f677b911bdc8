/*
 * Checks the registry layer: opening, creating, reading, writing and enumerating keys over a
 * file-backed MagasinRegistre. The layer checks each path's root and depth, and a path it refuses
 * never reaches the store. MagasinEspion counts every store call so a test can prove that. The
 * operations return 0 on success; -1 and -2 mark the failures each test pins down. Each fixture
 * gets a fresh temporary folder for the store's file.
 */
#include "startup/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry_store.h"
#include "state/programme.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {
namespace fs = std::filesystem;
using R = RésultatRegistre;

// Counts what reaches the store, to tell a refusal of the layer from one of the store.
class MagasinEspion : public MagasinRegistre {
 public:
  using MagasinRegistre::MagasinRegistre;
  // Raised by every overridden call; a test compares it before and after to see whether the store
  // was reached.
  int accès = 0;
  // The comma operator raises the count first, then returns the store's own result unchanged.
  R Ouvrir(int32_t p, std::string_view n, int32_t& h) override { return ++accès, MagasinRegistre::Ouvrir(p, n, h); }
  R Créer(int32_t p, std::string_view c, int32_t& h) override { return ++accès, MagasinRegistre::Créer(p, c, h); }
  R Lire(int32_t h, std::string_view n, std::string& v) override { return ++accès, MagasinRegistre::Lire(h, n, v); }
  R Ecrire(int32_t h, std::string_view n, std::string_view v) override {
    return ++accès, MagasinRegistre::Ecrire(h, n, v);
  }
  R Fermer(int32_t h) override { return ++accès, MagasinRegistre::Fermer(h); }
};

constexpr const char* kOrvane = "HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane";

class RegistreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's file is created only by a write (see WritesNeverCreateKeys...).
    magasin_ = std::make_unique<MagasinEspion>(dossier_ + "/registre.txt");
    // prog_ only borrows the store; magasin_ owns it and is declared before prog_, so it is
    // destroyed after prog_.
    prog_.services.registre = magasin_.get();
  }

  std::string Lu(std::string_view clé, std::string_view nom) {
    // A sentinel that shows whether Lire_registre touched v at all.
    std::string v = "<inchangée>";
    Lire_registre(prog_, clé, nom, v);
    return v;
  }

  test::DossierTemporaire temporaire_;
  // This needs temporaire_ declared and so initialised first, as it reads that member's path.
  const std::string dossier_ = temporaire_.chemin();
  std::unique_ptr<MagasinEspion> magasin_;
  Programme prog_;
};

// Spaces around the path, doubled, leading and trailing separators and the root's letter case
// all name the same key.
TEST_F(RegistreTest, PathSpellingsNameTheSameKey) {
  ASSERT_EQ(Créer_clé(prog_, kOrvane), 0);
  ASSERT_EQ(Ecrire_registre(prog_, kOrvane, "joueur", "Zoé"), 0);
  for (const char* chemin : {"  HKEY_CURRENT_USER\\Software\\\\Brisqual\\Orvane\\  ",
                             "hkey_current_user\\Software\\Brisqual\\Orvane",
                             "\\\\Hkey_Current_User\\Software\\Brisqual\\\\Orvane\\\\"}) {
    EXPECT_EQ(Lu(chemin, "joueur"), "Zoé") << chemin;
    EXPECT_EQ(Créer_clé(prog_, chemin), 0) << chemin;
    // The value written is the spelling itself, so reading it back through kOrvane shows that each
    // spelling reached the same key.
    EXPECT_EQ(Ecrire_registre(prog_, chemin, "langue", chemin), 0) << chemin;
    EXPECT_EQ(Lu(kOrvane, "langue"), chemin);
  }
  // Only one key was ever made.
  const int32_t h = Ouvrir_clé(prog_, "HKEY_CURRENT_USER\\Software\\Brisqual");
  std::string nom;
  // Index 0 is Orvane; index 1 returns -2, meaning there are no more subkeys.
  EXPECT_EQ(Enumérer_sous_clés(prog_, h, 0, nom), 0);
  EXPECT_EQ(nom, "Orvane");
  EXPECT_EQ(Enumérer_sous_clés(prog_, h, 1, nom), -2);
  EXPECT_EQ(Fermer_clé(prog_, h), 0);
}

// 32 parts, the root included, is the longest path; the 33rd part is refused before the store is
// asked anything, whatever the root.
TEST_F(RegistreTest, ThirtyTwoPartsAtMost) {
  std::string chemin = "HKEY_CURRENT_USER";
  // k runs from 2 to 32, adding 31 parts to the root, so 32 parts in all.
  for (int k = 2; k <= 32; ++k) chemin += "\\n" + std::to_string(k);
  ASSERT_EQ(Créer_clé(prog_, chemin), 0);
  ASSERT_EQ(Ecrire_registre(prog_, chemin, "v", "profond"), 0);
  EXPECT_EQ(Lu(chemin, "v"), "profond");
  const int32_t h = Ouvrir_clé(prog_, chemin);
  EXPECT_NE(h, -1);
  Fermer_clé(prog_, h);

  const std::string trop = chemin + "\\n33";
  // After the store's count is recorded, every call on a 33-part path must leave it unchanged.
  const int avant = magasin_->accès;
  std::string v = "<inchangée>";
  EXPECT_EQ(Ouvrir_clé(prog_, trop), -1);
  EXPECT_EQ(Créer_clé(prog_, trop), -1);
  // substr(17) skips the 17 characters of HKEY_CURRENT_USER. This creation gives -1 rather than
  // the -2 of a foreign root, so the depth is checked first.
  EXPECT_EQ(Créer_clé(prog_, "HKEY_LOCAL_MACHINE" + trop.substr(17)), -1);
  EXPECT_EQ(Lire_registre(prog_, trop, "v", v), -1);
  EXPECT_EQ(Ecrire_registre(prog_, trop, "v", "x"), -1);
  EXPECT_EQ(v, "<inchangée>");
  EXPECT_EQ(magasin_->accès, avant);
}

TEST_F(RegistreTest, RootsOutsideTheSixAreNeverOpened) {
  // None of these has a known root: opening, reading and writing give -1, and creating gives -2.
  for (const char* chemin : {"HKEY_MAISON\\Software", "Software\\Brisqual", "", "   ", "\\\\"}) {
    std::string v = "<inchangée>";
    EXPECT_EQ(Ouvrir_clé(prog_, chemin), -1) << chemin;
    EXPECT_EQ(Lire_registre(prog_, chemin, "x", v), -1) << chemin;
    EXPECT_EQ(Ecrire_registre(prog_, chemin, "x", "1"), -1) << chemin;
    EXPECT_EQ(Créer_clé(prog_, chemin), -2) << chemin;
    EXPECT_EQ(v, "<inchangée>");
  }
  // Known roots other than HKEY_CURRENT_USER are refused for creation with -2.
  EXPECT_EQ(Créer_clé(prog_, "HKEY_LOCAL_MACHINE\\Software\\Brisqual"), -2);
  EXPECT_EQ(Créer_clé(prog_, "HKEY_CLASSES_ROOT\\x"), -2);
}

// Keys of the other roots are read where the store has them, but never written.
TEST_F(RegistreTest, OtherRootsReadButRefuseWrites) {
  // The key is planted directly in the store's text file, with a bracketed key line then
  // name=value.
  ASSERT_TRUE(fichiers::Remplacer(magasin_->Fichier(), "[HKEY_LOCAL_MACHINE\\Software\\Brisqual]\ndate=01/01/2020\n"));
  EXPECT_EQ(Lu("hkey_local_machine\\Software\\Brisqual", "date"), "01/01/2020");
  // Writes outside HKEY_CURRENT_USER give -2, and the stored value stays as it was.
  EXPECT_EQ(Ecrire_registre(prog_, "HKEY_LOCAL_MACHINE\\Software\\Brisqual", "date", "x"), -2);
  EXPECT_EQ(Lu("HKEY_LOCAL_MACHINE\\Software\\Brisqual", "date"), "01/01/2020");
  // Each read closed the handles it opened.
  EXPECT_EQ(magasin_->PoignéesOuvertes(), 0u);
}

TEST_F(RegistreTest, MissingLevelLeavesNoKeyOpen) {
  ASSERT_EQ(Créer_clé(prog_, "HKEY_CURRENT_USER\\Software\\Brisqual"), 0);
  // A missing middle level fails with -1 and leaves no handle open.
  EXPECT_EQ(Ouvrir_clé(prog_, "HKEY_CURRENT_USER\\Software\\Brisqual\\Absente\\Orvane"), -1);
  EXPECT_EQ(Ouvrir_clé(prog_, "HKEY_CURRENT_USER\\Software\\Absente"), -1);
  EXPECT_EQ(magasin_->PoignéesOuvertes(), 0u);

  // Each operation closes what it opened; only Ouvrir_clé hands one back.
  Lu(kOrvane, "x");
  Ecrire_registre(prog_, "HKEY_CURRENT_USER\\Software\\Brisqual", "date", "01/01/2024");
  Lu("HKEY_CURRENT_USER\\Software\\Brisqual", "date");
  Créer_clé(prog_, kOrvane);
  EXPECT_EQ(magasin_->PoignéesOuvertes(), 0u);
  const int32_t h = Ouvrir_clé(prog_, kOrvane);
  EXPECT_EQ(magasin_->PoignéesOuvertes(), 1u);
  EXPECT_EQ(Fermer_clé(prog_, h), 0);
  // A handle already closed, or one never issued, gives -1.
  EXPECT_EQ(Fermer_clé(prog_, h), -1);
  EXPECT_EQ(Fermer_clé(prog_, 12345), -1);
}

// The read buffer holds 255 characters and its zero: characters, not bytes, so accented text
// reaches the same limit as plain text.
TEST_F(RegistreTest, ValuesOfMoreThan255CharactersCannotBeRead) {
  ASSERT_EQ(Créer_clé(prog_, kOrvane), 0);
  struct Cas {
    std::string valeur;
    int32_t attendu;
  };
  std::string é255;
  // Each é is two bytes in UTF-8, so é255 is 510 bytes, yet it reads like 255 plain characters.
  for (int i = 0; i < 255; ++i) é255 += "é";
  for (const Cas& c : std::vector<Cas>{{std::string(255, 'a'), 0},
                                       {é255, 0},
                                       {std::string(256, 'a'), -2},
                                       {é255 + "é", -2},
                                       {std::string(4000, 'a'), -2}}) {
    ASSERT_EQ(Ecrire_registre(prog_, kOrvane, "long", c.valeur), 0);
    std::string v = "<inchangée>";
    // Every write succeeds; a read of more than 255 characters gives -2 and leaves v untouched.
    EXPECT_EQ(Lire_registre(prog_, kOrvane, "long", v), c.attendu) << c.valeur.size();
    EXPECT_EQ(v, c.attendu == 0 ? c.valeur : "<inchangée>");
  }
}

TEST_F(RegistreTest, EmptyAndMissingValues) {
  std::string v = "défaut";
  // -1 when the key is missing, -2 when the key exists but the value does not, 0 for a stored
  // empty string.
  EXPECT_EQ(Lire_registre(prog_, kOrvane, "joueur", v), -1) << "no key yet";
  EXPECT_EQ(v, "défaut");
  ASSERT_EQ(Créer_clé(prog_, kOrvane), 0);
  EXPECT_EQ(Lire_registre(prog_, kOrvane, "joueur", v), -2);
  EXPECT_EQ(v, "défaut");
  ASSERT_EQ(Ecrire_registre(prog_, kOrvane, "joueur", ""), 0);
  EXPECT_EQ(Lire_registre(prog_, kOrvane, "joueur", v), 0);
  EXPECT_EQ(v, "");
}

// A read trims the value name; a write keeps it as given.
TEST_F(RegistreTest, ValueNamesTrimmedOnReadOnly) {
  ASSERT_EQ(Créer_clé(prog_, kOrvane), 0);
  ASSERT_EQ(Ecrire_registre(prog_, kOrvane, " joueur ", "avec espaces"), 0);
  // The read looks for "joueur" after trimming, and only " joueur " exists, so v stays unchanged.
  EXPECT_EQ(Lu(kOrvane, " joueur "), "<inchangée>");
  // The _bis write stores "joueur", which the trimmed read now finds.
  ASSERT_EQ(Ecrire_registre_bis(prog_, kOrvane, "joueur", "sans espaces"), 0);
  EXPECT_EQ(Lu(kOrvane, " joueur "), "sans espaces");

  const int32_t h = Ouvrir_clé(prog_, kOrvane);
  std::string nom, valeur;
  // Enumeration shows the spaces kept by the write.
  ASSERT_EQ(Enumérer_valeurs(prog_, h, 0, nom, valeur), 0);
  EXPECT_EQ(nom, " joueur ");
  EXPECT_EQ(valeur, "avec espaces");
  Fermer_clé(prog_, h);
}

TEST_F(RegistreTest, WritesNeverCreateKeysButCreationMakesEveryLevel) {
  // Without the key, both writes give -1 and the store's file is never created.
  EXPECT_EQ(Ecrire_registre(prog_, kOrvane, "version", "x"), -1);
  EXPECT_EQ(Ecrire_registre_bis(prog_, kOrvane, "version", "x"), -1);
  EXPECT_EQ(Ouvrir_clé(prog_, "HKEY_CURRENT_USER\\Software"), -1);
  EXPECT_FALSE(fichiers::Existe(magasin_->Fichier()));

  ASSERT_EQ(Créer_clé(prog_, kOrvane), 0);
  ASSERT_EQ(Ecrire_registre(prog_, kOrvane, "version", "Version 1.00 du 24/02/2007"), 0);
  const std::string avant = fichiers::Lire(magasin_->Fichier()).value_or("");
  // Creating keys that already exist, at any level, leaves the file byte for byte as it was.
  EXPECT_EQ(Créer_clé(prog_, kOrvane), 0);
  EXPECT_EQ(Créer_clé(prog_, "HKEY_CURRENT_USER\\Software\\Brisqual"), 0);
  EXPECT_EQ(fichiers::Lire(magasin_->Fichier()).value_or(""), avant);
  EXPECT_EQ(Lu(kOrvane, "version"), "Version 1.00 du 24/02/2007");
}

TEST_F(RegistreTest, EnumerationOfValuesAndSubKeys) {
  const std::string série = "HKEY_CURRENT_USER\\Software\\Brisqual";
  ASSERT_EQ(Créer_clé(prog_, série + "\\Updates"), 0);
  ASSERT_EQ(Créer_clé(prog_, série + "\\Orvane"), 0);
  ASSERT_EQ(Ecrire_registre(prog_, série + "\\Updates", "Jeu A", "2.05"), 0);
  ASSERT_EQ(Ecrire_registre(prog_, série + "\\Updates", "Orvane", "1.00"), 0);

  const int32_t h = Ouvrir_clé(prog_, série + "\\Updates");
  std::vector<std::pair<std::string, std::string>> lues;
  std::string nom, valeur;
  // Values are read until a non-zero result; they come back in the order written.
  for (uint32_t i = 0; Enumérer_valeurs(prog_, h, i, nom, valeur) == 0; ++i) lues.emplace_back(nom, valeur);
  EXPECT_EQ(lues, (std::vector<std::pair<std::string, std::string>>{{"Jeu A", "2.05"}, {"Orvane", "1.00"}}));
  EXPECT_EQ(Fermer_clé(prog_, h), 0);

  const int32_t s = Ouvrir_clé(prog_, série);
  std::vector<std::string> sousClés;
  for (uint32_t i = 0; Enumérer_sous_clés(prog_, s, i, nom) == 0; ++i) sousClés.push_back(nom);
  // Subkeys are listed in the order they were created.
  EXPECT_EQ(sousClés, (std::vector<std::string>{"Updates", "Orvane"}));

  nom = valeur = "inchangé";
  EXPECT_EQ(Enumérer_sous_clés(prog_, h, 0, nom), -1) << "closed handle";
  EXPECT_EQ(Enumérer_valeurs(prog_, -1, 0, nom, valeur), -1);
  EXPECT_EQ(nom, "inchangé");
  Fermer_clé(prog_, s);
}

// Names must fit a 255-character buffer with their zero: a longer name ends the enumeration.
TEST_F(RegistreTest, EnumeratedNamesOf255CharactersStopTheEnumeration) {
  const std::string clé = "HKEY_CURRENT_USER\\Software\\Brisqual\\Updates";
  ASSERT_EQ(Créer_clé(prog_, clé), 0);
  std::string n254, n255;
  for (int i = 0; i < 254; ++i) n254 += "é";
  n255 = n254 + "é";
  // n254 fits the buffer with its terminating zero; n255 does not.
  ASSERT_EQ(Ecrire_registre(prog_, clé, n254, "1"), 0);
  ASSERT_EQ(Ecrire_registre(prog_, clé, n255, "2"), 0);
  ASSERT_EQ(Créer_clé(prog_, clé + "\\" + n255), 0);
  const int32_t h = Ouvrir_clé(prog_, clé);
  std::string nom, valeur;
  EXPECT_EQ(Enumérer_valeurs(prog_, h, 0, nom, valeur), 0);
  EXPECT_EQ(nom, n254);
  // The value named n255 and the subkey of that name both end their enumeration with -2.
  EXPECT_EQ(Enumérer_valeurs(prog_, h, 1, nom, valeur), -2);
  EXPECT_EQ(Enumérer_sous_clés(prog_, h, 0, nom), -2);
  Fermer_clé(prog_, h);
}

// Without a store (a test that gave none) every operation fails quietly.
TEST(RegistreSansMagasinTest, EveryOperationFails) {
  // A default Programme has no store, so every call returns -1.
  Programme prog;
  std::string v = "défaut", nom;
  EXPECT_EQ(Ouvrir_clé(prog, kOrvane), -1);
  EXPECT_EQ(Créer_clé(prog, kOrvane), -1);
  EXPECT_EQ(Lire_registre(prog, kOrvane, "x", v), -1);
  EXPECT_EQ(Ecrire_registre(prog, kOrvane, "x", "1"), -1);
  EXPECT_EQ(Fermer_clé(prog, 1), -1);
  EXPECT_EQ(Enumérer_valeurs(prog, 1, 0, nom, v), -1);
  EXPECT_EQ(Enumérer_sous_clés(prog, 1, 0, nom), -1);
  EXPECT_EQ(v, "défaut");
}

}  // namespace
}  // namespace orvane
