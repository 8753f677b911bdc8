#include "startup/system_sounds.h"

#include <array>
#include <string>

#include "state/programme.h"
#include "startup/registry.h"

namespace orvane {
namespace {

struct SonSystème {
  const char* clé;
  std::string Communs::*sauvegarde;
};

// Always handled in this order.
const std::array<SonSystème, 4> kSons = {{
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExclamation\\.current",
     &Communs::SonSystemExclamation},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemAsterisk\\.current",
     &Communs::SonSystemAsterisk},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current", &Communs::SonSystemHand},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemQuestion\\.current",
     &Communs::SonSystemQuestion},
}};

}  // namespace

void Couper_sons_système(Programme& prog) {
  for (const auto& son : kSons) {
    // A sound that cannot be read is neither blanked now nor written at the close.
    if (Lire_registre(prog, son.clé, "", prog.communs.*son.sauvegarde) == 0)
      Ecrire_registre_bis(prog, son.clé, "", "");
  }
}

void Rétablir_sons_système(Programme& prog) {
  for (const auto& son : kSons) {
    const std::string& sauvegarde = prog.communs.*son.sauvegarde;
    if (!sauvegarde.empty()) Ecrire_registre_bis(prog, son.clé, "", sauvegarde);
  }
}

}  // namespace orvane
