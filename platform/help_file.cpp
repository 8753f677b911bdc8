/*
 * Turns the help file's text into topics. Lire_fichier_aide reads at most kTailleMaxAide bytes and
 * passes them to Lire_rubriques_aide, which splits them into lines and opens a topic at each "@@"
 * line whose first word is a whole number. SansBlancs and Entier trim and check that header.
 */
#include "platform/help_file.h"

#include <charconv>
#include <filesystem>

#include "platform/files.h"

namespace orvane {
namespace {

std::string_view SansBlancs(std::string_view s) {
  constexpr std::string_view kBlancs = " \t\r\n\v\f";
  const std::size_t début = s.find_first_not_of(kBlancs);
  if (début == std::string_view::npos) return {};
  return s.substr(début, s.find_last_not_of(kBlancs) - début + 1);
}

// The whole of s as an int, with an optional sign.
bool Entier(std::string_view s, int& n) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // One leading '+' is dropped, so "+5" is read but "++5" and a lone "+" are refused.
  if (s.empty() || s.front() == '+') return false;
  const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), n);
  // "12a" fails because fin stops at 'a'; a number beyond int fails with result_out_of_range.
  return erreur == std::errc() && fin == s.data() + s.size();
}

}  // namespace

std::vector<RubriqueAide> Lire_rubriques_aide(std::string_view contenu) {
  std::vector<RubriqueAide> r;
  if (contenu.substr(0, 3) == "\xEF\xBB\xBF") contenu.remove_prefix(3);
  bool dansRubrique = false;
  while (!contenu.empty()) {
    const std::size_t fin = contenu.find('\n');
    std::string_view ligne = contenu.substr(0, fin);
    // A last line without a line feed is still read, and then the loop ends.
    contenu = fin == std::string_view::npos ? std::string_view() : contenu.substr(fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.substr(0, 2) == "@@") {
      const std::string_view reste = SansBlancs(ligne.substr(2));
      const std::string_view nombre = reste.substr(0, reste.find(' '));
      int id = 0;
      // For "@@ 12 Intro", nombre is "12" and the title is "Intro". A header that fails ends the
      // current topic, so the lines under it are dropped.
      dansRubrique = Entier(nombre, id);
      if (dansRubrique) r.push_back({id, std::string(SansBlancs(reste.substr(nombre.size()))), {}});
      continue;
    }
    // r.back() exists here, because dansRubrique becomes true only together with a push_back.
    if (dansRubrique) (r.back().html += ligne) += '\n';
  }
  return r;
}

std::optional<std::vector<RubriqueAide>> Lire_fichier_aide(const std::string& chemin, EchecAide* échec) {
  const auto contenu = fichiers::Lire(chemin, kTailleMaxAide);
  if (contenu) return Lire_rubriques_aide(*contenu);
  if (échec) {
    // A link to nothing is nothing there; a folder that cannot be searched hides a file that may be.
    std::error_code ec;
    *échec = std::filesystem::status(chemin, ec).type() == std::filesystem::file_type::not_found
                 ? EchecAide::Introuvable
                 : EchecAide::Illisible;
  }
  return std::nullopt;
}

}  // namespace orvane
