#pragma once
// The statistics window: how many points each province, region or town cost the player in the
// game just played, most costly first, in three views that share one scrolling table.
#include <cstdint>

#include "platform/form_helpers.h"
#include "platform/forms.h"

namespace orvane {

struct Programme;

// Cell colours in the toolkit's notation: green for an item found at the first try.
inline constexpr int32_t CouleurPremierCoup = forms::couleur::Vert;

class Stats : public forms::Form {
 public:
  Stats(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& Baratin;
  forms::Control& EntêteColonne1;
  forms::Control& EntêteVilles;
  forms::Control& EntêteDrapeaux;
  forms::Control& EntêteProvinces;
  forms::Control& EntêtePerteColonne1;
  forms::ControlArray& NomProvince;
  forms::ControlArray& PerteVilles;
  forms::ControlArray& PerteDrapeaux;
  forms::ControlArray& PerteProvinces;
  forms::ControlArray& NomColonne1;
  forms::ControlArray& PerteColonne1;
  forms::Control& BarreVerticale;
  forms::Control& BoutonSauvegarde;
  forms::Control& BoutonProvinces;
  forms::Control& BoutonRégions;
  forms::Control& BoutonVilles;
  forms::Control& Command1;

  // The view on show: 0 before the first one, 1 provinces, 2 regions, 3 towns.
  uint8_t VueStatistiques = 0;

  // The painters: row k shows the item `Classement(premier + k)`.
  void AfficherPertesProvinces(int16_t premier);
  void AfficherPertesRégions(int16_t premier);
  void AfficherPertesVilles(int16_t premier);

  void BarreVerticale_Change();
  void BoutonProvinces_Click();
  void BoutonRégions_Click();
  void BoutonSauvegarde_Click();
  void BoutonVilles_Click();
  void Command1_Click();
  void Form_Load() override;
  // Closed from its title bar, it closes as its close button does.
  void FermetureDemandée() override;

 private:
  struct Vue;
  Vue Disposition(uint8_t vue);
  void Construire(uint8_t vue);
  void Peindre(int16_t premier);
};

}  // namespace orvane
