/*
 * Lists, from the file system, what the folder dialog shows: the root and home "drives", a
 * folder's ancestors, and its sub-folders and matching files. Entrées is the shared lister behind
 * both lists. It skips names starting with "." and returns nothing when the folder cannot be
 * opened. Both lists are sorted by upper-cased name, with exact text breaking ties. Wildcard
 * matching runs on the upper-cased, texte::Points-converted name and pattern.
 */
#include "platform/dossiers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/text.h"

namespace orvane::dossiers {

namespace fs = std::filesystem;

namespace {

// Folders sort on their last path part, files on the whole name. Two names equal once upper-cased
// are ordered by raw bytes, so the order is total.
void TrierSansCasse(std::vector<std::string>& noms, bool parNom) {
  auto clé = [parNom](const std::string& s) {
    return texte::UCase(parNom ? fs::path(s).filename().string() : s);
  };
  std::sort(noms.begin(), noms.end(), [&](const std::string& a, const std::string& b) {
    const std::string ca = clé(a), cb = clé(b);
    return ca != cb ? texte::Comparer(ca, cb) < 0 : a < b;
  });
}

// The entries of a folder that are not hidden, and that the filter keeps; nothing when the folder
// cannot be read.
template <class Filtre>
std::optional<std::vector<fs::path>> Entrées(const std::string& dossier, Filtre garder) {
  std::error_code e;
  fs::directory_iterator it(dossier, e);
  if (e) return std::nullopt;
  std::vector<fs::path> l;
  // An error partway through stops the listing and returns the entries read so far.
  for (; it != fs::directory_iterator(); it.increment(e)) {
    if (e) break;
    if (!it->path().filename().string().starts_with('.') && garder(it->path())) l.push_back(it->path());
  }
  return l;
}

// Matching by characters, so that "?" stands for one accented letter.
bool CorrespondPoints(std::u32string_view nom, std::u32string_view motif) {
  // Greedy matching that backtracks to the last "*". Example: "A*C" against "ABBC": after A, the
  // star first takes nothing, C fails on each B and the star retries one further, until C meets C.
  std::size_t n = 0, m = 0, étoile = std::u32string_view::npos, reprise = 0;
  while (n < nom.size()) {
    if (m < motif.size() && (motif[m] == U'?' || motif[m] == nom[n])) {
      ++n;
      ++m;
    } else if (m < motif.size() && motif[m] == U'*') {
      étoile = m++;
      reprise = n;
    } else if (étoile != std::u32string_view::npos) {
      m = étoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < motif.size() && motif[m] == U'*') ++m;
  return m == motif.size();
}

}  // namespace

std::string Normaliser(std::string_view chemin) {
  std::string c = texte::Trim(chemin);
  // An empty or blank path is the root.
  if (c.empty()) return "/";
  fs::path p(c);
  if (p.is_relative()) {
    std::error_code e;
    p = fs::current_path(e) / p;
  }
  std::string r = p.lexically_normal().string();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r.empty() ? "/" : r;
}

std::vector<std::string> Lecteurs() {
  std::vector<std::string> l{"/"};
  // HOME counts only when set, non-empty, and not normalising to the root.
  if (const char* maison = std::getenv("HOME"); maison && *maison) {
    const std::string m = Normaliser(maison);
    if (m != "/") l.push_back(m);
  }
  return l;
}

std::string LecteurDe(const std::string& dossier) {
  std::string meilleur = "/";
  for (const std::string& l : Lecteurs())
    if ((dossier == l || dossier.starts_with(l + '/')) && l.size() > meilleur.size()) meilleur = l;
  return meilleur;
}

std::vector<std::string> Ancêtres(const std::string& dossier) {
  std::vector<std::string> l{"/"};
  std::string courant;
  // Example: "/usr/share" gives "/", "/usr", "/usr/share"; empty parts from a trailing "/" are
  // skipped.
  for (const fs::path& partie : fs::path(dossier).relative_path()) {
    if (partie.empty()) continue;
    courant += '/' + partie.string();
    l.push_back(courant);
  }
  return l;
}

std::optional<std::vector<std::string>> SousDossiers(const std::string& dossier) {
  const auto entrées = Entrées(dossier, [](const fs::path& p) {
    std::error_code e;
    // Kept only when this process may both read and enter the folder; is_directory follows links,
    // so links to folders are listed too.
    return fs::is_directory(p, e) && ::access(p.c_str(), R_OK | X_OK) == 0;
  });
  if (!entrées) return std::nullopt;
  std::vector<std::string> l;
  for (const fs::path& p : *entrées) l.push_back(p.string());
  TrierSansCasse(l, true);
  return l;
}

bool Correspond(std::string_view nom, std::string_view motif) {
  return CorrespondPoints(texte::Points(texte::UCase(nom)), texte::Points(texte::UCase(motif)));
}

std::optional<std::vector<std::string>> FichiersCorrespondants(const std::string& dossier, std::string_view motif) {
  std::vector<std::string> filtres;
  std::size_t début = 0;
  // The "<=" reads the piece after the last ";" too. Example: "*.txt; *.ini;" gives "*.txt" and
  // "*.ini", with the empty piece dropped.
  while (début <= motif.size()) {
    const std::size_t fin = std::min(motif.find(';', début), motif.size());
    std::string m = texte::Trim(motif.substr(début, fin - début));
    if (m == "*.*") m = "*";
    if (!m.empty()) filtres.push_back(m);
    début = fin + 1;
  }
  // A pattern with no pieces left matches every file.
  if (filtres.empty()) filtres.push_back("*");
  const auto entrées = Entrées(dossier, [&](const fs::path& p) {
    std::error_code e;
    const std::string nom = p.filename().string();
    return fs::is_regular_file(p, e) &&
           std::any_of(filtres.begin(), filtres.end(), [&](const std::string& f) { return Correspond(nom, f); });
  });
  if (!entrées) return std::nullopt;
  std::vector<std::string> l;
  // Files come back as bare names, unlike sub-folders, which are full paths.
  for (const fs::path& p : *entrées) l.push_back(p.filename().string());
  TrierSansCasse(l, false);
  return l;
}

}  // namespace orvane::dossiers
