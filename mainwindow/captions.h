#pragma once
// The main window's texts from the message table.
namespace orvane {

struct Programme;

void Afficher_libellés(Programme& prog);

}  // namespace orvane
