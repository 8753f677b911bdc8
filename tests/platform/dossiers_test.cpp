// What the drive, folder and file lists read from the file system.
#include "platform/dossiers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/programme_de_test.h"

namespace orvane::dossiers {
namespace {

using Liste = std::vector<std::string>;

// Fixture: fills a fresh temporary folder with three visible folders, one hidden folder and six
// one-byte files. The file names mix case, accents, a double extension and a leading dot, so the
// listing tests meet each of these cases.
class DossiersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"b", "Alpha", ".cache", "été"}) std::filesystem::create_directory(dossier / d);
    for (const char* n : {"x.SCO", "y.sco", "z.txt", "ORVANE.SCO.bak", ".cachée.sco", "Élan.sco"})
      std::ofstream(dossier / n).put('x');
  }
  test::DossierTemporaire dossier;
  // Members are built in declaration order, so dossier exists before racine binds to its path.
  const std::string& racine = dossier.chemin();
};

// Blank input gives the root, trailing separators, "." and ".." are resolved, ".." at the root
// stays at the root, and a relative path is made absolute.
TEST(Dossiers, PathsAreNormalised) {
  EXPECT_EQ(Normaliser(""), "/");
  EXPECT_EQ(Normaliser("  "), "/");
  EXPECT_EQ(Normaliser("/"), "/");
  EXPECT_EQ(Normaliser("/home/x/"), "/home/x");
  EXPECT_EQ(Normaliser("/home/x/../y/./z"), "/home/y/z");
  EXPECT_EQ(Normaliser("/.."), "/");
  EXPECT_EQ(Normaliser("a/b").front(), '/');  // from the current folder
  EXPECT_EQ(Ancêtres("/"), Liste{"/"});
  EXPECT_EQ(Ancêtres("/a/b"), (Liste{"/", "/a", "/a/b"}));
  EXPECT_EQ(Lecteurs().front(), "/");
  EXPECT_EQ(LecteurDe("/"), "/");
}

TEST(Dossiers, PatternsMatchByCharacterIgnoringCase) {
  const struct {
    const char* nom;
    const char* motif;
    bool correspond;
  } cas[] = {
      {"partie.sco", "*.SCO", true},  {"PARTIE.SCO", "*.sco", true}, {"partie.sco.bak", "*.SCO", false},
      {"été.cao", "?té.CAO", true},   {"ÉTÉ.CAO", "été.cao", true},  {"a", "*", true},
      {"", "*", true},                {"ab", "a?c", false},          {"abc", "a*c*", true},
      {"aXbXc", "a*b*c", true},       {"acb", "a*b*c", false},       {"fichier", "*.*", false},
  };
  // Each failure prints the name and the pattern, so the failing row can be found.
  for (const auto& c : cas) EXPECT_EQ(Correspond(c.nom, c.motif), c.correspond) << c.nom << " " << c.motif;
}

TEST_F(DossiersTest, ListingsLeaveHiddenOnesOutAndSortIgnoringCase) {
  EXPECT_EQ(SousDossiers(racine), (Liste{racine + "/Alpha", racine + "/b", racine + "/été"}));
  // Of the six files, ".cachée.sco" is hidden and left out; "Élan.sco" comes after "y.sco" in the
  // order checked.
  EXPECT_EQ(FichiersCorrespondants(racine, "*.SCO"), (Liste{"x.SCO", "y.sco", "Élan.sco"}));
  // Six files minus the hidden one gives 5.
  EXPECT_EQ(FichiersCorrespondants(racine, "*.*")->size(), 5u);  // every file, with a dot or not
  // Patterns separated by ";" are joined, and the result is sorted as a whole.
  EXPECT_EQ(FichiersCorrespondants(racine, "*.txt; *.bak"), (Liste{"ORVANE.SCO.bak", "z.txt"}));
  EXPECT_EQ(FichiersCorrespondants(racine, ""), FichiersCorrespondants(racine, "*.*"));
  // An empty folder gives an empty list, which is not a failure.
  EXPECT_EQ(FichiersCorrespondants(racine + "/b", "*.*"), Liste{});
  // A folder that cannot be read is told apart from an empty one.
  EXPECT_FALSE(SousDossiers(racine + "/absent"));
  EXPECT_FALSE(SousDossiers(racine + "/z.txt"));
  EXPECT_FALSE(FichiersCorrespondants(racine + "/absent", "*.*"));
}

}  // namespace
}  // namespace orvane::dossiers
