// The pictures' check: every shipped picture passes it, and a picture damaged anywhere in its file,
// its compressed data included, or too large to draw does not.
#include "platform/png.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <string>
#include <thread>
#include <vector>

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
    const auto d = png::Lire(e.path());
    EXPECT_TRUE(d) << e.path();
    EXPECT_GT(d.value_or(png::Dimensions{}).largeur, 0) << e.path();
    ++vues;
  }
  EXPECT_GT(vues, 400);
  const auto d = png::Lire(std::string(test::kDossierRessources) + "/images/carte.png");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->largeur, 602);
  EXPECT_EQ(d->hauteur, 662);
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
      {"indexed colours with a palette",
       kSignaturePng + EntêtePng(10, 10, 8, 3) + BlocPng("PLTE", "abc") + BlocPng("IDAT", test::Zlib(test::RangéesNulles(10, 10, 8))) + kFinPng,
       true},
      // A decoder passes over a transparency out of its place: the picture would be drawn opaque.
      {"indexed colours, the transparency before the palette",
       kSignaturePng + EntêtePng(10, 10, 8, 3) + BlocPng("tRNS", "\0"s) + BlocPng("PLTE", "abc") +
           BlocPng("IDAT", test::Zlib(test::RangéesNulles(10, 10, 8))) + kFinPng,
       false},
      {"the transparency after the data",
       kSignaturePng + EntêtePng(10, 10, 8, 2) + BlocPng("IDAT", test::Zlib(test::RangéesNulles(10, 10, 24))) +
           BlocPng("tRNS", std::string(6, '\0')) + kFinPng,
       false},
      {"a bit depth the colour type has not", kSignaturePng + EntêtePng(10, 10, 4, 6) + kDonnéesPng + kFinPng, false},
      {"not a PNG", "GIF89a" + std::string(100, '\0'), false},
      {"empty", "", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(png::Vérifier(c.octets).has_value(), c.prise) << c.quoi;
}

// Each case keeps every chunk's CRC sound: only inflating the data finds the damage, which a
// decoder would otherwise meet when the picture is drawn.
TEST(ImagesPng, DataThatCannotGiveItsImageIsRefusedUnderSoundCrcs) {
  using test::Zlib;
  // 16 x 16 in 8-bit RGBA: 16 rows of a filter byte and 64 bytes.
  std::string rangées;
  for (int y = 0; y < 16; ++y) {
    rangées += static_cast<char>(y % 5);
    for (int x = 0; x < 64; ++x) rangées += static_cast<char>(x * 7 + y);
  }
  ASSERT_EQ(png::TailleBrute(16, 16, 8, 6, false), rangées.size());
  const std::string entête = kSignaturePng + EntêtePng(16, 16);
  const auto Image = [&](const std::string& données) { return entête + BlocPng("IDAT", données) + kFinPng; };
  const std::string z = Zlib(rangées);
  std::string filtre = rangées;
  filtre[5 * 65] = 5;
  std::string adler = z;
  adler.back() = static_cast<char>(adler.back() ^ 1);
  // The 3 x 3 grey picture interlaced: its seven passes give 15 bytes of rows, not 3 x 4.
  const std::string entrelacée = kSignaturePng + EntêtePng(3, 3, 8, 0, 1);
  struct Cas {
    const char* quoi;
    std::string octets;
    bool prise;
  } cas[] = {
      {"the rows as they are", Image(z), true},
      {"the rows split over three data chunks",
       entête + BlocPng("IDAT", z.substr(0, 10)) + BlocPng("IDAT", "") + BlocPng("IDAT", z.substr(10)) + kFinPng, true},
      {"a filter no decoder knows", Image(Zlib(filtre)), false},
      {"a filter byte no decoder knows on the first row", test::FiltreInconnu(Image(z)), false},
      {"the stream cut short", Image(z.substr(0, z.size() - 8)), false},
      {"the stream without its check", Image(z.substr(0, z.size() - 4)), false},
      {"the stream's check wrong", Image(adler), false},
      {"no zlib stream at all", Image(std::string(200, 'x')), false},
      {"a row missing", Image(Zlib(rangées.substr(0, rangées.size() - 65))), false},
      {"a byte missing", Image(Zlib(rangées.substr(0, rangées.size() - 1))), false},
      {"a byte too many", Image(Zlib(rangées + '\0')), false},
      {"a megabyte more than the rows, in a few hundred bytes", Image(Zlib(rangées + std::string(1 << 20, '\0'))), false},
      {"bytes after the end of the stream", Image(z + "xyz"), false},
      {"a data chunk after the end of the stream", entête + BlocPng("IDAT", z) + BlocPng("IDAT", "x") + kFinPng, false},
      {"a second stream after the first", Image(z + z), false},
      {"stored blocks, the largest the rows may take", Image(Zlib(rangées, 0)), true},
      {"2 MB of data for 16 x 16 pixels", Image(Zlib(rangées + std::string(2 << 20, 'x'), 0)), false},
      {"an interlaced picture", entrelacée + BlocPng("IDAT", Zlib(std::string(15, '\0'))) + kFinPng, true},
      {"an interlaced picture with the rows of one that is not", entrelacée + BlocPng("IDAT", Zlib(std::string(12, '\0'))) + kFinPng, false},
  };
  for (const Cas& c : cas) EXPECT_EQ(png::Vérifier(c.octets).has_value(), c.prise) << c.quoi;
  // The shipped map itself (8-bit RGB) with a bad filter on its middle row.
  const auto carte = fichiers::Lire(std::string(test::kDossierRessources) + "/images/carte.png");
  ASSERT_TRUE(carte);
  EXPECT_FALSE(png::Vérifier(test::FiltreInconnu(*carte, png::TailleBrute(602, 331, 8, 2, false))));
  EXPECT_LT(png::BorneCompressée(png::TailleBrute(16, 16, 8, 6, false)), std::size_t{2} << 10);
}

