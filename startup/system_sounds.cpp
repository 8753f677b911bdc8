#include "startup/system_sounds.h"

#include <array>
#include <string>

#include "state/programme.h"
#include "startup/registry.h"
#include "state/settings.h"

namespace orvane {
namespace {

struct SonSystème {
  const char* clé;
  std::string Communs::*sauvegarde;
  const char* copie;  // the value of the program key that keeps the sound until it is given back
};

// Always handled in this order.
const std::array<SonSystème, 4> kSons = {{
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExclamation\\.current",
     &Communs::SonSystemExclamation, "son coupé SystemExclamation"},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemAsterisk\\.current",
     &Communs::SonSystemAsterisk, "son coupé SystemAsterisk"},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current", &Communs::SonSystemHand, "son coupé SystemHand"},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemQuestion\\.current",
     &Communs::SonSystemQuestion, "son coupé SystemQuestion"},
}};

}  // namespace

void Couper_sons_système(Programme& prog) {
  for (const auto& son : kSons) {
    std::string& sauvegarde = prog.communs.*son.sauvegarde;
    // A game killed while it ran left this sound blank: its kept copy gives it back first.
    std::string copie;
    if (Lire_registre(prog, kCléProgramme, son.copie, copie) == 0 && !copie.empty())
      Ecrire_registre_bis(prog, son.clé, "", copie);
    // A sound that cannot be read is neither blanked now nor written at the close.
    if (Lire_registre(prog, son.clé, "", sauvegarde) != 0 || sauvegarde.empty()) continue;
    // Kept in the store before it is blanked, so that nothing is lost if the game never closes;
    // a sound that cannot be kept is left playing.
    if (Créer_clé(prog, kCléProgramme) != 0 || Ecrire_registre(prog, kCléProgramme, son.copie, sauvegarde) != 0) {
      sauvegarde.clear();
      continue;
    }
    Ecrire_registre_bis(prog, son.clé, "", "");
  }
}

void Rétablir_sons_système(Programme& prog) {
  for (const auto& son : kSons) {
    const std::string& sauvegarde = prog.communs.*son.sauvegarde;
    // The kept copy goes once the sound is back, never before.
    if (!sauvegarde.empty() && Ecrire_registre_bis(prog, son.clé, "", sauvegarde) == 0)
      Ecrire_registre(prog, kCléProgramme, son.copie, "");
  }
}

}  // namespace orvane
