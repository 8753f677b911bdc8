#pragma once
// The information sheet and the marker palette are not part of the game yet. The engine reaches
// them only through the two calls below, so that each is replaced by the real window in one place.

namespace orvane {

struct Programme;

namespace provisoire {

// The information sheet of `ProvinceFiche`, shown and closed at once: its ring shows while it is
// open, and takes back the look of the current stage when it closes.
void Montrer_fiche(Programme& prog);
// The marker palette.
void Montrer_palette(Programme& prog);

}  // namespace provisoire
}  // namespace orvane
