/*
 * Turns map clicks into answers. Clic_carte finds the province under the cursor and hands it to
 * Répondre. Répondre normalises it with Numéro_province and acts on the stage: revision opens a
 * sheet, setup editing toggles HorsJeu, and the regions stage collects picks through
 * Répondre_région until Vérifier_région judges them. Other stages judge a single province with
 * Juger. ListeClics is filled from its top index downward: ProvincesAChoisir counts the free
 * slots, the slot at that index takes the next pick, and the filled slots run from
 * ProvincesAChoisir+1 to the list size.
 */
#include "play/map_click.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mainwindow/game_panel.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "mainwindow/town_markers.h"
#include "play/play_support.h"
#include "play/question_cycle.h"
#include "startup/hit_test.h"
#include "startup/title_hooks.h"
#include "windows/information_sheet.h"

namespace orvane {
namespace {

// The information sheet of province i, opened by a map click; masquer hides the ring afterwards.
void Ouvrir_fiche(Programme& prog, int16_t i, bool masquer) {
  Jouer_son(prog, prog.communs.SonFiche);
  // ProvinceFiche is set before Montrer_fiche, which receives only prog.
  prog.communs.ProvinceFiche = i;
  Placer_rond(prog, i, true, false);
  Montrer_fiche(prog);
  Placer_rond(prog, i, false, masquer);
}

// Right or wrong in the first three stages. In the levels of `niveauMin`..4 a province already
// found still answers: wrong when it is not the one asked.
void Juger(Programme& prog, int16_t i, int16_t niveauMin) {
  Communs& c = prog.communs;
  const DonnéesProvince& p = c.Provinces[i];
  // A province still in play is judged right or wrong. A found one (HorsJeu) or an eliminated one
  // falls through to the cases below.
  if (!p.HorsJeu && !p.Eliminée) {
    if (i == c.ProvinceCherchée)
      Traiter_bonne_réponse(prog);
    else
      Traiter_mauvaise_réponse(prog);
    return;
  }
  if (c.Apprentissage) {
    Ouvrir_fiche(prog, i, true);
  } else if (c.Niveau >= niveauMin && c.Niveau <= NiveauExpert && !p.Eliminée) {
    if (i != c.ProvinceCherchée) {
      Traiter_mauvaise_réponse(prog);
    } else {
      Jouer_son(prog, c.SonBonneRéponse);
      prog.shell().MsgBox(Message(prog, 49), StyleInformation, Message(prog, 35));
    }
  }
}

// The click list's size, never beyond the list itself.
int16_t Taille_liste(const Programme& prog) {
  // Index 0 of the list is unused, so at most size − 1 slots exist. A negative TailleListeClics
  // gives 0. Example: list size 6 and TailleListeClics 8 give 5.
  const std::size_t place = prog.communs.ListeClics.empty() ? 0 : prog.communs.ListeClics.size() - 1;
  return static_cast<int16_t>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(prog.spéciaux.TailleListeClics, 0)), 0, place));
}

}  // namespace

void Clic_carte(Programme& prog, int16_t) {
  Communs& c = prog.communs;
  // With no stage, clicks are ignored.
  if (c.Etape == EtapeAucune) return;
  const Point point = Point_carte_sous_curseur(prog);
  int16_t province = Province_au_point(prog, point.x, point.y);
  // There only the town markers answer.
  if (c.Etape == EtapeVilles && (c.Niveau == NiveauDifficile || c.Niveau == NiveauExpert)) province = 0;
  // 0 means no province is under the cursor.
  if (province != 0) Répondre(prog, province);
}

void Répondre(Programme& prog, int16_t i) {
  Communs& c = prog.communs;
  i = Numéro_province(prog, i);
  // An index outside 0..kNbProvinces is dropped; 0 passes through, and each stage below handles it
  // in its own way.
  if (i < 0 || i > kNbProvinces) return;
  // In any other stage a click counts as starting the game, even one on no province.
  if (c.Etape != EtapeRévision && c.Etape != EtapeDéfinitionParamétrage) c.PartieNonEntamée = false;
  switch (c.Etape) {
    case EtapeRévision:
      if (i != 0) Ouvrir_fiche(prog, i, false);
      break;
    case EtapeAffichageParamétrage:
      break;
    case EtapeDéfinitionParamétrage:
      if (i == 0) return;
      Jouer_son(prog, c.SonBonneRéponse);
      // Toggling means a second click on a province puts it back in the setup.
      c.Provinces[i].HorsJeu = !c.Provinces[i].HorsJeu;
      Afficher_province(prog, i, false);
      break;
    case EtapeRégions:
      Répondre_région(prog, i);
      break;
    case EtapeVilles:
      Sans_effet(prog, i);
      Juger(prog, i, NiveauMoyen);
      break;
    default:
      Sans_effet(prog, i);
      Juger(prog, i, NiveauDifficile);
      break;
  }
}

