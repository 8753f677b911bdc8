#pragma once
// The four sounds the desktop plays with message boxes stay silent while the game runs: the game
// shows many boxes and plays its own sounds.
namespace orvane {

struct Programme;

// Saves the four sounds and blanks those it could read; a blank sound takes the copy a killed or
// still running copy of the game kept of it. Nothing is blanked when this copy cannot be listed
// among the copies running.
void Couper_sons_système(Programme& prog);
// Writes back the sounds saved at start-up, unless another copy of the game still runs; a sound
// saved empty (or not read), or set again since, is left alone.
void Rétablir_sons_système(Programme& prog);

}  // namespace orvane
