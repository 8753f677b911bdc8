/*
 * Checks the decoding of the hit-test table and the province lookups made on it. The table is a
 * run of 4-byte records: a map byte, a little-endian x and a province. Separator records close the
 * rows. The fixture's helpers call Décoder_points directly on bytes and then query with
 * Province_au_point. The file tests instead write orvane.pts into a test programme's folder and
 * call Charger_points, reading back what the user was told from the shell's recorded messages.
 */
#include "startup/hit_test.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files.h"
#include "state/programme.h"
#include "support/borne_memoire.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

// One 4-byte record of the file.
std::string R(uint8_t carte, int16_t x, uint8_t province) {
  // The cast to uint16_t keeps a negative x's two's-complement bits. The low byte goes first, so x
  // = 10 gives 0x0A then 0x00, and x = -1 gives 0xFF, 0xFF.
  const auto ux = static_cast<uint16_t>(x);
  return {static_cast<char>(carte), static_cast<char>(ux & 0xFF), static_cast<char>(ux >> 8),
          static_cast<char>(province)};
}
// Header record: map 0, x 0, province 4. The refusal cases show that a header with province 5 or
// with x 1 is rejected.
const std::string kEntête = R(0, 0, 4);
// The record placed before each row's runs and after the last one; a row lies between two of
// these.
const std::string kSéparateur = R(0, 0, 0);

// The exact text shown for every table whose content is refused; the cases below compare against
// it character for character.
constexpr const char* kIllisible = "Ce fichier n'est plus interprétable ; installez sa nouvelle version !";

class Points : public testing::Test {
 protected:
  Points() {
    // There are 185 slots so that indices 46 and 132 exist. A missing file is reported with 132 as
    // its text and 46 as its title.
    c.Messages.assign(185, "");
    c.Messages[46] = "Erreur";
    c.Messages[132] = "Le fichier PTS est absent";
  }
  // Small tables are decoded without the file's demand that every map row be closed.
  bool Charger(const std::string& octets) { return Décoder_points(octets, c); }
  // Reads the tables that Charger filled in c, since c is a reference into p.prog.
  int16_t En(int x, int y) const { return Province_au_point(p.prog, x, y); }

  test::ProgrammeDeTest p{false};
  Communs& c = p.prog.communs;
};

TEST_F(Points, TheSmallestTableLoadsAndAnswers) {
  // Header, separator, one run and separator make 4 records of 4 bytes each, hence 16.
  const std::string fichier = kEntête + kSéparateur + R(0, 10, 7) + kSéparateur;
  ASSERT_EQ(fichier.size(), 16u);
  ASSERT_TRUE(Charger(fichier));
  EXPECT_EQ(c.SegmentsCarte[0].NuméroCarte, 0);
  EXPECT_EQ(c.SegmentsCarte[0].XDébut, 10);
  EXPECT_EQ(c.SegmentsCarte[0].NuméroProvince, 7);
  // Row starts are segment indices: row 0 begins at segment 0, and row 1 begins at 1, just past
  // row 0's only run.
  EXPECT_EQ(c.DébutsLignesCarte[0], 0);
  EXPECT_EQ(c.DébutsLignesCarte[1], 1);
  EXPECT_EQ(En(11, 0), 7);
  // x = 10 is the run's own start, which is not strictly before it, so no run covers it.
  EXPECT_EQ(En(10, 0), 0);
  // Row 1 opens at the closing separator and holds no run, so every x gives 0.
  for (int x : {0, 11, 500}) EXPECT_EQ(En(x, 1), 0);
}

TEST_F(Points, APixelBelongsToTheLastRunStartingStrictlyBeforeIt) {
  // Row 0 is empty; row 1 has runs at 10 (province 7), 40 (no province) and 55 (province 9).
  ASSERT_TRUE(Charger(kEntête + kSéparateur + kSéparateur + R(0, 10, 7) + R(255, 40, 0) + R(0, 55, 9) + kSéparateur));
  struct Cas {
    int x;
    int16_t province;
  };
  // Traced: x = 40 finds the run at 10, so 7; x = 41 finds the run at 40, which has province 0; x
  // = 56 and far past the map's width find the run at 55, so 9.
  for (const Cas& cas : {Cas{-5, 0}, Cas{0, 0}, Cas{10, 0}, Cas{11, 7}, Cas{40, 7}, Cas{41, 0}, Cas{55, 0},
                         Cas{56, 9}, Cas{601, 9}, Cas{40000, 9}})
    EXPECT_EQ(En(cas.x, 1), cas.province) << "x = " << cas.x;
  EXPECT_EQ(En(20, 0), 0);
}

