#pragma once
// The best-scores window: the ten best scores of one level for the setup file in use, with the
// statistics of the game just played when it opens at the end of a game.
#include <cstdint>

#include "platform/forms.h"

namespace orvane {

struct Programme;

// The message that names a level ("Niveau facile" for level 1 and any level out of 1..4).
int Message_niveau(int16_t niveau);

class Affichage_scores : public forms::Form {
 public:
  Affichage_scores(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& Etiquette;
  forms::ControlArray& nomjoueur;
  forms::ControlArray& valeurscore;
  forms::Control& Command1;
  forms::Control& BoutonStatistiques;

  void BoutonStatistiques_Click();
  void Command1_Click();
  void Form_Load() override;
};

}  // namespace orvane
