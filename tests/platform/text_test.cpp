#include "platform/text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace orvane::texte
