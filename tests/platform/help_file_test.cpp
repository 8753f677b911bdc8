/*
 * Checks the help-file reader, which turns text into topics, each opened by a line "@@ number
 * title". The cases show that a topic line whose number is missing, malformed or beyond int range
 * is dropped along with the body lines under it, while signs, tabs and a trailing CR are
 * tolerated. The shipped help file must open with topic 10. A path that exists but cannot be read
 * (a huge sparse file, a FIFO, a device) and one that is missing both give no topics. The optional
 * out-parameter tells which of the two it was.
 */
#include "platform/help_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/borne_memoire.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

TEST(FichierAide, DamagedTopicLinesAreSkippedWithTheLinesUnderThem) {
  struct Cas {
    const char* quoi;
    std::string contenu;
    std::size_t rubriques;
    int premier;
    const char* titre;
  };
  // In the too-big case, 99999999999 exceeds int, so that topic and its line "x" are lost and only
  // topic 3, "Bon", remains.
  const Cas cas[] = {
      {"empty", "", 0, 0, ""},
      {"a bare marker", "@@", 0, 0, ""},
      {"a marker without a title", "@@ 12\ncorps", 1, 12, ""},
      {"a number too big for an int", "@@ 99999999999 Trop\nx\n@@ 3 Bon\n", 1, 3, "Bon"},
      {"a number with letters", "@@ 12a Titre\nx\n", 0, 0, ""},
      {"a sign alone", "@@ - Titre\n@@ + T\n@@ ++1 T\n", 0, 0, ""},
      {"signed numbers", "@@ -4 Moins\n@@ +7 Plus\n", 2, -4, "Moins"},
      {"tabs around", "@@\t 8   Huit \t\r\n", 1, 8, "Huit"},
      {"a NUL and bad UTF-8 in the title", std::string("@@ 5 a\0\xFF\xC3 b\n", 13), 1, 5, ""},
      {"a byte-order mark alone", "\xEF\xBB\xBF", 0, 0, ""},
      {"no line break at all", std::string(100000, '@'), 0, 0, ""},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    const auto r = Lire_rubriques_aide(x.contenu);
    ASSERT_EQ(r.size(), x.rubriques);
    if (r.empty()) continue;
    EXPECT_EQ(r[0].id, x.premier);
    // An empty expected title means the title is not checked, as for the NUL and bad UTF-8 case.
    if (*x.titre) {
      EXPECT_EQ(r[0].titre, x.titre);
    }
  }
}

TEST(FichierAide, TheShippedHelpHasTheMainWindowTopic) {
  const auto r = Lire_fichier_aide(std::string(test::kDossierRessources) + "/ORVANE.HLP");
  ASSERT_TRUE(r);
  ASSERT_FALSE(r->empty());
  EXPECT_EQ((*r)[0].id, 10);
  EXPECT_EQ((*r)[0].titre, "La fenêtre principale");
}

// F1 must neither wait on a FIFO nor take a huge file whole into memory.
TEST(FichierAide, AHugeOrSpecialFileIsNotRead) {
  namespace fs = std::filesystem;
  test::DossierTemporaire d;
  std::ofstream(d / "creux.hlp") << "@@ 10 Sommaire\n";
  fs::resize_file(d / "creux.hlp", std::uintmax_t{3} << 30);
  ASSERT_EQ(::mkfifo((d / "fifo.hlp").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", d / "zero.hlp");
  const test::BorneMémoire borne(std::size_t{1} << 30);
  ASSERT_TRUE(borne.Posée());
  // A link to a file that does not exist is expected to count as missing, not unreadable.
  fs::create_symlink(d / "absent.hlp", d / "lien.hlp");
  // The player is told a file that is there cannot be read, and a missing one is missing.
  struct Cas {
    const char* nom;
    EchecAide échec;
  };
  for (const Cas& c : {Cas{"creux.hlp", EchecAide::Illisible}, Cas{"fifo.hlp", EchecAide::Illisible},
                       Cas{"zero.hlp", EchecAide::Illisible}, Cas{"absent.hlp", EchecAide::Introuvable},
                       Cas{"lien.hlp", EchecAide::Introuvable}, Cas{"absent/ORVANE.HLP", EchecAide::Introuvable}}) {
    SCOPED_TRACE(c.nom);
    EXPECT_FALSE(Lire_fichier_aide(d / c.nom));
    // Starting from the opposite kind proves the reader wrote the out-parameter rather than
    // leaving it as it was.
    EchecAide échec = c.échec == EchecAide::Illisible ? EchecAide::Introuvable : EchecAide::Illisible;
    EXPECT_FALSE(Lire_fichier_aide(d / c.nom, &échec));
    EXPECT_EQ(échec, c.échec);
  }
}

}  // namespace
}  // namespace orvane