void Répondre_région(Programme& prog, int16_t i) {
  Communs& c = prog.communs;
  Spéciaux& s = prog.spéciaux;
  // Invalid provinces are ignored.
  if (!Province_valide(i)) return;
  auto& liste = c.ListeClics;
  const int16_t taille = Taille_liste(prog);

  // Only the filled slots are scanned. Example: size 3, A in slot 3, B in slot 2,
  // ProvincesAChoisir 1. Unselecting A moves B to slot 3, clears slot 2 and sets ProvincesAChoisir
  // to 2.
  for (int16_t k = static_cast<int16_t>(s.ProvincesAChoisir + 1); k <= taille; ++k) {
    if (liste[static_cast<std::size_t>(k)] != i) continue;
    // Unselected: the selections above it move down one place and keep their order.
    for (int16_t j = k; j > s.ProvincesAChoisir + 1; --j) liste[static_cast<std::size_t>(j)] = liste[static_cast<std::size_t>(j - 1)];
    liste[static_cast<std::size_t>(s.ProvincesAChoisir + 1)] = 0;
    ++s.ProvincesAChoisir;
    Afficher_provinces_à_choisir(prog, s.ProvincesAChoisir);
    Afficher_province(prog, i, true);
    Jouer_son(prog, c.SonSélection);
    return;
  }

  const DonnéesProvince& p = c.Provinces[i];
  // A found province can be picked again only at expert level, or at difficult level when it lies
  // outside the region asked for.
  const bool sélectionnable =
      !p.Eliminée && p.NuméroRégion != 0 &&
      (!p.HorsJeu || c.Niveau == NiveauExpert || (c.Niveau == NiveauDifficile && p.NuméroRégion != c.RégionCherchée));
  // A pick needs a free slot. Filling the last slot goes straight to Vérifier_région.
  if (sélectionnable && s.ProvincesAChoisir >= 1 && s.ProvincesAChoisir <= taille) {
    Jouer_son(prog, c.SonSélection);
    liste[static_cast<std::size_t>(s.ProvincesAChoisir)] = i;
    --s.ProvincesAChoisir;
    Afficher_provinces_à_choisir(prog, s.ProvincesAChoisir);
    if (s.ProvincesAChoisir > 0)
      Afficher_province(prog, i, false);
    else
      Vérifier_région(prog);
    return;
  }
  // In learning mode, a refused click outside the region asked for shows that province's sheet.
  if (!sélectionnable && c.Apprentissage && p.NuméroRégion != c.RégionCherchée) Ouvrir_fiche(prog, i, true);
}

void Vérifier_région(Programme& prog) {
  Communs& c = prog.communs;
  const int16_t r = c.RégionCherchée;
  if (r < 1 || r > kNbRégions) return;
  DonnéesRégion& région = c.Régions[r];
  const int16_t total = région.TotalProvinces;
  const int16_t taille = Taille_liste(prog);
  auto sélection = [&](int16_t k) { return c.ListeClics[static_cast<std::size_t>(k)]; };

  bool toutJuste = true;
  for (int16_t k = 1; k <= taille; ++k)
    if (!Province_valide(sélection(k)) || c.Provinces[sélection(k)].NuméroRégion != r) toutJuste = false;

  // At levels 1 and 2 the right provinces of a wrong selection are kept as found.
  bool crédité = false;
  // At the higher levels nothing is credited unless every pick is right.
  if (c.Niveau == NiveauFacile || c.Niveau == NiveauMoyen || toutJuste) {
    for (int16_t k = 1; k <= taille; ++k) {
      const int16_t p = sélection(k);
      if (!Province_valide(p) || c.Provinces[p].NuméroRégion != r) continue;
      c.Provinces[p].HorsJeu = true;
      crédité = true;
      --région.ProvincesAPlacer;
      --c.ProvincesRestantes;
    }
  }

  for (int16_t k = 1; k <= taille; ++k)
    if (Province_valide(sélection(k))) Afficher_province(prog, sélection(k), true);
  // Every province of the region is redrawn, not only the picks.
  for (int16_t k = 1; k <= total; ++k) Afficher_province(prog, région.ProvincesRégion[static_cast<std::size_t>(k)], true);

  if (région.ProvincesAPlacer == 0) {
    Traiter_bonne_réponse(prog);
    if (c.Apprentissage && !c.ConseilFicheAffiché && c.RégionsRestantes != 1) Conseil_fiche(prog);
    return;
  }

  // The penalty grows with the provinces still to place, faster for a small region.
  const double facteur = std::floor(9.0 / (total > 0 ? total : 1)) + 1.0;
  c.Erreurs = static_cast<int16_t>(std::nearbyint(facteur * région.ProvincesAPlacer));
  if (c.Niveau == NiveauExpert) {
    // The region must be found whole again.
    int16_t enJeu = 0;
    // Only provinces not eliminated count, including those credited just above.
    for (int16_t k = 1; k <= total; ++k)
      if (!c.Provinces[région.ProvincesRégion[static_cast<std::size_t>(k)]].Eliminée) ++enJeu;
    région.ProvincesAPlacer = enJeu;
  }
  Traiter_mauvaise_réponse(prog);
  if (crédité && c.Apprentissage && !c.ConseilFicheAffiché) Conseil_fiche(prog);
}

}  // namespace orvane
