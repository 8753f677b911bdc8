#include "mainwindow/graphismes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "state/programme.h"
#include "startup/registry.h"
#include "startup/start.h"
#include "platform/files.h"
#include "support/images_png.h"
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
    t.DéjàInstallé();
    t.FichierInfoPrésent();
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
  const auto drapeau = fichiers::Lire(fs::path(test::kDossierRessources) / "images" / "drapeau_001.png");
  ASSERT_TRUE(drapeau);
  std::string retourné = *drapeau;
  retourné[retourné.size() / 2] = static_cast<char>(retourné[retourné.size() / 2] ^ 0x04);
  // What takes the picture's place.
  using Préparer = std::function<void(const std::string& chemin)>;
  const auto Contenu = [](std::string octets) -> Préparer {
    return [octets](const std::string& c) { ASSERT_TRUE(fichiers::Remplacer(c, octets)); };
  };
  // The shipped picture of that name, changed so.
  const auto Abîmée = [&](const char* nom, std::function<std::string(std::string_view)> abîmer) {
    const auto livrée = fichiers::Lire(fs::path(test::kDossierRessources) / "images" / nom);
    EXPECT_TRUE(livrée) << nom;
    return Contenu(abîmer(livrée.value_or("")));
  };
  struct Cas {
    const char* nom;
    Préparer préparer;
  };
  const Cas cas[] = {
      {"carte.png", [](const std::string&) {}},
      {"patience.png", Contenu("pas une image")},
      {"drapeau_region_20.png", Contenu(std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\x7F\xFF\xFF\xFF\0\0\0\x01", 24))},
      {"pays_110.png", Contenu("")},
      // A sound header over a damaged body: a bit changed in the middle of the file, or the file cut.
      {"drapeau_001.png", Contenu(retourné)},
      {"region_05.png", Contenu(drapeau->substr(0, drapeau->size() - 20))},
      // The palette's and the editor's pictures are checked with the others.
      {"palette_39.png", Contenu(retourné)},
      {"edition_5.png", [](const std::string&) {}},
      // 16384 x 16384: a gigabyte to draw.
      {"inv_010.png", Contenu(test::Png(16384, 16384))},
      // Files that are no pictures at all: a FIFO nobody writes to, 4 GB of a sparse file behind a
      // sound header, a link to a device.
      {"rondjaune.png", [](const std::string& c) { ASSERT_EQ(::mkfifo(c.c_str(), 0600), 0); }},
      {"drapeau_002.png",
       [&](const std::string& c) {
         ASSERT_TRUE(fichiers::Remplacer(c, *drapeau));
         fs::resize_file(c, std::uintmax_t{4} << 30);
       }},
      {"pays_001.png", [](const std::string& c) { fs::create_symlink("/dev/zero", c); }},
      // Every chunk's CRC sound over compressed data that cannot give the picture: a row filter no
      // decoder knows in the map, a stream cut short, bytes after the end of the stream; and, in a
      // picture of the store too, far more data than the picture's size could need.
      {"carte.png", Abîmée("carte.png", [](std::string_view o) {
         return test::FiltreInconnu(o, png::TailleBrute(602, 331, 8, 2, false));
       })},
      {"patience.png", Abîmée("patience.png", [](std::string_view o) {
         const std::string z = test::Découper(o).données;
         return test::AvecDonnées(o, z.substr(0, z.size() / 2));
       })},
      {"inv_020.png", Abîmée("inv_020.png", [](std::string_view o) {
         const std::string brut = test::Dézlib(test::Découper(o).données);
         return test::AvecDonnées(o, test::Zlib(brut + std::string(16 << 20, '\0')));
       })},
      {"rondpref.png", Abîmée("rondpref.png", [](std::string_view o) {
         return test::AvecDonnées(o, test::Découper(o).données + "fin");
       })},
      // Two palettes, which a decoder refuses, in a picture whose data is inflated only when drawn.
      {"pays_050.png", Abîmée("pays_050.png", test::AvecDeuxPalettes)},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.nom);
    ProgrammeAuxImages f;
    f.Remplacer(x.nom, std::nullopt);
    x.préparer(f.t.Fichier("images/" + std::string(x.nom)));
    Main(f.t.prog, f.t.dossier.chemin());
    EXPECT_TRUE(f.t.shell.formes.empty());
    EXPECT_EQ(f.t.prog.app.Count(), 0u);
    if (f.t.shell.messages.size() != 1u) {
      ADD_FAILURE() << f.t.shell.messages.size() << " messages";
      continue;
    }
    EXPECT_EQ(f.t.shell.messages[0].texte, "L'image " + f.t.Fichier("images/" + std::string(x.nom)) +
                                               " est absente ou endommagée ; il est impossible de jouer avec cette version du jeu !");
    EXPECT_EQ(f.t.shell.messages[0].style, StyleCritique);
    EXPECT_EQ(f.t.shell.messages[0].titre, "Erreur");
  }
}

