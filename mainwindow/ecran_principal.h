#pragma once
// The main window: the map in its scrolling box, the game panel, the setup panel, the menus and the
// blink timer. Its handlers forward to the procedures of the game; the few with a body of their
// own are in ecran_principal.cpp.
#include <cstdint>
#include <vector>

#include "platform/forms.h"

namespace orvane {

struct Programme;

class Ecran_principal : public forms::Form {
 public:
  Ecran_principal(forms::Application& app, Programme& prog);

  Programme& prog;

  // The map box and everything that lies over the map picture.
  forms::Control& Carte;
  forms::ControlArray& image_région;
  forms::ControlArray& Pays;
  forms::ControlArray& Inv;
  forms::ControlArray& Région;
  forms::ControlArray& rond;
  forms::ControlArray& RondPref;
  forms::ControlArray& RondVille;
  // Picture sources, never shown.
  forms::Control& rondjaune;
  forms::Control& rondnoir;
  forms::Control& RondRouge;
  forms::Control& Rondcible;
  forms::Control& Ampoule_allumée;
  forms::ControlArray& Drapeau;
  forms::ControlArray& DrapeauRégion;

  // Game panel.
  forms::Control& que_faire;
  forms::Control& Elément_recherché;
  forms::Control& Image_recherchée;
  forms::Control& Texte_à_chercher;
  forms::Control& Boîte_restants;
  forms::ControlArray& Reste;
  forms::Control& Boîte_score;
  forms::ControlArray& Digit;
  forms::Control& BoîteProvinces;
  forms::Control& EtiquetteProvinces;
  forms::Control& NombreProvinces;
  forms::Control& BoutonPasse;
  forms::Control& Bouton_gruge;

  // Setup panel. OK and Annuler come last: the keyboard reaches them after the check boxes, and
  // they lie in front of them.
  forms::ControlArray& LBL_param;
  forms::ControlArray& Bouton;
  forms::Control& BTN_Sauvegarde;
  forms::Control& BTN_Démarrage;
  forms::ControlArray& BTN;
  // The setup panel's rows as designed, top to bottom: each control's top below the heading's and
  // its height. The layout closes them up on a window too short for them.
  struct PlaceDessinée {
    forms::Control* c;
    int haut, hauteur;
  };
  std::vector<std::vector<PlaceDessinée>> RangéesParamétrage;

  forms::Control& barre_h;
  forms::Control& barre_v;
  forms::Control& Clignotant;
  forms::Control& RichTextBox1;
  forms::Control& Inet1;

  // Menus.
  forms::Control& menu_fichier;
  forms::Control& fichier_nouveau;
  forms::Control& Fichier_enregistrer;
  forms::Control& Fichier_lire;
  forms::Control& FichierVersion;
  forms::Control& fichier_quitter;
  forms::Control& menu_paramétrer;
  forms::Control& Menu_affiche_paramètres;
  forms::Control& Menu_défaut;
  forms::Control& menu_recharger;
  forms::Control& menu_définir;
  forms::Control& MenuSon;
  forms::Control& MenuCouleurPréfectures;
  forms::Control& MenuCouleurSousPréfectures;
  forms::Control& menu_inf;
  forms::Control& MenuCarnetier;
  forms::Control& menu_scores;
  forms::Control& score_en_cours;
  forms::Control& score_facile;
  forms::Control& score_moyen;
  forms::Control& score_difficile;
  forms::Control& score_expert;
  forms::Control& menu_Scoresraz;
  forms::Control& Menu_réviser;
  forms::Control& Menu_liste;
  forms::Control& Menu_liste_souspréf;
  forms::Control& Menu_révision;
  forms::Control& Menu_langue;
  forms::Control& Menu_aide;
  forms::Control& Menu_à_propos;

  // Events of the window.
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(bool& cancel) override;

  // Handlers.
  void barre_h_Change();
  void barre_v_Change();
  void Bouton_Click(int16_t index);
  void Bouton_gruge_Click();
  void BoutonPasse_Click();
  void BTN_Click(int16_t index);
  void Clignotant_Timer();
  void fichier_nouveau_Click();
  void Fichier_enregistrer_Click();
  void Fichier_lire_Click();
  void FichierVersion_Click();
  void fichier_quitter_Click();
  void Menu_affiche_paramètres_Click();
  void Menu_défaut_Click();
  void menu_recharger_Click();
  void menu_définir_Click();
  void MenuSon_Click();
  void MenuCouleurPréfectures_Click();
  void MenuCouleurSousPréfectures_Click();
  void menu_inf_Click();
  void MenuCarnetier_Click();
  void score_en_cours_Click();
  void score_facile_Click();
  void score_moyen_Click();
  void score_difficile_Click();
  void score_expert_Click();
  void menu_Scoresraz_Click();
  void Menu_liste_Click();
  void Menu_liste_souspréf_Click();
  void Menu_révision_Click();
  void Menu_langue_Click();
  void Menu_aide_Click();
  void Menu_à_propos_Click();
  void Pays_Click(int16_t index);
  void Inv_Click(int16_t index);
  void image_région_Click(int16_t index);
  void rond_Click(int16_t index);
  void RondPref_Click(int16_t index);
  void RondVille_Click(int16_t index);
};

// Index in the loaded forms of the last main window loaded; 0 when none is loaded.
int16_t Indice_écran_principal(const Programme& prog);
// The loaded main window (callers run only while it is loaded).
Ecran_principal& EcranPrincipal(Programme& prog);
// The help page that F1 opens over the main window.
void Contexte_aide_écran_principal(Programme& prog, int contexte);

}  // namespace orvane
