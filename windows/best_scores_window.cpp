/*
 * Shows the ten best scores of one level and, when the option is set, a button to the statistics.
 * The constructor lays out the title, two arrays of ten labels (names and scores) and the two
 * buttons. Form_Load then fills them from prog.communs.MeilleursScores for the level in
 * NiveauAffiché. OK unloads the window, and the statistics button shows the Stats window modally
 * before handing the focus back to OK.
 */
#include "windows/best_scores_window.h"

#include "platform/form_helpers.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "platform/files.h"
#include "windows/statistics_window.h"

namespace orvane {

// Level 2 gives message 53, level 3 gives 54 and level 4 gives 130; level 1, 0, negative or larger
// levels all fall to 52.
int Message_niveau(int16_t niveau) {
  switch (niveau) {
    case 2: return 53;
    case 3: return 54;
    case 4: return 130;
    default: return 52;
  }
}

namespace {

using forms::Genre;
using forms::Px;
namespace couleur = forms::couleur;

// The top of each of the ten rows before Px; rank r uses entry r - 1, so the name and score labels
// of one rank line up.
constexpr int kHautsLignes[10] = {825, 1275, 1740, 2190, 2655, 3105, 3555, 4020, 4470, 4935};


// The one look shared by the title, the names and the scores.
void StyleTableau(forms::Control& c) {
  c.ForeColor = couleur::Jaune;
  c.BackColor = couleur::Noir;
  c.FontName = "Times New Roman";
  c.FontSize = 15.75;
  c.FontBold = true;
}

}  // namespace

Affichage_scores::Affichage_scores(forms::Application& app, Programme& p)
    : forms::Form(app, "Affichage_scores"),
      prog(p),
      Etiquette(Ajouter(Genre::Label, "Etiquette")),
      nomjoueur(AjouterTableau(Genre::Label, "nomjoueur", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
      valeurscore(AjouterTableau(Genre::Label, "valeurscore", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
      Command1(Ajouter(Genre::CommandButton, "Command1")),
      BoutonStatistiques(Ajouter(Genre::CommandButton, "BoutonStatistiques")) {
  Width = Px(8895);
  Height = Px(5655);
  BackColor = couleur::Noir;
  HelpContextID = 90;

  Etiquette.Move(Px(1965), Px(135), Px(3975), Px(360));
  StyleTableau(Etiquette);
  Etiquette.Alignment = 2;
  Etiquette.Caption = "Niveau facile";
  for (int16_t rang = 1; rang <= 10; ++rang) {
    forms::Control& nom = nomjoueur(rang);
    nom.Move(Px(405), Px(kHautsLignes[rang - 1]), Px(5520), Px(420));
    StyleTableau(nom);
    // Placeholder captions as wide as the longest name and score; Form_Load always replaces them.
    nom.Caption = "WWWWWWWWWWWWWWWWWWWW";
    forms::Control& valeur = valeurscore(rang);
    valeur.Move(Px(6135), Px(kHautsLignes[rang - 1]), Px(1335), Px(420));
    StyleTableau(valeur);
    valeur.Alignment = 2;
    valeur.Caption = "999999";
  }
  Command1.Move(Px(7920), Px(2160), Px(585), Px(600));
  Command1.Caption = "OK";
  Command1.FontName = "Times New Roman";
  Command1.FontSize = 14.25;
  Command1.FontBold = true;
  Command1.TabIndex = 0;
  // With both Default and Cancel set, Enter and Escape each press OK.
  Command1.Default = true;
  Command1.Cancel = true;
  forms::Relier(Command1.Click, *this, &Affichage_scores::Command1_Click);
  BoutonStatistiques.Move(Px(7920), Px(3720), Px(600), Px(555));
  BoutonStatistiques.HelpContextID = 90;
  BoutonStatistiques.TabIndex = 1;
  forms::Relier(BoutonStatistiques.Click, *this, &Affichage_scores::BoutonStatistiques_Click);
}

void Affichage_scores::Form_Load() {
  Communs& c = prog.communs;
  Caption = Message(prog, 50);
  HelpContextID = 90;
  Top = (c.HauteurEcran - Height) / 2;
  Left = (c.LargeurEcran - Width) / 2;
  BoutonStatistiques.SetPicture(forms::Picture::Charger(Chemin(c.DossierProgramme, "images/statistiques.png")));
  // The statistics button shows only when ScoresEnFinDePartie is set.
  BoutonStatistiques.Visible = c.ScoresEnFinDePartie;

  // A level outside 1..4 would index past the score tables; after the message it is set to 1, and
  // the window shows the easy level.
  if (c.NiveauAffiché < 1 || c.NiveauAffiché > 4) {
    // The "current level" menu before any game.
    prog.shell().MsgBox(Message(prog, 13), StyleInformation, Message(prog, 14));
    c.NiveauAffiché = 1;
  }
  Etiquette.Caption = Message(prog, Message_niveau(c.NiveauAffiché));

  // Tables are indexed from 1: levels 1..4, ranks 1..10.
  const auto& table = c.MeilleursScores[static_cast<std::size_t>(c.NiveauAffiché)];
  for (int16_t rang = 1; rang <= 10; ++rang) {
    const MeilleurScore& s = table[static_cast<std::size_t>(rang)];
    // A rank with zero points is empty: its name and its score both stay blank.
    nomjoueur(rang).Caption = s.Points != 0 ? s.Nom : "";
    valeurscore(rang).Caption = s.Points != 0 ? std::to_string(s.Points) : "";
  }
}

void Affichage_scores::Command1_Click() { app().Unload(*this); }

void Affichage_scores::BoutonStatistiques_Click() {
  // Shown modally; the window may be unloaded by the time this returns, hence the EstChargée test
  // below.
  prog.shell().Montrer(prog.app.Obtenir<Stats>(prog), true);
  // Back from the statistics, Enter closes the scores as it did before, not opens them again.
  if (app().EstChargée(this)) Command1.SetFocus();
}

}  // namespace orvane
