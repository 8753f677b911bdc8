#pragma once
// The player's settings at start-up: first run, new version or ordinary start; the saves folder
// (also the current folder from then on), the start-up setup file and the information folder; the
// update notice every 60 days.
#include <string>

namespace orvane {

struct Programme;

void Initialiser_paramètres(Programme& prog);
// First run: the default settings written, the notice shown.
void Créer_paramètres_par_défaut(Programme& prog);
// Settings written by another version: version and folders written again, language and player kept.
void Initialiser_registre(Programme& prog);
// Offers dossier as the default saves folder; on Yes it becomes the current folder, then is recorded.
void Changer_dossier(Programme& prog, const std::string& dossier);

}  // namespace orvane
