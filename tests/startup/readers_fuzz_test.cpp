// Damaged copies of the shipped string tables, hit-test table and pictures, made by a fixed sequence of
// random edits: each reader refuses or accepts every one without a crash or a read out of range,
// and what it accepts is a table the game can index blindly.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/png.h"
#include "startup/geography.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "state/string_table.h"
#include "support/images_png.h"
#include "support/mutations.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

std::string Ressource(const char* nom) {
  const auto contenu = fichiers::Lire(std::string(test::kDossierRessources) + "/" + nom);
  EXPECT_TRUE(contenu) << nom;
  return contenu.value_or("");
}

TEST(TablesChaînesFuzz, MutatedTextAndGeographyFilesAreRefusedOrSafe) {
  const std::string textes = Ressource("textes.str");
  const std::string géo = Ressource("geographie.str");
  test::Mutations m(2007);
  int acceptées = 0;
  for (int essai = 0; essai < 600; ++essai) {
    std::string t = textes, g = géo;
    // Most often one file at a time, so that the other cannot hide the damage.
    if (essai % 3 != 1) m.Abîmer(t, "\t\n#\\0123456789-.");
    if (essai % 3 != 0) m.Abîmer(g, "\t\n#\\0123456789-.o");
    test::ProgrammeDeTest p(false);
    Programme& prog = p.prog;
    const bool lignes = prog.chaînes.Ajouter(t) & prog.chaînes.Ajouter(g);
    if (!lignes || !Vérifier_textes(prog.chaînes).empty() || !Vérifier_géographie(prog.chaînes).empty()) {
      // Refused; the loaders stay safe on it all the same.
    } else {
      ++acceptées;
    }
    Charger_textes(prog);
    ASSERT_EQ(prog.communs.Messages.size(), static_cast<std::size_t>(std::max(0, prog.communs.NbMessages + 1)));
    Charger_régions(prog);
    Charger_provinces(prog);
    Charger_capitales(prog);
    Charger_autres_villes(prog);
    const Communs& c = prog.communs;
    for (int i = 1; i <= kNbProvinces; ++i) {
      ASSERT_TRUE(c.Provinces[i].NuméroRégion >= 0 && c.Provinces[i].NuméroRégion <= kNbRégions) << "try " << essai;
      ASSERT_EQ(c.Provinces[i].NuméroCarte, 0);
      ASSERT_TRUE(c.Provinces[i].X >= 0 && c.Provinces[i].X < 602 && c.Provinces[i].Y >= 0 && c.Provinces[i].Y < 662);
    }
    for (int v = 1; v <= kNbVilles; ++v)
      ASSERT_TRUE(c.Villes[v].NuméroProvince >= 0 && c.Villes[v].NuméroProvince <= kNbProvinces) << "try " << essai;
    for (int r = 1; r <= kNbRégions; ++r) ASSERT_EQ(c.Régions[r].NuméroCarte, 0);
  }
  // Edits that miss every number the game reads leave a table it accepts: both roads are taken.
  EXPECT_GT(acceptées, 10);
  EXPECT_LT(acceptées, 590);
}

TEST(TablePointsFuzz, MutatedHitTestTablesAreRefusedOrAnswerWithinTheProvinces) {
  const std::string livré = Ressource("orvane.pts");
  test::Mutations m(1104);
  int acceptées = 0;
  auto tables = std::make_unique<TablesPoints>();
  for (int essai = 0; essai < 3000; ++essai) {
    std::string f = livré;
    m.Abîmer(f, std::string("\0\xFF\x04\x6E\x6F", 5));
    if (!Décoder_points(f, *tables, kLignesCarte)) continue;
    ++acceptées;
    for (int y = 0; y < kLignesCarte; y += 7)
      for (int x : {-1, 0, 1, 100, 300, 601, 602, 40000}) {
        const int16_t p = Province_au_point(*tables, x, y);
        ASSERT_TRUE(p >= 0 && p <= kNbProvinces) << "try " << essai;
      }
  }
  EXPECT_GT(acceptées, 100);
  EXPECT_LT(acceptées, 2900);
}

// Chunks damaged and then sealed again with their CRCs, so that the check's other rules are met
// too; or damaged as a disk would, CRCs and all; or the inflated rows damaged and compressed again
// under a sound CRC, which only inflating them finds.
TEST(ImagesPngFuzz, MutatedPicturesAreRefusedOrGiveASizeThatCanBeDrawn) {
  const std::string drapeau = Ressource("images/drapeau_region_01.png");
  const std::string rangées = test::Dézlib(test::Découper(drapeau).données);
  // 8-bit RGBA: each row a filter byte and four bytes a pixel.
  const auto d0 = png::Vérifier(drapeau);
  ASSERT_TRUE(d0);
  const std::size_t ligne = 1 + 4 * static_cast<std::size_t>(d0->largeur);
  ASSERT_EQ(rangées.size(), ligne * static_cast<std::size_t>(d0->hauteur));
  test::Mutations m(1101);
  int acceptées = 0;
  for (int essai = 0; essai < 3000; ++essai) {
    std::string f = drapeau;
    std::string brut;
    if (essai % 3 == 2) {
      brut = rangées;
      m.Abîmer(brut, test::Cibles{.octets = std::string("\0\x04\x05\xFF", 4)});
      f = test::AvecDonnées(drapeau, test::Zlib(brut, 1));
    } else {
      m.Abîmer(f, test::Cibles{.octets = std::string("IHDRPLTEIDATIEND\0\x0D", 18), .valeurs = {0, 1, 13, -1, 0x7FFF}});
    }
    if (essai % 3 == 1) {
      // Each chunk that still fits in the file gets the CRC of what it now holds.
      for (std::size_t p = 8; p + 12 <= f.size();) {
        const auto o = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(f[i])); };
        const uint32_t longueur = o(p) << 24 | o(p + 1) << 16 | o(p + 2) << 8 | o(p + 3);
        if (longueur > f.size() - p - 12) break;
        const uint32_t crc = png::Crc(std::string_view(f).substr(p + 4, 4 + std::size_t{longueur}));
        for (int k = 0; k < 4; ++k) f[p + 8 + longueur + static_cast<std::size_t>(k)] = static_cast<char>(crc >> (24 - 8 * k));
        p += 12 + std::size_t{longueur};
      }
    }
    const auto d = png::Vérifier(f);
    if (essai % 3 == 2) {
      // Taken exactly when the rows are whole and each starts with a filter a decoder knows.
      bool rangéesSaines = brut.size() == rangées.size();
      for (std::size_t p = 0; rangéesSaines && p < brut.size(); p += ligne)
        rangéesSaines = static_cast<unsigned char>(brut[p]) <= 4;
      ASSERT_EQ(d.has_value(), rangéesSaines) << "try " << essai;
    }
    // Its chunks alone take what the whole check takes, and say the same size.
    const auto blocs = png::Vérifier(f, false);
    if (!d) continue;
    ASSERT_TRUE(blocs) << "try " << essai;
    ASSERT_EQ(blocs->largeur, d->largeur) << "try " << essai;
    ASSERT_EQ(blocs->hauteur, d->hauteur) << "try " << essai;
    ++acceptées;
    ASSERT_GT(d->largeur, 0) << "try " << essai;
    ASSERT_GT(d->hauteur, 0) << "try " << essai;
    ASSERT_LE(static_cast<uint64_t>(d->largeur) * static_cast<uint64_t>(d->hauteur), png::kPixelsMax) << "try " << essai;
  }
  EXPECT_GT(acceptées, 100);
  EXPECT_LT(acceptées, 2900);
}

}  // namespace
}  // namespace orvane
