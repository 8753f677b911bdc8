#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {
namespace fs = std::filesystem;
using R = RésultatRegistre;
constexpr int32_t HKCU = MagasinRegistre::HKEY_CURRENT_USER;
constexpr int32_t HKLM = MagasinRegistre::HKEY_LOCAL_MACHINE;

class MagasinRegistreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fichier_ = dossier_ + "/registre.txt";
  }

  void Semer(const std::string& contenu) { ASSERT_TRUE(fichiers::Remplacer(fichier_, contenu)); }
  std::string Contenu() const { return fichiers::Lire(fichier_).value_or("<absent>"); }
  std::vector<fs::path> Copies() const {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(dossier_))
      if (e.path().filename().string().rfind("registre.txt.endommagé-", 0) == 0) r.push_back(e.path());
    return r;
  }
  // Opens (creating it) a key of HKEY_CURRENT_USER.
  static int32_t Clé(MagasinRegistre& m, std::string_view chemin) {
    int32_t h = -1;
    EXPECT_EQ(m.Créer(HKCU, chemin, h), R::Succès) << chemin;
    return h;
  }
  static std::string Lu(MagasinRegistre& m, int32_t h, std::string_view nom) {
    std::string v = "<absent>";
    m.Lire(h, nom, v);
    return v;
  }

  test::DossierTemporaire temporaire_;
  const std::string dossier_ = temporaire_.chemin();
  std::string fichier_;
};

// Every text the game may store, however awkward for a line-based file, comes back unchanged in a
// new session, and the file stays readable by a person.
TEST_F(MagasinRegistreTest, EveryTextRoundTripsThroughTheFile) {
  const std::vector<std::pair<std::string, std::string>> valeurs = {
      {"version", "Version 1.00 du 24/02/2007"},
      {"", "valeur par défaut"},
      {"@", "un nom qui est une arobase"},
      {"répertoire", "/home/élodie/Mes jeux = à moi\\sous"},
      {" nom espacé ", "  valeur espacée  "},
      {"a=b", "c=d=e"},
      {";pas un commentaire", "#ni ceci"},
      {"[pas une section]", "[x]"},
      {"lignes", "un\ndeux\r\ntrois\ttab"},
      {"contrôle", std::string("\x01\x7f\0fin", 6)},
      {"octets", "\xff\xfe pas de l'UTF-8"},
      {"vide", ""},
      {"barre finale", "fin\\"},
      {"\\x41", "\\n"},
      {"blancs", "   "},
  };
  {
    MagasinRegistre m(fichier_);
    const int32_t h = Clé(m, "Software\\Brisqual\\Orvane");
    for (const auto& [nom, valeur] : valeurs) ASSERT_EQ(m.Ecrire(h, nom, valeur), R::Succès) << nom;
  }
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", h), R::Succès);
  for (uint32_t i = 0; i < valeurs.size(); ++i) {
    std::string nom, valeur;
    ASSERT_EQ(m.ValeurNuméro(h, i, nom, valeur), R::Succès);
    EXPECT_EQ(nom, valeurs[i].first);
    EXPECT_EQ(valeur, valeurs[i].second) << nom;
  }
  EXPECT_TRUE(m.Avertissements().empty());

  const std::string texte = Contenu();
  EXPECT_NE(texte.find("\n[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\n"), std::string::npos);
  EXPECT_NE(texte.find("\nversion=Version 1.00 du 24/02/2007\n"), std::string::npos);
  EXPECT_NE(texte.find("\n@=valeur par défaut\n"), std::string::npos);
  EXPECT_NE(texte.find("\nlignes=un\\ndeux\\r\\ntrois\\ttab\n"), std::string::npos);
}

// A person may edit the file: indentation, blanks around "=", comments, CR LF, a root in small
// letters and a section whose parent keys have no section of their own.
TEST_F(MagasinRegistreTest, HandEditedFileReadsAsMeant) {
  Semer(
      "# réglages\r\n"
      "  [hkey_current_user\\Software\\Brisqual\\Updates]  \r\n"
      "\r\n"
      "   Jeu A = 2.05  \r\n"
      "; commentaire\r\n"
      "Jeu B=\\ 1.00\\ \r\n");
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Updates", h), R::Succès);
  EXPECT_EQ(Lu(m, h, "Jeu A"), "2.05");
  EXPECT_EQ(Lu(m, h, "Jeu B"), " 1.00 ");
  int32_t série = -1;
  std::string nom;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual", série), R::Succès);
  EXPECT_EQ(m.SousCléNuméro(série, 0, nom), R::Succès);
  EXPECT_EQ(nom, "Updates");
  EXPECT_EQ(m.SousCléNuméro(série, 1, nom), R::Fin);
  EXPECT_TRUE(m.Avertissements().empty());
}

