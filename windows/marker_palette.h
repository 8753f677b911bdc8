#pragma once
// The marker palette: forty colour swatches; a click recolours every capital marker or every
// other-town marker, hidden ones too.
#include <cstdint>

#include "platform/forms.h"

namespace orvane {

struct Programme;

class Palette : public forms::Form {
 public:
  Palette(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& BoutonFermeture;
  forms::ControlArray& ChoixCouleur;

  void Form_Load() override;
  void ChoixCouleur_Click(int16_t index);
  void BoutonFermeture_Click();

};

// The colour names of the swatches, 1..40 (element 0 unused).
extern const char* const kNomsCouleurs[41];

// Shows the palette modal; ChoixCouleurRepère says which markers it recolours.
void Montrer_palette(Programme& prog);

}  // namespace orvane
