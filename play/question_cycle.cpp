/*
 * Runs a game's question loop over the shared Communs. Question_suivante draws an item still in
 * play in the current stage and shows its clue. The answer, help and pass handlers update the
 * HorsJeu flags, counters, error count and score, then draw again. When a counter reaches zero,
 * Etape_suivante moves along OrdreEtapes. When the score falls to zero or below, Arrêter_partie
 * ranks the score and Terminer_partie clears the map. Every table is read from index 1, so slot 0
 * is never a candidate.
 */
#include "play/question_cycle.h"

#include <cmath>
#include <string>

#include "mainwindow/game_panel.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "mainwindow/town_markers.h"
#include "play/play_support.h"
#include "play/scoring.h"
#include "play/setup_file.h"
#include "play/stage_start.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

// The r-th item of a table whose HorsJeu is False, counting from 1 in table order; 0 when the
// table holds fewer.
template <class Table>
int16_t Candidat(const Table& table, int16_t r) {
  // r counts down on each item in play. With HorsJeu false only at 2, 5 and 7, r = 2 returns 5,
  // and r = 4 returns 0.
  for (std::size_t i = 1; i < table.size(); ++i)
    if (!table[i].HorsJeu && --r == 0) return static_cast<int16_t>(i);
  return 0;
}

// The flags stage and any other code fall to the provinces table.
int16_t Candidat_étape(const Communs& c, int16_t r) {
  switch (c.Etape) {
    case EtapeVilles: return Candidat(c.Villes, r);
    case EtapeRégions: return Candidat(c.Régions, r);
    default: return Candidat(c.Provinces, r);
  }
}

int16_t Elément_demandé(const Communs& c) {
  switch (c.Etape) {
    case EtapeVilles: return c.VilleCherchée;
    case EtapeRégions: return c.RégionCherchée;
    default: return c.ProvinceCherchée;
  }
}

// Messages that end and open a stage in the stage-change box, by stage code.
constexpr int kTexteFinEtape[5] = {0, 21, 22, 23, 172};
// Both tables are read only with a stage code already checked in range; slot 0 is never displayed.
constexpr int kTexteEtapeSuivante[5] = {0, 24, 25, 26, 128};

// The end of a game by either road: no game left on the map.
void Terminer_partie(Programme& prog) {
  // Etape is EtapeAucune before Initialiser_étape runs, and PartieTerminée is set only after the
  // map and panel are hidden.
  Communs& c = prog.communs;
  c.Etape = EtapeAucune;
  Initialiser_étape(prog);
  c.PartieNonEntamée = true;
  Masquer_carte(prog);
  Masquer_panneau_jeu(prog);
  c.PartieTerminée = true;
}

}  // namespace

void Question_suivante(Programme& prog) {
  Communs& c = prog.communs;
  const int16_t n = Compteur_restant(c);
  // With nothing left, no item is drawn.
  if (n < 1) return;
  // Single precision, as the draw always was; a product that rounds up to n stays on the last item.
  const float tirage = static_cast<float>(n) * static_cast<float>(prog.services.aléa->Rnd()) + 1.0f;
  // tirage lies in [1, n+1). For n = 5 and Rnd 0.43 it is 3.15, so r = 3, the third candidate.
  int16_t r = static_cast<int16_t>(std::floor(tirage));
  if (r > n) r = n;
  if (c.Etape < EtapeProvinces || c.Etape > EtapeRégions) return;

  int16_t i = Candidat_étape(c, r);
  // Never the same item twice in a row while another one is left.
  if (i == Elément_demandé(c) && n >= 2) i = Candidat_étape(c, r > 1 ? static_cast<int16_t>(r - 1) : int16_t{2});
  // 0 means fewer candidates than r: the previous question stays.
  if (i == 0) return;

  switch (c.Etape) {
    case EtapeProvinces: {
      c.ProvinceCherchée = i;
      Afficher_élément_cherché(prog, c.Provinces[i].Nom);
      // The clue depends on the level: outline on easy, flag on medium, none above.
      if (c.Niveau == NiveauFacile)
        Afficher_contour(prog, i);
      else if (c.Niveau == NiveauMoyen)
        Afficher_drapeau(prog, c.ProvinceCherchée);
      else
        Effacer_indice(prog);
      break;
    }
    case EtapeVilles:
      c.VilleCherchée = i;
      // The answer handlers read ProvinceCherchée, so a town question also names its province.
      c.ProvinceCherchée = c.Villes[i].NuméroProvince;
      Afficher_élément_cherché(prog, c.Villes[i].Nom);
      if (c.Niveau == NiveauFacile || c.Niveau == NiveauMoyen) Afficher_drapeau(prog, c.ProvinceCherchée);
      break;
    case EtapeDrapeaux:
      c.ProvinceCherchée = i;
      // A flag question shows no name: the flag alone is the question.
      Afficher_drapeau(prog, c.ProvinceCherchée);
      break;
    case EtapeRégions: {
      c.RégionCherchée = i;
      const DonnéesRégion& rg = c.Régions[i];
      Afficher_élément_cherché(prog, rg.Nom);
      prog.spéciaux.TailleListeClics = rg.ProvincesAPlacer;
      prog.spéciaux.ProvincesAChoisir = rg.ProvincesAPlacer;
      // The click list gets one slot per province to place, plus slot 0, all reset to 0.
      c.ListeClics.assign(static_cast<std::size_t>(rg.ProvincesAPlacer) + 1, 0);
      Afficher_provinces_à_choisir(prog, rg.ProvincesAPlacer);
      for (int16_t j = 1; j <= rg.TotalProvinces; ++j) Afficher_province(prog, rg.ProvincesRégion[static_cast<std::size_t>(j)], false);
      Afficher_drapeau_région(prog, c.RégionCherchée);
      break;
    }
    default:
      break;
  }
}

