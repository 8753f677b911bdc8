// F1 in the main window when the help file of the program folder is missing, or when what stands
// there cannot be read: the player is told which, and the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "joueur.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

// The box F1 opens, as the player sees it once it is drawn whole (two captures alike), then closed.
std::optional<QImage> BoîteDeLAide(const Bureau& bureau) {
  bureau.Touches({"F1"});
  const auto boîte = bureau.Attendre("Aide");
  if (!boîte) return std::nullopt;
  QImage avant, vue = bureau.Capture().copy(boîte->client);
  for (int essai = 0; essai < 20 && vue != avant; ++essai) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    avant = vue;
    vue = bureau.Capture().copy(boîte->client);
  }
  bureau.Touches({"Return"});
  if (!bureau.AttendreDisparition("Aide")) return std::nullopt;
  return vue;
}

// What stands at ORVANE.HLP: a FIFO, a link to /dev/zero, 3 GB of holes. Each box says the file
// cannot be read (one text for the three), which is not what the box for a missing file says.
TEST_F(Joueur, F1TellsAHelpFileThatCannotBeReadFromAMissingOne) {
  if (std::getenv("ORVANE_E2E_PROGRAMME")) GTEST_SKIP() << "le programme installé se joue tel qu'il est livré";
  const std::string aide = installation->Fichier("ORVANE.HLP");
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  ASSERT_TRUE(bureau->AttendreActive(TitrePrincipal()));

  ASSERT_TRUE(fs::remove(aide));
  const auto absente = BoîteDeLAide(*bureau);
  ASSERT_TRUE(absente) << "F1 ne dit rien d'un fichier d'aide absent : " << bureau->Noms();
  Garder(*absente, "aide_absente");

  struct Cas {
    const char* quoi;
    void (*poser)(const std::string& chemin);
  } cas[] = {
      {"fifo", [](const std::string& c) { ASSERT_EQ(::mkfifo(c.c_str(), 0644), 0); }},
      {"zero", [](const std::string& c) { fs::create_symlink("/dev/zero", c); }},
      {"creux",
       [](const std::string& c) {
         std::ofstream(c) << "@@ 10 Sommaire\n";
         fs::resize_file(c, std::uintmax_t{3} << 30);
       }},
  };
  std::optional<QImage> illisible;
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    fs::remove(aide);
    ASSERT_NO_FATAL_FAILURE(x.poser(aide));
    ASSERT_TRUE(bureau->AttendreActive(TitrePrincipal()));
    const auto vue = BoîteDeLAide(*bureau);
    ASSERT_TRUE(vue) << "F1 ne dit rien : " << bureau->Noms();
    Garder(*vue, std::string("aide_") + x.quoi);
    EXPECT_NE(*vue, *absente) << "le fichier est là : il ne peut pas être lu, il n'est pas introuvable";
    if (illisible) {
      EXPECT_EQ(*vue, *illisible) << "un même message pour tout fichier qui ne peut pas être lu";
    }
    illisible = vue;
  }
  fs::remove(aide);
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

}  // namespace
}  // namespace orvane::e2e
