// Thousands of damaged information slots, made from good ones by a fixed sequence of random edits
// (bit flips, cuts, edited lengths, random bytes): the reader never reads past its slot, and what
// it gives is a sheet the editor can write back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mutations.h"
#include "windows/information_file.h"

namespace orvane {
namespace {

std::vector<std::string> Graines() {
  std::vector<std::string> graines;
  graines.push_back(*Encoder_fiche({"Département : Aube", "\r\n\r\n\r\nPréfecture : \r\n* Sainte-Mère\r\n\r\n"}));
  graines.push_back(*Encoder_fiche({"", std::string(646, 'w')}));
  graines.push_back(*Encoder_fiche({std::string(300, '\xE9'), std::string(300, '\x81')}));
  graines.push_back(Encoder_fiche({"a", "b"})->substr(0, 8));
  return graines;
}

// The two texts' lengths (the first at the slot's start) around the slot's limits, runs of one
// byte, and whole slots of noise.
const test::Cibles kCibles{
    .valeurs = {0, 1, 2, 322, 323, 644, 645, 646, 647, 648, 650, 651, 0x7FFF, -0x8000, -1},
    .insertion = 40,
    .remplacement = 700,
};

TEST(FicheFuzz, DamagedSlotsNeverReadPastTheirBytesAndWriteBack) {
  test::Mutations m(20070224);
  const std::vector<std::string> graines = Graines();
  for (int essai = 0; essai < 20000; ++essai) {
    std::string f = graines[static_cast<std::size_t>(essai) % graines.size()];
    m.Abîmer(f, kCibles, 4);
    // Only the slot's own bytes are handed over, as the file reader does: a sanitizer sees any
    // read beyond them.
    const std::string emplacement = f.substr(0, kTailleFiche);
    const Fiche lue = Décoder_fiche(emplacement);
    ASSERT_LE(Longueur_fiche(lue), kTailleFiche) << "essai " << essai;
    const std::optional<std::string> réécrite = Encoder_fiche(lue);
    ASSERT_TRUE(réécrite.has_value()) << "essai " << essai;
    ASSERT_EQ(réécrite->size(), kTailleFiche);
    EXPECT_EQ(Encoder_fiche(Décoder_fiche(*réécrite)), réécrite) << "essai " << essai;
  }
}

}  // namespace
}  // namespace orvane
