/*
 * Checks a fixed-size record format: `Article()` starts a new 128-byte record. Texts are written
 * as a 16-bit little-endian length followed by their bytes, and the unused rest of a record is
 * zero-filled. The writer refuses anything that overflows a record and stays failed afterwards.
 * The reader checks each length against its record and its data before taking anything.
 */
#include "platform/records.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(Enregistrements, EachItemStartsItsOwnRecordAndTheFileEndsAfterTheLast) {
  EcrivainEnregistrements e;
  e.Article().Texte("Élise");
  e.Article().Entier16(-1);
  e.Article().Texte("Léa");
  e.Entier32(850000);
  e.Entier16(3);
  ASSERT_TRUE(e.Ok());
  const std::string& o = e.Octets();
  // Two full records, then the last record cut short after its own 11 bytes: a 2+3 byte text, 4
  // bytes of `Entier32`, 2 bytes of `Entier16`.
  ASSERT_EQ(o.size(), 2 * 128 + 2 + 3 + 4 + 2);
  // Length 5 as the bytes 05 00, then "Élise" with É as the single byte C9, so 7 bytes, not the 8
  // of its UTF-8 form.
  EXPECT_EQ(o.substr(0, 7), std::string("\x05\x00\xC9lise", 7));
  EXPECT_EQ(o.substr(128, 2), std::string("\xFF\xFF", 2));
  EXPECT_EQ(o[7], '\0');  // filler

  LecteurEnregistrements l(o);
  std::string nom;
  int16_t drapeau = 0, niveau = 0;
  int32_t points = 0;
  ASSERT_TRUE(l.Article() && l.Texte(nom));
  EXPECT_EQ(nom, "Élise");
  ASSERT_TRUE(l.Article() && l.Entier16(drapeau));
  EXPECT_EQ(drapeau, -1);
  ASSERT_TRUE(l.Article() && l.Texte(nom) && l.Entier32(points) && l.Entier16(niveau));
  EXPECT_EQ(nom, "Léa");
  EXPECT_EQ(points, 850000);
  EXPECT_EQ(niveau, 3);
  EXPECT_FALSE(l.Article());
}

TEST(Enregistrements, RefusesWhatDoesNotFitItsRecord) {
  EcrivainEnregistrements e;
  // 2 length bytes plus 126 fill the 128-byte record exactly, while 127 needs 129.
  EXPECT_TRUE(e.Article().Texte(std::string(126, 'a')));
  EXPECT_FALSE(e.Article().Texte(std::string(127, 'a')));
  EXPECT_FALSE(e.Ok());
}

TEST(Enregistrements, ReaderNeverReadsPastItsDataOrRecord) {
  // A text whose length claims more than the record or the file holds.
  const std::string trop("\x7F\x00" "abc", 5);
  LecteurEnregistrements l(trop);
  std::string t = "inchangé";
  EXPECT_FALSE(l.Article() && l.Texte(t));
  EXPECT_EQ(t, "inchangé");
  const std::string négatif("\xFF\xFF" "abc", 5);
  LecteurEnregistrements l2(négatif);
  EXPECT_FALSE(l2.Article() && l2.Texte(t));
  // One byte where `Entier16` needs two.
  LecteurEnregistrements court(std::string("\x01", 1));
  int16_t v = 9;
  EXPECT_FALSE(court.Entier16(v));
  EXPECT_EQ(v, 9);
}

}  // namespace
}  // namespace orvane
