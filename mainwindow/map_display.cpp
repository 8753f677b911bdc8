/*
 * Sets which province pictures, outlines, rings and town markers show and answer clicks, from the
 * current stage (Etape) and level (Niveau) in prog.communs, and puts them all back at their places
 * over the map. Afficher_carte walks every province, region and town marker, sets its stacking and
 * calls Afficher_province. Afficher_province first re-places the province's ring through
 * Placer_rond, then sets the pictures for the stage and level, then refreshes the markers of that
 * province's towns. At the regions stage, Règles_sélection then overrides the ring and the
 * blinking flag. Replacer_carte scrolls the map to its origin and offsets every stored coordinate
 * by the main map picture's position.
 */
#include "mainwindow/map_display.h"

#include <cmath>

#include "mainwindow/ecran_principal.h"
#include "mainwindow/town_markers.h"
#include "state/programme.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

// The picture shows as asked; with suivre, it also answers clicks exactly when it shows.
void Montrer(forms::Control& c, bool visible, bool suivre) {
  c.Visible = visible;
  if (suivre) c.Enabled = visible;
}

// Centres a control of size (w, h) on a box at (left, top) of size (wm, hm); halves round down.
void Centrer(forms::Control& c, int left, int top, int wm, int hm) {
  // Example: a control 20 wide on a box 15 wide at left 100 gives (20 - 15) / 2 = 2.5, floored to
  // 2, so Left is 98. A control 10 wide gives -2.5, floored to -3, so Left is 103.
  c.Left = left - static_cast<int>(std::floor((c.Width - wm) / 2.0));
  c.Top = top - static_cast<int>(std::floor((c.Height - hm) / 2.0));
}

// Whether i is in liste between the positions début and fin, both included. The range is clipped
// to the list, so a negative début starts at 0 and an empty or out-of-range span gives false.
bool Dans(const std::vector<int16_t>& liste, int début, int fin, int16_t i) {
  for (int k = std::max(début, 0); k <= fin && k < static_cast<int>(liste.size()); ++k)
    if (liste[static_cast<std::size_t>(k)] == i) return true;
  return false;
}

// The regions stage marks the provinces selected for the asked region with their ring, or makes
// the ones to find blink, by level.
void Règles_sélection(Programme& prog, Ecran_principal& e, int16_t i, bool out, bool sansSélection) {
  Communs& c = prog.communs;
  const Spéciaux& s = prog.spéciaux;
  forms::Control& rond = e.rond(i);
  const int16_t niveau = c.Niveau;
  // With no selection, or no region asked (0), levels 1 and 2 stop the blinking and levels 1 to 4
  // hide the ring, before any region test.
  if (sansSélection || c.RégionCherchée == 0) {
    if (niveau == 1 || niveau == 2) c.Clignotement[i] = false;
    if (niveau >= 1 && niveau <= 4) rond.Visible = false;
    return;
  }
  bool deLaRégion = false;
  // A region number outside 1..kNbRégions leaves deLaRégion false. The loop is bounded both by the
  // region's own count and by the array size.
  if (c.RégionCherchée > 0 && c.RégionCherchée <= kNbRégions) {
    const DonnéesRégion& r = c.Régions[c.RégionCherchée];
    for (int j = 1; j <= r.TotalProvinces && j <= kMaxProvincesRégion; ++j)
      deLaRégion = deLaRégion || r.ProvincesRégion[j] == i;
  }
  // Only clicks after the first ProvincesAChoisir entries of the list count, up to
  // TailleListeClics.
  const bool cliquée = Dans(c.ListeClics, s.ProvincesAChoisir + 1, s.TailleListeClics, i);
  // Level 1: the region's provinces show their ring when out, and clicked ones blink. Level 2: the
  // region's provinces blink when out, and a clicked one instead stops blinking and shows its
  // ring, since the click test comes second. Levels 3 and 4: only clicked provinces get the ring.
  switch (niveau) {
    case 1:
      if (deLaRégion) rond.Visible = out;
      if (cliquée) c.Clignotement[i] = true;
      break;
    case 2:
      if (deLaRégion) c.Clignotement[i] = out;
      if (cliquée) {
        c.Clignotement[i] = false;
        rond.Visible = true;
      }
      break;
    case 3:
    case 4:
      if (cliquée) rond.Visible = true;
      break;
    default:
      break;
  }
}

}  // namespace

