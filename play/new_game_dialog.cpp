/*
 * New-game dialog: asks for the player's name and a level. The constructor lays out the controls
 * with default captions. Form_Load replaces the captions with entries from the message table and
 * preselects the option matching the current Niveau. OK checks the name, then stores the name and
 * level in prog.communs and the name in the registry. It sets Etape to the first entry of
 * OrdreEtapes and unloads. Cancel sets Etape to EtapeAucune and unloads.
 */
#include "play/new_game_dialog.h"

#include "platform/form_helpers.h"
#include "platform/text.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "mainwindow/game_panel.h"

namespace orvane {
namespace {

using forms::Genre;
using forms::Px;
namespace couleur = forms::couleur;

}  // namespace

nouvelle_partie::nouvelle_partie(forms::Application& app, Programme& p)
    : forms::Form(app, "nouvelle_partie"),
      prog(p),
      Label1(Ajouter(Genre::Label, "Label1")),
      boîte_nom_joueur(Ajouter(Genre::TextBox, "boîte_nom_joueur")),
      Frame1(Ajouter(Genre::Frame, "Frame1")),
      Niveau_apprentissage(Ajouter(Genre::OptionButton, "Niveau_apprentissage", &Frame1)),
      niveau_facile(Ajouter(Genre::OptionButton, "niveau_facile", &Frame1)),
      niveau_moyen(Ajouter(Genre::OptionButton, "niveau_moyen", &Frame1)),
      niveau_difficile(Ajouter(Genre::OptionButton, "niveau_difficile", &Frame1)),
      niveau_expert(Ajouter(Genre::OptionButton, "niveau_expert", &Frame1)),
      bouton_sortie(Ajouter(Genre::CommandButton, "bouton_sortie")),
      Bouton_annuler(Ajouter(Genre::CommandButton, "Bouton_annuler")) {
  Width = Px(4680);
  Height = Px(4545);
  HelpContextID = 20;

  Label1.Move(Px(465), Px(435), Px(3390), Px(315));
  Label1.Caption = "Entrez votre nom";
  Label1.Alignment = 2;
  Label1.FontName = "Times New Roman";
  Label1.FontSize = 12;
  Label1.FontBold = true;
  Label1.TabIndex = 1;

  boîte_nom_joueur.Move(Px(495), Px(840), Px(3360), Px(360));
  boîte_nom_joueur.Text = "Text1";
  boîte_nom_joueur.TabIndex = 0;

  Frame1.Move(Px(465), Px(1635), Px(2100), Px(1935));
  Frame1.Caption = "Difficulté";
  Frame1.TabIndex = 2;

  // Each option button is placed in Frame1 at the same left offset. The tab order over the whole
  // form is: name 0, label 1, frame 2, easy to difficult 3 to 5, OK 6, learning 7, Cancel 8,
  // expert 9.
  struct Option {
    forms::Control& c;
    int top, width, height;
    const char* caption;
    int tab;
  } options[] = {{Niveau_apprentissage, 360, 1575, 195, "Apprentissage", 7},
                 {niveau_facile, 656, 1620, 195, "Facile", 3},
                 {niveau_moyen, 952, 1770, 210, "Moyen", 4},
                 {niveau_difficile, 1263, 1710, 195, "Difficile", 5},
                 {niveau_expert, 1560, 1575, 195, "Expert", 9}};
  for (const Option& o : options) {
    o.c.Move(Px(240), Px(o.top), Px(o.width), Px(o.height));
    o.c.Caption = o.caption;
    o.c.TabIndex = o.tab;
  }
  // Only a default: Form_Load sets the option again from Niveau.
  niveau_moyen.SetValue(1);

  bouton_sortie.Move(Px(840), Px(3960), Px(990), Px(465));
  bouton_sortie.Caption = "OK";
  bouton_sortie.TabIndex = 6;
  bouton_sortie.Default = true;
  forms::Relier(bouton_sortie.Click, *this, &nouvelle_partie::bouton_sortie_Click);

  Bouton_annuler.Move(Px(2760), Px(3960), Px(990), Px(465));
  Bouton_annuler.Caption = "Annuler";
  Bouton_annuler.TabIndex = 8;
  Bouton_annuler.Cancel = true;
  forms::Relier(Bouton_annuler.Click, *this, &nouvelle_partie::Bouton_annuler_Click);

  for (forms::Control* c : {&boîte_nom_joueur, &Frame1, &Niveau_apprentissage, &niveau_facile, &niveau_moyen,
                            &niveau_difficile, &bouton_sortie, &Bouton_annuler})
    c->HelpContextID = 20;
}

void nouvelle_partie::Form_Load() {
  Communs& c = prog.communs;
  Caption = Message(prog, 56);
  Bouton_annuler.Caption = Message(prog, 80);
  Label1.Caption = Message(prog, 81);
  // Expert has no message here and keeps its fixed caption.
  Niveau_apprentissage.Caption = Message(prog, 82);
  niveau_facile.Caption = Message(prog, 83);
  niveau_moyen.Caption = Message(prog, 84);
  niveau_difficile.Caption = Message(prog, 85);
  Frame1.Caption = Message(prog, 86);

  Top = (c.HauteurEcran - Height) / 2;
  Left = (c.LargeurEcran - Width) / 2;

  // Any level other than medium, difficult or expert selects easy. This includes learning mode,
  // which plays at NiveauFacile, so a learner opening the dialog again sees Easy selected.
  switch (c.Niveau) {
    case NiveauMoyen: niveau_moyen.SetValue(1); break;
    case NiveauDifficile: niveau_difficile.SetValue(1); break;
    case NiveauExpert: niveau_expert.SetValue(1); break;
    default: niveau_facile.SetValue(1); break;
  }
  boîte_nom_joueur.Text = c.Joueur;
}

void nouvelle_partie::Form_Activate() {
  // Focus goes to the name box when there is no name yet; otherwise it goes to OK.
  SetFocus(prog.communs.Joueur.empty() ? boîte_nom_joueur : bouton_sortie);
}

void nouvelle_partie::bouton_sortie_Click() {
  Communs& c = prog.communs;
  // Kept as the files will hold it: a pasted control or format character is dropped, one the code
  // page lacks is already the "?" they write, so the best scores show what is written.
  const std::string nom = texte::NomDeJoueur(boîte_nom_joueur.Text);
  // A name that is blank once trimmed is refused with message 11, and the dialog stays open.
  if (texte::Trim(nom).empty()) {
    prog.shell().MsgBox(Message(prog, 11), StyleExclamation, Message(prog, 12));
    return;
  }
  // The name is cut to kLongueurNomJoueur only after the blank test.
  c.Joueur = texte::Left(nom, kLongueurNomJoueur);
  c.Apprentissage = false;
  c.ScoreNonEnregistré = false;
  Allumer_ampoule(prog);
  // Each checked option overwrites Niveau in turn. Learning is tested last, so when it is checked
  // it wins and sets level easy with the learning flag.
  if (niveau_facile.Value()) c.Niveau = NiveauFacile;
  if (niveau_moyen.Value()) c.Niveau = NiveauMoyen;
  if (niveau_difficile.Value()) c.Niveau = NiveauDifficile;
  if (niveau_expert.Value()) c.Niveau = NiveauExpert;
  if (Niveau_apprentissage.Value()) {
    c.Niveau = NiveauFacile;
    c.Apprentissage = true;
    // A learning game is marked so that its score is not recorded.
    c.ScoreNonEnregistré = true;
  }
  Ecrire_registre_bis(prog, kCléProgramme, "joueur", c.Joueur);
  // OrdreEtapes is read from index 1.
  c.Etape = c.OrdreEtapes[1];
  app().Unload(*this);
}

void nouvelle_partie::Bouton_annuler_Click() {
  prog.communs.Etape = EtapeAucune;
  app().Unload(*this);
}

}  // namespace orvane