// However its writer laid the data out, a picture the format allows is taken, whether its chunks
// alone are checked or its data is inflated too; data that inflates far past the rows is not,
// however few bytes it takes.
TEST(ImagesPng, EveryLegalEncodingIsTakenAndABombIsNot) {
  for (const test::PngDeTest& c : test::PngValables())
    for (const bool inflater : {true, false}) {
      SCOPED_TRACE(std::string(c.quoi) + (inflater ? "" : ", its chunks alone"));
      const auto d = png::Vérifier(c.octets, inflater);
      EXPECT_TRUE(d);
      EXPECT_EQ(d.value_or(png::Dimensions{}).largeur, c.largeur);
      EXPECT_EQ(d.value_or(png::Dimensions{}).hauteur, c.hauteur);
    }
  const std::string rangées = test::Rangées(16, 16, 32);
  const struct {
    const char* quoi;
    std::string données;
  } bombes[] = {
      {"16 MB of zeros after the rows", test::Zlib(rangées + std::string(16 << 20, '\0'))},
      {"3 MB more in stored blocks", test::Zlib(rangées + std::string(3 << 20, 'x'), 0)},
  };
  for (const auto& b : bombes)
    for (const bool inflater : {true, false})
      EXPECT_FALSE(png::Vérifier(kSignaturePng + EntêtePng(16, 16) + BlocPng("IDAT", b.données) + kFinPng, inflater))
          << b.quoi << (inflater ? "" : ", its chunks alone");
}

// What a decoder refuses for its chunks is refused from them, even when its data is not inflated.
TEST(ImagesPng, WhatADecoderRefusesIsRefused) {
  for (const test::PngDeTest& c : test::PngRefusésParLeDécodeur()) {
    EXPECT_FALSE(png::Vérifier(c.octets)) << c.quoi;
    if (c.parSesBlocs) {
      EXPECT_FALSE(png::Vérifier(c.octets, false)) << c.quoi << ", its chunks alone";
    }
  }
}

// A transparency the decoder sets aside would leave the picture drawn opaque without a word: it
// is refused as a damaged picture is, from the chunks alone.
TEST(ImagesPng, ATransparencyADecoderSetsAsideIsRefused) {
  for (const test::PngDeTest& c : test::PngÀTransparenceÉcartée())
    for (const bool inflater : {true, false})
      EXPECT_FALSE(png::Vérifier(c.octets, inflater)) << c.quoi << (inflater ? "" : ", its chunks alone");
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
  const auto d = png::Lire(dossier / "bon.png");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->largeur, 100);
  for (const char* nom : {"creux.png", "zero.png", "dossier.png", "fifo.png", "absent.png"})
    EXPECT_FALSE(png::Lire(dossier / nom)) << nom;
}

