// The main window's events: most forward to a procedure of the game.
#include <algorithm>

#include "mainwindow/captions.h"
#include "mainwindow/ecran_principal.h"
#include "mainwindow/layout.h"
#include "mainwindow/loading.h"
#include "mainwindow/patience.h"
#include "play/map_click.h"
#include "play/question_cycle.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "play/setup_mode.h"
#include "play/stage_start.h"
#include "startup/folder_dialog.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/system_sounds.h"
#include "startup/title_hooks.h"
#include "startup/update_check.h"
#include "windows/text_lists.h"
#include "windows/information_editor.h"

namespace orvane {
namespace {

// Does nothing when no window of that name is loaded, so callers need not check first.
void Décharger(Programme& prog, const char* nom) {
  if (forms::Form* f = prog.app.Trouver(nom)) prog.app.Unload(*f);
}

}  // namespace

// The screen size is stored before the centring, which reads it. Initialiser_écran_principal then
// lays the window out from it. For example, a 1920 screen and a design width of 1200 give Left =
// 360; a design width wider than the screen gives 0.
void Ecran_principal::Form_Load() {
  prog.communs.LargeurEcran = prog.services.affichage->Largeur();
  prog.communs.HauteurEcran = prog.services.affichage->Hauteur();
  // The window starts centred on the screen from its design width; the load then puts it at the
  // top and the layout gives it its width.
  Left = std::max(0, (prog.communs.LargeurEcran - Width) / 2);
  Initialiser_écran_principal(prog);
}

// The wait window closes as soon as the main window becomes active.
void Ecran_principal::Form_Activate() { Décharger(prog, "Patience"); }

// Cancelling the close saves nothing. Otherwise unwritten scores are saved and the system sounds
// restored before the store and "Pompe" are unloaded.
void Ecran_principal::Form_Unload(bool& cancel) {
  if (!Abandon_confirmé(prog)) {
    cancel = true;
    return;
  }
  Enregistrer_scores_non_écrits_avant_la_fin(prog);
  Rétablir_sons_système(prog);
  Décharger(prog, "Graphismes");
  Décharger(prog, "Pompe");
  // A wait window whose main window was never activated would keep the program alive.
  Décharger(prog, "Patience");
}

// The blinking stops while Unload runs through Form_Unload, which may ask the player and cancel
// the close.
void Ecran_principal::fichier_quitter_Click() {
  Clignotant.Enabled = false;
  Décharger(prog, "Graphismes");
  Décharger(prog, "Pompe");
  app().Unload(*this);
  // Still here: the player went on with the game, whose help blinks again.
  if (app().EstChargée(this)) Clignotant.Enabled = true;
}

// Each tick flips the phase and applies it to every province whose Clignotement flag is set. Such
// a province shows on one tick and hides on the next, while the others keep their visibility.
void Ecran_principal::Clignotant_Timer() {
  Communs& c = prog.communs;
  c.PhaseClignotement = !c.PhaseClignotement;
  for (int16_t i = 1; i <= kNbProvinces; ++i)
    if (c.Clignotement[i]) Pays(i).Visible = c.PhaseClignotement;
}

// Index 1 is OK. It needs at least one province that is not HorsJeu and has a nonzero
// NuméroRégion, and the search stops at the first one. With none, message 121 is shown and the
// setup stays open. Index 2 cancels, and any other index does nothing.
void Ecran_principal::BTN_Click(int16_t index) {
  const Communs& c = prog.communs;
  if (index == 1) {
    bool unPays = false;
    for (int i = 1; i <= kNbProvinces && !unPays; ++i)
      unPays = !c.Provinces[i].HorsJeu && c.Provinces[i].NuméroRégion != 0;
    if (!unPays) {
      prog.shell().MsgBox(Message(prog, 121), StyleExclamation, Message(prog, 46));
      return;
    }
    Valider_paramétrage(prog);
  } else if (index == 2) {
    Annuler_paramétrage(prog);
  }
}

void Ecran_principal::menu_inf_Click() {
  Choisir_dossier(prog, ModeDossierInformation);
}

void Ecran_principal::MenuSon_Click() {
  Communs& c = prog.communs;
  c.Son = !c.Son;
  // Message 180 is the caption with sound on, 181 with it off.
  MenuSon.Caption = Message(prog, c.Son ? 180 : 181);
}

void Ecran_principal::barre_h_Change() { Défiler_horizontalement(prog); }
void Ecran_principal::barre_v_Change() { Défiler_verticalement(prog); }
void Ecran_principal::Bouton_Click(int16_t index) { Cocher_case_paramétrage(prog, index); }
void Ecran_principal::Bouton_gruge_Click() { Aider(prog); }
void Ecran_principal::BoutonPasse_Click() { Passer_question(prog); }

void Ecran_principal::fichier_nouveau_Click() { Commencer_partie(prog); }
void Ecran_principal::Fichier_enregistrer_Click() { Enregistrer_partie(prog); }
void Ecran_principal::Fichier_lire_Click() { Ouvrir_partie_interrompue(prog); }
void Ecran_principal::FichierVersion_Click() { Rechercher_mises_à_jour(prog); }
void Ecran_principal::Menu_affiche_paramètres_Click() { Afficher_paramétrage_courant(prog); }
void Ecran_principal::Menu_défaut_Click() { Paramétrage_par_défaut(prog); }
void Ecran_principal::menu_recharger_Click() { Recharger_paramétrage(prog); }
void Ecran_principal::menu_définir_Click() { Définir_paramétrage(prog); }
void Ecran_principal::MenuCouleurPréfectures_Click() { Choisir_couleur_capitales(prog); }
void Ecran_principal::MenuCouleurSousPréfectures_Click() { Choisir_couleur_villes(prog); }
void Ecran_principal::MenuCarnetier_Click() { Editer_fiches(prog); }

// The current game's level; the entries below show the fixed levels 1 to 4.
void Ecran_principal::score_en_cours_Click() { Afficher_meilleurs_scores(prog, prog.communs.Niveau); }
void Ecran_principal::score_facile_Click() { Afficher_meilleurs_scores(prog, 1); }
void Ecran_principal::score_moyen_Click() { Afficher_meilleurs_scores(prog, 2); }
void Ecran_principal::score_difficile_Click() { Afficher_meilleurs_scores(prog, 3); }
void Ecran_principal::score_expert_Click() { Afficher_meilleurs_scores(prog, 4); }
void Ecran_principal::menu_Scoresraz_Click() { Remettre_scores_à_zéro(prog); }

void Ecran_principal::Menu_liste_Click() { Créer_liste_provinces(prog); }
void Ecran_principal::Menu_liste_souspréf_Click() { Créer_liste_villes(prog); }
void Ecran_principal::Menu_révision_Click() { Lancer_révision(prog); }
void Ecran_principal::Menu_langue_Click() { Changer_langue(prog); }
void Ecran_principal::Menu_aide_Click() { Afficher_aide(prog); }
void Ecran_principal::Menu_à_propos_Click() { Afficher_à_propos(prog); }

// Clic_carte receives the province's map number, not its index. Inv acts as Pays, while a region
// picture passes its own index as the map number.
void Ecran_principal::Pays_Click(int16_t index) { Clic_carte(prog, prog.communs.Provinces[index].NuméroCarte); }
void Ecran_principal::Inv_Click(int16_t index) { Pays_Click(index); }
void Ecran_principal::image_région_Click(int16_t index) { Clic_carte(prog, index); }
void Ecran_principal::rond_Click(int16_t index) { Répondre(prog, index); }
void Ecran_principal::RondPref_Click(int16_t index) { Clic_capitale(prog, index); }
void Ecran_principal::RondVille_Click(int16_t index) { Clic_autre_ville(prog, index); }

}  // namespace orvane
