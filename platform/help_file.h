#pragma once
// The help file, our own format: UTF-8 text where a line "@@ <id> <title>" starts a topic and the
// lines after it, up to the next such line, are its HTML body. Read without Qt so that damaged
// files can be tried headless.
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct RubriqueAide {
  int id = 0;
  std::string titre;
  std::string html;  // each line ends with a line feed
};

// The topics in file order; a byte-order mark, lines before the first topic and "@@" lines
// without a whole number (and the lines under them) are skipped. Any bytes are accepted.
std::vector<RubriqueAide> Lire_rubriques_aide(std::string_view contenu);

}  // namespace orvane