TEST_F(Points, RunsAfterTheLastSeparatorBelongToARowNeverClosed) {
  // The runs at 10 and 30 follow the last separator, so row 1 is never closed and answers 0
  // everywhere.
  ASSERT_TRUE(Charger(kEntête + kSéparateur + R(0, 3, 2) + kSéparateur + R(0, 10, 7) + R(0, 30, 8)));
  EXPECT_EQ(En(5, 0), 2);
  for (int x : {0, 11, 31, 600}) EXPECT_EQ(En(x, 1), 0) << x;
}

TEST_F(Points, LookupsOutsideTheRowsGiveNoProvince) {
  // A full table: every row has one run of province 1 at x = 0... so row 665 reads the start of 666.
  std::string f = kEntête;
  // kMaxDébutsLignes separators, each but the last followed by one run at x 1 of province 1, fill
  // the row table exactly.
  for (int y = 0; y < kMaxDébutsLignes; ++y) f += kSéparateur + (y < kMaxDébutsLignes - 1 ? R(0, 1, 1) : "");
  ASSERT_TRUE(Charger(f));
  EXPECT_EQ(En(2, 0), 1);
  EXPECT_EQ(En(2, 665), 1);
  for (int y : {-1, 666, 667, 100000, -100000}) EXPECT_EQ(En(2, y), 0) << y;
}

TEST_F(Points, AMissingFileIsToldAndStopsTheProgram) {
  // The fixture wrote no file, so loading fails with the title and text set up in the constructor.
  EXPECT_FALSE(Charger_points(p.prog));
  ASSERT_EQ(p.shell.messages.size(), 1u);
  EXPECT_EQ(p.shell.messages[0].texte, "Le fichier PTS est absent");
  EXPECT_EQ(p.shell.messages[0].style, StyleInformation);
  EXPECT_EQ(p.shell.messages[0].titre, "Erreur");
}

TEST_F(Points, ADamagedFileIsRefusedWithoutReadingPastTheTables) {
  std::string tropDeSegments = kEntête + kSéparateur;
  // kMaxSegmentsCarte + 1 runs, one more than the segment table holds.
  for (int s = 0; s <= kMaxSegmentsCarte; ++s) tropDeSegments += R(0, static_cast<int16_t>(s + 1), 1);
  std::string tropDeLignes = kEntête;
  // kMaxDébutsLignes + 1 separators, one more than the row table holds.
  for (int y = 0; y <= kMaxDébutsLignes; ++y) tropDeLignes += kSéparateur;
  // A whole map: rows 0..661 each with one run, each closed.
  std::string carte = kEntête;
  for (int y = 0; y < kLignesCarte; ++y) carte += kSéparateur + R(0, 3, 1);
  carte += kSéparateur;
  std::string provinceInconnue = carte;
  // The last 4 bytes are the closing separator, so size - 5 is the province byte of the last run,
  // set to one past kNbProvinces.
  provinceInconnue[provinceInconnue.size() - 5] = static_cast<char>(kNbProvinces + 1);
  struct Cas {
    const char* quoi;
    std::string octets;
  };
  const Cas cas[] = {
      {"header of province 5", R(0, 0, 5) + kSéparateur},
      {"header starting at x 1", R(0, 1, 4) + kSéparateur},
      {"empty file", ""},
      {"three bytes", std::string("\0\0\0", 3)},
      {"one run too many", tropDeSegments},
      {"one row too many", tropDeLignes},
      {"a second map", kEntête + kSéparateur + R(0, 5, 1) + kSéparateur + R(1, 0, 0) + R(1, 5, 2)},
      {"cut short after a good header", carte.substr(0, carte.size() / 2)},
      {"the last row left open", carte.substr(0, carte.size() - 4)},
      {"only the header", kEntête},
      {"a province beyond the table", provinceInconnue},
  };
  {
    test::ProgrammeDeTest q(false);
    std::ofstream(q.Fichier("orvane.pts"), std::ios::binary) << carte;
    // The intact map loads, so each case below fails through its own damage alone.
    ASSERT_TRUE(Charger_points(q.prog)) << "the whole map, the cases' common ground";
    EXPECT_EQ(q.prog.communs.FichierPoints, q.Fichier("orvane.pts"));
  }
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    test::ProgrammeDeTest q(false);
    std::ofstream(q.Fichier("orvane.pts"), std::ios::binary) << x.octets;
    EXPECT_FALSE(Charger_points(q.prog));
    ASSERT_EQ(q.shell.messages.size(), 1u);
    EXPECT_EQ(q.shell.messages[0].texte, kIllisible);
    EXPECT_EQ(q.shell.messages[0].style, StyleSimple);
    // The title is empty rather than message 46.
    EXPECT_EQ(q.shell.messages[0].titre, "") << "the program's own title";
  }
}