// Pictures whose writer flushed their data after each row, at the size of the ones they stand for:
// with narrow rows their data is longer than the rows themselves, and the game starts all the same.
TEST(ImagesAbîmées, PicturesFlushedAfterEachRowAreTaken) {
  ProgrammeAuxImages f;
  for (const auto& [nom, vidage] : {std::pair{"ampoule.png", Z_SYNC_FLUSH}, std::pair{"pays_050.png", Z_FULL_FLUSH}}) {
    const auto d = png::Lire(fs::path(test::kDossierRessources) / "images" / nom);
    ASSERT_TRUE(d) << nom;
    f.Remplacer(nom, test::PngVidéParRangée(static_cast<uint32_t>(d->largeur), static_cast<uint32_t>(d->hauteur), vidage));
  }
  Main(f.t.prog, f.t.dossier.chemin());
  EXPECT_TRUE(f.t.shell.messages.empty());
  EXPECT_EQ(f.t.shell.formes.size(), 2u);
}

// A picture damaged after the start-up check took it is found when it is first drawn: the player is
// told as at the start, the sounds the start muted come back, and the program ends.
TEST(ImagesAbîmées, APictureFoundDamagedWhenFirstDrawnEndsTheProgramWithItsMessage) {
  ProgrammeAuxImages f;
  const std::string clé = "HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current";
  ASSERT_EQ(Créer_clé(f.t.prog, clé), 0);
  ASSERT_EQ(Ecrire_registre(f.t.prog, clé, "", "critique.wav"), 0);
  Main(f.t.prog, f.t.dossier.chemin());
  ASSERT_EQ(f.t.shell.formes.size(), 2u);
  ASSERT_TRUE(f.t.shell.messages.empty());
  std::string son;
  ASSERT_EQ(Lire_registre(f.t.prog, clé, "", son), 0);
  ASSERT_EQ(son, "");
  const std::string carte = f.t.Fichier("images/carte.png");
  Image_illisible(f.t.prog, carte);
  ASSERT_EQ(f.t.shell.messages.size(), 1u);
  EXPECT_EQ(f.t.shell.messages[0].texte,
            "L'image " + carte + " est absente ou endommagée ; il est impossible de jouer avec cette version du jeu !");
  EXPECT_EQ(f.t.shell.messages[0].style, StyleCritique);
  EXPECT_EQ(f.t.shell.messages[0].titre, "Erreur");
  EXPECT_EQ(f.t.prog.app.Count(), 0u);
  ASSERT_EQ(Lire_registre(f.t.prog, clé, "", son), 0);
  EXPECT_EQ(son, "critique.wav");
}

// One paint may find many pictures damaged: they are told one by one while the first message is
// still open, and more may come after it. The first alone is said, and the program ends once.
TEST(ImagesAbîmées, OnlyTheFirstPictureFoundDamagedIsTold) {
  ProgrammeAuxImages f;
  Main(f.t.prog, f.t.dossier.chemin());
  ASSERT_NE(f.t.prog.app.Count(), 0u);
  struct ShellQuiRelance : test::ShellDeTest {
    std::function<void()> pendant;
    int MsgBox(const std::string& texte, int style, const std::string& titre) override {
      if (auto p = std::exchange(pendant, nullptr)) p();
      return ShellDeTest::MsgBox(texte, style, titre);
    }
  } shell;
  f.t.prog.services.shell = &shell;
  const std::string pays = f.t.Fichier("images/pays_001.png");
  shell.pendant = [&] {
    Image_illisible(f.t.prog, f.t.Fichier("images/pays_002.png"));
    Image_illisible(f.t.prog, f.t.Fichier("images/inv_001.png"));
  };
  Image_illisible(f.t.prog, pays);
  Image_illisible(f.t.prog, f.t.Fichier("images/inv_002.png"));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].texte.find(pays), std::string::npos);
  EXPECT_EQ(f.t.prog.app.Count(), 0u);
}

}  // namespace
}  // namespace orvane
