#include "platform/text.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::texte {
namespace {

// Names full of accents must measure in characters, not bytes.
TEST(Texte, CountsAndCutsInCharacters) {
  EXPECT_EQ(Len("Sainte-Élise-sur-Orvène"), 23u);
  EXPECT_EQ(Left("Étréchy", 3), "Étr");
  EXPECT_EQ(Right("Vézelay", 4), "elay");
  EXPECT_EQ(Mid("Châteaudun", 3, 4), "âtea");
  EXPECT_EQ(Mid("Châteaudun", 8), "dun");
  EXPECT_EQ(InStr(1, "Aé#b#c", "#"), 3u);
  EXPECT_EQ(InStr(4, "Aé#b#c", "#"), 5u);
  EXPECT_EQ(InStr(1, "abc", "#"), 0u);
}

TEST(Texte, TrimsBlanksAndUpperCasesAccents) {
  EXPECT_EQ(Trim("  Orvane  "), "Orvane");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(UCase("élise œuvre"), "ÉLISE ŒUVRE");
  EXPECT_LT(Comparer("Abc", "abc"), 0);
  EXPECT_EQ(Comparer("é", "é"), 0);
}

TEST(Texte, ValReadsTheLeadingNumberOnly) {
  struct Cas {
    const char* texte;
    double valeur;
  } cas[] = {{"82o", 82}, {"-12", -12}, {"3.5x", 3.5}, {"abc", 0}, {"", 0}, {" 7", 7}};
  for (const auto& c : cas) EXPECT_DOUBLE_EQ(Val(c.texte), c.valeur) << c.texte;
  EXPECT_EQ(EntierCourt(2.5), 2);
  EXPECT_EQ(EntierCourt(3.5), 4);
  EXPECT_EQ(EntierCourt(377 - 4), 373);
}

TEST(Texte, Cp1252RoundTripsAndReplacesWhatItCannotHold) {
  const std::string s = "Cœur d'Élise € – 1°";
  EXPECT_EQ(DepuisCp1252(VersCp1252(s)), s);
  EXPECT_EQ(VersCp1252("é"), "\xE9");
  EXPECT_EQ(VersCp1252("日本"), "??");
  EXPECT_EQ(DepuisCp1252("\x80"), "€");
}

// A name or a sheet saved again must keep every byte it was read with, the five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) included.
TEST(Texte, EveryCp1252ByteComesBackAsItWasRead) {
  std::string tous;
  for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
  EXPECT_EQ(VersCp1252(DepuisCp1252(tous)), tous);
  for (const char* octet : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
    EXPECT_TRUE(TenuEnCp1252(DepuisCp1252(octet))) << int(static_cast<unsigned char>(*octet));
    EXPECT_EQ(VersCp1252(DepuisCp1252(octet)), octet);
  }
}

// Well-formed sequences only: an overlong form, a surrogate or a cut sequence starts none.
TEST(Texte, Utf8SequencesAreMeasuredOnlyWhenWellFormed) {
  struct Cas {
    std::string octets;
    std::size_t longueur;
  };
  for (const Cas& c : std::vector<Cas>{{"a", 1},
                                       {"é", 2},
                                       {"€", 3},
                                       {"\xF0\x9F\x98\x80", 4},
                                       {"\xC0\xAF", 0},       // overlong "/"
                                       {"\xED\xA0\x80", 0},  // surrogate
                                       {"\xE2\x82", 0},       // cut short
                                       {"\xF4\x90\x80\x80", 0},
                                       {"\x80", 0}}) {
    EXPECT_EQ(SéquenceUtf8(c.octets, 0), c.longueur) << c.octets;
    EXPECT_EQ(EstUtf8(c.octets), c.longueur != 0) << c.octets;
  }
}

}  // namespace
}  // namespace orvane::texte