TEST_F(Points, TablesFilledToTheirLimitsStillLoad) {
  // 5,833 runs over 666 rows, each closed: every slot of both tables in use.
  std::string f = kEntête;
  int s = 0;
  // Up to 9 runs per row, at x = 10, 20 and so on, until kMaxSegmentsCarte is reached; the rows
  // after that stay empty.
  for (int y = 0; y < kMaxDébutsLignes - 1; ++y) {
    f += kSéparateur;
    for (int k = 0; k < 9 && s < kMaxSegmentsCarte; ++k, ++s) f += R(255, static_cast<int16_t>(10 * (k + 1)), static_cast<uint8_t>(k + 1));
  }
  f += kSéparateur;
  ASSERT_EQ(s, kMaxSegmentsCarte);
  ASSERT_TRUE(Charger(f));
  // The last row start equals the total run count: every slot is used.
  EXPECT_EQ(c.DébutsLignesCarte[kMaxDébutsLignes - 1], kMaxSegmentsCarte);
  EXPECT_EQ(En(15, 0), 1);
  EXPECT_EQ(En(95, 3), 9);
  EXPECT_EQ(En(1000, 665), 0) << "the last rows have no run left";
}

TEST_F(Points, TheHeadersMapByteAndATornLastRecordAreTolerated) {
  // Map 3 opened by the header and continued by "same map" records.
  ASSERT_TRUE(Charger(R(3, 0, 4) + R(255, 0, 0) + R(3, 10, 7) + R(255, 0, 0) + std::string("\0\0", 2)));
  EXPECT_EQ(En(11, 0), 7);
}

// What may stand in the table's place is refused with a word, never waited for nor taken whole
// into memory.
TEST_F(Points, AHugeOrSpecialFileIsRefusedWithoutBeingReadWhole) {
  namespace fs = std::filesystem;
  const std::string chemin = p.Fichier("orvane.pts");
  struct Cas {
    const char* quoi;
    std::function<void()> préparer;
    const char* message;
  } cas[] = {
      {"4 GB of holes behind a sound header",
       [&] {
         std::ofstream(chemin, std::ios::binary) << kEntête;
         // A sparse 4 GiB file whose first record is a valid header.
         fs::resize_file(chemin, std::uintmax_t{4} << 30);
       },
       kIllisible},
      {"a FIFO nobody writes to", [&] { ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0); }, "Le fichier PTS est absent"},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", chemin); }, "Le fichier PTS est absent"},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    // mkfifo and create_symlink both need the path free, so the previous case's file goes first.
    fs::remove(chemin);
    x.préparer();
    p.shell.messages.clear();
    // Memory is capped at 1 GiB, below the 4 GiB case, so the load must refuse without taking that
    // file whole.
    const test::BorneMémoire borne(std::size_t{1} << 30);
    ASSERT_TRUE(borne.Posée());
    EXPECT_FALSE(Charger_points(p.prog));
    ASSERT_EQ(p.shell.messages.size(), 1u);
    EXPECT_EQ(p.shell.messages[0].texte, x.message);
  }
}

TEST(PointsLivrés, TheShippedTableLoadsAndClosesEveryMapRow) {
  const std::string chemin = std::string(test::kDossierRessources) + "/orvane.pts";
  ASSERT_TRUE(fichiers::Existe(chemin)) << "orvane.pts is missing from the resources";
  test::ProgrammeDeTest p;
  ASSERT_TRUE(Charger_points(p.prog));
  const auto& débuts = p.prog.communs.DébutsLignesCarte;
  // The 663 row starts of the shipped table never decrease, and the final one is past zero, so the
  // last row is closed.
  for (int y = 0; y < 662; ++y) EXPECT_LE(débuts[static_cast<std::size_t>(y)], débuts[static_cast<std::size_t>(y) + 1]) << y;
  EXPECT_GT(débuts[662], 0);
}

}  // namespace
}  // namespace orvane
