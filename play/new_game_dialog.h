#pragma once
// The new-game dialog: the player's name and the level, handed back in the game's variables.
#include <cstddef>

#include "platform/forms.h"

namespace orvane {

struct Programme;

// The longest player's name the dialog hands on: a longer one is cut to it.
inline constexpr std::size_t kLongueurNomJoueur = 20;

class nouvelle_partie : public forms::Form {
 public:
  nouvelle_partie(forms::Application& app, Programme& prog);

  Programme& prog;

  forms::Control& Label1;
  forms::Control& boîte_nom_joueur;
  forms::Control& Frame1;
  forms::Control& Niveau_apprentissage;
  forms::Control& niveau_facile;
  forms::Control& niveau_moyen;
  forms::Control& niveau_difficile;
  forms::Control& niveau_expert;
  forms::Control& bouton_sortie;
  forms::Control& Bouton_annuler;

  void Bouton_annuler_Click();
  void bouton_sortie_Click();
  void Form_Activate() override;
  void Form_Load() override;
  // Closed from its title bar, the dialog is cancelled: no game starts.
  void FermetureDemandée() override { Bouton_annuler_Click(); }
};

}  // namespace orvane