// A sound picture is not inflated twice while its file stays the same; a file written again in place
// or replaced since is checked anew.
TEST(ImagesPng, AFileChangedSinceItWasFoundSoundIsCheckedAgain) {
  const std::string drapeau = Drapeau();
  const std::string abîmé = test::FiltreInconnu(drapeau);
  // Written in place within one tick of the clock, only its size tells the file changed.
  ASSERT_NE(abîmé.size(), drapeau.size());
  struct Cas {
    const char* quoi;
    void (*changer)(const std::string& chemin, const std::string& octets);
  } cas[] = {
      {"written again in place",
       [](const std::string& c, const std::string& o) { std::ofstream(c, std::ios::binary | std::ios::trunc) << o; }},
      {"replaced by another file", [](const std::string& c, const std::string& o) { ASSERT_TRUE(fichiers::Remplacer(c, o)); }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    test::DossierTemporaire dossier;
    const std::string chemin = dossier / "image.png";
    ASSERT_TRUE(fichiers::Remplacer(chemin, drapeau));
    ASSERT_TRUE(png::Lire(chemin));
    ASSERT_TRUE(png::Lire(chemin));
    k.changer(chemin, abîmé);
    EXPECT_FALSE(png::Lire(chemin));
  }
  // As `cp -p` then `mv` would: a damaged copy of the same size and times renamed over it. When the
  // copy lands within the clock tick the picture was written in, even its change time is the same:
  // tried until it does.
  std::string mêmeTaille = drapeau;
  mêmeTaille[mêmeTaille.size() / 2] = static_cast<char>(mêmeTaille[mêmeTaille.size() / 2] ^ 0x10);
  for (int essai = 0; essai < 50; ++essai) {
    test::DossierTemporaire dossier;
    const std::string chemin = dossier / "image.png", copie = dossier / "copie.png";
    std::ofstream(chemin, std::ios::binary) << drapeau;
    ASSERT_TRUE(png::Lire(chemin));
    struct stat avant {}, après {};
    ASSERT_EQ(::stat(chemin.c_str(), &avant), 0);
    std::ofstream(copie, std::ios::binary) << mêmeTaille;
    const struct timespec temps[2] = {avant.st_atim, avant.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, copie.c_str(), temps, 0), 0);
    ASSERT_TRUE(fichiers::Renommer(copie, chemin));
    EXPECT_FALSE(png::Lire(chemin)) << "try " << essai;
    ASSERT_EQ(::stat(chemin.c_str(), &après), 0);
    if (après.st_ctim.tv_sec == avant.st_ctim.tv_sec && après.st_ctim.tv_nsec == avant.st_ctim.tv_nsec) break;
  }
}

// What this process has read so far, as the kernel counts it: bytes, and calls.
struct Lectures {
  uint64_t octets = 0, appels = 0;
};
Lectures LecturesDuProcessus() {
  std::ifstream f("/proc/self/io");
  Lectures l;
  std::string clé;
  uint64_t v = 0;
  while (f >> clé >> v) {
    if (clé == "rchar:") l.octets = v;
    if (clé == "syscr:") l.appels = v;
  }
  return l;
}

// The map re-split into data chunks of a byte each, a quarter of a million of them: the check reads
// it in one go, and once only when several threads ask for it together, as at the start.
TEST(ImagesPng, APictureIsReadOnceHoweverManyItsChunksAndItsReaders) {
  const auto carte = fichiers::Lire(std::string(test::kDossierRessources) + "/images/carte.png");
  ASSERT_TRUE(carte);
  const test::MorceauxPng m = test::Découper(*carte);
  std::vector<std::string> octets;
  for (const char c : m.données) octets.emplace_back(1, c);
  const std::string éclatée = kSignaturePng + m.avant + test::BlocsDeDonnées(octets) + m.après;
  ASSERT_LT(éclatée.size(), png::kTailleMax);
  test::DossierTemporaire dossier;
  for (const char* nom : {"seule.png", "partagee.png"}) ASSERT_TRUE(fichiers::Remplacer(dossier / nom, éclatée));

  Lectures avant = LecturesDuProcessus();
  ASSERT_TRUE(png::Lire(dossier / "seule.png"));
  Lectures après = LecturesDuProcessus();
  ASSERT_GE(après.octets - avant.octets, éclatée.size()) << "the kernel counts no reads";
  EXPECT_LT(après.appels - avant.appels, 10u);

  constexpr int kFils = 4;
  std::latch départ(kFils);
  std::atomic<int> saines{0};
  avant = LecturesDuProcessus();
  std::vector<std::thread> fils;
  for (int i = 0; i < kFils; ++i)
    fils.emplace_back([&] {
      départ.arrive_and_wait();
      if (png::Lire(dossier / "partagee.png")) ++saines;
    });
  for (std::thread& f : fils) f.join();
  après = LecturesDuProcessus();
  EXPECT_EQ(saines, kFils);
  EXPECT_LT(après.octets - avant.octets, 2 * éclatée.size());
}

}  // namespace
}  // namespace orvane
