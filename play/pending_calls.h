#pragma once
// The information sheet, the marker palette and the offer of a saves folder are not part of the
// game yet. The engine reaches them only through the calls below, so that each is replaced by the
// real one in one place.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct Programme;

struct AppelsProvisoires {
  // An information sheet asked for: the province, and the ring's picture while it was open.
  struct FicheOuverte {
    int16_t province = 0;
    std::string anneau;
  };
  std::vector<FicheOuverte> fichesOuvertes;
  int palettesOuvertes = 0;
  // Folders offered as the saves folder.
  std::vector<std::string> dossiersProposés;
};

namespace provisoire {

// The information sheet of `ProvinceFiche`, shown and closed at once: its ring shows while it is
// open, and takes back the look of the current stage when it closes.
void Montrer_fiche(Programme& prog);
// The marker palette.
void Montrer_palette(Programme& prog);
// The offer to make a folder the saves folder.
void Changer_dossier(Programme& prog, const std::string& dossier);

}  // namespace provisoire
}  // namespace orvane
