#pragma once
// The main window's texts from the message table, the language switch, the about box and help.
namespace orvane {

struct Programme;

void Afficher_libellés(Programme& prog);
// Alternates between the first two languages and redraws everything in the new one; with a single
// language it asks for a translation instead.
void Changer_langue(Programme& prog);
void Afficher_à_propos(Programme& prog);
// Opens the help at the main window's own topic.
void Afficher_aide(Programme& prog);

}  // namespace orvane