// As in the classic registry, "SOFTWARE" and "Software" are one key, spelled as first created;
// the same holds for value names, accented letters included.
TEST_F(MagasinRegistreTest, NamesIgnoreLetterCaseAndKeepTheirFirstSpelling) {
  MagasinRegistre m(fichier_);
  const int32_t a = Clé(m, "Software\\Brisqual");
  const int32_t b = Clé(m, "SOFTWARE\\brisqual\\Orvane");
  ASSERT_EQ(m.Ecrire(a, "Répertoire", "/un"), R::Succès);
  ASSERT_EQ(m.Ecrire(a, "RÉPERTOIRE", "/deux"), R::Succès);
  EXPECT_EQ(Lu(m, a, "répertoire"), "/deux");

  std::string nom, valeur;
  EXPECT_EQ(m.ValeurNuméro(a, 0, nom, valeur), R::Succès);
  EXPECT_EQ(nom, "Répertoire");
  EXPECT_EQ(m.ValeurNuméro(a, 1, nom, valeur), R::Fin);

  int32_t racine = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "", racine), R::Succès);
  EXPECT_EQ(m.SousCléNuméro(racine, 0, nom), R::Succès);
  EXPECT_EQ(nom, "Software");
  EXPECT_EQ(m.SousCléNuméro(racine, 1, nom), R::Fin);
  EXPECT_EQ(m.SousCléNuméro(a, 0, nom), R::Succès);
  EXPECT_EQ(nom, "Orvane");
  ASSERT_EQ(m.Ecrire(b, "x", "1"), R::Succès);
  int32_t c = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "software\\BRISQUAL\\orvane", c), R::Succès);
  EXPECT_EQ(Lu(m, c, "X"), "1");
}

// Opening an existing key, or writing a value it already holds, must not touch the file: another
// program may be rewriting it, and a damaged file would be set aside for nothing.
TEST_F(MagasinRegistreTest, NoChangeMeansNoWrite) {
  MagasinRegistre m(fichier_);
  const int32_t h = Clé(m, "Software\\Brisqual");
  ASSERT_EQ(m.Ecrire(h, "date", "01/02/2024"), R::Succès);
  struct stat avant {};
  ASSERT_EQ(::stat(fichier_.c_str(), &avant), 0);
  const std::string contenu = Contenu();

  Clé(m, "SOFTWARE\\Brisqual");
  ASSERT_EQ(m.Ecrire(h, "date", "01/02/2024"), R::Succès);
  struct stat après {};
  ASSERT_EQ(::stat(fichier_.c_str(), &après), 0);
  EXPECT_EQ(avant.st_ino, après.st_ino);
  EXPECT_EQ(Contenu(), contenu);
}

TEST_F(MagasinRegistreTest, OtherRootsAreReadOnly) {
  Semer("[HKEY_LOCAL_MACHINE\\Software\\Brisqual]\nversion=2.00\n");
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKLM, "Software\\Brisqual", h), R::Succès);
  EXPECT_EQ(Lu(m, h, "version"), "2.00");
  EXPECT_EQ(m.Ecrire(h, "version", "3.00"), R::Refusé);
  int32_t n = -1;
  EXPECT_EQ(m.Créer(HKLM, "Software\\Autre", n), R::Refusé);
  EXPECT_EQ(m.Créer(h, "Sous", n), R::Refusé);

  // A change elsewhere keeps what the other roots hold.
  ASSERT_EQ(m.Ecrire(Clé(m, "Software"), "x", "1"), R::Succès);
  MagasinRegistre relu(fichier_);
  ASSERT_EQ(relu.Ouvrir(HKLM, "Software\\Brisqual", h), R::Succès);
  EXPECT_EQ(Lu(relu, h, "version"), "2.00");
}

