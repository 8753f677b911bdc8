#pragma once
// The help file, our own format: UTF-8 text where a line "@@ <id> <title>" starts a topic and the
// lines after it, up to the next such line, are its HTML body. Read without Qt so that damaged
// files can be tried headless.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct RubriqueAide {
  int id = 0;
  std::string titre;
  std::string html;  // each line ends with a line feed
};

// The shipped help is some 25 KB: a file beyond this is not read.
inline constexpr std::size_t kTailleMaxAide = std::size_t{4} << 20;

// The topics in file order; a byte-order mark, lines before the first topic and "@@" lines
// without a whole number (and the lines under them) are skipped. Any bytes are accepted.
std::vector<RubriqueAide> Lire_rubriques_aide(std::string_view contenu);
// Why a help file gave no topics: nothing at its path, or something there that cannot be read
// (a FIFO, a device, a file larger than kTailleMaxAide, no permission).
enum class EchecAide { Introuvable, Illisible };

// The topics of the help file at that path; nothing when it is missing, not a regular file or
// larger than kTailleMaxAide, and then why in échec when given.
std::optional<std::vector<RubriqueAide>> Lire_fichier_aide(const std::string& chemin, EchecAide* échec = nullptr);

}  // namespace orvane
