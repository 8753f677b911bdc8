#pragma once
// The information sheet, the marker palette and the offer of a saves folder are not part of the
// game yet. The engine reaches them only through the calls below, so that each is replaced by the
// real one in one place.
#include <string>

namespace orvane {

struct Programme;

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
