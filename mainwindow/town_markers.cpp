/*
 * Places and pictures the ring numbered i, and sets what each town marker shows and answers.
 * Placer_rond reads the map number from province i and the position from town i, using the same
 * index for both. It puts the ring there with marker 0's picture, then may swap in a
 * stage-specific picture, centred with Demi_écart. Afficher_repère_ville sets a capital's RondPref
 * marker or another town's RondVille marker, by stage and level. It sets visibility, clicks and
 * tooltip, from the town's and its province's state.
 */
#include "mainwindow/town_markers.h"

#include "mainwindow/ecran_principal.h"
#include "state/programme.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

forms::Control& Carte_de(Ecran_principal& e, int k) {
  // When the province's map number has no picture, the main map (0) is used.
  return e.image_région.Existe(static_cast<int16_t>(k)) ? e.image_région(static_cast<int16_t>(k)) : e.image_région(0);
}

}  // namespace

void Placer_rond(Programme& prog, int16_t i, bool cible, bool masquer) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  forms::Control& rond = e.rond(i);
  // The ring is hidden while it moves and changes picture, then given back its former visibility
  // unless the stage asks to hide it.
  const bool visible = rond.Visible;
  rond.Visible = false;

  const forms::Control& carte = Carte_de(e, c.Provinces[i].NuméroCarte);
  const DonnéesVille& ville = c.Villes[i];
  // Without a stage-specific picture, the ring keeps marker 0's picture at the town's raw
  // position. With one, it is shifted by half the size difference. Example: a ring 21 wide over a
  // marker 11 wide moves left by 5.
  const forms::Control& repère = e.RondPref(0);
  rond.Left = carte.Left + ville.X;
  rond.Top = carte.Top + ville.Y;
  rond.SetPicture(repère.Picture());

  const forms::Control* image = nullptr;
  bool cacher = false;
  // Regions stage: the target ring when cible, hidden when masquer, yellow otherwise. Review
  // stage: the target ring only when cible. Settings stages: red for a province out of play,
  // yellow otherwise. Any other stage: the black ring, only on the sought province after help.
  switch (c.Etape) {
    case EtapeRégions:
      if (cible)
        image = &e.Rondcible;
      else if (masquer)
        cacher = true;
      else
        image = &e.rondjaune;
      break;
    case EtapeRévision:
      if (cible) image = &e.Rondcible;
      break;
    case EtapeAffichageParamétrage:
    case EtapeDéfinitionParamétrage:
      image = c.Provinces[i].HorsJeu ? &e.RondRouge : &e.rondjaune;
      break;
    default:
      if (c.AideUtilisée && i == c.ProvinceCherchée) image = &e.rondnoir;
      break;
  }
  if (image) {
    rond.SetPicture(image->Picture());
    rond.Left = carte.Left + ville.X - Demi_écart(rond.Width, repère.Width);
    rond.Top = carte.Top + ville.Y - Demi_écart(rond.Height, repère.Height);
  }
  int16_t province = i;
  Sans_effet(prog, province);
  rond.Visible = cacher ? false : visible;
}

void Afficher_repère_ville(Programme& prog, int32_t t) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  const DonnéesVille& ville = c.Villes[static_cast<std::size_t>(t)];
  const DonnéesProvince& p = c.Provinces[static_cast<std::size_t>(ville.NuméroProvince)];
  // surCarte means the province lies on map 0. out means the town is out or its province
  // eliminated.
  const bool surCarte = p.NuméroCarte == 0;
  const bool out = ville.HorsJeu || p.Eliminée;
  const bool trouvée = p.HorsJeu;
  const bool régionTrouvée = c.Régions[static_cast<std::size_t>(p.NuméroRégion)].HorsJeu;
  const bool L = c.Apprentissage;
  // The tooltip is the town name only when the province is out of play and c.Apprentissage is set;
  // otherwise it is empty.
  const std::string bulle = trouvée && L ? ville.Nom : std::string();
  const int16_t n = c.Niveau;
  const int16_t etape = c.Etape;

  auto fixer = [](forms::Control& r, bool visible, bool enabled, const std::string* texte) {
    r.Visible = visible;
    r.Enabled = enabled;
    if (texte) r.ToolTipText = *texte;
  };
  // fixer takes a pointer, so the empty tooltip needs a lasting object.
  static const std::string vide;

  if (ville.Capitale) {
    forms::Control& r = e.RondPref(static_cast<int16_t>(t));
    switch (etape) {
      case EtapeAucune:
        r.Visible = false;
        r.Enabled = false;
        break;
      case EtapeVilles: {
        // Levels 1 and 3 also need the town still in play; levels 2 and 4 need only the main map.
        const bool v = (n == 1 || n == 3) ? surCarte && !out : surCarte;
        fixer(r, v, v, &vide);
        break;
      }
      case EtapeRévision:
        fixer(r, true, true, &ville.Nom);
        break;
      default:
        // Other stages: visible unless at level 4, always clickable.
        fixer(r, n != 4, true, &bulle);
        break;
    }
    return;
  }

  forms::Control& r = e.RondVille(static_cast<int16_t>(t));
  switch (etape) {
    case EtapeAucune:
      // Unlike capitals, other towns' markers are left untouched when no stage runs.
      break;
    case EtapeProvinces:
      if (n == 1) {
        const bool v = trouvée && L && surCarte;
        fixer(r, v, v, &bulle);
      } else {
        r.Visible = false;
      }
      break;
    case EtapeVilles:
      if (n == 1 || n == 3) {
        const bool v = surCarte && !out;
        fixer(r, v, v, &vide);
      } else if (n == 2 || n == 4) {
        fixer(r, surCarte, surCarte, &vide);
      }
      break;
    case EtapeRégions:
      if (n == 1) {
        const bool v = régionTrouvée && L && surCarte;
        fixer(r, v, v, &bulle);
      } else {
        r.Visible = false;
      }
      break;
    case EtapeRévision:
      fixer(r, true, true, &ville.Nom);
      break;
    default:
      // Other stages only hide the marker at level 4; otherwise it is left as it was.
      if (n == 4) r.Visible = false;
      break;
  }
}

}  // namespace orvane
