#pragma once
// The wait window shown while the main window loads: the screen's mode and advice on a wider one.
#include <cstdint>
#include <string>

#include "platform/forms.h"

namespace orvane {

struct Programme;

class Patience : public forms::Form {
 public:
  Patience(forms::Application& app, Programme& prog);

  Programme& prog;
  forms::Control& Image1;
  forms::Control& Commentaire;
  forms::Control& Conseil;
  forms::Control& Adresse;

  void Form_Load() override;
};

// Index in the loaded forms of the last wait window loaded; 0 when none is loaded.
int16_t Indice_Patience(const Programme& prog);

void Préparer_fenêtre_patience(Programme& prog);
bool Meilleure_résolution(Programme& prog);
// A display mode as the wait window writes it: "1024x768  [..." by colour depth.
std::string Texte_mode(const Programme& prog, int32_t largeur, int32_t hauteur, int32_t couleurs);

}  // namespace orvane
