/*
 * A modal folder dialog. Choisir_dossier stores the mode in ModeDialogue and shows the form.
 * Form_Load centres it and picks the file pattern, the header and the start folder by that mode,
 * and Répertoire_Change keeps the path box, file list and drive list following the folder list.
 * The hidden sub-folder box, shown by Command1, creates a folder when Enter is pressed or OK is
 * clicked. Bouton_OK_Click checks that the folder is writable, records it in the registry and in
 * the shared variables for the mode, and unloads the form.
 */
#include "startup/folder_dialog.h"

#include "platform/files.h"
#include "platform/text.h"
#include "play/setup_file.h"
#include "startup/message_table.h"
#include "mainwindow/graphismes.h"
#include "platform/dossiers.h"
#include "platform/form_helpers.h"
#include "startup/registry.h"
#include "state/programme.h"

namespace orvane {
namespace {

using forms::Genre;
using forms::Px;
// The help context of the form and of every one of its controls.
constexpr int kAide = 180;
constexpr int kToucheEntrée = 13;

// The folder with one "/" at its end, as the path box shows it ("/" for the root).
std::string Avec_barre(const std::string& dossier) {
  // "/home/a" gives "/home/a/", "/" stays "/", and "" gives "/".
  return !dossier.empty() && dossier.back() == '/' ? dossier : dossier + "/";
}

// A name that makes one folder inside the folder shown, and nothing anywhere else.
bool Nom_de_sous_dossier_valide(const std::string& nom) {
  // Rejects "." and "..", any "/" and the control bytes 0x00 to 0x1F and 0x7F. Bytes from 0x80 up
  // pass, so UTF-8 names are accepted. An empty name would pass here, but Créer_sous_répertoire
  // refuses it first.
  if (nom == "." || nom == "..") return false;
  for (unsigned char ch : nom)
    if (ch == '/' || ch < 0x20 || ch == 0x7F) return false;
  return true;
}

}  // namespace

void Choisir_dossier(Programme& prog, int16_t mode) {
  // Set before the form is shown, because Form_Load and Bouton_OK_Click read it.
  prog.communs.ModeDialogue = mode;
  prog.shell().Montrer(prog.app.Obtenir<Paramétrage_répertoires>(prog), true);
}

Paramétrage_répertoires::Paramétrage_répertoires(forms::Application& app, Programme& p)
    : forms::Form(app, "Paramétrage_répertoires"),
      prog(p),
      Entête(Ajouter(Genre::Label, "Entête")),
      Répertoire(Ajouter(Genre::DirListBox, "Répertoire")),
      Fichier(Ajouter(Genre::FileListBox, "Fichier")),
      Lecteur(Ajouter(Genre::DriveListBox, "Lecteur")),
      Nom_fichier(Ajouter(Genre::TextBox, "Nom_fichier")),
      Command1(Ajouter(Genre::CommandButton, "Command1")),
      Sous_répertoire(Ajouter(Genre::TextBox, "Sous_répertoire")),
      Bouton_OK(Ajouter(Genre::CommandButton, "Bouton_OK")) {
  Width = Px(4260);
  Height = Px(5175);
  HelpContextID = kAide;

  Entête.Move(0, Px(120), Px(4020), Px(810));
  Entête.Alignment = 2;
  Entête.FontSize = 9.75;
  Entête.FontBold = true;
  Répertoire.Move(0, Px(1050), Px(1935), Px(1890));
  Fichier.Move(Px(2190), Px(1065), Px(1815), Px(2430));
  // The file list and the path box only show things; the player cannot pick or type in them.
  Fichier.Enabled = false;
  Lecteur.Move(Px(15), Px(3120), Px(1935), Px(315));
  Nom_fichier.Move(Px(75), Px(3645), Px(3960), Px(330));
  Nom_fichier.Enabled = false;
  Command1.Move(Px(120), Px(4080), Px(375), Px(375));
  Command1.SetPicture(Image_programme(p, "nouveau_dossier.png"));
  Command1.ToolTipText = "Création d'un sous répertoire";
  Sous_répertoire.Move(Px(600), Px(4080), Px(1800), Px(330));
  Sous_répertoire.Visible = false;
  Sous_répertoire.Text.clear();
  Bouton_OK.Move(Px(1800), Px(4560), Px(750), Px(540));
  Bouton_OK.Caption = "OK";

  // The tab order follows this list, with OK first.
  int tab = 0;
  for (forms::Control* c : {&Bouton_OK, &Nom_fichier, &Fichier, &Répertoire, &Lecteur, &Entête, &Command1,
                            &Sous_répertoire}) {
    c->TabIndex = tab++;
    c->HelpContextID = kAide;
  }

  forms::Relier(Bouton_OK.Click, *this, &Paramétrage_répertoires::Bouton_OK_Click);
  forms::Relier(Command1.Click, *this, &Paramétrage_répertoires::Command1_Click);
  forms::Relier(Lecteur.Change, *this, &Paramétrage_répertoires::Lecteur_Change);
  forms::Relier(Répertoire.Change, *this, &Paramétrage_répertoires::Répertoire_Change);
  forms::Relier(Sous_répertoire.LostFocus, *this, &Paramétrage_répertoires::Sous_répertoire_LostFocus);
  // Only the key code reaches the handler; the second value is dropped.
  Sous_répertoire.KeyDown = [this](int code, int) { Sous_répertoire_KeyPress(code); };
}

void Paramétrage_répertoires::Form_Load() {
  Communs& c = prog.communs;
  // This window can open before the main window has measured the screen.
  c.LargeurEcran = prog.services.affichage->Largeur();
  c.HauteurEcran = prog.services.affichage->Hauteur();
  Top = (c.HauteurEcran - Height) / 2;
  Left = (c.LargeurEcran - Width) / 2;
  Caption = Message(prog, 145);
  if (c.ModeDialogue == ModeDossierSauvegarde) {
    Fichier.SetPattern(std::string("*") + ".SCO");
    Entête.Caption = Message(prog, 143);
    // Installed, the game may be started from a folder that takes no file: the player's own
    // folder is a better start.
    if (!Dossier_inscriptible(Répertoire.Path())) Répertoire.SetPath(fichiers::DossierPersonnel());
  } else {
    Fichier.SetPattern("*.INF");
    Entête.Caption = Message(prog, 144);
    Répertoire.SetPath(c.DossierInfo);
  }
  // Called directly so that the path box, file list and drive list match the start folder as soon
  // as the form opens.
  Répertoire_Change();
}

void Paramétrage_répertoires::Command1_Click() {
  Sous_répertoire.Visible = true;
  Sous_répertoire.SetFocus();
}

void Paramétrage_répertoires::Lecteur_Change() {
  // The drive list follows the folder list too: then there is nowhere to go.
  if (dossiers::LecteurDe(Répertoire.Path()) == Lecteur.Drive()) return;
  // A drive that cannot be read leaves the folder list where it was.
  if (!Répertoire.SetPath(Lecteur.Drive())) Lecteur.SetDrive(dossiers::LecteurDe(Répertoire.Path()));
}

void Paramétrage_répertoires::Répertoire_Change() {
  // The trailing "/" matters: the sub-folder code appends the typed name straight to this text to
  // build the new folder's path.
  Nom_fichier.Text = Avec_barre(Répertoire.Path());
  Fichier.SetPath(Répertoire.Path());
  Lecteur.SetDrive(dossiers::LecteurDe(Répertoire.Path()));
}

int Paramétrage_répertoires::Créer_sous_répertoire() {
  const std::string nom = Sous_répertoire.Text;
  // An empty name gives -1 with no message. The name is checked before the file system is touched,
  // so a name holding "/" never reaches it.
  if (nom.empty()) return -1;
  const std::string chemin = Nom_fichier.Text + nom;
  if (!Nom_de_sous_dossier_valide(nom)) {
    prog.shell().MsgBox(Message(prog, 120), StyleInformation, Message(prog, 46));
    return 0;
  }
  if (fichiers::DossierExiste(chemin)) {
    prog.shell().MsgBox(Message(prog, 125), StyleInformation, Message(prog, 46));
    return 0;
  }
  // A failed creation shows the same message as an invalid name.
  if (!fichiers::CréerDossier(chemin)) {
    prog.shell().MsgBox(Message(prog, 120), StyleInformation, Message(prog, 46));
    return 0;
  }
  return 1;
}

void Paramétrage_répertoires::Sous_répertoire_KeyPress(int touche) {
  if (touche != kToucheEntrée) return;
  if (Créer_sous_répertoire() != 1) return;
  // On success, the list moves into the new folder and the box is emptied, so a later OK click
  // does not try to create it again.
  Répertoire.SetPath(Nom_fichier.Text + Sous_répertoire.Text);
  Répertoire.Refresh();
  Sous_répertoire.Text.clear();
}

// The typed name is kept, so a later OK click still creates it.
void Paramétrage_répertoires::Sous_répertoire_LostFocus() { Sous_répertoire.Visible = false; }

void Paramétrage_répertoires::Bouton_OK_Click() {
  Communs& c = prog.communs;
  // A name left in the box is created first, as if Enter had been pressed. A refusal does not stop
  // OK, which goes on with the current folder.
  if (!Sous_répertoire.Text.empty()) Sous_répertoire_KeyPress(kToucheEntrée);
  const std::string dossier = Répertoire.Path();
  // Save mode also needs the working directory changed to the folder. Either failure shows message
  // 119 and leaves the dialog open.
  if (!Dossier_inscriptible(dossier) ||
      (c.ModeDialogue == ModeDossierSauvegarde && !fichiers::ChangerDossier(dossier))) {
    prog.shell().MsgBox(Message(prog, 119), StyleInformation, Message(prog, 46));
    return;
  }
  if (c.ModeDialogue == ModeDossierSauvegarde) {
    // Both the folder and the start-up file ORVANE.SCO inside it go to the store and to the shared
    // variables.
    Ecrire_registre(prog, kCléProgramme, "répertoire", dossier);
    c.DossierSauvegarde = dossier;
    c.FichierParamétrage = Chemin(dossier, "ORVANE.SCO");
    Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
  } else {
    Ecrire_registre(prog, kCléProgramme, "répertoire information", dossier);
    c.DossierInfo = dossier;
    // Only the current language's information path is rebuilt, and only when Langue indexes both
    // tables.
    const auto l = static_cast<std::size_t>(c.Langue);
    if (l < c.CheminsInfo.size() && l < c.FichiersInfo.size()) c.CheminsInfo[l] = Chemin(c.DossierInfo, c.FichiersInfo[l]);
  }
  // Unloading ends the modal show, so Choisir_dossier returns.
  app().Unload(*this);
}

}  // namespace orvane
