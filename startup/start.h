#pragma once
// The start of the program, and the lookups through which every procedure reaches the main window
// and the wait window.
#include <cstdint>
#include <string>

namespace orvane {

struct Programme;
class Ecran_principal;

void Main(Programme& prog);
// The same with the program folder given: the folder of the executable for the real program, a
// folder of fixtures for a test.
void Main(Programme& prog, const std::string& dossierExécutable);

// Index in the loaded forms of the last one of that name; 0 when none is loaded.
int16_t Indice_écran_principal(const Programme& prog);
int16_t Indice_Patience(const Programme& prog);

// The loaded main window (callers run only while it is loaded).
Ecran_principal& EcranPrincipal(Programme& prog);

}  // namespace orvane
