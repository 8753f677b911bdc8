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

// The one rule for texts read from files, the store and the web: each character refused or kept,
// alone and between letters.
TEST(Texte, ControlAndFormatCharactersAreRefusedAndTheVisibleOnesKept) {
  const char32_t refusés[] = {
      0x0000, 0x0009, 0x000A, 0x000D, 0x001F, 0x007F, 0x0080, 0x009F,  // C0, DEL, C1
      0x00AD,                                                              // soft hyphen
      0x061C,                                                              // Arabic letter mark
      0x200B, 0x200C, 0x200D, 0x200E, 0x200F,                              // zero-width, LRM, RLM
      0x2028, 0x2029,                                                      // line and paragraph separators
      0x202A, 0x202B, 0x202C, 0x202D, 0x202E,                              // embeddings and overrides
      0x2060, 0x2061, 0x2062, 0x2063, 0x2064,                              // word joiner, invisible operators
      0x2066, 0x2067, 0x2068, 0x2069, 0x206A, 0x206F,                      // isolates, deprecated ones
      0xFEFF, 0xFFF9, 0xFFFB,                                              // byte-order mark, annotations
      0x0600, 0x06DD, 0x070F, 0x180E, 0x110BD, 0x1D173, 0xE0001, 0xE0041, 0xE007F};
  const char32_t gardés[] = {
      0x0020, 0x007E, 0x00A0, 0x00A9, 0x00E9, 0x0153, 0x2013, 0x2019, 0x2026, 0x20AC, 0x00AB,
      0x0627,   // an Arabic letter is drawn as itself
      0x2027, 0x2030, 0x205F, 0x2065, 0x2070, 0xFEFE, 0xFFFD, 0x1F600, 0xE0000, 0xE0080};
  for (char32_t c : refusés) {
    const std::string t = DepuisPoints(std::u32string{U'A', c, U'B'});
    EXPECT_TRUE(EstContrôle(c)) << std::hex << static_cast<uint32_t>(c);
    EXPECT_FALSE(SansContrôle(t)) << std::hex << static_cast<uint32_t>(c);
    EXPECT_FALSE(SansContrôle(DepuisPoints(std::u32string(1, c)))) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(SansCaractèresDeContrôle(t), "AB") << std::hex << static_cast<uint32_t>(c);
  }
  for (char32_t c : gardés) {
    const std::string t = DepuisPoints(std::u32string{U'A', c, U'B'});
    EXPECT_FALSE(EstContrôle(c)) << std::hex << static_cast<uint32_t>(c);
    EXPECT_TRUE(SansContrôle(t)) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(SansCaractèresDeContrôle(t), t) << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_TRUE(SansContrôle(""));
  EXPECT_TRUE(SansContrôle("Île « d'Été » – n° 2"));
}

// A name pasted with its accents apart (a letter, then a combining mark) is kept as the letter the
// code page holds, as though typed whole; a mark with nothing to join stays the "?" it is written as.
TEST(Texte, APlayersNameComposesTheAccentsPastedApart) {
  struct Cas {
    const char* collé;
    const char* gardé;
  } cas[] = {
      {"Rene\u0301e", "Renée"},
      {"E\u0301lise", "Élise"},
      {"Franc\u0327ois", "François"},
      {"Nun\u0303ez", "Nuñez"},
      {"Mu\u0308ller", "Müller"},
      {"Y\u0308ves", "Ÿves"},
      {"S\u030Cime Z\u030Cana", "Šime Žana"},
      {"A\u030Asa", "Åsa"},
      {"Renée", "Renée"},                      // already whole
      {"\u0301Ana", "?Ana"},                  // a mark at the start joins nothing
      {"e\u0301\u0301n", "é?n"},             // the second acute has nothing left to join
      {"e\u0304", "e?"},                      // ē: a letter the code page lacks
      {"e\u00AD\u0301", "é"},                // a soft hyphen between them is dropped first
  };
  for (const auto& c : cas) {
    EXPECT_EQ(NomDeJoueur(c.collé), c.gardé) << c.collé;
    EXPECT_TRUE(TenuEnCp1252(NomDeJoueur(c.collé))) << c.collé;
  }
}

}  // namespace
}  // namespace orvane::texte
