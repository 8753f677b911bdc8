/*
 * Implements the open and save dialog for saved games (.CAO) and setup files (.SCO); the mode and
 * the file type are read from prog.communs. The constructor builds and wires the controls.
 * Form_Load sets the captions from the message table and points the drive, directory and file
 * lists at the saves folder. OK, Enter in the name box, and a double-click in open mode all lead
 * to Bouton_OK_Click, which runs Ouvrir or Enregistrer. Each of these checks its input, performs
 * the whole load or write, resets the view, sets réussi_ and unloads. Form_Unload clears
 * RésultatSélection unless réussi_ is set, so any other way of closing counts as cancelled.
 */
#include "play/file_dialog.h"

#include <climits>
#include <filesystem>

#include "mainwindow/game_panel.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "platform/files.h"
#include "platform/form_helpers.h"
#include "platform/text.h"
#include "play/play_support.h"
#include "play/question_cycle.h"
#include "play/saved_game.h"
#include "play/scoring.h"
#include "play/setup_file.h"
#include "play/stage_start.h"
#include "startup/message_table.h"
#include "startup/start_settings.h"
#include "state/programme.h"
#include "startup/registry.h"

namespace orvane {
namespace {

using forms::Genre;
using forms::Px;

constexpr int kCodeEntrée = 13;
// One help context shared by the form and each of its input controls.
constexpr int kAideFichiers = 10;

// symlink_status makes a dangling link count as taken, and a directory counts too. On an error
// other than "not found" the status type is none, so a path that cannot be examined also counts as
// existing and the name is refused.
bool NomExiste(const std::string& chemin) {
  std::error_code ec;
  return std::filesystem::symlink_status(chemin, ec).type() != std::filesystem::file_type::not_found;
}

// Why a name typed for a new file cannot be used (after message 3), "" when it can. A setup
// file's name goes into the saved games, which hold code page 1252 only.
std::string Refus_du_nom(const std::string& nom, bool paramétrage) {
  // A file is written whole beside itself first, under a longer hidden name.
  if (nom.size() + fichiers::kPlaceTemporaire > NAME_MAX) return "Ce nom est trop long.";
  // Applied only to setup files; a saved game's name is not checked against code page 1252.
  if (paramétrage && !texte::TenuEnCp1252(nom))
    return "Ce nom contient des caractères que le jeu ne sait pas enregistrer : n'utilisez que des lettres "
           "latines, accentuées ou non, des chiffres et des signes courants.";
  return {};
}

}  // namespace

Sélection_partie::Sélection_partie(forms::Application& app, Programme& p)
    : forms::Form(app, "Sélection_partie"),
      prog(p),
      Entête(Ajouter(Genre::Label, "Entête")),
      Répertoire(Ajouter(Genre::DirListBox, "Répertoire")),
      Fichier(Ajouter(Genre::FileListBox, "Fichier")),
      Lecteur(Ajouter(Genre::DriveListBox, "Lecteur")),
      Nom_fichier(Ajouter(Genre::TextBox, "Nom_fichier")),
      Bouton_OK(Ajouter(Genre::CommandButton, "Bouton_OK")),
      Bouton_annuler(Ajouter(Genre::CommandButton, "Bouton_annuler")) {
  Width = Px(4680);
  Height = Px(4590);
  HelpContextID = kAideFichiers;

  Entête.Move(Px(330), Px(135), Px(4020), Px(330));
  Entête.Alignment = 2;
  Entête.FontBold = true;
  Entête.FontSize = 9.75;
  Répertoire.Move(Px(330), Px(585), Px(1935), Px(1890));
  Fichier.Move(Px(2520), Px(600), Px(1815), Px(2235));
  Lecteur.Move(Px(345), Px(2670), Px(1935), Px(315));
  Nom_fichier.Move(Px(2565), Px(3180), Px(1800), Px(330));
  Bouton_OK.Move(Px(360), Px(3960), Px(750), Px(540));
  Bouton_OK.Caption = "OK";
  Bouton_annuler.Move(Px(3240), Px(3960), Px(1110), Px(510));
  Bouton_annuler.Caption = "Annuler";

  // The tab order (drive, directory, files, name, OK, Cancel) differs from the order in which the
  // controls are created.
  int tab = 0;
  for (forms::Control* c : {&Lecteur, &Répertoire, &Fichier, &Nom_fichier, &Bouton_OK, &Bouton_annuler}) {
    c->TabIndex = tab++;
    c->HelpContextID = kAideFichiers;
  }

  forms::Relier(Bouton_annuler.Click, *this, &Sélection_partie::Bouton_annuler_Click);
  forms::Relier(Bouton_OK.Click, *this, &Sélection_partie::Bouton_OK_Click);
  forms::Relier(Fichier.DblClick, *this, &Sélection_partie::Fichier_DblClick);
  forms::Relier(Lecteur.Change, *this, &Sélection_partie::Lecteur_Change);
  forms::Relier(Répertoire.Change, *this, &Sélection_partie::Répertoire_Change);
  // KeyDown is set through a lambda because it receives both the key code and the shift state.
  Nom_fichier.KeyDown = [this](int code, int shift) { Nom_fichier_KeyDown(code, shift); };
}

// Read at each call, so it follows TypeFichier as it stands. Any type other than FichierPartie
// gets ".SCO".
const char* Sélection_partie::Extension() const {
  return prog.communs.TypeFichier == FichierPartie ? ".CAO" : ".SCO";
}

void Sélection_partie::Form_Load() {
  const Communs& c = prog.communs;
  const bool partie = c.TypeFichier == FichierPartie;
  // Messages 89 and 87 give the title for games and for setups. Form_Load runs each time the
  // dialog is loaded, so the captions always follow the current TypeFichier.
  Caption = Message(prog, partie ? 89 : 87);
  Bouton_annuler.Caption = Message(prog, 80);
  // Centred with integer halves of the difference between the screen size and the form size.
  Top = (c.HauteurEcran - Height) / 2;
  Left = (c.LargeurEcran - Width) / 2;
  // The lists start in the saves folder.
  const std::string dossier = c.DossierSauvegarde.empty() ? fichiers::DossierCourant() : c.DossierSauvegarde;
  Répertoire.SetPath(dossier);
  // The file list takes the directory list's resolved path rather than dossier, so both lists show
  // the same folder.
  Fichier.SetPath(Répertoire.Path());
  // For example "*.CAO" when a game is being opened or saved.
  Fichier.SetPattern(std::string("*") + Extension());
  if (c.ModeDialogue == ModeOuvrir) {
    Entête.Caption = Message(prog, partie ? 90 : 88);
    // In open mode a file must be picked from the list; the name box is hidden.
    Nom_fichier.Visible = false;
  } else {
    Entête.Caption = Message(prog, partie ? 92 : 93);
    Nom_fichier.Visible = true;
  }
}

void Sélection_partie::Form_Activate() {
  // Only ModeEnregistrer gets focus in the name box; ModeEnregistrerAvecScores, though also a
  // save, does not.
  if (prog.communs.ModeDialogue == ModeEnregistrer) SetFocus(Nom_fichier);
}

void Sélection_partie::Form_Unload(bool&) {
  // Whatever closed the window, only a successful OK counts as done.
  if (!réussi_) prog.communs.RésultatSélection = false;
}

void Sélection_partie::Bouton_annuler_Click() {
  // Form_Unload will see réussi_ still false and clear the result again; the result is the same.
  prog.communs.RésultatSélection = false;
  app().Unload(*this);
}

// A drive change sets the directory list, whose own Change event then refreshes the file list.
void Sélection_partie::Lecteur_Change() { Répertoire.SetPath(Lecteur.Drive()); }
void Sélection_partie::Répertoire_Change() { Fichier.SetPath(Répertoire.Path()); }

void Sélection_partie::Nom_fichier_KeyDown(int keyCode, int) {
  if (keyCode == kCodeEntrée) Bouton_OK_Click();
}

// In save mode, a double-click only copies the name into the box so the player can edit it or
// confirm it.
void Sélection_partie::Fichier_DblClick() {
  if (prog.communs.ModeDialogue == ModeOuvrir)
    Bouton_OK_Click();
  else
    Nom_fichier.Text = Fichier.FileName();
}

void Sélection_partie::Bouton_OK_Click() {
  // Every mode other than ModeOuvrir is treated as a save.
  if (prog.communs.ModeDialogue == ModeOuvrir)
    Ouvrir();
  else
    Enregistrer();
}

void Sélection_partie::Ouvrir() {
  Communs& c = prog.communs;
  const bool partie = c.TypeFichier == FichierPartie;
  // An empty selection, or a name NomSimple refuses, is met with message 7 (game) or 10 (setup),
  // and the dialog stays open.
  if (Fichier.FileName().empty() || !fichiers::NomSimple(Fichier.FileName())) {
    prog.shell().MsgBox(Message(prog, partie ? 7 : 10), StyleExclamation, Message(prog, 8));
    return;
  }
  const std::string chemin = Chemin(Fichier.Path(), Fichier.FileName());

  if (!partie) {
    // Before the saves folder may change: a setup file named bare would lead elsewhere.
    Enregistrer_scores_non_écrits(prog);
    // A Yes to message 9 records the path as the startup file and makes this directory the saves
    // folder.
    if (prog.shell().MsgBox(Message(prog, 9), StyleQuestion, Message(prog, 109)) == RéponseOui) {
      Ecrire_registre(prog, kCléProgramme, "fichier de lancement", chemin);
      Changer_dossier(prog, Répertoire.Path());
    }
    c.FichierParamétrage = chemin;
    // The file is loaded first; the stage is reset and set up again before the map is laid out and
    // drawn, so the map reflects the new setup.
    Charger_fichier_de_lancement(prog);
    c.Etape = EtapeAucune;
    Initialiser_étape(prog);
    c.PartieNonEntamée = true;
    c.CartePleineLargeur = false;
    Disposer_carte(prog);
    Afficher_carte(prog);
    réussi_ = true;
    app().Unload(*this);
    return;
  }

  // When loading fails the dialog stays open for another choice.
  if (!Charger_partie(prog, chemin)) return;
  // A game is resumed once. A file that cannot be removed (read-only medium) is left: the game
  // goes on all the same.
  fichiers::Supprimer(chemin);
  Changer_dossier(prog, Répertoire.Path());
  c.CartePleineLargeur = false;
  Masquer_panneau_paramétrage(prog);
  Afficher_panneau_jeu(prog);
  Disposer_carte(prog);
  Afficher_carte(prog);
  Afficher_score(prog);
  // The score and the remaining count are shown before the next question is asked.
  Afficher_reste(prog, Compteur_restant(c));
  Question_suivante(prog);
  c.PartieNonEntamée = false;
  c.PartieTerminée = false;
  réussi_ = true;
  app().Unload(*this);
}

void Sélection_partie::Enregistrer() {
  Communs& c = prog.communs;
  std::string nom = Nom_fichier.Text;
  // Whatever extension the player typed gives way to the file type's.
  if (const auto point = nom.find('.'); point != std::string::npos) nom.resize(point);
  Nom_fichier.Text = nom + Extension();
  if (texte::Trim(nom).empty() || !fichiers::NomSimple(nom + Extension())) {
    prog.shell().MsgBox(Message(prog, 3), StyleExclamation, Message(prog, 4));
    return;
  }
  if (const std::string refus = Refus_du_nom(nom + Extension(), c.TypeFichier == FichierParamètres); !refus.empty()) {
    prog.shell().MsgBox(Message(prog, 3) + c.FinDeLigne + refus, StyleExclamation, Message(prog, 4));
    return;
  }
  const std::string chemin = Chemin(Fichier.Path(), nom + Extension());
  // Nothing is ever overwritten: an existing entry of any kind brings message 5.
  if (NomExiste(chemin)) {
    prog.shell().MsgBox(Message(prog, 5), StyleExclamation, Message(prog, 6));
    return;
  }

  if (c.TypeFichier == FichierPartie) {
    // If the write fails the dialog stays open and the saves folder is unchanged.
    if (!Ecrire_partie(prog, chemin)) return;
    Changer_dossier(prog, Répertoire.Path());
  } else {
    const bool avecScores = c.ModeDialogue == ModeEnregistrerAvecScores;
    // Saved with its scores, the setup takes those waiting for its file along into the new one.
    Enregistrer_scores_non_écrits(prog, avecScores ? c.FichierParamétrage : std::string());
    // Nothing of the setup changes in memory until its file is written.
    ContenuParamétrage contenu = Paramétrage_courant(prog);
    // Provinces are numbered from 1, and the slot at index 0 is not filled. The marks from setup
    // editing are written as the eliminations.
    for (int i = 1; i <= kNbProvinces; ++i) contenu.éliminées[i] = c.Provinces[i].HorsJeu;
    if (!Enregistrer_paramétrage_sous(prog, chemin, contenu, avecScores, true)) return;
    // Those scores are now in the new file, so they are dropped from memory.
    if (avecScores) Oublier_scores_en_mémoire(prog);
    c.FichierParamétrage = chemin;
    // Only after the file is written do the same marks become the eliminations in memory.
    for (int i = 1; i <= kNbProvinces; ++i) c.Provinces[i].Eliminée = c.Provinces[i].HorsJeu;
    // Saved without its scores, the new setup starts with no best scores.
    if (!avecScores) Effacer_meilleurs_scores(prog);
    // Only when a startup was asked for does the new file become the startup file and its
    // directory the saves folder.
    if (c.DémarrageDemandé) {
      Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
      Changer_dossier(prog, Répertoire.Path());
    }
  }

  // After either kind of save the stage is reset and the map and game panel are hidden; the game
  // is marked both not begun and over.
  c.Etape = EtapeAucune;
  Initialiser_étape(prog);
  Masquer_carte(prog);
  Masquer_panneau_jeu(prog);
  c.PartieNonEntamée = true;
  c.PartieTerminée = true;
  c.RésultatSélection = true;
  réussi_ = true;
  app().Unload(*this);
}

void Montrer_sélection_partie(Programme& prog) {
  // The true asks for the dialog to be shown modal.
  prog.shell().Montrer(prog.app.Obtenir<Sélection_partie>(prog), true);
}

}  // namespace orvane
