/*
 * Starts a stage, a new game or revision mode. Initialiser_étape rebuilds the play state from each
 * province's Eliminée flag: it counts the provinces, towns and regions still in play, marks the
 * rest HorsJeu, rebuilds each region's province list and places a marker on each remaining
 * province. Commencer_partie and Lancer_révision both call Abandon_confirmé first, which scores
 * and clears a running game or stops the command if the player declines. They then call
 * Initialiser_étape and lay out the map, and Montrer_étape shows the panel and asks the first
 * question.
 */
#include "play/stage_start.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "mainwindow/town_markers.h"
#include "platform/text.h"
#include "play/new_game_dialog.h"
#include "play/play_support.h"
#include "play/question_cycle.h"
#include "play/scoring.h"
#include "play/setup_file.h"

namespace orvane {
void Initialiser_étape(Programme& prog) {
  Communs& c = prog.communs;
  Replacer_carte(prog);

  c.PhaseClignotement = true;
  c.ProvincesRestantes = 0;
  c.NbProvinces = 0;
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    DonnéesProvince& p = c.Provinces[i];
    p.VillesAPlacer = 0;
    c.Clignotement[i] = false;
    // Only provinces not Eliminée count in ProvincesRestantes and NbProvinces, which both start
    // this stage equal.
    if (!p.Eliminée) {
      ++c.ProvincesRestantes;
      ++c.NbProvinces;
      p.HorsJeu = false;
    } else {
      p.HorsJeu = true;
    }
  }

  c.NbVilles = 0;
  c.VillesRestantes = 0;
  for (int16_t t = 1; t <= kNbVilles; ++t) {
    DonnéesVille& v = c.Villes[t];
    // A town whose province number lies outside 1..kNbProvinces is skipped: it is not counted, and
    // its HorsJeu flag is left as it was.
    if (v.NuméroProvince < 1 || v.NuméroProvince > kNbProvinces) continue;
    DonnéesProvince& p = c.Provinces[v.NuméroProvince];
    if (!p.Eliminée) {
      v.HorsJeu = false;
      ++p.VillesAPlacer;
      // A town counts in NbVilles and in its province's VillesAPlacer even without a name, but
      // only a named one (after trimming) counts in VillesRestantes, so the two counts can differ.
      if (!texte::Trim(v.Nom).empty()) ++c.VillesRestantes;
      ++c.NbVilles;
    } else {
      v.HorsJeu = true;
    }
  }

  c.Régions[0].HorsJeu = true;
  c.Régions[0].ProvincesAPlacer = 0;
  c.Régions[0].TotalProvinces = 0;
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    DonnéesRégion& rg = c.Régions[r];
    rg.HorsJeu = false;
    rg.Eliminée = false;
    rg.ProvincesAPlacer = 0;
    rg.TotalProvinces = 0;
  }
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const DonnéesProvince& p = c.Provinces[i];
    // Region 0 collects the provinces without a region; it is never asked.
    if (p.NuméroRégion >= 0 && p.NuméroRégion <= kNbRégions) {
      DonnéesRégion& rg = c.Régions[p.NuméroRégion];
      // The list fills from index 1 because TotalProvinces is raised before use; once it reaches
      // kMaxProvincesRégion, further provinces are neither listed nor counted in TotalProvinces,
      // yet still count in ProvincesAPlacer.
      if (rg.TotalProvinces < kMaxProvincesRégion) rg.ProvincesRégion[static_cast<std::size_t>(++rg.TotalProvinces)] = i;
      if (!p.Eliminée) ++rg.ProvincesAPlacer;
    }
    if (!p.Eliminée) Placer_rond(prog, i, false, false);
  }

  // Both counts start at kNbRégions and lose one for each region with no province left in play;
  // with 3 such regions, both end at kNbRégions - 3.
  c.RégionsRestantes = kNbRégions;
  c.NbRégions = kNbRégions;
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    DonnéesRégion& rg = c.Régions[r];
    if (rg.ProvincesAPlacer == 0) {
      rg.HorsJeu = true;
      rg.Eliminée = true;
      --c.RégionsRestantes;
      --c.NbRégions;
    }
  }

  prog.spéciaux.TailleListeClics = 0;
  c.Erreurs = 0;
  c.PartieTerminée = false;
  c.AideUtilisée = false;
  c.ProvinceCherchée = 0;
  c.VilleCherchée = 0;
  c.RégionCherchée = 0;
  Afficher_bouton_gruge(prog, false);
  Afficher_bouton_passe(prog, false);
  c.ScoresEnFinDePartie = false;
}

