#pragma once
// The start of every mode: the map, counters and play flags set up for the current `Etape`; the
// new-game and revision commands; and the guard that every command which would end a game calls.
namespace orvane {

struct Programme;

void Initialiser_étape(Programme& prog);
void Commencer_partie(Programme& prog);
// The map, the panel, the score and the count of the current stage shown, and its first question
// asked.
void Montrer_étape(Programme& prog);
void Lancer_révision(Programme& prog);
// True when the caller may go on: no game was running, or the player agreed to abandon it and it
// has been scored.
bool Abandon_confirmé(Programme& prog);

}  // namespace orvane
