#pragma once
// The protocol of the file dialog `Sélection_partie`: what it is asked to do and what came of it.
#include <cstdint>

namespace orvane {

enum CodeModeFichier : int16_t {
  ModeEnregistrer = 1,
  ModeOuvrir = 2,
  ModeEnregistrerAvecScores = 3,
};

enum CodeTypeFichier : int16_t {
  FichierPartie = 4,
  FichierParamètres = 5,
};

// The caller sets `ModeDialogue` (settings) and `TypeFichier`, shows the window, and reads the
// outcome back.
struct VariablesSélection {
  int16_t TypeFichier = 0;
  // False after any way out but a successful save; an open leaves it unchanged.
  bool RésultatSélection = false;
  // A setup file saved from the dialog becomes the start-up file.
  bool DémarrageDemandé = false;
};

}  // namespace orvane
