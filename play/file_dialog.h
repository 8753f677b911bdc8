#pragma once
// The file dialog `Sélection_partie`: the player picks a saved game or a setup file to open, or
// names one to create; its OK performs the whole operation.
#include <cstdint>

#include "platform/forms.h"
#include "state/file_selection.h"

namespace orvane {

struct Programme;

class Sélection_partie : public forms::Form {
 public:
  Sélection_partie(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& Entête;
  forms::Control& Répertoire;
  forms::Control& Fichier;
  forms::Control& Lecteur;
  forms::Control& Nom_fichier;
  forms::Control& Bouton_OK;
  forms::Control& Bouton_annuler;

  void Bouton_annuler_Click();
  void Bouton_OK_Click();
  void Fichier_DblClick();
  void Form_Activate() override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Lecteur_Change();
  void Nom_fichier_KeyDown(int keyCode, int shift);
  void Répertoire_Change();
  // Closed from its title bar, the dialog is cancelled.
  void FermetureDemandée() override { Bouton_annuler_Click(); }

 private:
  void Ouvrir();
  void Enregistrer();
  // The extension of the file type: ".CAO" or ".SCO".
  const char* Extension() const;
  bool réussi_ = false;
};

// Shows the dialog modal for the current `ModeDialogue` and `TypeFichier`.
void Montrer_sélection_partie(Programme& prog);

}  // namespace orvane
