#pragma once
// The per-user settings that the start-up reads or creates: folders, start-up setup file, version.
#include <cstdint>
#include <string>

namespace orvane {

// Folder dialog modes.
enum CodeModeDialogue : int16_t {
  ModeDossierInformation = 6,
  ModeDossierSauvegarde = 7,
};

struct VariablesParamètres {
  std::string DossierSauvegarde;
  std::string DossierInfo;
  std::string FichierParamétrage;
  int16_t ModeDialogue = 0;
};

struct VariablesVersion {
  std::string Version;
};

inline constexpr const char* kCléProgramme = "HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane";
inline constexpr const char* kCléSérie = "HKEY_CURRENT_USER\\Software\\Brisqual";

}  // namespace orvane
