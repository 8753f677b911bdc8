#pragma once
// The main window's start-up: controls created, pictures copied, geography loaded, map shown.
namespace orvane {

struct Programme;

void Initialiser_écran_principal(Programme& prog);
void Charger_images_langue(Programme& prog);

}  // namespace orvane
