// Thousands of damaged information slots, made from good ones by a fixed sequence of random edits
// (bit flips, cuts, edited lengths, random bytes): the reader never reads past its slot, and what
// it gives is a sheet the editor can write back unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

void Abîmer(std::string& f, std::mt19937& aléa) {
  auto tirage = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(aléa() % n); };
  static constexpr uint16_t kLongueurs[] = {0, 1, 2, 322, 323, 644, 645, 646, 647, 648, 650, 651, 0x7FFF, 0x8000, 0xFFFF};
  switch (aléa() % 6) {
    case 0:
      if (!f.empty()) f[tirage(f.size())] ^= static_cast<char>(1 << (aléa() % 8));
      break;
    case 1:
      f.resize(tirage(f.size() + 1));
      break;
    case 2: {  // a length field of either text, or anywhere
      const uint16_t v = aléa() % 3 == 0 ? static_cast<uint16_t>(aléa()) : kLongueurs[tirage(std::size(kLongueurs))];
      const std::size_t pos = aléa() % 2 ? 0 : tirage(f.size());
      if (pos + 2 <= f.size()) {
        f[pos] = static_cast<char>(v & 0xFF);
        f[pos + 1] = static_cast<char>(v >> 8);
      }
      break;
    }
    case 3:
      f.insert(tirage(f.size() + 1), std::string(1 + tirage(40), static_cast<char>(aléa())));
      break;
    case 4:
      if (!f.empty()) f[tirage(f.size())] = static_cast<char>(aléa());
      break;
    default: {
      f.resize(tirage(700));
      for (char& ch : f) ch = static_cast<char>(aléa());
      break;
    }
  }
}

TEST(FicheFuzz, DamagedSlotsNeverReadPastTheirBytesAndWriteBack) {
  std::mt19937 aléa(20070224);
  const std::vector<std::string> graines = Graines();
  for (int essai = 0; essai < 20000; ++essai) {
    std::string f = graines[static_cast<std::size_t>(essai) % graines.size()];
    const int n = 1 + static_cast<int>(aléa() % 4);
    for (int k = 0; k < n; ++k) Abîmer(f, aléa);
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