TEST_F(MagasinRegistreTest, HandlesAndEnumerationEnds) {
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  EXPECT_EQ(m.Ouvrir(HKCU, "Software", h), R::Introuvable);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(m.PoignéesOuvertes(), 0u);

  h = Clé(m, "Software\\Brisqual");
  EXPECT_GT(h, 0);
  EXPECT_EQ(m.PoignéesOuvertes(), 1u);
  std::string nom = "inchangé", valeur = "inchangée";
  EXPECT_EQ(m.ValeurNuméro(h, 0, nom, valeur), R::Fin);
  EXPECT_EQ(m.SousCléNuméro(h, 0, nom), R::Fin);
  EXPECT_EQ(nom, "inchangé");
  EXPECT_EQ(valeur, "inchangée");

  EXPECT_EQ(m.Fermer(h), R::Succès);
  EXPECT_EQ(m.Fermer(h), R::PoignéeInvalide);
  EXPECT_EQ(m.Lire(h, "x", valeur), R::PoignéeInvalide);
  EXPECT_EQ(m.Ecrire(h, "x", "1"), R::PoignéeInvalide);
  EXPECT_EQ(m.Ouvrir(h, "x", h), R::PoignéeInvalide);
  EXPECT_EQ(m.Fermer(HKCU), R::Succès);
  EXPECT_EQ(m.PoignéesOuvertes(), 0u);
}

// Key names must fit a section header: no backslash or line break inside, 255 characters at most.
TEST_F(MagasinRegistreTest, UnstorableKeyNamesAreRefused) {
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  for (std::string nom : {std::string("a\\\\b"), std::string("\\a"), std::string("a\\"), std::string("lig\nne"),
                          std::string(256, 'k')})
    EXPECT_EQ(m.Créer(HKCU, nom, h), R::Refusé) << nom;
  EXPECT_EQ(m.Créer(HKCU, std::string(255, 'k'), h), R::Succès);
}

// A key removed from the file behind an open handle is not brought back by a write.
TEST_F(MagasinRegistreTest, WriteToAKeyThatVanishedFails) {
  MagasinRegistre m(fichier_);
  const int32_t h = Clé(m, "Software\\Brisqual\\Orvane");
  Semer("[HKEY_CURRENT_USER\\Software\\Brisqual]\ndate=01/01/2024\n");
  EXPECT_EQ(m.Ecrire(h, "joueur", "Zoé"), R::Introuvable);
  int32_t o = -1;
  EXPECT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", o), R::Introuvable);
}

TEST_F(MagasinRegistreTest, MissingFolderIsCreatedOnFirstWrite) {
  const std::string loin = dossier_ + "/config/orvane/registre.txt";
  MagasinRegistre m(loin);
  int32_t h = -1;
  EXPECT_EQ(m.Ouvrir(HKCU, "Software", h), R::Introuvable);
  ASSERT_EQ(m.Ecrire(Clé(m, "Software"), "x", "1"), R::Succès);
  EXPECT_TRUE(fichiers::Existe(loin));
}

