#pragma once
// The texts of the current interface language and the per-language file names.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// Module variables of the engine for the texts of the current language.
struct TablesMessages {
  int16_t NbMessages = -1;            // upper index of Messages
  std::vector<std::string> Messages;  // 0..NbMessages
  // 0..NbLangues, element l for language l; element 0 unused.
  std::vector<std::string> FichiersAide;
  std::vector<std::string> FichiersInfo;
  std::vector<std::string> CheminsInfo;  // filled when the main window loads
  int16_t Langue = 1;                    // 1-based
};

// The title module's count of interface languages.
struct VariablesLangues {
  uint8_t NbLangues = 0;
};

}  // namespace orvane
