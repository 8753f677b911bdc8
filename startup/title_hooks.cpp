/*
 * Game hooks of the main screen: town clicks answered with a province number, region images shown
 * by stage and level, colour palette choices for markers, and hooks that do nothing or return
 * their number unchanged.
 */
#include "startup/title_hooks.h"

#include "mainwindow/ecran_principal.h"
#include "play/map_click.h"
#include "state/programme.h"
#include "windows/marker_palette.h"
#include "windows/statistics_ranking.h"

namespace orvane {
namespace {

void Clic_ville(Programme& prog, int16_t t) {
  const Communs& c = prog.communs;
  // A number outside 1 to kNbVilles is ignored and gets no answer.
  if (t < 1 || t > kNbVilles) return;
  const int16_t province = c.Villes[t].NuméroProvince;
  // Outside the towns stage any town answers with its province, whatever the level.
  if (c.Etape != EtapeVilles) {
    Répondre(prog, province);
    return;
  }
  int16_t ville = t;
  Sans_effet(prog, ville);
  switch (c.Niveau) {
    case NiveauFacile:
    // At these two levels any town of the right province is accepted.
    case NiveauMoyen:
      Répondre(prog, province);
      break;
    case NiveauDifficile:
    case NiveauExpert:
      // Only the marker of the town asked is right; any other one answers with no province.
      Répondre(prog, t == c.VilleCherchée ? province : int16_t{0});
      break;
    // Any other level gives no answer at all.
    default:
      break;
  }
}

}  // namespace

void Après_chargement_textes(Programme&) {}

void Afficher_région(Programme& prog, int16_t n) {
  const Communs& c = prog.communs;
  if (n < 1 || n > kNbRégions) return;
  forms::Control& image = EcranPrincipal(prog).Région(n);
  // The image is hidden first, so a stage or level not listed below leaves it hidden.
  image.Visible = false;
  switch (c.Etape) {
    case EtapeProvinces:
    case EtapeVilles:
      if (c.Niveau == NiveauFacile) image.Visible = true;
      break;
    case EtapeRégions:
      // Only regions marked HorsJeu are shown, and only at these two levels.
      if (c.Niveau == NiveauFacile || c.Niveau == NiveauMoyen) image.Visible = c.Régions[n].HorsJeu;
      break;
    case EtapeRévision:
    case EtapeDéfinitionParamétrage:
      image.Visible = true;
      break;
    default:
      break;
  }
}

void Après_disposition(Programme&) {}

int16_t Numéro_province(Programme&, int16_t n) { return n; }

void Clic_capitale(Programme& prog, int16_t t) { Clic_ville(prog, t); }

void Clic_autre_ville(Programme& prog, int16_t t) { Clic_ville(prog, t); }

int32_t Couleur_jeu_villes(const Programme& prog, int16_t, int16_t) { return Couleur_jeu(prog, EtapeVilles); }

bool Région_éliminée(const Programme& prog, int16_t r) {
  // Provinces are numbered from 1; a region with no province at all counts as eliminated.
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const DonnéesProvince& p = prog.communs.Provinces[i];
    if (p.NuméroRégion == r && !p.Eliminée) return false;
  }
  return true;
}

void Choisir_couleur_capitales(Programme& prog) {
  // Set before the palette is shown: 2 for capitals here, 1 for the other towns below.
  prog.spéciaux.ChoixCouleurRepère = 2;
  Montrer_palette(prog);
}

void Choisir_couleur_villes(Programme& prog) {
  prog.spéciaux.ChoixCouleurRepère = 1;
  Montrer_palette(prog);
}

}  // namespace orvane