TEST_F(MagasinRegistreTest, DefaultFileIsUnderTheConfigFolder) {
  const char* ancien = std::getenv("XDG_CONFIG_HOME");
  const std::string garde = ancien ? ancien : "";
  ::setenv("XDG_CONFIG_HOME", dossier_.c_str(), 1);
  EXPECT_EQ(MagasinRegistre::FichierParDéfaut(), dossier_ + "/orvane/registre.txt");
  if (ancien) ::setenv("XDG_CONFIG_HOME", garde.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

// A damaged file must not stop the game nor lose what it held: the readable part is used, the rest
// reads as absent, and the whole file is copied aside before the first write replaces it.
TEST_F(MagasinRegistreTest, DamagedFileIsReadInPartAndKeptAsideBeforeAnyWrite) {
  const std::string abîmé =
      "perdue=hors de toute section\n"
      "[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\n"
      "version=Version 1.00 du 24/02/2007\n"
      "une ligne sans signe égal\n"
      "mauvais=échappement \\q\n"
      "latin1=caf\xe9\n"
      "joueur=Anne\n"
      "joueur=Zoé\n"
      "[HKEY_NULLE_PART\\Software]\n"
      "cachée=1\n"
      "[HKEY_CURRENT_USER\\Software\\\\Vide]\n"
      "vide=1\n"
      "[HKEY_CURRENT_USER\\Software\\Brisqual\n"
      "ouvert=1\n"
      "[HKEY_CURRENT_USER\\Software\\Brisqual\\Updates]\n"
      "Jeu A=2.05\n";
  Semer(abîmé);
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", h), R::Succès);
  EXPECT_EQ(Lu(m, h, "version"), "Version 1.00 du 24/02/2007");
  EXPECT_EQ(Lu(m, h, "joueur"), "Zoé");
  for (const char* absent : {"perdue", "mauvais", "latin1", "cachée", "vide", "ouvert", "une ligne sans signe égal"})
    EXPECT_EQ(Lu(m, h, absent), "<absent>") << absent;
  int32_t u = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Updates", u), R::Succès);
  EXPECT_EQ(Lu(m, u, "Jeu A"), "2.05");
  EXPECT_FALSE(m.Avertissements().empty());
  EXPECT_TRUE(Copies().empty()) << "reading sets nothing aside";

  ASSERT_EQ(m.Ecrire(h, "langue", "1"), R::Succès);
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(fichiers::Lire(copies[0].string()), abîmé);
  MagasinRegistre relu(fichier_);
  ASSERT_EQ(relu.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", h), R::Succès);
  EXPECT_EQ(Lu(relu, h, "joueur"), "Zoé");
  EXPECT_EQ(Lu(relu, h, "langue"), "1");
  EXPECT_TRUE(relu.Avertissements().empty()) << "the rewritten file is clean";

  // A clean file is not set aside again; a file damaged anew is, beside the first copy.
  ASSERT_EQ(m.Ecrire(h, "langue", "2"), R::Succès);
  EXPECT_EQ(Copies().size(), 1u);
  Semer(Contenu() + "encore abîmé\n");
  ASSERT_EQ(m.Ecrire(h, "langue", "3"), R::Succès);
  copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
}

// Whatever follows a good section, it still reads; the damaged file is reported, set aside at the
// first write, and the rewritten file is clean and keeps the good section.
TEST_F(MagasinRegistreTest, DamagedInputsKeepTheGoodSection) {
  std::string profonde = "[HKEY_CURRENT_USER";
  for (int i = 0; i < 30000; ++i) profonde += "\\a";
  std::string trop = "[HKEY_CURRENT_USER";
  for (std::size_t i = 0; i <= MagasinRegistre::kProfondeurMaximale; ++i) trop += "\\b";
  std::string illisibles;
  for (int i = 0; i < 100000; ++i) illisibles += "ligne sans égal\n";
  const std::pair<const char*, std::string> cas[] = {
      {"a key 30,000 levels deep", profonde + "]\nx=1\n"},
      {"one level too deep", trop + "]\nx=1\n"},
      {"NUL bytes", std::string("\0\0[HKEY_CURRENT_USER\0]\nx\0=1\n", 27)},
      {"header cut short at the end", "[HKEY_CURRENT_USER\\Software"},
      {"empty header", "[]\nx=1\n"},
      {"header of backslashes", "[\\\\\\]\n"},
      {"escape cut short at the end", "x=fin\\"},
      {"hex escape cut short", "x=\\x4"},
      {"Latin-1 key name", "[HKEY_CURRENT_USER\\caf\xe9]\n"},
      {"a hundred thousand unreadable lines", illisibles},
  };
  for (const auto& [quoi, abîmé] : cas) {
    SCOPED_TRACE(quoi);
    for (const auto& c : Copies()) fs::remove(c);
    Semer("[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\nversion=1\n" + abîmé);
    MagasinRegistre m(fichier_);
    int32_t h = -1;
    ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", h), R::Succès);
    EXPECT_EQ(Lu(m, h, "version"), "1");
    EXPECT_FALSE(m.Avertissements().empty());
    EXPECT_LE(m.Avertissements().size(), 30u) << "a damaged file is summed up, not listed line by line";

    ASSERT_EQ(m.Ecrire(h, "langue", "1"), R::Succès);
    ASSERT_EQ(Copies().size(), 1u);
    MagasinRegistre relu(fichier_);
    ASSERT_EQ(relu.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", h), R::Succès);
    EXPECT_EQ(Lu(relu, h, "version"), "1");
    EXPECT_EQ(Lu(relu, h, "langue"), "1");
    EXPECT_TRUE(relu.Avertissements().empty());
  }
}

// Keys go as deep as the classic registry allows, and the file holding them reads back.
TEST_F(MagasinRegistreTest, KeyDepthIsBounded) {
  std::string chemin = "k";
  for (std::size_t i = 1; i < MagasinRegistre::kProfondeurMaximale; ++i) chemin += "\\k";
  MagasinRegistre m(fichier_);
  int32_t h = -1, n = -1;
  ASSERT_EQ(m.Créer(HKCU, chemin, h), R::Succès);
  ASSERT_EQ(m.Ecrire(h, "x", "fond"), R::Succès);
  EXPECT_EQ(m.Créer(h, "plus", n), R::Refusé);
  EXPECT_EQ(m.Créer(HKCU, chemin + "\\plus", n), R::Refusé);

  MagasinRegistre relu(fichier_);
  ASSERT_EQ(relu.Ouvrir(HKCU, chemin, h), R::Succès);
  EXPECT_EQ(Lu(relu, h, "x"), "fond");
  EXPECT_TRUE(relu.Avertissements().empty());
}

// Past a few names a key finds them through an index: it must agree with the walk on letter case,
// on creation order, and keep apart names that differ only by bytes that are not text.
TEST_F(MagasinRegistreTest, ManyNamesInOneKey) {
  MagasinRegistre m(fichier_);
  const int32_t h = Clé(m, "Software\\Brisqual");
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(m.Ecrire(h, "Nom" + std::to_string(i), std::to_string(i)), R::Succès);
    Clé(m, "Software\\Brisqual\\Jeu " + std::to_string(i));
  }
  ASSERT_EQ(m.Ecrire(h, "NOM5", "cinq"), R::Succès);
  ASSERT_EQ(m.Ecrire(h, "\xff", "ff"), R::Succès);
  ASSERT_EQ(m.Ecrire(h, "\xfe", "fe"), R::Succès);
  int32_t j = -1;
  ASSERT_EQ(m.Créer(HKCU, "SOFTWARE\\BRISQUAL\\JEU 19", j), R::Succès);

  MagasinRegistre relu(fichier_);
  int32_t r = -1;
  ASSERT_EQ(relu.Ouvrir(HKCU, "software\\brisqual", r), R::Succès);
  EXPECT_EQ(Lu(relu, r, "nom5"), "cinq");
  EXPECT_EQ(Lu(relu, r, "nOm19"), "19");
  EXPECT_EQ(Lu(relu, r, "\xff"), "ff");
  EXPECT_EQ(Lu(relu, r, "\xfe"), "fe");
  std::string nom, valeur;
  ASSERT_EQ(relu.ValeurNuméro(r, 5, nom, valeur), R::Succès);
  EXPECT_EQ(nom, "Nom5");
  EXPECT_EQ(relu.ValeurNuméro(r, 22, nom, valeur), R::Fin);
  ASSERT_EQ(relu.SousCléNuméro(r, 19, nom), R::Succès);
  EXPECT_EQ(nom, "Jeu 19");
  EXPECT_EQ(relu.SousCléNuméro(r, 20, nom), R::Fin);
}

// The store keeps what it parsed, yet sees at once a change made by another program, even one that
// keeps the file's size, inode and modification time.
TEST_F(MagasinRegistreTest, ChangesByAnotherProgramAreSeenAtOnce) {
  Semer("[HKEY_CURRENT_USER\\Software]\nversion=1\n");
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software", h), R::Succès);
  EXPECT_EQ(Lu(m, h, "version"), "1");

  Semer("[HKEY_CURRENT_USER\\Software]\nversion=2\n");
  EXPECT_EQ(Lu(m, h, "version"), "2");

  struct stat avant {};
  ASSERT_EQ(::stat(fichier_.c_str(), &avant), 0);
  const std::string contenu = Contenu();
  {
    // Written in place: the same file, the same size, its date put back below.
    std::fstream en_place(fichier_, std::ios::in | std::ios::out | std::ios::binary);
    en_place.seekp(static_cast<std::streamoff>(contenu.size() - 2)) << "3";
    ASSERT_TRUE(en_place.flush());
  }
  const timespec dates[2] = {avant.st_atim, avant.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, fichier_.c_str(), dates, 0), 0);
  EXPECT_EQ(Lu(m, h, "version"), "3");

  // A write starts from what the file holds, not from what was read before.
  fs::remove(fichier_);
  EXPECT_EQ(Lu(m, h, "version"), "<absent>");
  EXPECT_EQ(m.Ecrire(h, "version", "4"), R::Introuvable);
  EXPECT_EQ(Contenu(), "<absent>");
  EXPECT_TRUE(m.Avertissements().empty()) << "a missing file is an empty registry, not a damaged one";
}

// When the file cannot be read at all, nothing may replace it.
TEST_F(MagasinRegistreTest, UnreadableFileIsNeverReplaced) {
  fs::create_directory(fichier_);
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  EXPECT_EQ(m.Créer(HKCU, "Software", h), R::Refusé);
  EXPECT_TRUE(fs::is_directory(fichier_));
  EXPECT_FALSE(m.Avertissements().empty());
}

// A FIFO in place of the file is read as an unreadable file at once, never waited on, and kept.
TEST_F(MagasinRegistreTest, AFifoInPlaceOfTheFileIsNotWaitedOn) {
  ASSERT_EQ(::mkfifo(fichier_.c_str(), 0600), 0);
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  EXPECT_EQ(m.Ouvrir(HKCU, "Software", h), R::Introuvable);
  EXPECT_EQ(m.Créer(HKCU, "Software", h), R::Refusé);
  EXPECT_TRUE(fs::is_fifo(fichier_));
  EXPECT_FALSE(m.Avertissements().empty());
}

// A change is written under the lock or not at all: a lock held by another program past the wait,
// or a link planted in its place, refuses the change and leaves the file as it was.
TEST_F(MagasinRegistreTest, NoChangeIsWrittenWithoutTheLock) {
  Semer("[HKEY_CURRENT_USER\\Software]\nnom=avant\n");
  const std::string avant = Contenu();
  test::DossierTemporaire ailleurs;
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software", h), R::Succès);
  fs::create_symlink(ailleurs / "verrou", fichier_ + ".verrou");
  EXPECT_EQ(m.Ecrire(h, "nom", "pendant le lien"), R::Refusé);
  EXPECT_TRUE(fs::is_empty(ailleurs.chemin())) << "nothing made where the link points";
  fs::remove(fichier_ + ".verrou");
  {
    const fichiers::Verrou autre(fichier_ + ".verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(autre.Tenu());
    EXPECT_EQ(m.Ecrire(h, "nom", "pendant le verrou"), R::Refusé);
  }
  EXPECT_EQ(Contenu(), avant);
  EXPECT_EQ(Lu(m, h, "nom"), "avant");
}

// Two running programs share the file: each change is made on what the file holds at that moment.
TEST_F(MagasinRegistreTest, TwoStoresWritingInTurnLoseNothing) {
  MagasinRegistre a(fichier_), b(fichier_);
  const int32_t ha = Clé(a, "Software\\Brisqual\\Updates");
  const int32_t hb = Clé(b, "Software\\Brisqual\\Updates");
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(a.Ecrire(ha, "A" + std::to_string(i), std::to_string(i)), R::Succès);
    ASSERT_EQ(b.Ecrire(hb, "B" + std::to_string(i), std::to_string(i)), R::Succès);
  }
  Clé(b, "Software\\Brisqual\\Jeu B");
  ASSERT_EQ(a.Ecrire(Clé(a, "Software\\Brisqual\\Jeu A"), "version", "Version 2.00 du 01/01/2020"), R::Succès);

  MagasinRegistre c(fichier_);
  int32_t h = -1;
  ASSERT_EQ(c.Ouvrir(HKCU, "Software\\Brisqual\\Updates", h), R::Succès);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Lu(c, h, "A" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(Lu(c, h, "B" + std::to_string(i)), std::to_string(i));
  }
  EXPECT_EQ(c.Ouvrir(HKCU, "Software\\Brisqual\\Jeu B", h), R::Succès);
  EXPECT_EQ(c.Ouvrir(HKCU, "Software\\Brisqual\\Jeu A", h), R::Succès);
}

TEST_F(MagasinRegistreTest, TwoStoresWritingAtOnceLoseNothing) {
  constexpr int kParStore = 40;
  auto écrire = [this](const std::string& préfixe) {
    MagasinRegistre m(fichier_);
    int32_t h = -1;
    if (m.Créer(HKCU, "Software\\Brisqual\\Updates", h) != R::Succès) return;
    for (int i = 0; i < kParStore; ++i) m.Ecrire(h, préfixe + std::to_string(i), std::to_string(i));
  };
  std::thread t1(écrire, "un"), t2(écrire, "deux");
  t1.join();
  t2.join();
  MagasinRegistre m(fichier_);
  int32_t h = -1;
  ASSERT_EQ(m.Ouvrir(HKCU, "Software\\Brisqual\\Updates", h), R::Succès);
  std::string nom, valeur;
  uint32_t n = 0;
  while (m.ValeurNuméro(h, n, nom, valeur) == R::Succès) ++n;
  EXPECT_EQ(n, 2u * kParStore);
}

}  // namespace
}  // namespace orvane
