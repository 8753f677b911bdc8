#include "mainwindow/graphismes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/programme.h"
#include "startup/start.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {
namespace fs = std::filesystem;

// The committed resources, with an images folder of the test's own where one picture is damaged.
struct ProgrammeAuxImages {
  ProgrammeAuxImages() {
    fs::remove(t.Fichier("images"));
    fs::create_directory(t.Fichier("images"));
    for (const auto& e : fs::directory_iterator(fs::path(test::kDossierRessources) / "images"))
      fs::create_symlink(e.path(), fs::path(t.Fichier("images")) / e.path().filename());
  }
  void Remplacer(const std::string& nom, const std::optional<std::string>& contenu) {
    fs::remove(t.Fichier("images/" + nom));
    if (contenu) std::ofstream(t.Fichier("images/" + nom), std::ios::binary) << *contenu;
  }
  test::ProgrammeDeTest t;
};

TEST(ImagesAbîmées, EveryPictureTheWindowsLoadIsShipped) {
  ProgrammeAuxImages f;
  auto& t = f.t;
  for (const std::string& nom : Images_du_jeu()) EXPECT_TRUE(fs::exists(t.Fichier("images/" + nom))) << nom;
  Main(t.prog, t.dossier.chemin());
  EXPECT_TRUE(t.shell.messages.empty());
  ASSERT_EQ(t.shell.formes.size(), 2u);
}

TEST(ImagesAbîmées, AMissingOrDamagedPictureEndsTheProgramBeforeAnyWindow) {
  std::string énorme("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\x7F\xFF\xFF\xFF\0\0\0\x01", 24);
  struct Cas {
    const char* nom;
    std::optional<std::string> contenu;
  };
  const Cas cas[] = {
      {"carte.png", std::nullopt},
      {"patience.png", "pas une image"},
      {"drapeau_region_20.png", énorme},
      {"pays_110.png", ""},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.nom);
    ProgrammeAuxImages f;
    f.Remplacer(x.nom, x.contenu);
    Main(f.t.prog, f.t.dossier.chemin());
    ASSERT_EQ(f.t.shell.messages.size(), 1u);
    EXPECT_EQ(f.t.shell.messages[0].texte, "L'image " + f.t.Fichier("images/" + std::string(x.nom)) +
                                               " est absente ou endommagée ; il est impossible de jouer avec cette version du jeu !");
    EXPECT_EQ(f.t.shell.messages[0].style, StyleCritique);
    EXPECT_EQ(f.t.shell.messages[0].titre, "Erreur");
    EXPECT_EQ(f.t.prog.app.Count(), 0u);
    EXPECT_TRUE(f.t.shell.formes.empty());
  }
}

}  // namespace
}  // namespace orvane
