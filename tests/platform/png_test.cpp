// The pictures' check: every shipped picture passes it, and a picture damaged anywhere in its file
// or too large to draw does not.
#include "platform/png.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/images_png.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::BlocPng;
using test::EntêtePng;
using test::kDonnéesPng;
using test::kFinPng;
using test::kSignaturePng;

std::string Drapeau() {
  const auto o = fichiers::Lire(std::string(test::kDossierRessources) + "/images/drapeau_001.png");
  EXPECT_TRUE(o);
  return o.value_or("");
}

TEST(ImagesPng, TheChunkCrcIsTheOneEveryPngCarries) {
  EXPECT_EQ(png::Crc(""), 0u);
  EXPECT_EQ(png::Crc("123456789"), 0xCBF43926u);
  EXPECT_EQ(png::Crc("IEND"), 0xAE426082u);
  EXPECT_EQ(png::Crc(std::string(1000, 'x') + "123456789"), 0x6BF014F8u);
}

TEST(ImagesPng, EveryShippedPictureIsSoundAndGivesItsSize) {
  int vues = 0;
  for (const auto& e : fs::directory_iterator(fs::path(test::kDossierRessources) / "images")) {
    png::Dimensions d;
    EXPECT_TRUE(png::Lire(e.path(), &d)) << e.path();
    EXPECT_GT(d.largeur, 0) << e.path();
    ++vues;
  }
  EXPECT_GT(vues, 400);
  png::Dimensions d;
  ASSERT_TRUE(png::Lire(std::string(test::kDossierRessources) + "/images/carte.png", &d));
  EXPECT_EQ(d.largeur, 602);
  EXPECT_EQ(d.hauteur, 662);
}

// Each case damages a shipped flag, or makes a file of its own, and says whether the check takes it.
TEST(ImagesPng, DamageAnywhereInTheFileIsRefused) {
  const std::string drapeau = Drapeau();
  ASSERT_GT(drapeau.size(), 200u);
  const std::size_t milieu = drapeau.size() / 2;
  std::string retourné = drapeau;
  retourné[milieu] = static_cast<char>(retourné[milieu] ^ 0x10);
  const std::string sansFin = drapeau.substr(0, drapeau.size() - kFinPng.size());
  struct Cas {
    const char* quoi;
    std::string octets;
    bool prise;
  } cas[] = {
      {"the flag as shipped", drapeau, true},
      {"one bit changed in the middle of its data", retourné, false},
      {"its header alone", drapeau.substr(0, 33), false},
      {"cut one byte short", drapeau.substr(0, drapeau.size() - 1), false},
      {"cut in the middle", drapeau.substr(0, milieu), false},
      {"without its end", sansFin, false},
      {"bytes after its end", drapeau + "x", false},
      {"a note before its end", sansFin + BlocPng("tEXt", "Auteur\0Orvane"s) + kFinPng, true},
      {"a chunk no decoder knows", sansFin + BlocPng("ZZZZ", "?") + kFinPng, false},
      {"a type of no letters", sansFin + BlocPng("1234", "") + kFinPng, false},
      {"data after the end of the data", sansFin + BlocPng("tEXt", "a\0b"s) + kDonnéesPng + kFinPng, false},
      {"a length beyond the file", kSignaturePng + EntêtePng(10, 10) + test::GrosBoutiste(0x7FFFFFFF) + "IDAT", false},
      {"no data", kSignaturePng + EntêtePng(10, 10) + kFinPng, false},
      {"no header first", kSignaturePng + kDonnéesPng + EntêtePng(10, 10) + kFinPng, false},
      {"two headers", kSignaturePng + EntêtePng(10, 10) + EntêtePng(10, 10) + kDonnéesPng + kFinPng, false},
      {"indexed colours without a palette", kSignaturePng + EntêtePng(10, 10, 8, 3) + kDonnéesPng + kFinPng, false},
      {"indexed colours with a palette", kSignaturePng + EntêtePng(10, 10, 8, 3) + BlocPng("PLTE", "abc") + kDonnéesPng + kFinPng, true},
      {"a bit depth the colour type has not", kSignaturePng + EntêtePng(10, 10, 4, 6) + kDonnéesPng + kFinPng, false},
      {"not a PNG", "GIF89a" + std::string(100, '\0'), false},
      {"empty", "", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(png::Vérifier(c.octets).has_value(), c.prise) << c.quoi;
}

TEST(ImagesPng, APictureTooLargeToDrawIsRefused) {
  struct Cas {
    uint32_t largeur, hauteur;
    bool prise;
  } cas[] = {
      {4096, 4096, true}, {16384, 1, true}, {1, 16384, true}, {16385, 1, false},
      {4097, 4096, false}, {16384, 16384, false}, {0x7FFFFFFF, 0x7FFFFFFF, false}, {0, 10, false},
  };
  for (const Cas& c : cas) {
    const auto d = png::Vérifier(test::Png(c.largeur, c.hauteur));
    EXPECT_EQ(d.has_value(), c.prise) << c.largeur << " x " << c.hauteur;
    if (d) {
      EXPECT_EQ(d->largeur, static_cast<int>(c.largeur));
    }
  }
}

TEST(ImagesPng, OnlyARegularFileWithinTheBoundIsRead) {
  test::DossierTemporaire dossier;
  const std::string drapeau = Drapeau();
  ASSERT_TRUE(fichiers::Remplacer(dossier / "bon.png", drapeau));
  // A sound header at the start of a huge sparse file.
  ASSERT_TRUE(fichiers::Remplacer(dossier / "creux.png", drapeau));
  fs::resize_file(dossier / "creux.png", std::uintmax_t{4} << 30);
  fs::create_symlink("/dev/zero", dossier / "zero.png");
  fs::create_directory(dossier / "dossier.png");
  // A FIFO with nobody at its other end: a read that waited would never return.
  ASSERT_EQ(::mkfifo((dossier / "fifo.png").c_str(), 0600), 0);
  png::Dimensions d;
  EXPECT_EQ(png::Lire(dossier / "bon.png", &d), drapeau);
  EXPECT_EQ(d.largeur, 100);
  for (const char* nom : {"creux.png", "zero.png", "dossier.png", "fifo.png", "absent.png"})
    EXPECT_FALSE(png::Lire(dossier / nom)) << nom;
}

}  // namespace
}  // namespace orvane
