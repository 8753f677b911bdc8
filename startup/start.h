#pragma once
// The start of the program.
#include <string>

namespace orvane {

struct Programme;

void Main(Programme& prog);
// The same with the program folder given: the folder of the executable for the real program, a
// folder of fixtures for a test.
void Main(Programme& prog, const std::string& dossierExécutable);

}  // namespace orvane
