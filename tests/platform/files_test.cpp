#include "platform/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/programme_de_test.h"
#include <vector>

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
