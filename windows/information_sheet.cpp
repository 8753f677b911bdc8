/*
 * Shows the read-only sheet of the province in prog.communs.ProvinceFiche. Form_Load shows that
 * province's ring and places the form beside its outline on the map. It then stacks the name, the
 * flag and the text from top to bottom and reads the text from the current language's information
 * file. OK, or closing from the title bar, puts the ring back through Placer_rond and unloads the
 * form. Montrer_fiche shows it modally and unloads it when it is still loaded afterwards.
 */
#include "windows/information_sheet.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/graphismes.h"
#include "mainwindow/town_markers.h"
#include "play/play_support.h"
#include "startup/message_table.h"
#include "startup/start.h"
#include "state/programme.h"
#include "windows/information_file.h"
#include "windows/sheet_style.h"

namespace orvane {

using forms::Genre;

int Gauche_fiche(int x0, int largeurPays, int largeurFiche, int largeurEcran) {
  // A 10-pixel gap on either side. With x0 100, outline 50, sheet 382 and screen 1024: 100 + 50 +
  // 10 + 382 = 542 < 1024, so the sheet starts at 160. With x0 700 it would reach 1142, so it goes
  // left, at 700 - 10 - 382 = 308.
  if (x0 + largeurPays + 10 + largeurFiche < largeurEcran) return x0 + largeurPays + 10;
  if (x0 - 10 - largeurFiche > 0) return x0 - 10 - largeurFiche;
  return 10;
}

Pompe::Pompe(forms::Application& app, Programme& prog)
    : forms::Form(app, "Pompe"),
      prog(prog),
      LBL_Pays(Ajouter(Genre::Label, "LBL_Pays")),
      IMG_Drapeau(Ajouter(Genre::Image, "IMG_Drapeau")),
      TXT_INFOS(Ajouter(Genre::TextBox, "TXT_INFOS")),
      BTN_OK(Ajouter(Genre::CommandButton, "BTN_OK")) {
  Width = 382;
  Height = 493;
  BorderStyle = 3;
  BackColor = kFondFiche;
  HelpContextID = 160;

  LBL_Pays.Move(8, 8, 369, 25);
  Style_fiche(LBL_Pays);
  LBL_Pays.BackColor = forms::kCouleurParDéfaut;
  LBL_Pays.Alignment = 2;

  // Top and height are set in Form_Load, below the flag.
  TXT_INFOS.Move(8, 0, 369, 0);
  Style_fiche(TXT_INFOS);
  TXT_INFOS.MultiLine = true;
  TXT_INFOS.Locked = true;
  TXT_INFOS.ScrollBars = 2;
  TXT_INFOS.BorderStyle = 0;
  TXT_INFOS.TabIndex = 1;

  BTN_OK.Move(168, 464, 49, 25);
  BTN_OK.Caption = "OK";
  BTN_OK.TabIndex = 0;
  BTN_OK.Default = true;
  BTN_OK.Cancel = true;
  BTN_OK.Click = [this] { BTN_OK_Click(); };
}

void Pompe::Form_Load() {
  Communs& c = prog.communs;
  const int16_t i = c.ProvinceFiche;
  Caption = Message(prog, 114);
  // For an invalid province only the caption is set: there is no ring, placement or text.
  if (!Province_valide(i)) return;
  Ecran_principal& e = EcranPrincipal(prog);

  // The ring marks the province while its sheet is open.
  e.rond(i).Visible = true;
  // The outline where the player sees it: the main window need not sit at the screen's left edge.
  const forms::Control& pays = e.Inv(i);
  // The outline's screen x is the main window's left, plus the map's left inside it, plus the
  // outline's left inside the map.
  Left = Gauche_fiche(e.Left + e.Carte.Left + pays.Left, pays.Width, Width, c.LargeurEcran);
  Top = Demi_écart(c.BasZoneDeTravail, Height);

  LBL_Pays.Caption = c.Provinces[i].Nom;
  IMG_Drapeau.SetPicture(prog.app.Obtenir<Graphismes>(prog).Drapeau(i).Picture());
  IMG_Drapeau.Top = LBL_Pays.Bottom() + 5;
  IMG_Drapeau.Left = Demi_écart(Width, IMG_Drapeau.Width);
  TXT_INFOS.Top = IMG_Drapeau.Bottom() + 5;
  // The text fills the space down to 5 above OK.
  TXT_INFOS.Height = BTN_OK.Top - TXT_INFOS.Top - 5;

  const std::size_t langue = static_cast<std::size_t>(c.Langue);
  const std::string chemin = langue < c.CheminsInfo.size() ? c.CheminsInfo[langue] : std::string();
  const std::optional<Fiche> fiche = Lire_fiche(chemin, i);
  // The name and flag still show; only the text stays empty.
  if (!fiche) {
    // Without its file every sheet stays empty; the file is never made here.
    prog.shell().MsgBox(Message(prog, 103), StyleInformation, Message(prog, 114));
    TXT_INFOS.Text.clear();
    return;
  }
  TXT_INFOS.Text = fiche->Texte;
}

void Pompe::BTN_OK_Click() {
  const int16_t i = prog.communs.ProvinceFiche;
  // The ring is reset only while the main window is still found.
  if (Province_valide(i) && prog.app.Trouver("Ecran_principal")) Placer_rond(prog, i, false, false);
  app().Unload(*this);
}

void Montrer_fiche(Programme& prog) {
  Pompe& fiche = prog.app.Obtenir<Pompe>(prog);
  prog.shell().Montrer(fiche, true);
  if (prog.app.EstChargée(&fiche)) prog.app.Unload(fiche);
}

}  // namespace orvane
