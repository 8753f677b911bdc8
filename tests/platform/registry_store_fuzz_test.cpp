// Damaged registry files, made by mutating good ones with a fixed seed: the store reads what it
// can, and whatever it read survives a write exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry_store.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

using R = RésultatRegistre;
// Every key this test reads or writes lives under this root.
constexpr int32_t HKCU = MagasinRegistre::HKEY_CURRENT_USER;

// Everything the store shows under HKEY_CURRENT_USER, one line per value; at most limite lines.
std::string Vider(MagasinRegistre& m, std::size_t limite = 5000) {
  std::string out;
  std::size_t lignes = 0;
  // Depth-first walk: each entry holds an open handle and the path shown for it.
  std::vector<std::pair<int32_t, std::string>> pile;
  int32_t racine = -1;
  if (m.Ouvrir(HKCU, "", racine) == R::Succès) pile.emplace_back(racine, "HKCU");
  // `limite` counts value and subkey lines together, so a mutated file holding a 1200-level path
  // still yields a bounded dump.
  while (!pile.empty() && lignes < limite) {
    auto [h, chemin] = std::move(pile.back());
    pile.pop_back();
    std::string nom, valeur;
    // Values of a key come first, then its subkeys; numbering stops at the first index that does
    // not return `Succès`.
    for (uint32_t i = 0; m.ValeurNuméro(h, i, nom, valeur) == R::Succès && lignes < limite; ++i, ++lignes)
      out += chemin + " | " + nom + " = " + valeur + "\n";
    for (uint32_t i = 0; m.SousCléNuméro(h, i, nom) == R::Succès && lignes < limite; ++i, ++lignes) {
      int32_t s = -1;
      // A subkey that enumerates but cannot be opened is recorded in the output, which the test
      // then rejects.
      if (m.Ouvrir(h, nom, s) == R::Succès) pile.emplace_back(s, chemin + "\\" + nom);
      else out += chemin + "\\" + nom + " ne s'ouvre pas\n";
    }
    // Each handle is closed once its key is listed, so open handles never exceed the stack size.
    m.Fermer(h);
  }
  // When the limit ends the walk early, the handles still waiting on the stack are closed here.
  for (const auto& [h, chemin] : pile) m.Fermer(h);
  return out;
}

std::string Muter(std::string s, std::mt19937& alea) {
  // Bytes that carry meaning in the file format: brackets, backslash, equals, comment marks,
  // blanks, line ends, hex-escape letters, bytes from é and invalid UTF-8 bytes, plus a NUL. That
  // makes 20 bytes in all.
  static const std::string kOctets = std::string("[]\\=@;# \t\r\nxX0aé\xff\xc3", 19) + std::string(1, '\0');
  // Draws a value in the closed range [0, n], so `au(s.size())` may point just past the end.
  auto au = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(alea); };
  // One to four mutations per input.
  for (int n = 1 + static_cast<int>(au(3)); n > 0; --n) {
    const std::size_t p = au(s.size());
    // `au(6)` yields 0 to 6, so the default branch is reached by 6.
    switch (au(6)) {
      case 0: if (p < s.size()) s[p] = kOctets[au(kOctets.size() - 1)]; break;
      case 1: s.insert(p, 1, kOctets[au(kOctets.size() - 1)]); break;
      case 2: s.erase(p, au(16)); break;
      // Duplicates a slice of up to 64 bytes from a random position; a start at the end copies
      // nothing.
      case 3: s.insert(p, s.substr(au(s.size()), au(64))); break;
      case 4: s.resize(p); break;
      case 5: {  // a path deeper than keys may go
        std::string profond;
        for (std::size_t k = au(1200); k > 0; --k) profond += "\\k";
        s.insert(p, profond);
        break;
      }
      default: if (p < s.size()) s[p] = static_cast<char>(alea()); break;
    }
  }
  return s;
}

TEST(MagasinRegistreFuzz, DamagedStoresNeverCrash) {
  test::DossierTemporaire dossier;
  const std::string fichier = dossier.chemin() + "/registre.txt";
  const std::vector<std::string> graines = {
      "; Réglages\n[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\nversion=Version 1.00 du 24/02/2007\n"
      "@=défaut\nrépertoire=/home/zoé/jeux\\ =\\x41\\n\\\\\n\n[HKEY_CURRENT_USER\\Software\\Brisqual\\Updates]\n"
      "Jeu A=2.05\nJeu B=\\ 1.00\\ \n",
      "  [hkey_current_user\\SOFTWARE\\a\\b\\c]  \r\n x = 1 \r\n[HKEY_LOCAL_MACHINE\\Software]\r\ny=2\r\n",
      "[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\n\\@=arobase\n\\;=point-virgule\na\\=b=c\\=d\n",
  };
  // A fixed seed makes every failing input reproducible from its trial number.
  std::mt19937 alea(20240224);
  constexpr int kEssais = 1500;
  for (int essai = 0; essai < kEssais; ++essai) {
    // The three seed files are used in turn.
    const std::string entrée = Muter(graines[static_cast<std::size_t>(essai) % graines.size()], alea);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the store opens it.
    std::ofstream(fichier, std::ios::binary | std::ios::trunc) << entrée;  // no flush to disk: quicker
    MagasinRegistre m(fichier);
    int32_t h = -1;
    std::string v;
    if (m.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", h) == R::Succès) m.Lire(h, "version", v);
    const std::string avant = Vider(m);
    // Every subkey the store enumerates must also open.
    EXPECT_EQ(avant.find("ne s'ouvre pas"), std::string::npos) << testing::PrintToString(entrée);
    // Only trials 0, 20, 40 and so on, 75 of the 1500, go on to write.
    if (essai % 20 != 0) continue;  // writes wait for the disk: fewer of them

    // A write keeps everything the damaged file showed, and leaves a clean file behind.
    ASSERT_EQ(m.Créer(HKCU, "Software\\Brisqual\\Orvane", h), R::Succès) << testing::PrintToString(entrée);
    ASSERT_EQ(m.Ecrire(h, "essai", std::to_string(essai)), R::Succès) << testing::PrintToString(entrée);
    const std::string après = Vider(m);
    MagasinRegistre relu(fichier);
    // A fresh store reading the rewritten file must show exactly what the writing store showed.
    ASSERT_EQ(Vider(relu), après) << testing::PrintToString(entrée);
    EXPECT_TRUE(relu.Avertissements().empty()) << testing::PrintToString(entrée);
    int32_t r = -1;
    ASSERT_EQ(relu.Ouvrir(HKCU, "Software\\Brisqual\\Orvane", r), R::Succès);
    std::string lu;
    EXPECT_EQ(relu.Lire(r, "essai", lu), R::Succès);
    EXPECT_EQ(lu, std::to_string(essai));
    // Each line of the earlier dump must occur in the later one. Every dump line ends in '\n', so
    // `find` never returns npos here.
    for (std::size_t début = 0; début < avant.size();) {
      const std::size_t fin = avant.find('\n', début) + 1;
      EXPECT_NE(après.find(avant.substr(début, fin - début)), std::string::npos) << testing::PrintToString(entrée);
      début = fin;
    }
    // Clears whatever else the write left in the folder, so it does not build up across trials.
    for (const auto& e : std::filesystem::directory_iterator(dossier.chemin()))
      if (e.path().filename() != "registre.txt") std::filesystem::remove(e.path());
  }
}

}  // namespace
}  // namespace orvane
