#pragma once
// The web update check: the maker's games page lists the titles of the series in its comments,
// one "<!--title#version#date#description-->" each; the check merges them into the update list,
// writes the list back and shows the notice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "state/update_list.h"

namespace orvane {

struct Programme;

// Where the games page lies under the site's address.
inline constexpr const char* kPageJeux = "jeux/listejeux.htm";
// The site named by the notice (message 123), used when no other is set.
inline constexpr const char* kSiteParDéfaut = "http://www.brisqual.example/";
// The setting that points the check at another site: a value of the program key, or, first, this
// environment variable.
inline constexpr const char* kValeurSite = "site";
inline constexpr const char* kVariableSite = "ORVANE_SITE";

// Everything in the page is untrusted: beyond these a row is skipped, or the scan stops. A version
// must be one the list keeps (Version_valide).
inline constexpr std::size_t kLongueurTitreMax = 254;
inline constexpr std::size_t kLongueurDescriptionMax = 500;
// No more rows than the list holds titles.
inline constexpr std::size_t kLignesPageMax = kNbMisesAJourMax;

// One accepted row of the page, its texts as written.
struct LigneMiseAJour {
  std::string titre;
  std::string version;
  Date date;
  std::string description;
};

// Field n (1-based) of a row split at "#"; the last runs to the end; beyond it, empty.
std::string Champ_ligne(const std::string& texte, int16_t n);
// The page's bytes as text: UTF-8 when they are valid UTF-8, else code page 1252. A page cut at the
// size limit may end inside a character, which is dropped.
std::string Texte_page(std::string_view octets, bool coupée = false);
// The rows of the page that pass every test, in page order, at most kLignesPageMax. The first
// search starts at the second character, and a comment that never closes ends the scan.
std::vector<LigneMiseAJour> Lignes_page(const std::string& texte);
// Merges one row into the update list: the entry of the same name (blanks and letter case aside)
// takes its description and, each on its own, a later date and a greater version; else a new entry.
void Fusionner_ligne(Programme& prog, const LigneMiseAJour& ligne);
// The page's address: the site from the environment, the store or the default, then kPageJeux.
std::string Adresse_page_jeux(Programme& prog);
// The menu's work: fetch off the event loop under the hourglass, merge, save, notice. A failed
// fetch says so and leaves the list and the store as they were.
void Rechercher_mises_à_jour(Programme& prog);

}  // namespace orvane
