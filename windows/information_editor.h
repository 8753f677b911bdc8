#pragma once
// The editor of the information sheets: one record at a time, its title and its text, four moves
// that save a changed record first, and save-and-close.
#include <cstdint>
#include <string>

#include "platform/forms.h"
#include "windows/information_file.h"

namespace orvane {

struct Programme;

class Edition : public forms::Form {
 public:
  Edition(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& LBL_fichier;
  forms::Control& LBL_Pays;
  forms::Control& TXT_INFOS;
  forms::Control& BTN_Up;
  forms::Control& BTN_Left;
  forms::Control& BTN_Right;
  forms::Control& BTN_Down;
  forms::Control& BTN_quit;

  void Form_Load() override;
  // Closed from its title bar: saved and closed as by its own button. A save that fails keeps it
  // open; from the second close on, the player may leave without the record.
  void FermetureDemandée() override { BTN_quit_Click(); }
  void BTN_Up_Click();
  void BTN_Left_Click();
  void BTN_Right_Click();
  void BTN_Down_Click();
  void BTN_quit_Click();

  // Record n of the open file; the change test compares the boxes with it from then on.
  Fiche LireFiche(int16_t n);
  // Writes the boxes at record n; ok false (and a message saying why) when it cannot: too long,
  // changed meanwhile by another copy of the game, or the file not writable.
  void EnregistrerFiche(int16_t n, bool& ok);

  // False once the load has found no file to edit (the editor then closes at once).
  bool Ouvert() const { return ouvert_; }

 private:
  bool Modifiée() const;
  void Afficher_fiche(int16_t n);
  // A changed record is saved first; the move happens only when allowed and the save went well.
  void Déplacer(int16_t cible, bool permis);
  // Saves a changed record; false when it could not and the editor stays open.
  bool Enregistrer_avant_fermeture();

  std::string chemin_;
  bool ouvert_ = false;
  // A close already failed on the record shown.
  bool fermetureRefusée_ = false;
};

// Body of the sheet editor's menu.
void Editer_fiches(Programme& prog);

}  // namespace orvane
