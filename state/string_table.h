#pragma once
// The program's string table: texts keyed by 16-bit ids, carried as UTF-8 data files beside the
// program. One entry per line: the id, a tab, the text; "\n" in a text is a line feed, "\\" a
// backslash, "\t" a tab. Blank lines and lines starting with "#" are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane {

class TableChaînes {
 public:
  // Adds the entries of one file's text; false (and a reason) on the first malformed line.
  bool Ajouter(std::string_view contenu, std::string* erreur = nullptr);
  // Loads the two files of the program folder ("textes.str", "geographie.str").
  bool Charger(const std::string& dossierProgramme, std::string* erreur = nullptr);
  // The text of id, "" when the table has none (the classic LoadResString would fail).
  const std::string& Texte(int id) const;
  bool Contient(int id) const { return textes_.count(id) != 0; }
  std::size_t Taille() const { return textes_.size(); }

 private:
  std::unordered_map<int, std::string> textes_;
};

}  // namespace orvane
