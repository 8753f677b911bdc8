#pragma once
// The folder dialog: the player chooses the saves folder or the information file's folder, and may
// create a sub-folder there. The choice is checked and recorded by the dialog itself.
#include <cstdint>

#include "platform/forms.h"

namespace orvane {

struct Programme;

// Shows the dialog modal in a mode (ModeDossierSauvegarde or ModeDossierInformation) and returns
// once it is closed; the variables and the store hold the choice, if one was made.
void Choisir_dossier(Programme& prog, int16_t mode);

class Paramétrage_répertoires : public forms::Form {
 public:
  Paramétrage_répertoires(forms::Application& app, Programme& p);

  Programme& prog;

  forms::Control& Entête;
  forms::Control& Répertoire;
  forms::Control& Fichier;
  forms::Control& Lecteur;
  forms::Control& Nom_fichier;
  forms::Control& Command1;
  forms::Control& Sous_répertoire;
  forms::Control& Bouton_OK;

  void Form_Load() override;
  void Bouton_OK_Click();
  void Command1_Click();
  void Lecteur_Change();
  void Répertoire_Change();
  void Sous_répertoire_KeyPress(int keyAscii);
  void Sous_répertoire_LostFocus();
  // 1 created, 0 refused, -1 no name typed.
  int Créer_sous_répertoire();
};

}  // namespace orvane
