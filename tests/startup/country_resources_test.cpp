// The country as shipped under resources/: the geography rows, the hit-test table and the
// pictures, checked against one another without the game's loaders. (The pixels of the pictures
// are checked by the generator itself before it writes them: see tools/carte/verification.cpp.)
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace orvane {
namespace {

// Resource folder, given at build time by the ORVANE_RESOURCES_DIR macro.
const std::string kRessources = ORVANE_RESOURCES_DIR;
// Map size in pixels: carte.png must have it, and the hit-test table holds one row per pixel row.
constexpr int kLargeur = 602, kHauteur = 662;

// Splits at every '#' and keeps empty fields: "a##c" gives a, empty, c, and a trailing '#' gives
// an empty last field. The result always has at least one element, so field 0, the name, exists
// even for an empty text.
std::vector<std::string> Champs(const std::string& ligne) {
  std::vector<std::string> c{""};
  for (char ch : ligne) {
    if (ch == '#') c.emplace_back();
    else c.back() += ch;
  }
  return c;
}

// Field read through texte::Val, then converted to int.
int Nombre(const std::string& champ) { return static_cast<int>(texte::Val(champ)); }

// Size of a picture, or présent false with both sizes 0 when it cannot be read.
struct Png {
  bool présent = false;
  int largeur = 0, hauteur = 0;
};

// Width and height from the IHDR chunk, which every PNG starts with.
Png LirePng(const std::string& chemin) {
  const auto o = fichiers::Lire(chemin);
  Png p;
  // The height ends at byte 24, so a shorter file, a missing one or a wrong signature returns the
  // default.
  if (!o || o->size() < 24 || o->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return p;
  // Signature (8 bytes), chunk length (4) and chunk type (4) come first, so the width is at offset
  // 16 and the height at 20, each big-endian.
  auto mot = [&](std::size_t i) {
    return static_cast<int>((static_cast<uint8_t>((*o)[i]) << 24) | (static_cast<uint8_t>((*o)[i + 1]) << 16) |
                            (static_cast<uint8_t>((*o)[i + 2]) << 8) | static_cast<uint8_t>((*o)[i + 3]));
  };
  p.présent = true;
  p.largeur = mot(16);
  p.hauteur = mot(20);
  return p;
}

// Left-pads with zeros: Numéro(7, 3) gives "007" for pays_007.png, Numéro(12, 2) gives "12" for
// region_12.png.
std::string Numéro(int k, int chiffres) {
  std::string s = std::to_string(k);
  return std::string(static_cast<std::size_t>(chiffres) - s.size(), '0') + s;
}

// For a capital, province is its row id less 4000; for another town, it is field 1 of its row.
struct Ville {
  std::string nom;
  int province, x, y;
};

class PaysLivré : public ::testing::Test {
 protected:
  // Runs once per suite and fills the static tables. If either file is unreadable it returns with
  // them empty, and SetUp then fails every test.
  static void SetUpTestSuite() {
    const auto géo = fichiers::Lire(kRessources + "/geographie.str");
    const auto pts = fichiers::Lire(kRessources + "/orvane.pts");
    if (!géo || !pts) return;
    std::size_t début = 0;
    while (début < géo->size()) {
      std::size_t fin = géo->find('\n', début);
      if (fin == std::string::npos) fin = géo->size();
      const std::string ligne = géo->substr(début, fin - début);
      début = fin + 1;
      // Other lines are an id, a tab, then the fields; a repeated id keeps the last line read.
      if (ligne.empty() || ligne[0] == '#') continue;
      const auto tab = ligne.find('\t');
      lignes_[std::stoi(ligne.substr(0, tab))] = ligne.substr(tab + 1);
    }
    points_ = *pts;
    // Rows of the table: the separators cut the runs into map rows.
    for (std::size_t i = 4; i + 4 <= points_.size(); i += 4) {
      const auto x = static_cast<int16_t>(static_cast<uint8_t>(points_[i + 1]) |
                                          (static_cast<uint8_t>(points_[i + 2]) << 8));
      const auto p = static_cast<uint8_t>(points_[i + 3]);
      if (x == 0 && p == 0) rangées_.emplace_back();
      else if (!rangées_.empty()) rangées_.back().push_back({x, p});
    }
  }

  // A fatal failure in SetUp skips the test body, so no test reads the empty tables.
  void SetUp() override {
    ASSERT_FALSE(lignes_.empty() || points_.empty()) << "the country is missing from the resources";
  }

  // The game's rule: the province of the last run of the row that starts strictly left of x.
  static int ProvinceEn(int x, int y) {
    // The last row, left empty by the closing separator, is not a map row.
    if (y < 0 || y + 1 >= static_cast<int>(rangées_.size())) return 0;
    int p = 0;
    // With runs (10, 5) and (40, 7): x = 10 gives 0, x = 11 to 40 give 5, and x = 41 gives 7.
    for (const auto& [début, province] : rangées_[static_cast<std::size_t>(y)]) {
      if (début >= x) break;
      p = province;
    }
    return p;
  }

  // map::at throws std::out_of_range for an absent row, which fails the test.
  static std::vector<std::string> Ligne(int id) { return Champs(lignes_.at(id)); }

  // Capitals first as towns 1 to 110, then rows 7101 to 7320 as towns 111 to 330.
  static std::vector<Ville> Villes() {
    std::vector<Ville> v;
    for (int i = 1; i <= 110; ++i) {
      const auto c = Ligne(4000 + i);
      v.push_back({c[0], i, Nombre(c[1]), Nombre(c[2])});
    }
    for (int t = 111; t <= 330; ++t) {
      const auto c = Ligne(7100 + (t - 110));
      v.push_back({c[0], Nombre(c[1]), Nombre(c[2]), Nombre(c[3])});
    }
    return v;
  }

  // Shared by every test and filled only by SetUpTestSuite: text after the tab by row id, the raw
  // table bytes, and runs per map row as (start x, province).
  static inline std::map<int, std::string> lignes_;
  static inline std::string points_;
  static inline std::vector<std::vector<std::pair<int16_t, uint8_t>>> rangées_;
};

TEST_F(PaysLivré, RowsHaveTheirFieldsAndStayInTheUsualRanges) {
  for (int i = 1; i <= 110; ++i) {
    // Province rows hold name, "0", x, y and a region from 1 to 20.
    const auto c = Ligne(2000 + i);
    ASSERT_EQ(c.size(), 5u) << lignes_[2000 + i];
    EXPECT_EQ(c[1], "0");
    EXPECT_TRUE(Nombre(c[2]) >= 23 && Nombre(c[2]) <= 545) << c[0];
    EXPECT_TRUE(Nombre(c[3]) >= 12 && Nombre(c[3]) <= 626) << c[0];
    EXPECT_TRUE(Nombre(c[4]) >= 1 && Nombre(c[4]) <= 20) << c[0];
    const auto cap = Ligne(4000 + i);
    ASSERT_EQ(cap.size(), 3u);
    EXPECT_TRUE(Nombre(cap[1]) >= 60 && Nombre(cap[1]) <= 562) << cap[0];
    EXPECT_TRUE(Nombre(cap[2]) >= 49 && Nombre(cap[2]) <= 640) << cap[0];
  }
  for (int r = 1; r <= 20; ++r) {
    const auto c = Ligne(5000 + r);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[1], "0");
    EXPECT_TRUE(Nombre(c[2]) >= 22 && Nombre(c[2]) <= 445) << c[0];
    EXPECT_TRUE(Nombre(c[3]) >= 11 && Nombre(c[3]) <= 552) << c[0];
  }
  for (int t = 111; t <= 330; ++t) {
    const auto c = Ligne(7100 + (t - 110));
    ASSERT_EQ(c.size(), 4u);
    // Rows 111 + 2 (p - 1) and 112 + 2 (p - 1) are the other towns of province p.
    EXPECT_EQ(Nombre(c[1]), (t - 111) / 2 + 1) << c[0];
    EXPECT_TRUE(Nombre(c[2]) >= 69 && Nombre(c[2]) <= 562) << c[0];
    EXPECT_TRUE(Nombre(c[3]) >= 40 && Nombre(c[3]) <= 643) << c[0];
  }
  // 460 rows in all, so no row lies outside these four ranges.
  EXPECT_EQ(lignes_.size(), 110u + 110u + 20u + 220u);
}

TEST_F(PaysLivré, ElevenOtherTownRowsCarryTheLetterOAfterTheirProvince) {
  int marquées = 0;
  for (int id = 7101; id <= 7320; ++id) {
    const std::string province = Ligne(id)[1];
    // Only a final 'o' counts, and every earlier character must then be a digit, as in "82o".
    if (province.empty() || province.back() != 'o') continue;
    ++marquées;
    EXPECT_EQ(province.find_first_not_of("0123456789"), province.size() - 1) << lignes_[id];
  }
  EXPECT_EQ(marquées, 11);
}

TEST_F(PaysLivré, EveryNameIsDifferentAndAtMostTwentySixCharacters) {
  std::set<std::string> noms;
  int accentués = 0;
  for (const auto& [id, ligne] : lignes_) {
    const std::string nom = Champs(ligne)[0];
    EXPECT_FALSE(nom.empty()) << id;
    EXPECT_LE(texte::Len(nom), 26u) << nom;
    EXPECT_TRUE(noms.insert(nom).second) << "twice: " << nom;
    // A name counts as accented when texte::Len and its byte size differ.
    accentués += texte::Len(nom) != nom.size();
  }
  EXPECT_EQ(noms.size(), 460u);
  EXPECT_GT(accentués, 100);
}

TEST_F(PaysLivré, RegionsHoldOneToTwelveProvincesWithOneOfTwelveAndOneOfOne) {
  std::array<int, 21> tailles{};
  // Slot r counts the provinces whose field 4 is r; slot 0 is unused.
  for (int i = 1; i <= 110; ++i) ++tailles[static_cast<std::size_t>(Nombre(Ligne(2000 + i)[4]))];
  int douze = 0, une = 0;
  for (int r = 1; r <= 20; ++r) {
    EXPECT_TRUE(tailles[static_cast<std::size_t>(r)] >= 1 && tailles[static_cast<std::size_t>(r)] <= 12) << r;
    douze += tailles[static_cast<std::size_t>(r)] == 12;
    une += tailles[static_cast<std::size_t>(r)] == 1;
  }
  EXPECT_EQ(douze, 1);
  EXPECT_EQ(une, 1);
}

TEST_F(PaysLivré, HitTestTableKeepsItsFormatAndLimits) {
  ASSERT_EQ(points_.size() % 4, 0u);
  EXPECT_EQ(points_.substr(0, 4), std::string("\0\0\0\4", 4));
  // One separator opens each of the 662 map rows and one closes the last.
  ASSERT_EQ(rangées_.size(), 663u);
  EXPECT_TRUE(rangées_.back().empty());
  std::size_t segments = 0;
  for (std::size_t y = 0; y < rangées_.size(); ++y) {
    segments += rangées_[y].size();
    for (std::size_t k = 0; k < rangées_[y].size(); ++k) {
      // Starts must strictly increase within a row, since ProvinceEn stops at the first run at or
      // past x.
      EXPECT_LE(rangées_[y][k].second, 110) << y;
      if (k) {
        EXPECT_LT(rangées_[y][k - 1].first, rangées_[y][k].first) << "row " << y;
      }
    }
  }
  EXPECT_LE(segments, 5833u);
  for (std::size_t i = 0; i < points_.size(); i += 4) EXPECT_EQ(points_[i], 0) << i;
}

TEST_F(PaysLivré, EveryTownMarkerLiesOnItsOwnProvince) {
  // The 7 x 8 marker covers x - 4 .. x + 2 and y - 4 .. y + 3; all of it must answer the province.
  std::vector<std::array<int, 4>> repères;
  for (const Ville& v : Villes()) {
    for (int y = v.y - 4; y <= v.y + 3; ++y)
      for (int x = v.x - 4; x <= v.x + 2; ++x)
        ASSERT_EQ(ProvinceEn(x, y), v.province) << v.nom << " at (" << x << ", " << y << ")";
    // Inclusive boxes overlap when, on both axes, each one starts at or before the other's end;
    // each town is checked against all towns before it.
    for (const auto& r : repères)
      EXPECT_FALSE(v.x - 4 <= r[2] && r[0] <= v.x + 2 && v.y - 4 <= r[3] && r[1] <= v.y + 3)
          << v.nom << " overlaps another marker";
    repères.push_back({v.x - 4, v.y - 4, v.x + 2, v.y + 3});
  }
}

TEST_F(PaysLivré, EachProvinceLiesWithinItsPicturesAtTheRowsPlace) {
  EXPECT_EQ(LirePng(kRessources + "/images/carte.png").largeur, kLargeur);
  EXPECT_EQ(LirePng(kRessources + "/images/carte.png").hauteur, kHauteur);
  // Half-open box per province, slot 0 unused: a 40 by 30 picture at (312, 148) covers x 312 to
  // 351 and y 148 to 177.
  std::array<std::array<int, 4>, 111> boîtes{};
  for (int i = 1; i <= 110; ++i) {
    const auto c = Ligne(2000 + i);
    const Png pays = LirePng(kRessources + "/images/pays_" + Numéro(i, 3) + ".png");
    const Png inv = LirePng(kRessources + "/images/inv_" + Numéro(i, 3) + ".png");
    ASSERT_TRUE(pays.présent && inv.présent) << c[0];
    EXPECT_EQ(pays.largeur, inv.largeur);
    EXPECT_EQ(pays.hauteur, inv.hauteur);
    boîtes[static_cast<std::size_t>(i)] = {Nombre(c[2]), Nombre(c[3]), Nombre(c[2]) + pays.largeur,
                                           Nombre(c[3]) + pays.hauteur};
  }
  std::array<int, 111> aires{};
  // Each pixel the table gives to a province must lie in that province's box, and each province
  // must reach 600 pixels.
  for (int y = 0; y < kHauteur; ++y)
    for (int x = 0; x < kLargeur; ++x) {
      const int p = ProvinceEn(x, y);
      if (!p) continue;
      ++aires[static_cast<std::size_t>(p)];
      const auto& b = boîtes[static_cast<std::size_t>(p)];
      ASSERT_TRUE(x >= b[0] && x < b[2] && y >= b[1] && y < b[3]) << "province " << p << " at (" << x << ", " << y << ")";
    }
  for (int i = 1; i <= 110; ++i) EXPECT_GE(aires[static_cast<std::size_t>(i)], 600) << Ligne(2000 + i)[0];

  // A region's picture holds the boxes of all its provinces.
  for (int r = 1; r <= 20; ++r) {
    const auto c = Ligne(5000 + r);
    const Png im = LirePng(kRessources + "/images/region_" + Numéro(r, 2) + ".png");
    ASSERT_TRUE(im.présent) << c[0];
    const int x0 = Nombre(c[2]), y0 = Nombre(c[3]);
    for (int i = 1; i <= 110; ++i) {
      if (Nombre(Ligne(2000 + i)[4]) != r) continue;
      const auto& b = boîtes[static_cast<std::size_t>(i)];
      // Half-open boxes, so a province box may end exactly at the far edge of the region picture.
      EXPECT_TRUE(b[0] >= x0 && b[1] >= y0 && b[2] <= x0 + im.largeur && b[3] <= y0 + im.hauteur)
          << Ligne(2000 + i)[0] << " outside " << c[0];
    }
  }
}

}  // namespace
}  // namespace orvane
