/*
 * Edits the records of the current language's information file, one province at a time. Form_Load
 * checks that record 1 can be read; if not, it explains why and unloads the form, and ouvert_
 * stays false so Editer_fiches shows nothing. Each record shown goes through LireFiche, which
 * keeps the slot's raw bytes and its decoded name and text in prog.communs. Modifiée compares the
 * boxes with those, and every move or close saves a changed record first. EnregistrerFiche hands
 * the raw bytes to Ecrire_fiche, so the write happens only while the slot still holds them.
 */
#include "windows/information_editor.h"

#include <string>

#include "mainwindow/graphismes.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "mainwindow/town_markers.h"
#include "platform/text.h"
#include "play/stage_start.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "windows/sheet_style.h"
#include "windows/text_file.h"

namespace orvane {

using forms::Genre;

namespace {

const std::string kFicheChangéeAilleurs =
    "Une autre copie du jeu a modifié cette fiche depuis que vous l'avez ouverte : votre texte n'a pas été "
    "enregistré, il reste affiché. Recommencez pour le faire passer à la place de l'autre.";
const std::string kFicheEnCoursAilleurs =
    " est en cours d'écriture par une autre copie du jeu : votre fiche n'a pas été enregistrée, elle reste "
    "affichée. Réessayez dans un instant.";
const std::string kQuitterSansEnregistrer =
    "Cette fiche n'a pas pu être enregistrée. Voulez-vous quitter l'éditeur sans l'enregistrer ?";

// The missing-file message, its two sentences split by the program's FinDeLigne.
std::string Message_sans_fichier(Programme& prog, const std::string& chemin) {
  return "Le fichier d'information " + chemin + " est introuvable : l'éditeur des fiches ne peut pas s'ouvrir sans lui." +
         prog.communs.FinDeLigne +
         "Le jeu en recréera un au prochain lancement ; vous pouvez aussi indiquer le dossier où se trouve un "
         "fichier déjà écrit, avec le menu Paramétrer.";
}

// A square image button of side côté at (left, top), with its tab order.
void Bouton_image(Programme& prog, forms::Control& b, int left, int top, int côté, const char* image, int tab) {
  b.Move(left, top, côté, côté);
  b.SetPicture(Image_programme(prog, image));
  b.TabIndex = tab;
}

}  // namespace

Edition::Edition(forms::Application& app, Programme& prog)
    : forms::Form(app, "Edition"),
      prog(prog),
      LBL_fichier(Ajouter(Genre::Label, "LBL_fichier")),
      LBL_Pays(Ajouter(Genre::TextBox, "LBL_Pays")),
      TXT_INFOS(Ajouter(Genre::TextBox, "TXT_INFOS")),
      BTN_Up(Ajouter(Genre::CommandButton, "BTN_Up")),
      BTN_Left(Ajouter(Genre::CommandButton, "BTN_Left")),
      BTN_Right(Ajouter(Genre::CommandButton, "BTN_Right")),
      BTN_Down(Ajouter(Genre::CommandButton, "BTN_Down")),
      BTN_quit(Ajouter(Genre::CommandButton, "BTN_quit")) {
  Width = 416;
  Height = 435;
  BorderStyle = 3;
  BackColor = kFondFiche;
  HelpContextID = 10;

  LBL_fichier.Move(72, 88, 265, 25);
  LBL_fichier.Caption = "Fichier à éditer";
  LBL_fichier.ForeColor = kTexteFiche;
  LBL_fichier.Alignment = 2;

  LBL_Pays.Move(16, 16, 369, 25);
  Style_fiche(LBL_Pays);
  LBL_Pays.Alignment = 2;
  LBL_Pays.BorderStyle = 0;
  LBL_Pays.Visible = false;
  LBL_Pays.TabIndex = 6;

  TXT_INFOS.Move(32, 56, 337, 233);
  Style_fiche(TXT_INFOS);
  TXT_INFOS.MultiLine = true;
  // The default sheet runs a line or two past the box: its bar shows the player there is more.
  TXT_INFOS.ScrollBars = 2;
  TXT_INFOS.BorderStyle = 0;
  TXT_INFOS.Visible = false;
  TXT_INFOS.TabIndex = 4;

  Bouton_image(prog, BTN_Up, 32, 344, 33, "edition_1.png", 0);
  Bouton_image(prog, BTN_Left, 168, 344, 33, "edition_2.png", 1);
  Bouton_image(prog, BTN_Right, 216, 344, 33, "edition_3.png", 2);
  Bouton_image(prog, BTN_Down, 336, 344, 33, "edition_4.png", 3);
  Bouton_image(prog, BTN_quit, 192, 392, 41, "edition_5.png", 5);
  // The four moves stay hidden until Form_Load has found the file, so none can be pressed on a
  // missing file.
  for (forms::Control* b : {&BTN_Up, &BTN_Left, &BTN_Right, &BTN_Down}) b->Visible = false;

  BTN_Up.Click = [this] { BTN_Up_Click(); };
  BTN_Left.Click = [this] { BTN_Left_Click(); };
  BTN_Right.Click = [this] { BTN_Right_Click(); };
  BTN_Down.Click = [this] { BTN_Down_Click(); };
  BTN_quit.Click = [this] { BTN_quit_Click(); };
}

void Edition::Form_Load() {
  Communs& c = prog.communs;
  // Centred on the work area's size, from the screen's corner.
  const Rectangle zone = prog.services.affichage->ZoneDeTravail();
  Top = Demi_écart(zone.Bottom - zone.Top, Height);
  Left = Demi_écart(zone.Right - zone.Left, Width);
  Caption = Message(prog, 179);

  const std::size_t langue = static_cast<std::size_t>(c.Langue);
  // A language with no entry in CheminsInfo gives an empty path.
  chemin_ = langue < c.CheminsInfo.size() ? c.CheminsInfo[langue] : std::string();
  // Nothing to edit without the file, and the editor never makes one.
  if (!Lire_fiche(chemin_, 1)) {
    prog.shell().MsgBox(Message_sans_fichier(prog, chemin_), StyleInformation, Message(prog, 179));
    // Unloaded before anything is shown; ouvert_ stays false for Editer_fiches.
    app().Unload(*this);
    return;
  }
  ouvert_ = true;
  // FicheEditée always names the record the boxes hold; every save and move starts from it.
  c.FicheEditée = 1;
  Afficher_fiche(1);
  for (forms::Control* b : {&BTN_quit, &LBL_Pays, &TXT_INFOS, &BTN_Up, &BTN_Left, &BTN_Right, &BTN_Down})
    b->Visible = true;
}

Fiche Edition::LireFiche(int16_t n) {
  Communs& c = prog.communs;
  // A file gone since the load reads as empty records.
  c.EmplacementLu = Lire_emplacement(chemin_, n).value_or(std::string());
  // EmplacementLu keeps the exact bytes read; it is the lu that Ecrire_fiche checks the slot
  // against before writing.
  Fiche f = Décoder_fiche(c.EmplacementLu);
  c.TexteFicheLu = f.Texte;
  c.NomFicheLu = f.Nom;
  return f;
}

void Edition::Afficher_fiche(int16_t n) {
  // A newly shown record starts the close guard over: its first failed close again only keeps the
  // editor open.
  fermetureRefusée_ = false;
  const Fiche f = LireFiche(n);
  TXT_INFOS.Text = f.Texte;
  LBL_Pays.Text = f.Nom;
}

bool Edition::Modifiée() const {
  const Communs& c = prog.communs;
  return TXT_INFOS.Text != c.TexteFicheLu || LBL_Pays.Text != c.NomFicheLu;
}

void Edition::EnregistrerFiche(int16_t n, bool& ok) {
  // The file holds CR LF line breaks, whatever the box gives.
  const Fiche f{LBL_Pays.Text, texte::AvecCRLF(TXT_INFOS.Text)};
  // On Faite or Changée, Ecrire_fiche leaves EmplacementLu holding what the slot holds now. After
  // Changée the boxes still differ from TexteFicheLu, so the next save writes over the other
  // copy's record.
  const EcritureFiche r = Ecrire_fiche(chemin_, n, f, prog.communs.EmplacementLu);
  ok = r == EcritureFiche::Faite;
  switch (r) {
    case EcritureFiche::Faite:
      break;
    case EcritureFiche::TropLongue:
      // 650 is kTailleFiche, the slot size that Encoder_fiche refuses to exceed.
      prog.shell().MsgBox("Erreur à l'enregistrement de cette fiche ; la longueur de l'enregistrement est de " +
                              std::to_string(Longueur_fiche(f)) + " pour un maximum autorisé de 650",
                          StyleInformation, "Erreur...");
      break;
    case EcritureFiche::Changée:
      // What the other copy wrote is now the record read: trying again replaces it knowingly.
      prog.shell().MsgBox(kFicheChangéeAilleurs, StyleExclamation, Message(prog, 179));
      break;
    case EcritureFiche::Occupée:
      prog.shell().MsgBox(chemin_ + kFicheEnCoursAilleurs, StyleExclamation, Message(prog, 179));
      break;
    case EcritureFiche::Impossible:
      Signaler_écriture_impossible(prog, chemin_);
      break;
  }
}

void Edition::Déplacer(int16_t cible, bool permis) {
  Communs& c = prog.communs;
  if (Modifiée()) {
    bool ok = false;
    EnregistrerFiche(c.FicheEditée, ok);
    // A failed save keeps the record on screen, with its text still in the boxes, and cancels the
    // move.
    if (!ok) return;
  }
  // A move that is not allowed still saves a changed record; it just does not change the record
  // shown.
  if (!permis) return;
  c.FicheEditée = cible;
  Afficher_fiche(cible);
}

void Edition::BTN_Up_Click() { Déplacer(1, true); }
void Edition::BTN_Left_Click() {
  const int16_t f = prog.communs.FicheEditée;
  // Left from record 1 gives cible 0 with permis false: a changed record is saved and record 1
  // stays shown.
  Déplacer(static_cast<int16_t>(f - 1), f != 1);
}
void Edition::BTN_Right_Click() {
  const int16_t f = prog.communs.FicheEditée;
  // Right stops at the last province, kNbProvinces, the same way.
  Déplacer(static_cast<int16_t>(f + 1), f != kNbProvinces);
}
void Edition::BTN_Down_Click() { Déplacer(kNbProvinces, true); }

bool Edition::Enregistrer_avant_fermeture() {
  // Closing goes ahead when the file was never found or the boxes match the record as read.
  if (!ouvert_ || !Modifiée()) return true;
  bool ok = false;
  EnregistrerFiche(prog.communs.FicheEditée, ok);
  if (ok) return true;
  // A record that cannot be saved (a read-only file) must not hold the player in the editor.
  if (!fermetureRefusée_) {
    // The first failure only keeps the editor open, behind the message EnregistrerFiche gave.
    // After a Changée, the next close saves over the other copy's record; otherwise the player is
    // asked whether to leave without saving.
    fermetureRefusée_ = true;
    return false;
  }
  return prog.shell().MsgBox(kQuitterSansEnregistrer, StyleQuestion, Message(prog, 179)) == RéponseOui;
}

void Edition::BTN_quit_Click() {
  if (!Enregistrer_avant_fermeture()) return;
  app().Unload(*this);
}

void Editer_fiches(Programme& prog) {
  Communs& c = prog.communs;
  // Before the editor opens, a confirmed abandon clears the game step and lays out and shows the
  // panel and map again.
  if (Abandon_confirmé(prog)) {
    c.Etape = EtapeAucune;
    c.CartePleineLargeur = false;
    Disposer_panneau(prog);
    Disposer_carte(prog);
    Afficher_carte(prog);
  }
  Edition& édition = prog.app.Obtenir<Edition>(prog);
  // Ouvert is false when Form_Load found no file and unloaded the form, so nothing is shown.
  if (!édition.Ouvert()) return;
  prog.shell().Montrer(édition, true);
  // The editor is unloaded after its modal show when it is still loaded.
  if (prog.app.EstChargée(&édition)) prog.app.Unload(édition);
}

}  // namespace orvane
