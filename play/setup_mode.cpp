/*
 * The setup panel: it enters display or editing mode, fills a grid of sixteen boxes (columns are
 * places in the stage order, rows are stages) from the order in use, keeps the ticking rules, and
 * on OK either writes the setup kept without a file of its own or opens the file dialog. Entering
 * sets Etape before the panel is drawn. OK, Annuler and the menu commands all leave through
 * Quitter_paramétrage, which clears the mode. OrdreEtapesInitial, taken when the panel is shown,
 * is what Annuler puts back and what OK compares against.
 */
#include "play/setup_mode.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "platform/files.h"
#include "play/file_dialog.h"
#include "play/play_support.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "play/stage_start.h"
#include "startup/message_table.h"
#include "startup/start_settings.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "startup/start.h"
#include "windows/text_file.h"

namespace orvane {
namespace {

constexpr int kAideParamétrage = 65;
constexpr int kCoché = 1;

// Boxes are numbered column by column: column 2, row 3 gives (2-1)*4+3 = 7;
// Cocher_case_paramétrage turns an index back into column and row.
int16_t Case(int colonne, int ligne) { return static_cast<int16_t>((colonne - 1) * 4 + ligne); }

bool Cochée(Ecran_principal& e, int colonne, int ligne) { return e.Bouton(Case(colonne, ligne)).Value() == kCoché; }

// The ticked row of a column, 0 when it is empty.
int Ligne_cochée(Ecran_principal& e, int colonne) {
  for (int r = 1; r <= 4; ++r)
    if (Cochée(e, colonne, r)) return r;
  return 0;
}

// The row whose kEtapeDeLigne entry is this stage, or 0 when no row maps to it.
int Ligne_de_l_étape(int16_t étape) {
  for (int r = 1; r <= 4; ++r)
    if (kEtapeDeLigne[r] == étape) return r;
  return 0;
}

// The order the grid shows.
std::array<int16_t, 5> Ordre_de_la_grille(Ecran_principal& e) {
  std::array<int16_t, 5> ordre{};
  // An empty column gives row 0, so its place reads kEtapeDeLigne[0].
  for (int p = 1; p <= 4; ++p) ordre[p] = kEtapeDeLigne[Ligne_cochée(e, p)];
  return ordre;
}

void Entrer_en_paramétrage(Programme& prog, int16_t mode) {
  Communs& c = prog.communs;
  // When Abandon_confirmé is false, nothing changes.
  if (!Abandon_confirmé(prog)) return;
  // Etape must be set before Afficher_panneau_paramétrage, which does nothing unless Etape is one
  // of the two setup modes and takes editing from it.
  c.Etape = mode;
  EcranPrincipal(prog).HelpContextID = kAideParamétrage;
  Initialiser_étape(prog);
  c.PartieNonEntamée = true;
  c.CartePleineLargeur = false;
  Disposer_carte(prog);
  Afficher_panneau_paramétrage(prog);
  Afficher_carte(prog);
}

// The end of every setup command: no mode, the map as the command leaves it.
void Quitter_paramétrage(Programme& prog) {
  Communs& c = prog.communs;
  c.Etape = EtapeAucune;
  Initialiser_étape(prog);
  c.PartieNonEntamée = true;
}

// Out of setup mode with an empty map: the player starts a new game from the menu.
void Quitter_vers_carte_vide(Programme& prog) {
  Quitter_paramétrage(prog);
  Masquer_panneau_paramétrage(prog);
  Masquer_carte(prog);
  Masquer_panneau_jeu(prog);
}

// Out of setup mode with the map of the setup in place.
void Quitter_vers_carte(Programme& prog) {
  Quitter_paramétrage(prog);
  prog.communs.CartePleineLargeur = false;
  Disposer_carte(prog);
  Masquer_panneau_paramétrage(prog);
  Afficher_carte(prog);
}

void Montrer_dialogue(Programme& prog, int16_t mode) {
  Communs& c = prog.communs;
  c.ModeDialogue = mode;
  c.TypeFichier = FichierParamètres;
  Montrer_sélection_partie(prog);
}

}  // namespace

void Définir_paramétrage(Programme& prog) { Entrer_en_paramétrage(prog, EtapeDéfinitionParamétrage); }
void Afficher_paramétrage_courant(Programme& prog) { Entrer_en_paramétrage(prog, EtapeAffichageParamétrage); }

void Afficher_panneau_paramétrage(Programme& prog) {
  Communs& c = prog.communs;
  if (c.Etape != EtapeAffichageParamétrage && c.Etape != EtapeDéfinitionParamétrage) return;
  const bool édition = c.Etape == EtapeDéfinitionParamétrage;
  Ecran_principal& e = EcranPrincipal(prog);

  // The grid is locked while the boxes are set below, so the rules in Cocher_case_paramétrage do
  // not run for those values. It is unlocked only once every box holds the saved order.
  c.GrilleModifiable = false;
  c.PartieTerminée = true;
  c.PartieNonEntamée = true;
  Masquer_panneau_jeu(prog);

  // kParamétrageTemporaire names the setup kept without a file of its own; label 3 shows the path
  // or message 94.
  const bool enFichier = c.FichierParamétrage != kParamétrageTemporaire;
  if (enFichier) {
    e.LBL_param(3).Caption = Message(prog, 71) + "\n" + c.FichierParamétrage;
    e.LBL_param(3).ToolTipText = c.FichierParamétrage;
  } else {
    e.LBL_param(3).Caption = Message(prog, 94);
  }

  e.LBL_param(1).Caption = Message(prog, 153);
  // Each pair is a label index and the message it shows.
  const std::pair<int16_t, int> textes[] = {{4, 72}, {12, 149}, {5, 73}, {6, 74}, {7, 75},
                                            {8, 76}, {9, 77},   {13, 150}, {10, 78}, {11, 79}};
  for (const auto& [étiquette, message] : textes) e.LBL_param(étiquette).Caption = Message(prog, message);
  e.BTN(2).Caption = Message(prog, 80);

  for (int16_t k = 1; k <= 16; ++k) e.Bouton(k).SetValue(0);
  e.BTN_Sauvegarde.SetValue(0);
  e.BTN_Démarrage.SetValue(0);

  // The order as it was on entry, kept for Annuler and for OK's comparison.
  for (int p = 1; p <= 4; ++p) {
    c.OrdreEtapesInitial[p] = c.OrdreEtapes[p];
    // A place holding stage 0, or a stage that no row maps to, leaves its column empty.
    if (const int r = Ligne_de_l_étape(c.OrdreEtapes[p]); r != 0 && c.OrdreEtapes[p] != 0)
      e.Bouton(Case(p, r)).SetValue(kCoché);
  }

  c.ParamétrageEnFichier = enFichier;
  c.ParamétrageDeDémarrage = false;
  if (enFichier) {
    e.BTN_Sauvegarde.SetValue(kCoché);
    std::string lancement;
    // The start box is ticked only when the registry read succeeds (returns 0) and names exactly
    // this file.
    if (Lire_registre(prog, kCléProgramme, "fichier de lancement", lancement) == 0 &&
        lancement == c.FichierParamétrage) {
      e.BTN_Démarrage.SetValue(kCoché);
      c.ParamétrageDeDémarrage = true;
    }
  }

  for (int16_t k = 1; k <= 16; ++k) e.Bouton(k).Enabled = édition;
  e.BTN_Sauvegarde.Visible = e.BTN_Démarrage.Visible = true;
  e.BTN_Sauvegarde.Enabled = e.BTN_Démarrage.Enabled = édition;

  for (int16_t j = 1; j <= 13; ++j) e.LBL_param(j).Visible = true;
  for (int16_t k = 1; k <= 16; ++k) e.Bouton(k).Visible = true;
  c.GrilleModifiable = true;
  e.BTN(1).Visible = e.BTN(2).Visible = édition;

  e.LBL_param(2).Caption = Message(prog, édition ? 69 : 70);
  // While editing, these four menus are disabled; nothing here enables them again.
  if (édition)
    for (forms::Control* m : {&e.menu_fichier, &e.menu_scores, &e.Menu_réviser, &e.menu_paramétrer})
      m->Enabled = false;
}

void Cocher_case_paramétrage(Programme& prog, int16_t index) {
  Communs& c = prog.communs;
  if (index < 1 || index > 16 || !c.GrilleModifiable) return;
  Ecran_principal& e = EcranPrincipal(prog);
  // The inverse of Case: index 7 gives column 2, row 3.
  const int colonne = (index - 1) / 4 + 1;
  const int ligne = (index - 1) % 4 + 1;
  forms::Control& boîte = e.Bouton(index);
  auto refuser = [&](int message, int valeur) {
    prog.shell().MsgBox(Message(prog, message), StyleInformation, Message(prog, 46));
    // Setting the value back runs these rules again for this box.
    boîte.SetValue(valeur);
  };

  // A tick is refused and set back to 0 when the previous column is empty (message 45) or an
  // earlier column already ticks this row (message 47). Otherwise the column's other rows and this
  // row in later columns are cleared, so columns fill from the left and each stage appears at most
  // once.
  if (boîte.Value() == kCoché) {
    if (colonne > 1 && Ligne_cochée(e, colonne - 1) == 0) return refuser(45, 0);
    for (int p = 1; p < colonne; ++p)
      if (Cochée(e, p, ligne)) return refuser(47, 0);
    for (int r = 1; r <= 4; ++r)
      if (r != ligne) e.Bouton(Case(colonne, r)).SetValue(0);
    for (int p = colonne + 1; p <= 4; ++p) e.Bouton(Case(p, ligne)).SetValue(0);
    return;
  }

  // An untick leaves the rest alone when the column still holds a tick, as when the untick came
  // from clearing another row. Column 1 may not be empty, so it is ticked again with message 48.
  // Otherwise every later column is cleared, so no gap is left.
  if (Ligne_cochée(e, colonne) != 0) return;
  if (colonne == 1) return refuser(48, kCoché);
  for (int p = colonne + 1; p <= 4; ++p)
    for (int r = 1; r <= 4; ++r) e.Bouton(Case(p, r)).SetValue(0);
}

void Valider_paramétrage(Programme& prog) {
  Communs& c = prog.communs;
  Ecran_principal& e = EcranPrincipal(prog);
  // This function sets it false only when the temporary write fails; while it stays true, the
  // panel closes at the end.
  c.RésultatSélection = true;
  c.OrdreEtapes = Ordre_de_la_grille(e);

  bool changé = false;
  // Only eliminations count here; the file branch adds order changes further down.
  for (int i = 1; i <= kNbProvinces; ++i) changé = changé || c.Provinces[i].HorsJeu != c.Provinces[i].Eliminée;

  if (e.BTN_Sauvegarde.Value() != kCoché) {
    if (prog.shell().MsgBox(Message(prog, 29), StyleQuestion, Message(prog, 106)) != RéponseOui) return;
    // The file kept without a name of its own is rewritten whole below: what waits for it goes
    // with the tables in memory, or with the scores the new provinces clear.
    Enregistrer_scores_non_écrits(prog, kParamétrageTemporaire, true);
    // The setup kept without a file of its own; nothing of it changes in memory unless it is written.
    ContenuParamétrage contenu = Paramétrage_courant(prog);
    // New eliminations empty the tables, and the file is written without them (avecScores is
    // !changé). Memory follows only once the write succeeded.
    if (changé) {
      for (int i = 1; i <= kNbProvinces; ++i) contenu.éliminées[i] = c.Provinces[i].HorsJeu;
      contenu.scores = {};
    }
    if (!Enregistrer_paramétrage_temporaire(prog, contenu, !changé)) {
      // Nothing was written and the setup in use stays as it was, saved or not: the panel stays
      // open with the edits, for another choice or Annuler.
      c.RésultatSélection = false;
      return;
    }
    c.FichierParamétrage = kParamétrageTemporaire;
    if (changé) {
      for (int i = 1; i <= kNbProvinces; ++i) c.Provinces[i].Eliminée = c.Provinces[i].HorsJeu;
      Effacer_meilleurs_scores(prog);
    }
    c.RésultatSélection = true;
  } else {
    for (int p = 1; p <= 4; ++p) changé = changé || c.OrdreEtapes[p] != c.OrdreEtapesInitial[p];
    const bool démarrage = e.BTN_Démarrage.Value() == kCoché;
    if (changé) {
      c.DémarrageDemandé = démarrage;
      Montrer_dialogue(prog, ModeEnregistrer);
    } else if (!c.ParamétrageModifié && c.ParamétrageEnFichier && !c.ParamétrageDeDémarrage && démarrage) {
      Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
      Changer_dossier(prog, Dossier_du_chemin(prog, c.FichierParamétrage));
    } else if (c.ParamétrageModifié || !c.ParamétrageEnFichier) {
      c.DémarrageDemandé = démarrage;
      Montrer_dialogue(prog, ModeEnregistrerAvecScores);
    }
  }

  if (c.RésultatSélection) Quitter_vers_carte_vide(prog);
}

void Annuler_paramétrage(Programme& prog) {
  Communs& c = prog.communs;
  // An OK that went no further may have taken the grid's order already.
  for (int p = 1; p <= 4; ++p) c.OrdreEtapes[p] = c.OrdreEtapesInitial[p];
  Quitter_vers_carte(prog);
}

void Paramétrage_par_défaut(Programme& prog) {
  Communs& c = prog.communs;
  if (!Abandon_confirmé(prog)) return;
  // The waiting scores are written before the setup in use gives way. ORVANE.SCO in the saves
  // folder then becomes the start file and is loaded.
  Enregistrer_scores_non_écrits(prog);
  c.FichierParamétrage = Chemin(c.DossierSauvegarde, "ORVANE.SCO");
  Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
  Charger_fichier_de_lancement(prog);
  Quitter_vers_carte_vide(prog);
}

void Recharger_paramétrage(Programme& prog) {
  if (!Abandon_confirmé(prog)) return;
  // The open dialog is shown first; the map is laid out after it returns.
  Montrer_dialogue(prog, ModeOuvrir);
  Quitter_vers_carte(prog);
}

void Remettre_scores_à_zéro(Programme& prog) {
  if (prog.shell().MsgBox(Message(prog, 30), StyleQuestion, Message(prog, 31)) != RéponseOui) return;
  // Runs only after a yes to message 30.
  Remettre_à_zéro_le_fichier_courant(prog);
}

}  // namespace orvane
