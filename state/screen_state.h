#pragma once
// Module variables of the main window and the wait window: the screen, the map layout and the
// hint box's design size.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace orvane {

// A display mode as the wait window surveys it.
struct Résolution {
  int32_t Largeur = 0;
  int32_t Hauteur = 0;
  int32_t Couleurs = 0;
};

struct VariablesEcran {
  int32_t LargeurEcran = 0;   // pixels
  int32_t HauteurEcran = 0;   // pixels
  int32_t CouleursEcran = 0;  // bits per pixel
  // Modes wider than the screen in entries 1..k, the best of them in entry 0.
  std::vector<Résolution> Résolutions;
  int16_t CapacitéRésolutions = 0;
  // The application's help file: F1 opens it at the active window's help context id.
  std::string FichierAideApplication;
};

struct VariablesDisposition {
  // Screen rectangle of the map box, taken during a layout only.
  Rectangle CadreCarte;
  int32_t BasZoneDeTravail = 0;
  int32_t HauteurFenêtrePrincipale = 0;  // twips
  // Design size of the hint box, read once at load.
  int16_t HauteurCadre = 0;
  int16_t LargeurCadre = 0;
};

}  // namespace orvane
