#pragma once
// The statistics of the finished game as a text file ("ORVA_STA.TXT") for the player to keep or
// print: provinces, regions and towns in play, most costly first, with the points lost per stage.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct Programme;

inline constexpr const char* kFichierStatistiques = "ORVA_STA.TXT";

// The leading zeros of a number written with six digits turned into spaces; "000000" gives
// "     0".
std::string Zéros_en_espaces(const std::string& texte);

// The lines of the export, without their line ends. Leaves the towns ranking in `Classement`.
std::vector<std::string> Lignes_statistiques(Programme& prog);

// Writes the export into the program folder, or into the saves folder when the program folder
// does not take it. The path written, or "" once the player has been told it failed.
std::string Enregistrer_statistiques(Programme& prog);

}  // namespace orvane
