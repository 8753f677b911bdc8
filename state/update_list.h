#pragma once
// The list of the maker's titles, with the version installed here and the latest one known.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace orvane {

// The date of a field that no step set: earlier than every other date, "no date" included.
inline constexpr Date kDateZéro{30, 12, 1899};
// "No date".
inline constexpr Date kSansDate{1, 1, 1900};

// Every field has its initial value, so that a title is added with only the fields its source
// gives named.
struct MiseAJour {
  std::string Nom{};
  std::string Description{};
  std::string VersionInstallée{};  // "0.00" installed with no readable version, "" not installed
  Date DateInstallée = kDateZéro;
  std::string DernièreVersion{};
  Date DateDernièreVersion = kDateZéro;
};

// The titles the list holds at most, whatever the store, the titles table, the installed titles
// or the web page bring: the count is 16-bit and the notice lists them.
inline constexpr int16_t kNbMisesAJourMax = 100;

struct TablesMisesAJour {
  // 0..NbMisesAJour; element 0 holds no title.
  std::vector<MiseAJour> MisesAJour;
  int16_t NbMisesAJour = 0;
};

}  // namespace orvane
