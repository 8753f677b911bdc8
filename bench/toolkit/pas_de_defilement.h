#pragma once
// One step of a scroll bar as a click on its arrow makes it, back and forth between its ends; the
// handlers run, then the form's widgets are brought up to date and repainted.
#include "platform/forms.h"
#include "toolkit/boucle.h"

namespace orvane::bench {

class PasDeDéfilement {
 public:
  PasDeDéfilement(toolkit::BoucleQt& boucle, forms::Form& forme, forms::Control& barre)
      : boucle_(boucle), forme_(forme), barre_(barre) {}

  void operator()() {
    int v = barre_.Value() + sens_ * barre_.SmallChange;
    if (v > barre_.Max || v < barre_.Min) {
      sens_ = -sens_;
      v = barre_.Value() + sens_ * barre_.SmallChange;
    }
    boucle_.rendu().Distribuer([&] { barre_.SetValue(v); });
    boucle_.shell().Rafraîchir(forme_);
  }

 private:
  toolkit::BoucleQt& boucle_;
  forms::Form& forme_;
  forms::Control& barre_;
  int sens_ = 1;
};

}  // namespace orvane::bench
