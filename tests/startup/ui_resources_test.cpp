// The committed pictures and sounds: present, of the sizes the windows lay out, and readable.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/png.h"

namespace {

const std::string Images = std::string(ORVANE_RESOURCES_DIR) + "/images/";

uint32_t Petit_boutiste(const std::string& o, std::size_t i, int n) {
  uint32_t v = 0;
  for (int k = n - 1; k >= 0; --k) v = (v << 8) | uint8_t(o[i + std::size_t(k)]);
  return v;
}

struct Taille {
  uint32_t largeur, hauteur;
};

// Width and height of a whole, sound PNG, or nothing when the file is missing, not a PNG or damaged.
std::optional<Taille> Taille_png(const std::string& chemin, std::string* octets = nullptr) {
  const auto d = orvane::png::Lire(chemin);
  if (!d) return std::nullopt;
  if (octets) *octets = orvane::fichiers::Lire(chemin).value_or("");
  return Taille{static_cast<uint32_t>(d->largeur), static_cast<uint32_t>(d->hauteur)};
}

std::string Nom(const char* format, int n) {
  char nom[64];
  std::snprintf(nom, sizeof nom, format, n);
  return nom;
}

TEST(UiResources, PicturesHaveTheSizesTheWindowsLayOut) {
  struct Cas {
    std::string nom;
    uint32_t largeur, hauteur;
  };
  std::vector<Cas> cas = {
      {"rondjaune.png", 20, 20}, {"rondnoir.png", 20, 20},   {"rondrouge.png", 16, 16},
      {"rondcible.png", 23, 23}, {"rondpref.png", 7, 8},     {"rondville.png", 7, 8},
      {"patience.png", 120, 132},
      // Statistics window: export, provinces, regions, towns, close.
      {"stats_1.png", 32, 32},   {"stats_2.png", 38, 37},    {"stats_3.png", 40, 27},
      {"stats_4.png", 38, 37},   {"stats_5.png", 32, 32},
      {"nouveau_dossier.png", 25, 26},  // the folder dialog's sub-folder button
      {"palette_fermer.png", 19, 19}, {"orvane.png", 64, 64}, {"orvane_32.png", 32, 32},
  };
  // A swatch becomes a marker picture unchanged, so it has the marker's size.
  for (int i = 0; i < 40; ++i) cas.push_back({Nom("palette_%02d.png", i), 7, 8});
  for (const Cas& c : cas) {
    const auto t = Taille_png(Images + c.nom);
    ASSERT_TRUE(t) << c.nom << " missing, not a PNG or damaged";
    EXPECT_EQ(t->largeur, c.largeur) << c.nom;
    EXPECT_EQ(t->hauteur, c.hauteur) << c.nom;
  }
}

TEST(UiResources, ButtonPicturesFitTheirButtons) {
  // The editor's four moves sit on 33 x 33 buttons, its close on 41 x 41; the help and pass
  // buttons take a small icon.
  const std::vector<std::pair<std::string, uint32_t>> cas = {
      {"edition_1.png", 33}, {"edition_2.png", 33}, {"edition_3.png", 33}, {"edition_4.png", 33},
      {"edition_5.png", 41}, {"ampoule.png", 40},   {"ampoule_allumee.png", 40},
      {"bouton_passe.png", 40},
  };
  for (const auto& [nom, côté] : cas) {
    const auto t = Taille_png(Images + nom);
    ASSERT_TRUE(t) << nom << " missing, not a PNG or damaged";
    EXPECT_LE(t->largeur, côté) << nom;
    EXPECT_LE(t->hauteur, côté) << nom;
  }
  EXPECT_EQ(Taille_png(Images + "ampoule.png")->largeur, Taille_png(Images + "ampoule_allumee.png")->largeur)
      << "the lit bulb replaces the unlit one on the same button";
}

TEST(UiResources, EveryFlagHasItsSizeAndNoTwoAreAlike) {
  // A province flag fits the 200 x 188 hint box at its own size; a region flag is reduced to it.
  std::set<std::string> vus;
  for (int i = 1; i <= 110; ++i) {
    std::string octets;
    const auto t = Taille_png(Images + Nom("drapeau_%03d.png", i), &octets);
    ASSERT_TRUE(t) << "province flag " << i;
    EXPECT_EQ(t->largeur, 100u);
    EXPECT_EQ(t->hauteur, 141u);
    EXPECT_TRUE(vus.insert(octets).second) << "province flag " << i << " repeats another";
  }
  for (int r = 1; r <= 20; ++r) {
    std::string octets;
    const auto t = Taille_png(Images + Nom("drapeau_region_%02d.png", r), &octets);
    ASSERT_TRUE(t) << "region flag " << r;
    EXPECT_EQ(t->largeur, 212u);
    EXPECT_EQ(t->hauteur, 141u);
    EXPECT_TRUE(vus.insert(octets).second) << "region flag " << r << " repeats another";
  }
}

TEST(UiResources, SoundsAreShortPcmWaves) {
  for (const char* nom : {"carte_er.wav", "carte_ok.wav", "carte_ga.wav", "carte_pe.wav", "carte_es.wav",
                          "carte_hl.wav"}) {
    const auto o = orvane::fichiers::Lire(std::string(ORVANE_RESOURCES_DIR) + "/" + nom);
    ASSERT_TRUE(o && o->size() >= 44) << nom;
    EXPECT_EQ(o->substr(0, 4), "RIFF") << nom;
    EXPECT_EQ(Petit_boutiste(*o, 4, 4), o->size() - 8) << nom;
    EXPECT_EQ(o->substr(8, 8), "WAVEfmt ") << nom;
    EXPECT_EQ(Petit_boutiste(*o, 16, 4), 16u) << nom;
    EXPECT_EQ(Petit_boutiste(*o, 20, 2), 1u) << nom << ": PCM";
    EXPECT_EQ(Petit_boutiste(*o, 22, 2), 1u) << nom << ": mono";
    EXPECT_EQ(Petit_boutiste(*o, 24, 4), 22050u) << nom;
    EXPECT_EQ(Petit_boutiste(*o, 28, 4), 44100u) << nom << ": bytes per second";
    EXPECT_EQ(Petit_boutiste(*o, 32, 2), 2u) << nom;
    EXPECT_EQ(Petit_boutiste(*o, 34, 2), 16u) << nom;
    EXPECT_EQ(o->substr(36, 4), "data") << nom;
    const uint32_t données = Petit_boutiste(*o, 40, 4);
    EXPECT_EQ(données, o->size() - 44) << nom;
    const double secondes = données / 2 / 22050.0;
    EXPECT_GE(secondes, 0.1) << nom;
    EXPECT_LE(secondes, 1.2) << nom;
  }
}

}  // namespace