void Traiter_bonne_réponse(Programme& prog) {
  Communs& c = prog.communs;
  // On easy, the pass button goes away with any right answer.
  if (c.Niveau == NiveauFacile) Afficher_bouton_passe(prog, false);

  if (c.AideUtilisée) {
    // Found with help: charged as given up, and the item stays to be found.
    c.AideUtilisée = false;
    // The blinking mark is cleared through ElémentClignotant, which Aider set.
    c.Clignotement[static_cast<std::size_t>(c.ElémentClignotant)] = false;
    if (Province_valide(c.ElémentClignotant)) Afficher_province(prog, c.ElémentClignotant, false);
    c.ElémentClignotant = 0;
    // A score left above zero after the give-up charge moves on to another question, otherwise the
    // game stops.
    if (Score_question_abandonnée(prog) > 0) {
      Jouer_son(prog, c.SonBonneRéponse);
      Question_suivante(prog);
      c.Erreurs = 0;
      Afficher_bouton_gruge(prog, false);
    } else {
      Arrêter_partie(prog);
    }
    return;
  }

  const int16_t p = c.ProvinceCherchée;
  // Only a question in progress can be answered right.
  if (c.Etape == EtapeRégions ? c.RégionCherchée < 1 || c.RégionCherchée > kNbRégions : !Province_valide(p)) return;
  if (c.Etape == EtapeVilles && (c.VilleCherchée < 1 || c.VilleCherchée > kNbVilles)) return;
  switch (c.Etape) {
    case EtapeProvinces:
    case EtapeDrapeaux:
      // In the provinces and flags stages, one right answer takes the province out for good.
      c.Provinces[p].HorsJeu = true;
      --c.ProvincesRestantes;
      Afficher_province(prog, p, false);
      Afficher_reste(prog, c.ProvincesRestantes);
      c.Provinces[p].TrouvéeEtape[c.Etape] = true;
      break;
    case EtapeVilles: {
      DonnéesProvince& province = c.Provinces[p];
      const int16_t t = c.VilleCherchée;
      // A province leaves play only with its last town. With 2 towns, the first leaves
      // VillesAPlacer at 1 and the province still in play.
      --province.VillesAPlacer;
      province.HorsJeu = province.VillesAPlacer == 0;
      province.TrouvéeEtape[EtapeVilles] = province.HorsJeu;
      --c.VillesRestantes;
      c.Villes[t].HorsJeu = true;
      c.Villes[t].Trouvée = true;
      Afficher_repère_ville(prog, t);
      Afficher_province(prog, p, false);
      Afficher_reste(prog, c.VillesRestantes);
      break;
    }
    case EtapeRégions: {
      const int16_t r = c.RégionCherchée;
      c.Régions[r].HorsJeu = true;
      c.Régions[r].Trouvée = true;
      // Every town marker is redrawn so the found region's towns show.
      for (int16_t k = 1; k <= kNbVilles; ++k) Afficher_repère_ville(prog, k);
      Afficher_région(prog, r);
      --c.RégionsRestantes;
      Afficher_reste(prog, c.RégionsRestantes);
      break;
    }
    default:
      break;
  }

  if (Compteur_restant(c) == 0) {
    // The stage change plays its own sound, so none is played here.
    Etape_suivante(prog);
    return;
  }
  Jouer_son(prog, c.SonBonneRéponse);
  // The tip comes with the first province found, or, in the towns stage, when a province's last
  // town is placed.
  if (c.Apprentissage && !c.ConseilFicheAffiché &&
      (c.ProvincesRestantes == c.NbProvinces - 1 || (c.Etape == EtapeVilles && c.Provinces[p].VillesAPlacer == 0)))
    Conseil_fiche(prog);
  c.AideUtilisée = false;
  Question_suivante(prog);
  c.Erreurs = 0;
  Afficher_bouton_gruge(prog, false);
}

