#pragma once
// The information sheet and the marker palette are not part of the game yet. The engine reaches
// them only through the two calls below, so that each is replaced by the real window in one place.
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
};

namespace provisoire {

// The information sheet of `ProvinceFiche`, shown and closed at once: its ring shows while it is
// open, and takes back the look of the current stage when it closes.
void Montrer_fiche(Programme& prog);
// The marker palette.
void Montrer_palette(Programme& prog);

}  // namespace provisoire
}  // namespace orvane
