#include "platform/files.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

TEST(CheminTest, JoinsWithOneSeparator) {
  struct Cas {
    const char *dossier, *fichier, *attendu;
  };
  for (const Cas& c : std::vector<Cas>{
           {"/home/zoé/jeux", "ORVANE.SCO", "/home/zoé/jeux/ORVANE.SCO"},
           {"/", "ORVANE.SCO", "/ORVANE.SCO"},  // the root already ends with the separator
           {"/home/zoé/", "a.CAO", "/home/zoé/a.CAO"},
           {"", "ORVANE.INF", "/ORVANE.INF"},
           {" dossier\\ ", "f", " dossier\\ /f"},  // nothing is normalised
       })
    EXPECT_EQ(Chemin(c.dossier, c.fichier), c.attendu) << c.dossier;
}

}  // namespace
}  // namespace orvane