void Afficher_province(Programme& prog, int16_t i, bool sansSélection) {
  Ecran_principal& e = EcranPrincipal(prog);
  Communs& c = prog.communs;
  // The ring is moved and repictured first, keeping its visibility, so the stage switch below
  // decides only whether it shows.
  Placer_rond(prog, i, false, false);

  const DonnéesProvince& p = c.Provinces[i];
  // out counts a province that is eliminated or out of play; the higher levels below mostly use
  // elim, which counts eliminated ones only.
  const bool out = p.Eliminée || p.HorsJeu;
  const bool elim = p.Eliminée;
  // The help ring shows only on the sought province, and only once help has been used.
  const bool anneauAide = i == c.ProvinceCherchée && c.AideUtilisée;
  forms::Control& pays = e.Pays(i);
  forms::Control& inv = e.Inv(i);
  forms::Control& rond = e.rond(i);
  const int16_t n = c.Niveau;

  // Levels outside 1..4, and stages not listed, leave all three pictures as they were.
  switch (c.Etape) {
    case EtapeAucune:
      pays.Visible = false;
      inv.Visible = false;
      rond.Visible = false;
      break;
    case EtapeProvinces:
      switch (n) {
        case 1: Montrer(pays, out, true); Montrer(inv, !out, true); rond.Visible = anneauAide; break;
        case 2: Montrer(pays, out, true); Montrer(inv, !out, true); rond.Visible = false; break;
        case 3: Montrer(pays, elim, true); Montrer(inv, !elim, true); break;
        case 4: Montrer(pays, elim, true); inv.Visible = false; rond.Visible = false; break;
        default: break;
      }
      break;
    case EtapeVilles:
      if (n == 1) {
        Montrer(pays, !out, true);
        Montrer(inv, out, true);
        rond.Visible = anneauAide;
      } else {
        Montrer(pays, elim, true);
        Montrer(inv, !elim, true);
        rond.Visible = false;
      }
      break;
    case EtapeDrapeaux:
      switch (n) {
        case 1: Montrer(pays, !out, true); inv.Visible = out; rond.Visible = anneauAide; break;
        case 2: Montrer(pays, out, true); Montrer(inv, !out, true); rond.Visible = false; break;
        case 3: Montrer(pays, elim, true); Montrer(inv, !elim, true); rond.Visible = false; break;
        case 4: Montrer(pays, elim, true); inv.Visible = false; rond.Visible = false; break;
        default: break;
      }
      break;
    // At levels 1 and 2 the ring is not set here; Règles_sélection decides it next, and may also
    // override the blinking flag.
    case EtapeRégions:
      switch (n) {
        case 1: Montrer(pays, !out, true); Montrer(inv, out, true); break;
        case 2: Montrer(pays, out, true); Montrer(inv, !out, true); break;
        case 3: pays.Visible = elim; inv.Visible = !elim; rond.Visible = false; break;
        case 4: pays.Visible = elim; inv.Visible = false; rond.Visible = false; break;
        default: break;
      }
      Règles_sélection(prog, e, i, out, sansSélection);
      break;
    case EtapeRévision:
      Montrer(pays, true, true);
      inv.Visible = false;
      rond.Visible = false;
      break;
    // The settings stages show only whether each province is out of play, whatever the level.
    case EtapeAffichageParamétrage:
    case EtapeDéfinitionParamétrage:
      pays.Visible = !p.HorsJeu;
      inv.Visible = p.HorsJeu;
      rond.Visible = false;
      break;
    default:
      break;
  }

  // Every town is scanned, and those lying in this province have their marker refreshed, since a
  // marker's state depends on its province's.
  for (int16_t t = 1; t <= kNbVilles; ++t)
    if (c.Villes[t].NuméroProvince == i) Afficher_repère_ville(prog, t);
}