void Traiter_mauvaise_réponse(Programme& prog) {
  Communs& c = prog.communs;
  // The penalty uses the error count from before this answer.
  c.Score = Score_pénalisé(prog, c.Score, c.Erreurs);
  if (c.Score <= 0) {
    Arrêter_partie(prog);
    return;
  }
  Afficher_score(prog);
  if (c.Etape == EtapeRégions) {
    // One try per region: another one is asked at once, the one missed stays to be found.
    Jouer_son(prog, c.SonErreur);
    c.Erreurs = 0;
    Question_suivante(prog);
    Afficher_bouton_passe(prog, false);
    Afficher_bouton_gruge(prog, false);
    c.AideUtilisée = false;
    return;
  }
  // The count goes up only after the penalty.
  ++c.Erreurs;
  if (c.Erreurs <= 9) {
    Jouer_son(prog, c.SonErreur);
    // The first error brings the cheat button in learning mode, otherwise the pass button on easy.
    if (c.Erreurs == 1) {
      if (c.Apprentissage)
        Afficher_bouton_gruge(prog, true);
      else if (c.Niveau == NiveauFacile)
        Afficher_bouton_passe(prog, true);
    }
    return;
  }
  // The tenth wrong answer gives the question up; the item stays to be found later.
  Jouer_son(prog, c.SonPerdu);
  // Message 36 tells the player that help was used, and 38 that it was not.
  prog.shell().MsgBox(Message(prog, c.AideUtilisée ? 36 : 38), StyleExclamation, Message(prog, 37));
  c.AideUtilisée = false;
  c.Clignotement[static_cast<std::size_t>(c.ProvinceCherchée)] = false;
  if (Province_valide(c.ProvinceCherchée)) Afficher_province(prog, c.ProvinceCherchée, false);
  c.Erreurs = 0;
  Question_suivante(prog);
  Afficher_bouton_passe(prog, false);
  Afficher_bouton_gruge(prog, false);
}

void Aider(Programme& prog) {
  Communs& c = prog.communs;
  if (!Province_valide(c.ProvinceCherchée)) return;
  int16_t province = c.ProvinceCherchée;
  // ElémentClignotant tells Traiter_bonne_réponse that the next right answer counts as given up.
  Cadrer_sur_pays(prog, province);
  c.ElémentClignotant = c.ProvinceCherchée;
  c.Clignotement[static_cast<std::size_t>(c.ProvinceCherchée)] = true;
  c.AideUtilisée = true;
}

void Passer_question(Programme& prog) {
  Communs& c = prog.communs;
  // Charges every penalty left up to the tenth error. With Erreurs = 3, k runs from 3 to 9: seven
  // penalties.
  for (int16_t k = c.Erreurs; k <= 9; ++k) c.Score = Score_pénalisé(prog, c.Score, k);
  if (c.Score > 0) {
    Afficher_score(prog);
    Jouer_son(prog, c.SonPerdu);
    c.Erreurs = 0;
    Question_suivante(prog);
    Afficher_bouton_passe(prog, false);
  } else {
    Arrêter_partie(prog);
  }
}

void Etape_suivante(Programme& prog) {
  Communs& c = prog.communs;
  // If the stage is not found, position ends at 5.
  int position = 1;
  while (position <= 4 && c.OrdreEtapes[static_cast<std::size_t>(position)] != c.Etape) ++position;
  // A stage missing from the order (a damaged saved game) ends the game like the last one.
  const int16_t suivante = position >= 4 ? int16_t{0} : c.OrdreEtapes[static_cast<std::size_t>(position + 1)];

  // An empty slot in the order (0) ends the game after ranking.
  if (suivante < EtapeProvinces || suivante > EtapeRégions) {
    c.Etape = EtapeAucune;
    Classer_score(prog);
    Terminer_partie(prog);
    return;
  }
  // A current stage out of range only opens the next stage, without an end text.
  const int16_t actuelle = c.Etape >= EtapeProvinces && c.Etape <= EtapeRégions ? c.Etape : int16_t{0};
  const std::string texte = (actuelle ? Message(prog, kTexteFinEtape[actuelle]) : std::string()) +
                            Message(prog, kTexteEtapeSuivante[suivante]);
  Jouer_son(prog, c.SonGagné);
  prog.shell().MsgBox(texte, StyleInformation, Message(prog, 20));
  // Etape changes only after the box is closed.
  c.Etape = suivante;
  Initialiser_étape(prog);
  Montrer_étape(prog);
}

void Arrêter_partie(Programme& prog) {
  Communs& c = prog.communs;
  // The interrupted score is shown before the box and ranked before the map is cleared.
  Calculer_score_interrompu(prog);
  Afficher_score(prog);
  Jouer_son(prog, c.SonPerdu);
  prog.shell().MsgBox(Message(prog, 34), StyleCritique, Message(prog, 35));
  Classer_score(prog);
  Terminer_partie(prog);
}

}  // namespace orvane
