/*
 * Builds the game's text table from two tab-separated files in the program folder. Charger reads
 * textes.str and then geographie.str, each through Ajouter, and stops at the first file that is
 * absent, too large or has a damaged line. Entries added before that failure, including the good
 * lines of the damaged file, stay in the table. Texte then looks a number up.
 */
#include "state/string_table.h"

#include <sys/stat.h>

#include <cstdint>

#include "platform/files.h"

namespace orvane {
namespace {

// Each shipped file is some 14 KB: a larger one than this is not read.
constexpr std::size_t kTailleMaxTable = std::size_t{1} << 20;

// Undoes the four escapes for newline, tab, carriage return and backslash; any other escape, or a
// backslash ending the text, fails the whole line.
bool Déséchapper(std::string_view brut, std::string& out) {
  out.clear();
  out.reserve(brut.size());
  for (std::size_t i = 0; i < brut.size(); ++i) {
    if (brut[i] != '\\') {
      out += brut[i];
      continue;
    }
    if (++i == brut.size()) return false;
    switch (brut[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

bool TableChaînes::Ajouter(std::string_view contenu, std::string* erreur) {
  std::size_t numéroLigne = 0;
  std::size_t illisibles = 0;
  std::size_t premièreIllisible = 0;
  while (!contenu.empty()) {
    const std::size_t fin = contenu.find('\n');
    std::string_view ligne = contenu.substr(0, fin);
    contenu = fin == std::string_view::npos ? std::string_view() : contenu.substr(fin + 1);
    // Lines are counted from 1, comment and blank ones included, so the number reported is the
    // line's place in the file.
    ++numéroLigne;
    // A trailing carriage return is dropped so that files with CRLF line ends read alike.
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.empty() || ligne.front() == '#') continue;
    const std::size_t tab = ligne.find('\t');
    int id = 0;
    // The number takes one to five digits before the first tab. Five digits reach at most 99999,
    // so id cannot overflow before the 32767 test.
    bool ok = tab != std::string_view::npos && tab > 0 && tab <= 5;
    for (std::size_t i = 0; ok && i < tab; ++i) {
      if (ligne[i] < '0' || ligne[i] > '9') ok = false;
      else id = id * 10 + (ligne[i] - '0');
    }
    std::string texte;
    if (ok) ok = id <= 32767 && Déséchapper(ligne.substr(tab + 1), texte);
    // A damaged line costs its own entry only: the lines after it are still read.
    if (!ok) {
      if (illisibles++ == 0) premièreIllisible = numéroLigne;
      continue;
    }
    // A number seen again, in the same file or the next, replaces the earlier text.
    textes_[id] = std::move(texte);
  }
  if (illisibles == 0) return true;
  if (erreur) {
    *erreur = "ligne " + std::to_string(premièreIllisible) + " illisible";
    if (illisibles > 1) *erreur += " (et " + std::to_string(illisibles - 1) + " autres)";
  }
  return false;
}

bool TableChaînes::Charger(const std::string& dossierProgramme, std::string* erreur) {
  for (const char* nom : {"textes.str", "geographie.str"}) {
    const std::string chemin = dossierProgramme + "/" + nom;
    struct stat st {};
    const auto contenu = fichiers::Lire(chemin, kTailleMaxTable, st);
    std::string raison;
    if (!contenu) {
      // The stat filled in by the read tells a regular file over 1 MiB from one that is absent or
      // unreadable.
      const bool tropGrand = S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kTailleMaxTable;
      if (erreur)
        *erreur = chemin + (tropGrand ? " : fichier trop grand pour une table de textes" : " : fichier absent ou illisible");
      return false;
    }
    if (!Ajouter(*contenu, &raison)) {
      if (erreur) *erreur = chemin + " : " + raison;
      return false;
    }
  }
  return true;
}

const std::string& TableChaînes::Texte(int id) const {
  // A missing number gives a reference to one static empty string, valid for the whole run.
  static const std::string vide;
  const auto it = textes_.find(id);
  return it == textes_.end() ? vide : it->second;
}

}  // namespace orvane
