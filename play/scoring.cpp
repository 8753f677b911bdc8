/*
 * Charges wrong answers against the score and against the statistics of the item asked, and works
 * out the score of a game stopped midway. Score_pénalisé is where each penalty of 2^k is taken.
 * Score_question_abandonnée calls it once for each remaining k up to 9, then shows the score.
 * Calculer_score_interrompu reads the stage order and the remaining counts in the shared Communs
 * and overwrites Communs::Score.
 */
#include "play/scoring.h"

#include <cmath>
#include <limits>
#include <string>

#include "mainwindow/game_panel.h"
#include "play/play_support.h"

namespace orvane {
namespace {

// Points lost only grow; a learning-mode player clicking wrong for days must not wrap them.
void Ajouter_pertes(int32_t& pertes, double p) {
  const double somme = static_cast<double>(pertes) + p;
  // The sum is taken in double so it cannot overflow first; past the int32 maximum it stays there
  // instead of wrapping.
  pertes = somme >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                          : static_cast<int32_t>(somme);
}

// Weight of each stage in the score of a stopped game, by stage code.
constexpr int16_t kPoidsEtape[5] = {0, 3, 6, 0, 1};

}  // namespace

int32_t Score_pénalisé(Programme& prog, int32_t score, int16_t k) {
  Communs& c = prog.communs;
  const double p = std::pow(2.0, k);
  switch (c.Etape) {
    case EtapeProvinces:
    case EtapeDrapeaux:
      // An item number out of range is skipped, but the score is still charged below.
      if (c.ProvinceCherchée >= 0 && c.ProvinceCherchée <= kNbProvinces) {
        // Both the stage's own column and column 0, the total over stages, grow.
        auto& pertes = c.Provinces[c.ProvinceCherchée].PointsPerdus;
        Ajouter_pertes(pertes[c.Etape], p);
        Ajouter_pertes(pertes[0], p);
      }
      break;
    case EtapeVilles:
      if (c.ProvinceCherchée >= 0 && c.ProvinceCherchée <= kNbProvinces) {
        auto& pertes = c.Provinces[c.ProvinceCherchée].PointsPerdus;
        Ajouter_pertes(pertes[EtapeVilles], p);
        Ajouter_pertes(pertes[0], p);
      }
      if (c.VilleCherchée >= 0 && c.VilleCherchée <= kNbVilles) Ajouter_pertes(c.Villes[c.VilleCherchée].PointsPerdus, p);
      break;
    case EtapeRégions:
      if (c.RégionCherchée >= 0 && c.RégionCherchée <= kNbRégions) Ajouter_pertes(c.Régions[c.RégionCherchée].PointsPerdus, p);
      break;
    default:
      break;
  }
  if (c.Apprentissage) return score;
  return static_cast<int32_t>(static_cast<double>(score) - p);
}

int32_t Score_question_abandonnée(Programme& prog) {
  Communs& c = prog.communs;
  // With Erreurs at 3 this charges 2^3 through 2^9, 1016 points; with no wrong answer, or Erreurs
  // above 9, nothing is charged.
  if (c.Erreurs != 0)
    for (int16_t k = c.Erreurs; k <= 9; ++k) c.Score = Score_pénalisé(prog, c.Score, k);
  Afficher_score(prog);
  return c.Score;
}

void Calculer_score_interrompu(Programme& prog) {
  Communs& c = prog.communs;
  const int16_t d = static_cast<int16_t>(10 * c.NbProvinces + 6 * c.NbVilles);
  // For example, 10 provinces and no towns give d 100 and a unit of 9999; a d of zero gives a unit
  // of 0, which leaves the score at -999999.
  const int32_t unité = d > 0 ? 999999 / d : 0;
  c.Score = -999999;
  for (int position = 1; position <= 4; ++position) {
    const int16_t étape = c.OrdreEtapes[position];
    // Stages before the current one count in full; the current one counts only what was found. As
    // the first stage, 4 found at weight 3 give -999999 + 12*9999 = -880011.
    if (étape == c.Etape) {
      const int16_t trouvés = étape == EtapeVilles ? static_cast<int16_t>(c.NbVilles - c.VillesRestantes)
                                                   : static_cast<int16_t>(c.NbProvinces - c.ProvincesRestantes);
      const int16_t poids = étape >= 1 && étape <= 4 ? kPoidsEtape[étape] : 0;
      c.Score += static_cast<int16_t>(trouvés * poids) * unité;
      break;
    }
    // Code 0 ends the order; later positions add nothing.
    if (étape == 0) break;
    if (étape == EtapeVilles) {
      c.Score += static_cast<int16_t>(6 * c.NbVilles) * unité;
    } else if (étape >= 1 && étape <= 4) {
      c.Score += static_cast<int16_t>(kPoidsEtape[étape] * c.NbProvinces) * unité;
    }
  }
}

}  // namespace orvane