void Commencer_partie(Programme& prog) {
  if (!Abandon_confirmé(prog)) return;
  Communs& c = prog.communs;
  Contexte_aide_écran_principal(prog, 10);
  // The new-game dialog is shown modal before anything is reset, so the Etape tested below is its
  // value after the dialog closes.
  prog.shell().Montrer(prog.app.Obtenir<nouvelle_partie>(prog), true);

  Initialiser_étape(prog);
  Masquer_carte(prog);
  Masquer_panneau_paramétrage(prog);
  // The range loops clear every element of each array, index 0 included.
  for (DonnéesProvince& p : c.Provinces) {
    p.PointsPerdus.fill(0);
    p.TrouvéeEtape.fill(false);
  }
  for (DonnéesRégion& r : c.Régions) {
    r.PointsPerdus = 0;
    r.Trouvée = false;
  }
  for (DonnéesVille& v : c.Villes) {
    v.PointsPerdus = 0;
    v.Trouvée = false;
  }
  c.PartieNonEntamée = true;
  c.CartePleineLargeur = false;
  c.ConseilFicheAffiché = false;
  Disposer_carte(prog);

  // With no stage chosen, the panel and the map stay hidden and no score is set.
  if (c.Etape == EtapeAucune) {
    Masquer_panneau_jeu(prog);
    Masquer_carte(prog);
    return;
  }
  c.Score = 999999;
  Montrer_étape(prog);
}

void Montrer_étape(Programme& prog) {
  Afficher_panneau_jeu(prog);
  Afficher_carte(prog);
  Afficher_score(prog);
  Afficher_reste(prog, Compteur_restant(prog.communs));
  Question_suivante(prog);
}

void Lancer_révision(Programme& prog) {
  if (!Abandon_confirmé(prog)) return;
  Communs& c = prog.communs;
  // Revision runs at NiveauFacile on the full-width map, with the game panel hidden, and ends with
  // an information box.
  c.Etape = EtapeRévision;
  c.Niveau = NiveauFacile;
  Initialiser_étape(prog);
  c.PartieNonEntamée = true;
  Masquer_panneau_jeu(prog);
  Masquer_panneau_paramétrage(prog);
  c.CartePleineLargeur = true;
  Disposer_carte(prog);
  Afficher_carte(prog);
  prog.shell().MsgBox(Message(prog, 138), StyleInformation, Message(prog, 17));
}

bool Abandon_confirmé(Programme& prog) {
  Communs& c = prog.communs;
  bool résultat = true;
  // The question is asked only while a game is running; any answer other than RéponseOui cancels.
  if (Partie_en_cours(c) &&
      prog.shell().MsgBox(Message(prog, 32), StyleQuestion, Message(prog, 33)) != RéponseOui)
    résultat = false;
  if (résultat) {
    if (Partie_en_cours(c)) {
      // An abandoned game is scored as interrupted, and it is shown and ranked only when that
      // score is not zero.
      Calculer_score_interrompu(prog);
      if (c.Score != 0) {
        Afficher_score(prog);
        Classer_score(prog);
      }
    }
    // These are hidden whenever the caller may go on, even when no game was running.
    Masquer_carte(prog);
    Masquer_panneau_jeu(prog);
  }
  return résultat;
}

}  // namespace orvane
