#pragma once
// A game played on the model over the shipped country, with the test shell answering the boxes and
// the new game's dialog as a player would.
#include <array>

#include "mainwindow/ecran_principal.h"
#include "play/new_game_dialog.h"
#include "play/stage_start.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/game_state.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"

namespace orvane::bench {

// A main window loaded over the shipped country, with the map at its origin.
struct Partie {
  Partie() {
    t.shell.rectangles["Carte"] = kCadre;
    t.ChargerChaînes();
    Charger_textes(t.prog);
    prêt = Charger_points(t.prog);
    c.DossierSauvegarde = c.DossierInfo = t.dossier.chemin();
    c.FichierParamétrage = t.Fichier("ORVANE.SCO");
    t.aléa.valeurs = {0.37, 0.91, 0.05, 0.62, 0.18, 0.77, 0.5, 0.29, 0.84, 0.11};
    e = &t.prog.app.Obtenir<Ecran_principal>(t.prog);
    // A pixel of each province: its capital's point.
    for (int16_t p = 1; p <= kNbProvinces; ++p) point[p] = {c.Villes[p].X + 4, c.Villes[p].Y + 4};
  }

  void Nouvelle(int16_t niveau, std::array<int16_t, 5> ordre = {0, 1, 4, 2, 3}) {
    c.OrdreEtapes = ordre;
    t.shell.actionsModales["nouvelle_partie"] = [niveau](forms::Form& f) {
      auto& d = static_cast<nouvelle_partie&>(f);
      d.boîte_nom_joueur.Text = "Joueur";
      forms::Control* niveaux[] = {&d.niveau_facile, &d.niveau_facile, &d.niveau_moyen, &d.niveau_difficile,
                                   &d.niveau_expert};
      niveaux[niveau]->SetValue(1);
      d.bouton_sortie_Click();
    };
    Commencer_partie(t.prog);
  }
  // A click on the map over province p, as the map picture's handler receives it.
  void Cliquer(int16_t p) {
    t.shell.curseur = {kCadre.Left + point[p].x, kCadre.Top + point[p].y};
    e->image_région_Click(0);
  }
  // Clicks what the question asks (the asked town's province at level 1).
  void Répondre_juste() {
    if (c.Etape != EtapeRégions) {
      Cliquer(c.ProvinceCherchée);
      return;
    }
    const DonnéesRégion r = c.Régions[c.RégionCherchée];
    for (int16_t j = 1; j <= r.TotalProvinces; ++j)
      if (!c.Provinces[r.ProvincesRégion[j]].HorsJeu) Cliquer(r.ProvincesRégion[j]);
  }
  int16_t Autre_province() const { return c.ProvinceCherchée == 1 ? 2 : 1; }

  static constexpr Rectangle kCadre{110, 60, 716, 984};
  test::ProgrammeDeTest t;
  Communs& c = t.prog.communs;
  Ecran_principal* e = nullptr;
  std::array<Point, kNbProvinces + 1> point{};
  bool prêt = false;
};

}  // namespace orvane::bench
