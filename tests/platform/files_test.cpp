#include "platform/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support/programme_de_test.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

TEST(FichiersTest, ABoundedReadRefusesALongerFileWithoutReadingIt) {
  test::DossierTemporaire d;
  std::ofstream(d / "f", std::ios::binary) << "12345";
  EXPECT_EQ(fichiers::Lire(d / "f", 5), "12345");
  EXPECT_EQ(fichiers::Lire(d / "f", 4), std::nullopt);
  std::filesystem::resize_file(d / "f", std::uintmax_t{1} << 40);  // sparse: a terabyte is never read
  EXPECT_EQ(fichiers::Lire(d / "f", 1 << 20), std::nullopt);
  EXPECT_EQ(fichiers::Lire(d / "absent", 10), std::nullopt);
  EXPECT_EQ(fichiers::Lire(d.chemin(), 10), std::nullopt) << "a folder";
}

// A FIFO opened the ordinary way waits for a partner for ever: every read and write refuses it at
// once instead (a hang here is the fault).
TEST(FichiersTest, AFifoIsNeitherReadNorWrittenNorWaitedOn) {
  test::DossierTemporaire d;
  const std::string fifo = d / "~zut.tmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct stat st {};
  EXPECT_EQ(fichiers::Lire(fifo, 100, st), std::nullopt);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "what stands there is told";
  EXPECT_EQ(fichiers::Lire(fifo), std::nullopt);
  EXPECT_EQ(fichiers::LireA(fifo, 0, 10), std::nullopt);
  EXPECT_EQ(fichiers::OuvrirRégulier(fifo, O_WRONLY, st), -1);
  EXPECT_EQ(fichiers::Verrou(fifo, 0ms).état(), fichiers::Verrou::Etat::Impossible);
  EXPECT_EQ(fichiers::Lire("/dev/zero", 100), std::nullopt) << "a device is not read either";
}

// A link planted where the game makes its lock or its new file must not have the file made where
// it points, outside the folder.
TEST(FichiersTest, NoTemporaryLockOrNewFileIsMadeThroughALink) {
  namespace fs = std::filesystem;
  test::DossierTemporaire d, ailleurs;
  fs::create_symlink(ailleurs / "verrou", d / "ORVANE.SCO.verrou");
  fs::create_symlink(ailleurs / "partie", d / "a.CAO");
  EXPECT_EQ(fichiers::Verrou(d / "ORVANE.SCO.verrou", 0ms).état(), fichiers::Verrou::Etat::Impossible);
  EXPECT_FALSE(fichiers::CréerExclusif(d / "a.CAO", "partie"));
  EXPECT_TRUE(fs::is_empty(ailleurs.chemin()));
  EXPECT_TRUE(fs::is_symlink(d / "a.CAO"));
  EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator()), 2) << "no temporary left";
}

// A rewrite keeps the mode the player gave the file (a private store stays private); a new file
// takes the umask's, as any file the player's programs make.
TEST(FichiersTest, ARewriteKeepsTheModeAndANewFileTakesTheUmasks) {
  namespace fs = std::filesystem;
  test::DossierTemporaire d;
  const mode_t avant = ::umask(027);
  ASSERT_TRUE(fichiers::Remplacer(d / "neuf", "a"));
  ASSERT_TRUE(fichiers::CréerExclusif(d / "exclusif", "a"));
  ::umask(avant);
  for (const char* nom : {"neuf", "exclusif"})
    EXPECT_EQ(fs::status(d / nom).permissions(), fs::perms(0640)) << nom;
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0664), fs::perms(0444)}) {
    fs::permissions(d / "neuf", mode);
    ASSERT_TRUE(fichiers::Remplacer(d / "neuf", "b"));
    EXPECT_EQ(fs::status(d / "neuf").permissions(), mode);
  }
}

// Only the game's own hidden temporaries go, only old ones: one another copy is writing stays.
TEST(FichiersTest, OnlyTheGamesOwnStaleTemporariesAreRemoved) {
  namespace fs = std::filesystem;
  test::DossierTemporaire d, ailleurs;
  const auto vieux = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto créer = [&](const std::string& nom, bool ancien) {
    std::ofstream(d / nom) << "x";
    if (ancien) fs::last_write_time(d / nom, vieux);
  };
  struct Cas {
    const char* nom;
    bool ancien, supprimé;
  };
  const std::vector<Cas> cas = {
      {".ORVANE.SCO.orvane-tmp-a1B2c3", true, true},
      {".Zoé.CAO.orvane-tmp-Xy9z0Q", true, true},
      {".ORVANE.SCO.orvane-tmp-a1B2c4", false, false},  // in flight
      {".autre.txt.orvane-tmp-a1B2c3", true, false},    // not a name of the game
      {".ORVANE.SCO.orvane-tmp-a1B2c", true, false},    // not a temporary's suffix
      {".ORVANE.SCO.orvane-tmp-a1-2c3", true, false},
      {".ORVANE.SCO.orvane-tmp-", true, false},
      {"ORVANE.SCO", true, false},
      // Without the mark: the player's own, however shaped.
      {".ORVANE.SCO.backup", true, false},
      {".ORVANE.SCO.sauvegarde-a1b2c3", true, false},  // as long as a temporary's, the mark aside
      {".ORVANE.SCO.a1B2c3", true, false},
      {".SCO.orvane-tmp-a1B2c3", true, false},
  };
  for (const Cas& c : cas) créer(c.nom, c.ancien);
  std::ofstream(ailleurs / "cible") << "x";
  fs::create_symlink(ailleurs / "cible", d / ".lien.SCO.orvane-tmp-a1B2c3");
  const int n = fichiers::SupprimerTemporairesAbandonnés(
      d.chemin(), [](std::string_view nom) { return nom.ends_with(".SCO") || nom.ends_with(".CAO"); },
      std::chrono::minutes(10));
  EXPECT_EQ(n, 2);
  for (const Cas& c : cas) EXPECT_EQ(fs::exists(d / c.nom), !c.supprimé) << c.nom;
  EXPECT_TRUE(fs::is_symlink(d / ".lien.SCO.orvane-tmp-a1B2c3")) << "a link is not the game's";
  EXPECT_EQ(fichiers::SupprimerTemporairesAbandonnés(d / "absent", [](std::string_view) { return true; },
                                                     std::chrono::minutes(0)),
            0);
}

