#pragma once
// A small country for the statistics and the revision lists: names chosen to catch byte counts
// (accents, "œ"), ordinal sorting (capitals, accented initials, "10" before "5") and the padding to
// the longest name, which belongs to items out of play.
#include <string>

#include "state/programme.h"
#include "startup/title_hooks.h"

namespace orvane::test {

// Provinces 1..3 have 0, 1 and 3 other towns, province 4 four, the others two each.
inline void RemplirGéographie(Communs& c) {
  for (int i = 1; i <= kNbProvinces; ++i) {
    DonnéesProvince& p = c.Provinces[i];
    p = DonnéesProvince{};
    p.Nom = "Province " + std::to_string(i);
    p.NuméroRégion = static_cast<int16_t>(i <= 2 ? 1 : i == 3 ? 2 : 3 + (i - 4) % 18);
    DonnéesVille& v = c.Villes[i];
    v = DonnéesVille{};
    v.Nom = "Capitale " + std::to_string(i);
    v.Capitale = true;
    v.NuméroProvince = static_cast<int16_t>(i);
  }
  c.Provinces[1].Nom = "Éauze-la-Dorée";
  c.Provinces[2].Nom = "Bâle";
  c.Provinces[3].Nom = "Cœur-Volant";
  c.Provinces[4].Nom = "Saint-Julien-de-Gâtinelles";
  c.Villes[1].Nom = "Auch";
  c.Villes[2].Nom = "Bâle-Ville";
  c.Villes[3].Nom = "Zara";
  c.Villes[4].Nom = "Ville-la-Longue-des-Marais";
  const char* autres[] = {"Élan", "abbaye", "Avre", "Ys", "Orbe", "Oust", "Ôté", "Oze"};
  for (int t = kNbProvinces + 1; t <= kNbVilles; ++t) {
    DonnéesVille& v = c.Villes[t];
    v = DonnéesVille{};
    const int k = t - kNbProvinces;  // 1..220
    v.NuméroProvince = static_cast<int16_t>(k == 1 ? 2 : k <= 4 ? 3 : k <= 8 ? 4 : 5 + (k - 9) / 2);
    v.Nom = k <= 8 ? autres[k - 1] : "Ville " + std::to_string(k);
  }
  for (int r = 1; r <= kNbRégions; ++r) {
    c.Régions[r] = DonnéesRégion{};
    c.Régions[r].Nom = "Région " + std::to_string(r);
  }
  c.Régions[1].Nom = "Armor";
  c.Régions[2].Nom = "Bérénie";
  c.Régions[3].Nom = "Hautes-Terres-du-Sud";
}

// Takes out of play every province but the first n, and counts what stays in play as a stage
// start does.
inline void GarderEnJeu(Programme& prog, int n) {
  Communs& c = prog.communs;
  c.NbProvinces = c.NbVilles = c.NbRégions = 0;
  for (int i = 1; i <= kNbProvinces; ++i) {
    c.Provinces[i].Eliminée = i > n;
    c.NbProvinces += !c.Provinces[i].Eliminée;
  }
  for (int t = 1; t <= kNbVilles; ++t) c.NbVilles += !c.Provinces[c.Villes[t].NuméroProvince].Eliminée;
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    c.Régions[r].Eliminée = Région_éliminée(prog, r);
    c.NbRégions += !c.Régions[r].Eliminée;
  }
}

}  // namespace orvane::test
