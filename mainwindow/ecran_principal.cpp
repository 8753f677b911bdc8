/*
 * Builds the main window's controls and wires their events. The constructor creates every control
 * in the initialiser list through Ajouter and AjouterTableau, optionally under a parent, and then
 * its body sets the design sizes, pictures, fonts and initial visibility. It also records the
 * setup panel's rows in RangéesParamétrage for the layout and connects each control's events to
 * the form's handlers. EcranPrincipal looks the form up among the application's loaded forms by
 * name and throws when it is absent, so the procedures elsewhere can reach the controls through
 * it.
 */
#include "mainwindow/ecran_principal.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "mainwindow/graphismes.h"
#include "platform/form_helpers.h"
#include "state/programme.h"

namespace orvane {

using forms::Genre;

// The member references are bound in their order of declaration in the header. A child such as
// Image_recherchée or EtiquetteProvinces passes the address of its parent, so the parent must be
// declared before it.
Ecran_principal::Ecran_principal(forms::Application& app, Programme& p)
    : forms::Form(app, "Ecran_principal"),
      prog(p),
      Carte(Ajouter(Genre::PictureBox, "Carte")),
      // The templates lie in the map box behind the map picture, which the body brings forward.
      image_région(AjouterTableau(Genre::Image, "image_région", {0}, &Carte)),
      Pays(AjouterTableau(Genre::Image, "Pays", {0}, &Carte)),
      Inv(AjouterTableau(Genre::Image, "Inv", {0}, &Carte)),
      Région(AjouterTableau(Genre::Image, "Région", {0}, &Carte)),
      rond(AjouterTableau(Genre::Image, "rond", {0}, &Carte)),
      RondPref(AjouterTableau(Genre::Image, "RondPref", {0}, &Carte)),
      RondVille(AjouterTableau(Genre::Image, "RondVille", {0}, &Carte)),
      rondjaune(Ajouter(Genre::Image, "rondjaune")),
      rondnoir(Ajouter(Genre::Image, "rondnoir")),
      RondRouge(Ajouter(Genre::Image, "RondRouge")),
      Rondcible(Ajouter(Genre::Image, "Rondcible")),
      Ampoule_allumée(Ajouter(Genre::Image, "Ampoule_allumée")),
      Drapeau(AjouterTableau(Genre::Image, "Drapeau", {0})),
      DrapeauRégion(AjouterTableau(Genre::Image, "DrapeauRégion", {0})),
      que_faire(Ajouter(Genre::Label, "que_faire")),
      Elément_recherché(Ajouter(Genre::PictureBox, "Elément_recherché")),
      Image_recherchée(Ajouter(Genre::Image, "Image_recherchée", &Elément_recherché)),
      Texte_à_chercher(Ajouter(Genre::Label, "Texte_à_chercher")),
      Boîte_restants(Ajouter(Genre::Frame, "Boîte_restants")),
      Reste(AjouterTableau(Genre::TextBox, "Reste", {1, 2, 3})),
      Boîte_score(Ajouter(Genre::Frame, "Boîte_score")),
      Digit(AjouterTableau(Genre::TextBox, "Digit", {0, 1, 2, 3, 4, 5, 6})),
      BoîteProvinces(Ajouter(Genre::Frame, "BoîteProvinces")),
      EtiquetteProvinces(Ajouter(Genre::Label, "EtiquetteProvinces", &BoîteProvinces)),
      NombreProvinces(Ajouter(Genre::TextBox, "NombreProvinces")),
      BoutonPasse(Ajouter(Genre::CommandButton, "BoutonPasse")),
      Bouton_gruge(Ajouter(Genre::CommandButton, "Bouton_gruge")),
      LBL_param(AjouterTableau(Genre::Label, "LBL_param", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})),
      Bouton(AjouterTableau(Genre::CheckBox, "Bouton", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})),
      BTN_Sauvegarde(Ajouter(Genre::CheckBox, "BTN_Sauvegarde")),
      BTN_Démarrage(Ajouter(Genre::CheckBox, "BTN_Démarrage")),
      BTN(AjouterTableau(Genre::CommandButton, "BTN", {1, 2})),
      barre_h(Ajouter(Genre::HScrollBar, "barre_h")),
      barre_v(Ajouter(Genre::VScrollBar, "barre_v")),
      Clignotant(Ajouter(Genre::Timer, "Clignotant")),
      RichTextBox1(Ajouter(Genre::TextBox, "RichTextBox1")),
      Inet1(Ajouter(Genre::Label, "Inet1")),
      menu_fichier(Ajouter(Genre::Menu, "menu_fichier")),
      fichier_nouveau(Ajouter(Genre::Menu, "fichier_nouveau", &menu_fichier)),
      Fichier_enregistrer(Ajouter(Genre::Menu, "Fichier_enregistrer", &menu_fichier)),
      Fichier_lire(Ajouter(Genre::Menu, "Fichier_lire", &menu_fichier)),
      FichierVersion(Ajouter(Genre::Menu, "FichierVersion", &menu_fichier)),
      fichier_quitter(Ajouter(Genre::Menu, "fichier_quitter", &menu_fichier)),
      menu_paramétrer(Ajouter(Genre::Menu, "menu_paramétrer")),
      Menu_affiche_paramètres(Ajouter(Genre::Menu, "Menu_affiche_paramètres", &menu_paramétrer)),
      Menu_défaut(Ajouter(Genre::Menu, "Menu_défaut", &menu_paramétrer)),
      menu_recharger(Ajouter(Genre::Menu, "menu_recharger", &menu_paramétrer)),
      menu_définir(Ajouter(Genre::Menu, "menu_définir", &menu_paramétrer)),
      MenuSon(Ajouter(Genre::Menu, "MenuSon", &menu_paramétrer)),
      MenuCouleurPréfectures(Ajouter(Genre::Menu, "MenuCouleurPréfectures", &menu_paramétrer)),
      MenuCouleurSousPréfectures(Ajouter(Genre::Menu, "MenuCouleurSousPréfectures", &menu_paramétrer)),
      menu_inf(Ajouter(Genre::Menu, "menu_inf", &menu_paramétrer)),
      MenuCarnetier(Ajouter(Genre::Menu, "MenuCarnetier", &menu_paramétrer)),
      menu_scores(Ajouter(Genre::Menu, "menu_scores")),
      score_en_cours(Ajouter(Genre::Menu, "score_en_cours", &menu_scores)),
      score_facile(Ajouter(Genre::Menu, "score_facile", &menu_scores)),
      score_moyen(Ajouter(Genre::Menu, "score_moyen", &menu_scores)),
      score_difficile(Ajouter(Genre::Menu, "score_difficile", &menu_scores)),
      score_expert(Ajouter(Genre::Menu, "score_expert", &menu_scores)),
      menu_Scoresraz(Ajouter(Genre::Menu, "menu_Scoresraz", &menu_scores)),
      Menu_réviser(Ajouter(Genre::Menu, "Menu_réviser")),
      Menu_liste(Ajouter(Genre::Menu, "Menu_liste", &Menu_réviser)),
      Menu_liste_souspréf(Ajouter(Genre::Menu, "Menu_liste_souspréf", &Menu_réviser)),
      Menu_révision(Ajouter(Genre::Menu, "Menu_révision", &Menu_réviser)),
      Menu_langue(Ajouter(Genre::Menu, "Menu_langue")),
      Menu_aide(Ajouter(Genre::Menu, "Menu_aide")),
      Menu_à_propos(Ajouter(Genre::Menu, "Menu_à_propos")) {
  // The window. Its size and place come from the layout; the design start is the screen's centre.
  Move(0, 0, 880, 720);
  // 10 is the same help context that Afficher_aide sets before opening help.
  HelpContextID = 10;

  // The map box and what lies in it.
  Carte.Move(10, 5, 606, 662);
  Carte.BorderStyle = 0;
  // Element 0 of each map array stays hidden and acts as a template; only elements with other
  // indices are shown over the map.
  for (forms::ControlArray* t : {&Pays, &Inv, &Région, &rond, &RondPref, &RondVille}) (*t)(0).Visible = false;
  // The region template is also disabled, so it takes no clicks even though it lies in the box.
  Région(0).Enabled = false;
  rond(0).Move(0, 0, 20, 20);
  rond(0).SetPicture(Image_programme(prog, "rondjaune.png"));
  RondPref(0).Move(0, 0, 7, 8);
  RondPref(0).SetPicture(Image_programme(prog, "rondpref.png"));
  RondVille(0).Move(0, 0, 7, 8);
  RondVille(0).SetPicture(Image_programme(prog, "rondville.png"));
  // image_région(0) is the map picture itself, sized to nearly the whole 606×662 box.
  forms::Control& carte = image_région(0);
  carte.Move(0, 0, 602, 662);
  carte.SetPicture(Image_programme(prog, "carte.png"));
  carte.ZOrder(0);

  // Picture sources.
  const struct {
    forms::Control& c;
    const char* fichier;
    int largeur, hauteur;
  } sources[] = {
      {rondjaune, "rondjaune.png", 20, 20},   {rondnoir, "rondnoir.png", 20, 20},
      {RondRouge, "rondrouge.png", 16, 16},   {Rondcible, "rondcible.png", 23, 23},
      {Ampoule_allumée, "ampoule_allumee.png", 40, 40},
  };
  // Each source is hidden, given its designed size and loaded from its file, so only its picture
  // is used afterwards; for example, Allumer_ampoule copies Ampoule_allumée's picture onto the
  // help button.
  for (const auto& s : sources) {
    s.c.Visible = false;
    s.c.Move(0, 0, s.largeur, s.hauteur);
    s.c.SetPicture(Image_programme(prog, s.fichier));
  }
  Drapeau(0).Visible = false;
  DrapeauRégion(0).Visible = false;

  // Game panel, in the column right of the map; the layout moves it beside the box.
  que_faire.Move(642, 5, 200, 40);
  que_faire.FontBold = true;
  que_faire.FontSize = 12;
  Elément_recherché.Move(642, 55, 200, 188);
  Elément_recherché.BorderStyle = 0;
  Image_recherchée.Stretch = true;
  Image_recherchée.Move(0, 0, 200, 188);
  Image_recherchée.Visible = false;
  Texte_à_chercher.Move(642, 253, 200, 60);
  Texte_à_chercher.Alignment = 2;
  Texte_à_chercher.FontBold = true;
  Texte_à_chercher.FontSize = 12;

  // Formats one read-only digit cell: 24×24, centred, bold, yellow on black, starting at "0".
  auto chiffre = [](forms::Control& c, int left, int top) {
    c.Move(left, top, 24, 24);
    c.Locked = true;
    c.Alignment = 2;
    c.FontBold = true;
    c.ForeColor = forms::couleur::Jaune;
    c.BackColor = forms::couleur::Noir;
    c.Text = "0";
  };
  Boîte_restants.Move(642, 323, 150, 50);
  Boîte_restants.FontSize = 8;
  // The cells run right to left: Reste(3) sits at 648, Reste(2) at 672 and Reste(1) at 696, so
  // Reste(1) holds the units digit.
  for (int16_t j = 1; j <= 3; ++j) chiffre(Reste(j), 642 + 6 + (3 - j) * 24, 343);
  Boîte_score.Move(642, 383, 174, 50);
  // Digit(0) is the sign cell at 644. Digit(j) is placed at 644 + (7 − j) × 24, so Digit(6) is at
  // 668, next to the sign, and Digit(1), the units, is at 788.
  chiffre(Digit(0), 642 + 2, 403);
  for (int16_t j = 1; j <= 6; ++j) chiffre(Digit(j), 642 + 2 + (7 - j) * 24, 403);

  // Both buttons take the same 36×36 place beside the remaining count.
  Bouton_gruge.Move(755, 337, 36, 36);
  Bouton_gruge.SetPicture(Image_programme(prog, "ampoule.png"));
  BoutonPasse.Move(755, 337, 36, 36);
  BoutonPasse.SetPicture(Image_programme(prog, "bouton_passe.png"));
  // Both buttons show only when a wrong answer calls for them.
  Bouton_gruge.Visible = BoutonPasse.Visible = false;
  // The province box starts at 796, just right of Boîte_restants, which spans 642 to 792.
  BoîteProvinces.Move(796, 323, 46, 50);
  EtiquetteProvinces.Move(2, 10, 42, 12);
  EtiquetteProvinces.Caption = "à choisir";
  EtiquetteProvinces.FontSize = 7;
  EtiquetteProvinces.Alignment = 2;
  NombreProvinces.Move(803, 348, 32, 20);
  NombreProvinces.Locked = true;
  NombreProvinces.Alignment = 2;
  NombreProvinces.ForeColor = forms::couleur::Jaune;
  NombreProvinces.BackColor = forms::couleur::Noir;

  // Setup panel, its heading at the right edge of the map box.
  LBL_param(1).Move(632, 5, 210, 20);
  LBL_param(1).FontBold = true;
  LBL_param(2).Move(632, 30, 210, 170);
  LBL_param(3).Move(632, 205, 210, 34);
  // colonnes gives the LBL_param index heading each answer position, and lignes gives the label
  // for each row.
  const int16_t colonnes[4] = {7, 8, 9, 13};  // 1st to 4th position
  const int16_t lignes[4] = {4, 12, 5, 6};    // provinces, regions, towns, flags
  for (int p = 0; p < 4; ++p) {
    LBL_param(colonnes[p]).Move(712 + p * 32, 245, 30, 16);
    LBL_param(colonnes[p]).Alignment = 2;
    // "2ème" is wider than a column at the default size: the headings would run into each other.
    LBL_param(colonnes[p]).FontSize = 7;
  }
  for (int r = 0; r < 4; ++r) {
    LBL_param(lignes[r]).Move(632, 265 + r * 24, 78, 20);
    // The check box for column p and row r is Bouton(p × 4 + r + 1). For example, the third
    // position (p = 2) in the regions row (r = 1) is Bouton(10), placed at left 784 and top 291.
    for (int p = 0; p < 4; ++p) Bouton(static_cast<int16_t>(p * 4 + r + 1)).Move(720 + p * 32, 267 + r * 24, 16, 16);
  }
  BTN_Sauvegarde.Move(632, 370, 16, 16);
  LBL_param(10).Move(652, 368, 190, 44);
  BTN_Démarrage.Move(632, 420, 16, 16);
  LBL_param(11).Move(652, 418, 190, 44);
  BTN(1).Move(642, 472, 90, 28);
  BTN(1).Caption = "OK";
  BTN(2).Move(752, 472, 90, 28);
  // Escape drops the edits, as Annuler does; the button takes it only while it shows.
  BTN(2).Cancel = true;
  // Each row records every control's top relative to LBL_param(1) and its height. With the heading
  // at top 5, LBL_param(2) is stored as 25 and 170. These offsets are read from the current
  // positions, so the rows must be recorded after the Move calls above.
  auto rangée = [&](std::initializer_list<forms::Control*> controles) {
    auto& r = RangéesParamétrage.emplace_back();
    for (forms::Control* c : controles) r.push_back({c, c->Top - LBL_param(1).Top, c->Height});
  };
  rangée({&LBL_param(1)});
  rangée({&LBL_param(2)});
  rangée({&LBL_param(3)});
  rangée({&LBL_param(colonnes[0]), &LBL_param(colonnes[1]), &LBL_param(colonnes[2]), &LBL_param(colonnes[3])});
  // Row r takes Bouton(r), Bouton(r+4), Bouton(r+8) and Bouton(r+12), one box per column; this is
  // the p × 4 + r + 1 scheme above with row r − 1. For example, the provinces row takes boxes 1,
  // 5, 9 and 13.
  for (int16_t r = 1; r <= 4; ++r)
    rangée({&LBL_param(lignes[r - 1]), &Bouton(r), &Bouton(static_cast<int16_t>(r + 4)),
            &Bouton(static_cast<int16_t>(r + 8)), &Bouton(static_cast<int16_t>(r + 12))});
  rangée({&BTN_Sauvegarde, &LBL_param(10)});
  rangée({&BTN_Démarrage, &LBL_param(11)});
  // Rows are appended top to bottom; the header describes RangéesParamétrage in that order.
  rangée({&BTN(1), &BTN(2)});

  // The bars lie along the bottom edge (5 + 662 = 667) and the right edge (10 + 606 = 616) of the
  // map box and start hidden.
  barre_h.Move(10, 667, 606, 16);
  barre_v.Move(616, 5, 16, 662);
  barre_h.Visible = barre_v.Visible = false;
  // The blink timer is enabled from construction, so Clignotant_Timer fires at this interval from
  // then on.
  Clignotant.Interval = 500;
  Clignotant.Enabled = true;
  RichTextBox1.Visible = false;
  RichTextBox1.MultiLine = true;
  Inet1.Visible = false;

  MenuCarnetier.Caption = "Editer les fiches d'information";

  // Events.
  forms::Relier(barre_h.Change, *this, &Ecran_principal::barre_h_Change);
  forms::Relier(barre_v.Change, *this, &Ecran_principal::barre_v_Change);
  // The map box keeps pointers to its two bars, in addition to the Change handlers wired above.
  Carte.BarreHorizontale = &barre_h;
  Carte.BarreVerticale = &barre_v;
  // Control array events pass the element's index to handlers that take an int16_t.
  forms::Relier(Bouton.Click, *this, &Ecran_principal::Bouton_Click);
  forms::Relier(Bouton_gruge.Click, *this, &Ecran_principal::Bouton_gruge_Click);
  forms::Relier(BoutonPasse.Click, *this, &Ecran_principal::BoutonPasse_Click);
  forms::Relier(BTN.Click, *this, &Ecran_principal::BTN_Click);
  forms::Relier(Clignotant.TimerEvent, *this, &Ecran_principal::Clignotant_Timer);
  forms::Relier(fichier_nouveau.Click, *this, &Ecran_principal::fichier_nouveau_Click);
  forms::Relier(Fichier_enregistrer.Click, *this, &Ecran_principal::Fichier_enregistrer_Click);
  forms::Relier(Fichier_lire.Click, *this, &Ecran_principal::Fichier_lire_Click);
  forms::Relier(FichierVersion.Click, *this, &Ecran_principal::FichierVersion_Click);
  forms::Relier(fichier_quitter.Click, *this, &Ecran_principal::fichier_quitter_Click);
  forms::Relier(Menu_affiche_paramètres.Click, *this, &Ecran_principal::Menu_affiche_paramètres_Click);
  forms::Relier(Menu_défaut.Click, *this, &Ecran_principal::Menu_défaut_Click);
  forms::Relier(menu_recharger.Click, *this, &Ecran_principal::menu_recharger_Click);
  forms::Relier(menu_définir.Click, *this, &Ecran_principal::menu_définir_Click);
  forms::Relier(MenuSon.Click, *this, &Ecran_principal::MenuSon_Click);
  forms::Relier(MenuCouleurPréfectures.Click, *this, &Ecran_principal::MenuCouleurPréfectures_Click);
  forms::Relier(MenuCouleurSousPréfectures.Click, *this, &Ecran_principal::MenuCouleurSousPréfectures_Click);
  forms::Relier(menu_inf.Click, *this, &Ecran_principal::menu_inf_Click);
  forms::Relier(MenuCarnetier.Click, *this, &Ecran_principal::MenuCarnetier_Click);
  forms::Relier(score_en_cours.Click, *this, &Ecran_principal::score_en_cours_Click);
  forms::Relier(score_facile.Click, *this, &Ecran_principal::score_facile_Click);
  forms::Relier(score_moyen.Click, *this, &Ecran_principal::score_moyen_Click);
  forms::Relier(score_difficile.Click, *this, &Ecran_principal::score_difficile_Click);
  forms::Relier(score_expert.Click, *this, &Ecran_principal::score_expert_Click);
  forms::Relier(menu_Scoresraz.Click, *this, &Ecran_principal::menu_Scoresraz_Click);
  forms::Relier(Menu_liste.Click, *this, &Ecran_principal::Menu_liste_Click);
  forms::Relier(Menu_liste_souspréf.Click, *this, &Ecran_principal::Menu_liste_souspréf_Click);
  forms::Relier(Menu_révision.Click, *this, &Ecran_principal::Menu_révision_Click);
  forms::Relier(Menu_langue.Click, *this, &Ecran_principal::Menu_langue_Click);
  forms::Relier(Menu_aide.Click, *this, &Ecran_principal::Menu_aide_Click);
  forms::Relier(Menu_à_propos.Click, *this, &Ecran_principal::Menu_à_propos_Click);
  forms::Relier(Pays.Click, *this, &Ecran_principal::Pays_Click);
  forms::Relier(Inv.Click, *this, &Ecran_principal::Inv_Click);
  forms::Relier(image_région.Click, *this, &Ecran_principal::image_région_Click);
  forms::Relier(rond.Click, *this, &Ecran_principal::rond_Click);
  forms::Relier(RondPref.Click, *this, &Ecran_principal::RondPref_Click);
  forms::Relier(RondVille.Click, *this, &Ecran_principal::RondVille_Click);
}

int16_t Indice_écran_principal(const Programme& prog) {
  // Clamps any negative result to 0, so a missing window yields 0 rather than a negative index.
  return static_cast<int16_t>(std::max(prog.app.Indice("Ecran_principal"), 0));
}

Ecran_principal& EcranPrincipal(Programme& prog) {
  const auto i = static_cast<std::size_t>(Indice_écran_principal(prog));
  // Index 0 is also returned when the window is absent, so the name check is what tells a real
  // main window apart from another form at that index.
  if (i >= prog.app.Count() || prog.app[i].Name() != "Ecran_principal")
    throw std::logic_error("la fenêtre principale n'est pas chargée");
  return static_cast<Ecran_principal&>(prog.app[i]);
}

void Contexte_aide_écran_principal(Programme& prog, int contexte) { EcranPrincipal(prog).HelpContextID = contexte; }

}  // namespace orvane
