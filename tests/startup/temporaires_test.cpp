// The temporaries a save killed half way left behind, removed at the next start from every folder
// the game rewrites whole files in.
#include "startup/temporaires.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

TEST(TemporairesAbandonnés, TheGamesOwnOldTemporariesGoFromEachOfItsFolders) {
  test::ProgrammeDeTest t(false);
  test::DossierTemporaire sauvegardes, info;
  Communs& c = t.prog.communs;
  c.DossierSauvegarde = sauvegardes.chemin();
  c.DossierInfo = info.chemin();
  const auto vieux = fs::file_time_type::clock::now() - std::chrono::hours(2);
  struct Cas {
    std::string chemin;
    bool supprimé;
  };
  const std::vector<Cas> cas = {
      {sauvegardes / ".ORVANE.SCO.orvane-tmp-k3Jd9a", true},
      {sauvegardes / ".Partie de Zoé.CAO.orvane-tmp-Qw12Er", true},
      {sauvegardes / ".mes scores.sco.orvane-tmp-Qw12Er", true},
      {sauvegardes / ".~tmp.~co.orvane-tmp-aaaaaa", true},
      {sauvegardes / ".ORVANE.TXT.orvane-tmp-Zz0099", true},
      {sauvegardes / ".ORVANE_SP.TXT.orvane-tmp-Zz0099", true},
      {info / ".ORVANE.INF.orvane-tmp-Ab12Cd", true},
      {t.dossier / ".ORVA_STA.TXT.orvane-tmp-Ab12Cd", true},
      {t.dossier / ".ORVANE.SCO.orvane-tmp-Ab12Cd", true},
      {t.configuration / ".registre.txt.orvane-tmp-Ab12Cd", true},
      {t.configuration / ".registre.txt.endommagé-20261214-101010.orvane-tmp-Ab12Cd", true},
      // Not the game's: a name it never writes, or one of the player's own files.
      {sauvegardes / ".bashrc.orvane-tmp-Ab12Cd", false},
      {sauvegardes / ".registre.txt.orvane-tmp-Ab12Cd", false},
      {t.configuration / ".autre.txt.orvane-tmp-Ab12Cd", false},
      {sauvegardes / "ORVANE.SCO", false},
      // The player's copies, named as the game's files and shaped as temporaries without the mark.
      {sauvegardes / ".ORVANE.SCO.backup", false},
      {sauvegardes / ".ORVANE.SCO.sauvegarde-a1b2c3", false},  // other characters where the mark goes
      {sauvegardes / ".Mes notes.CAO.ancien", false},
      {info / ".ORVANE.INF.copie1", false},
      {t.configuration / ".registre.txt.k3Jd9a", false},
  };
  for (const Cas& k : cas) {
    std::ofstream(k.chemin) << "x";
    fs::last_write_time(k.chemin, vieux);
  }
  std::ofstream(sauvegardes / ".ORVANE.SCO.orvane-tmp-neuf00") << "x";  // another copy's rewrite under way
  Supprimer_temporaires_abandonnés(t.prog);
  for (const Cas& k : cas) EXPECT_EQ(fs::exists(k.chemin), !k.supprimé) << k.chemin;
  EXPECT_TRUE(fs::exists(sauvegardes / ".ORVANE.SCO.orvane-tmp-neuf00"));
}

// A rewrite of the scores killed half way (here by a file size limit the write runs into) leaves
// its temporary beside the scores: the next start finds it among the game's own and removes it.
TEST(TemporairesAbandonnés, TheTemporaryOfARewriteKilledHalfWayGoesAtTheNextStart) {
  test::ProgrammeDeTest t(false);
  test::DossierTemporaire sauvegardes;
  t.prog.communs.DossierSauvegarde = sauvegardes.chemin();
  const std::string scores = sauvegardes / "ORVANE.SCO";
  std::ofstream(scores) << "anciens scores";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const rlimit limite{16, 16}, sansCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &sansCore);
    ::setrlimit(RLIMIT_FSIZE, &limite);
    fichiers::Remplacer(scores, std::string(4096, 's'));
    ::_exit(0);
  }
  int état = 0;
  ASSERT_EQ(::waitpid(pid, &état, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(état)) << "the rewrite was not stopped half way";
  std::vector<fs::path> laissés;
  for (const auto& e : fs::directory_iterator(sauvegardes.chemin()))
    if (e.path().filename() != "ORVANE.SCO") laissés.push_back(e.path());
  ASSERT_EQ(laissés.size(), 1u);
  fs::last_write_time(laissés[0], fs::file_time_type::clock::now() - std::chrono::hours(2));
  Supprimer_temporaires_abandonnés(t.prog);
  EXPECT_FALSE(fs::exists(laissés[0])) << laissés[0];
  EXPECT_EQ(fichiers::Lire(scores), "anciens scores");
}

}  // namespace
}  // namespace orvane
