#pragma once
// The temporary files a save killed half way leaves beside the file it was replacing.

namespace orvane {

struct Programme;

// Removes the game's own stale temporaries from the folders it writes whole files in: the program
// folder, the saves folder, the information folder and the registry store's folder.
void Supprimer_temporaires_abandonnés(Programme& prog);

}  // namespace orvane
