// The temporaries a save killed half way left behind, removed at the next start from every folder
// the game rewrites whole files in.
#include "startup/temporaires.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
      {sauvegardes / ".ORVANE.SCO.k3Jd9a", true},
      {sauvegardes / ".Partie de Zoé.CAO.Qw12Er", true},
      {sauvegardes / ".mes scores.sco.Qw12Er", true},
      {sauvegardes / ".~tmp.~co.aaaaaa", true},
      {sauvegardes / ".ORVANE.TXT.Zz0099", true},
      {sauvegardes / ".ORVANE_SP.TXT.Zz0099", true},
      {info / ".ORVANE.INF.Ab12Cd", true},
      {t.dossier / ".ORVA_STA.TXT.Ab12Cd", true},
      {t.dossier / ".ORVANE.SCO.Ab12Cd", true},
      {t.configuration / ".registre.txt.Ab12Cd", true},
      {t.configuration / ".registre.txt.endommagé-20261214-101010.Ab12Cd", true},
      // Not the game's: a name it never writes, or one of the player's own files.
      {sauvegardes / ".bashrc.Ab12Cd", false},
      {sauvegardes / ".registre.txt.Ab12Cd", false},
      {t.configuration / ".autre.txt.Ab12Cd", false},
      {sauvegardes / "ORVANE.SCO", false},
  };
  for (const Cas& k : cas) {
    std::ofstream(k.chemin) << "x";
    fs::last_write_time(k.chemin, vieux);
  }
  std::ofstream(sauvegardes / ".ORVANE.SCO.neuf00") << "x";  // another copy's rewrite under way
  Supprimer_temporaires_abandonnés(t.prog);
  for (const Cas& k : cas) EXPECT_EQ(fs::exists(k.chemin), !k.supprimé) << k.chemin;
  EXPECT_TRUE(fs::exists(sauvegardes / ".ORVANE.SCO.neuf00"));
}

}  // namespace
}  // namespace orvane