void Afficher_carte(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  Communs& c = prog.communs;
  // The pointer is set to 11 on both the application and the shell for the whole redraw, then back
  // to 0 at the end.
  prog.app.MousePointer = 11;
  prog.shell().Pointeur(11);
  // ZOrder(0) is applied outline then picture for each province, then to each region, then to each
  // town marker. The stacking follows this call order.
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    e.Inv(i).ZOrder(0);
    e.Pays(i).ZOrder(0);
    Afficher_province(prog, i, false);
  }
  for (int16_t n = 1; n <= kNbRégions; ++n) {
    e.Région(n).ZOrder(0);
    Afficher_région(prog, n);
  }
  for (int16_t t = 1; t <= kNbVilles; ++t) (c.Villes[t].Capitale ? e.RondPref(t) : e.RondVille(t)).ZOrder(0);

  // A second marker pass for some stages, over markers Afficher_province already refreshed. At the
  // provinces stage it covers capitals and towns of out-of-play provinces; at the towns and review
  // stages it covers towns whose province lies on map 0.
  switch (c.Etape) {
    case EtapeProvinces:
      for (int16_t t = 1; t <= kNbVilles; ++t) {
        const DonnéesVille& v = c.Villes[t];
        if (v.Capitale || c.Provinces[v.NuméroProvince].HorsJeu) Afficher_repère_ville(prog, t);
      }
      break;
    case EtapeVilles:
    case EtapeRévision:
      for (int16_t t = 1; t <= kNbVilles; ++t)
        if (c.Provinces[c.Villes[t].NuméroProvince].NuméroCarte == 0) Afficher_repère_ville(prog, t);
      break;
    default:
      break;
  }
  prog.app.MousePointer = 0;
  prog.shell().Pointeur(0);
}

void Replacer_carte(Programme& prog) {
  const Communs& c = prog.communs;
  Ecran_principal& écran = EcranPrincipal(prog);
  // Each assignment scrolls the map back through the bar's change handler when the value moves.
  écran.barre_h.SetValue(0);
  écran.barre_v.SetValue(0);

  // Picture 0 of image_région is the map every stored X/Y is relative to.
  const forms::Control& carte = écran.image_région(0);
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const DonnéesProvince& p = c.Provinces[i];
    forms::Control& pays = écran.Pays(i);
    pays.Left = p.X + carte.Left;
    pays.Top = p.Y + carte.Top;
    forms::Control& inv = écran.Inv(i);
    // The outline sits on exactly the same spot as the province picture.
    inv.Left = pays.Left;
    inv.Top = pays.Top;
  }
  for (int16_t t = 1; t <= kNbVilles; ++t) {
    const DonnéesVille& v = c.Villes[t];
    // A town whose province number falls outside 1..kNbProvinces keeps its old place.
    if (v.NuméroProvince < 1 || v.NuméroProvince > kNbProvinces) continue;
    forms::ControlArray& marqueurs = v.Capitale ? écran.RondPref : écran.RondVille;
    forms::Control& m = marqueurs(t);
    m.Left = v.X + carte.Left;
    m.Top = v.Y + carte.Top;
    // The ring numbered like the town takes the picture of marker 0 of the same kind, then is
    // centred on the marker. Example: a ring 21 wide on a marker 11 wide at Left 200 lands at 195.
    forms::Control& anneau = écran.rond(t);
    anneau.SetPicture(marqueurs(0).Picture());
    Centrer(anneau, m.Left, m.Top, m.Width, m.Height);
  }
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    forms::Control& image = écran.Région(r);
    image.Left = c.Régions[r].X + carte.Left;
    image.Top = c.Régions[r].Y + carte.Top;
  }
}

}  // namespace orvane
