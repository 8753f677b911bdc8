#pragma once
// The information sheet of one province, shown beside the province with its ring, its flag and
// its text.
#include "platform/forms.h"

namespace orvane {

struct Programme;

class Pompe : public forms::Form {
 public:
  Pompe(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& LBL_Pays;
  forms::Control& IMG_Drapeau;
  forms::Control& TXT_INFOS;
  forms::Control& BTN_OK;

  void Form_Load() override;
  // Closed from its title bar: as OK, the ring goes back.
  void FermetureDemandée() override { BTN_OK_Click(); }
  void BTN_OK_Click();
};

// Shows the sheet of ProvinceFiche modal; it is unloaded once closed.
void Montrer_fiche(Programme& prog);

// The sheet's left edge: right of the province's outline, else left of it, else at 10.
// x0 and largeurPays give the outline on the screen, largeurFiche the sheet's width.
int Gauche_fiche(int x0, int largeurPays, int largeurFiche, int largeurEcran);

}  // namespace orvane
