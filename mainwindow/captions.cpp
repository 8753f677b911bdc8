/*
 * Writes the main window's texts from the message table and handles the language switch, the about
 * box and help. Afficher_libellés pairs each control with a message number and copies the message
 * into its caption. Changer_langue depends on that: it flips the language, reloads the messages,
 * rebuilds the help path and recaptions. It then hides the map, the game panel and the setup panel
 * and shows them again so that they are drawn in the new texts, and finally stores the choice in
 * the registry.
 */
#include "mainwindow/captions.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/map_display.h"
#include "platform/files.h"
#include "play/setup_mode.h"
#include "startup/message_table.h"
#include "startup/registry.h"
#include "startup/title_hooks.h"
#include "state/programme.h"

namespace orvane {

void Afficher_libellés(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  // Entries hold references, so each caption is written on the live control. The entry for e is
  // the form itself, so the window title takes message 110, the same message that opens the about
  // box text.
  const struct {
    forms::Control& c;
    int message;
  } légendes[] = {
      {e.Menu_langue, 116},
      {e, 110},
      {e.Boîte_restants, 111},
      {e.Boîte_score, 112},
      {e.que_faire, 113},
      {e.score_en_cours, 51},
      {e.score_facile, 52},
      {e.score_moyen, 53},
      {e.score_expert, 141},
      {e.score_difficile, 54},
      {e.menu_fichier, 55},
      {e.fichier_nouveau, 56},
      {e.Fichier_enregistrer, 57},
      {e.Fichier_lire, 58},
      {e.fichier_quitter, 59},
      {e.menu_scores, 60},
      {e.menu_Scoresraz, 61},
      {e.Menu_réviser, 62},
      {e.menu_paramétrer, 63},
      {e.Menu_affiche_paramètres, 64},
      {e.menu_recharger, 65},
      {e.menu_définir, 66},
      {e.Menu_aide, 67},
      {e.Menu_à_propos, 17},
      {e.Menu_défaut, 139},
      {e.menu_inf, 140},
      {e.Menu_liste, 147},
      {e.Menu_liste_souspréf, 148},
      {e.Menu_révision, 62},
      {e.FichierVersion, 182},
      {e.MenuCouleurPréfectures, 183},
      {e.MenuCouleurSousPréfectures, 184},
  };
  for (const auto& l : légendes) l.c.Caption = Message(prog, l.message);
  e.BoutonPasse.ToolTipText = Message(prog, 142);
  // The sound item's caption follows the current Son flag: 170 while sound is on, 171 while it is
  // off.
  e.MenuSon.Caption = Message(prog, prog.communs.Son ? 170 : 171);
}

void Changer_langue(Programme& prog) {
  Communs& c = prog.communs;
  // With fewer than two languages this only shows a message box and returns, leaving Langue and
  // every caption unchanged.
  if (prog.spéciaux.NbLangues < 2) {
    prog.shell().MsgBox(Message(prog, 126), StyleExclamation, Message(prog, 127));
    return;
  }
  // The pointer shape changes for the whole switch and is reset to 0 at the end.
  prog.shell().Pointeur(11);
  // Toggles between languages 1 and 2; any other stored value becomes 1.
  c.Langue = c.Langue == 1 ? 2 : 1;
  // The messages must be reloaded before Afficher_libellés runs, or the captions would keep the
  // old language.
  Lire_messages(prog);
  Après_chargement_textes(prog);
  // Langue itself indexes FichiersAide, so help opens in the language just chosen.
  c.FichierAideApplication = Chemin(c.DossierProgramme, c.FichiersAide[static_cast<std::size_t>(c.Langue)]);
  Afficher_libellés(prog);
  // Each area is hidden and then shown again, so every text they display is rebuilt in the new
  // language.
  Masquer_carte(prog);
  Masquer_panneau_jeu(prog);
  Masquer_panneau_paramétrage(prog);
  Afficher_carte(prog);
  Afficher_panneau_jeu(prog);
  Afficher_panneau_paramétrage(prog);
  Ecrire_registre_bis(prog, kCléProgramme, "langue", std::to_string(c.Langue));
  prog.shell().Pointeur(0);
}

void Afficher_à_propos(Programme& prog) {
  prog.shell().MsgBox(Message(prog, 110) + Message(prog, 0) + "\n" + Message(prog, 16), StyleInformation,
                      Message(prog, 17));
}

void Afficher_aide(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  // Sets the same context as the constructor before opening help, so help always opens at the main
  // window's topic.
  e.HelpContextID = 10;
  prog.shell().Aide(prog.communs.FichierAideApplication, e.HelpContextID);
}

}  // namespace orvane