// An old temporary of the game's shape that another user owns (in a shared folder) is theirs to
// remove. As root the file is really given to another user; otherwise the cleaner is run as if
// for another user.
TEST(FichiersTest, AStaleTemporaryOfAnotherUserStays) {
  namespace fs = std::filesystem;
  test::DossierTemporaire d;
  const std::string nom = d / ".ORVANE.SCO.orvane-tmp-a1B2c3";
  std::ofstream(nom) << "x";
  fs::last_write_time(nom, fs::file_time_type::clock::now() - std::chrono::hours(2));
  const auto duJeu = [](std::string_view n) { return n == "ORVANE.SCO"; };
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(nom.c_str(), 65534, 65534), 0);
    EXPECT_EQ(fichiers::SupprimerTemporairesAbandonnés(d.chemin(), duJeu, std::chrono::minutes(10)), 0);
  }
  EXPECT_EQ(fichiers::SupprimerTemporairesAbandonnés(d.chemin(), duJeu, std::chrono::minutes(10), ::geteuid() + 1), 0);
  EXPECT_TRUE(fs::exists(nom));
  // Its owner's start removes it.
  struct stat st {};
  ASSERT_EQ(::stat(nom.c_str(), &st), 0);
  EXPECT_EQ(fichiers::SupprimerTemporairesAbandonnés(d.chemin(), duJeu, std::chrono::minutes(10), st.st_uid), 1);
  EXPECT_FALSE(fs::exists(nom));
}

// Two programs (here two descriptors of one process, which the lock tells apart as well).
TEST(FichiersTest, ALockIsHeldByOneHolderAtATime) {
  test::DossierTemporaire d;
  {
    const fichiers::Verrou premier(d / "f.verrou", 0ms);
    ASSERT_TRUE(premier.Tenu());
    const auto avant = std::chrono::steady_clock::now();
    const fichiers::Verrou second(d / "f.verrou", 30ms);
    EXPECT_EQ(second.état(), fichiers::Verrou::Etat::Occupé);
    EXPECT_GE(std::chrono::steady_clock::now() - avant, 30ms) << "it waited before giving up";
  }
  // Released with its holder; a waiter gets it once the holder lets go.
  auto premier = std::make_unique<fichiers::Verrou>(d / "f.verrou", 0ms);
  ASSERT_TRUE(premier->Tenu());
  std::thread t([&] {
    std::this_thread::sleep_for(20ms);
    premier.reset();
  });
  {
    const fichiers::Verrou second(d / "f.verrou", 5s);
    t.join();
    EXPECT_TRUE(second.Tenu());
    EXPECT_EQ(fichiers::Verrou(d / "f.verrou", 0ms).état(), fichiers::Verrou::Etat::Occupé)
        << "the waiter holds the file that is there, not the one its holder removed";
  }
  EXPECT_FALSE(std::filesystem::exists(d / "f.verrou")) << "no lock file is left beside the player's files";
  EXPECT_EQ(fichiers::Verrou(d / "absent/f.verrou", 0ms).état(), fichiers::Verrou::Etat::Impossible);
}

// The file goes and comes back with each holder: a count kept under the lock loses no step.
TEST(FichiersTest, ALockRemovedAtEachReleaseStillExcludes) {
  test::DossierTemporaire d;
  const std::string compte = d / "compte";
  std::ofstream(compte) << 0;
  std::vector<std::thread> fils;
  for (int k = 0; k < 4; ++k)
    fils.emplace_back([&] {
      for (int i = 0; i < 150; ++i) {
        const fichiers::Verrou v(d / "c.verrou", 10s);
        ASSERT_TRUE(v.Tenu());
        int n = 0;
        std::ifstream(compte) >> n;
        std::ofstream(compte) << n + 1;
      }
    });
  for (auto& f : fils) f.join();
  int n = 0;
  std::ifstream(compte) >> n;
  EXPECT_EQ(n, 600);
}

TEST(CheminTest, JoinsWithOneSeparator) {
  struct Cas {
    const char *dossier, *fichier, *attendu;
  };
  for (const Cas& c : std::vector<Cas>{
           {"/home/zoé/jeux", "ORVANE.SCO", "/home/zoé/jeux/ORVANE.SCO"},
           {"/", "ORVANE.SCO", "/ORVANE.SCO"},  // the root already ends with the separator
           {"/home/zoé/", "a.CAO", "/home/zoé/a.CAO"},
           {"", "ORVANE.INF", "/ORVANE.INF"},
           {" dossier\\ ", "f", " dossier\\ /f"},  // nothing is normalised
       })
    EXPECT_EQ(Chemin(c.dossier, c.fichier), c.attendu) << c.dossier;
}

}  // namespace
}  // namespace orvane
