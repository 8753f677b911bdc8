/*
 * Ranks provinces, towns and regions by points lost into the one shared Classement array, and
 * gives a stage its colour. Classer first gathers up to n qualifying rows in table order, then
 * runs a selection sort that shifts the remaining rows down instead of swapping them, so equal
 * losses keep table order. Each ranking overwrites the same Classement, so whichever ran last
 * decides what the painters and the export read.
 */
#include "windows/statistics_ranking.h"

#include <array>
#include <cstddef>

#include "state/programme.h"

namespace orvane {
namespace {

// Stable selection of the n first qualifying rows of a table, most points lost first; equal
// losses keep the table order.
template <std::size_t N, class Qualifie, class Clé>
void Classer(Programme& prog, int16_t n, Qualifie qualifie, Clé clé) {
  std::array<int16_t, N> w{};
  int16_t pris = 0;
  int p = 1;
  // If fewer than n rows qualify, pris ends below n and Classement[pris + 1..n] keeps what it held
  // before.
  for (int16_t i = 1; i <= n; ++i) {
    while (p < static_cast<int>(N) && !qualifie(p)) ++p;
    // The counts of the stage start match the table; a damaged saved game must not walk past it.
    if (p >= static_cast<int>(N)) break;
    w[static_cast<std::size_t>(++pris)] = static_cast<int16_t>(p++);
  }
  auto& classement = prog.communs.Classement;
  for (int16_t i = 1; i <= pris; ++i) {
    int16_t meilleur = i;
    int32_t cléMeilleur = clé(w[static_cast<std::size_t>(i)]);
    for (int16_t j = static_cast<int16_t>(i + 1); j <= pris; ++j) {
      const int32_t k = clé(w[static_cast<std::size_t>(j)]);
      // Strict comparison: with keys 7, 5, 7 the first 7 is ranked first.
      if (k > cléMeilleur) {
        meilleur = j;
        cléMeilleur = k;
      }
    }
    classement[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(meilleur)];
    // With keys 3, 5, 4 in w[1..3], 5 is ranked first and the rows left are 3, 4, still in table
    // order.
    for (int16_t k = meilleur; k > i; --k) w[static_cast<std::size_t>(k)] = w[static_cast<std::size_t>(k - 1)];
  }
}

}  // namespace

void Trier_provinces_par_pertes(Programme& prog) {
  const Communs& c = prog.communs;
  Classer<kNbProvinces + 1>(
      prog, c.NbProvinces, [&](int p) { return !c.Provinces[p].Eliminée; },
      [&](int p) { return c.Provinces[p].PointsPerdus[0]; });
}

void Trier_villes_par_pertes(Programme& prog) {
  const Communs& c = prog.communs;
  Classer<kNbVilles + 1>(
      prog, c.NbVilles,
      [&](int t) {
        const int16_t p = c.Villes[t].NuméroProvince;
        // A town whose province number is out of range never qualifies.
        return p >= 0 && p <= kNbProvinces && !c.Provinces[p].Eliminée;
      },
      [&](int t) { return c.Villes[t].PointsPerdus; });
}

void Trier_régions_par_pertes(Programme& prog) {
  const Communs& c = prog.communs;
  Classer<kNbRégions + 1>(
      prog, c.NbRégions, [&](int r) { return !c.Régions[r].Eliminée; },
      [&](int r) { return c.Régions[r].PointsPerdus; });
}

int32_t Couleur_jeu(const Programme& prog, int16_t jeu) {
  int32_t couleur = CouleurNormale;
  for (int position = 1; position <= 4; ++position)
    if (prog.communs.OrdreEtapes[position] == jeu) couleur = CouleurNonTrouvé;
  return couleur;
}

}  // namespace orvane
