// The play engine on the model: one answer, right or wrong, from the click on the map to the next
// question with the display rules applied; and a whole game played right.
#include <benchmark/benchmark.h>

#include <array>

#include "mainwindow/ecran_principal.h"
#include "state/game_state.h"
#include "play/new_game_dialog.h"
#include "play/stage_start.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/start.h"
#include "tests/support/programme_de_test.h"

namespace orvane {
namespace {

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

// A right answer in the provinces stage at level 1 (the level that redraws the most): the province
// filled in, its towns refreshed, the count written and the next question drawn with its hint.
void BM_RéponseJuste(benchmark::State& state) {
  Partie p;
  if (!p.prêt) return state.SkipWithError("no hit-test table");
  p.Nouvelle(1);
  for (auto _ : state) {
    if (p.c.ProvincesRestantes <= 1) {
      // The last province would change the stage: a fresh game instead, out of the timing.
      state.PauseTiming();
      p.Nouvelle(1);
      state.ResumeTiming();
    }
    p.Répondre_juste();
  }
}
BENCHMARK(BM_RéponseJuste)->Unit(benchmark::kMicrosecond);

// A first wrong answer on a question at level 1: the penalty, the score digits, the sound and the
// pass button.
void BM_RéponseFausse(benchmark::State& state) {
  Partie p;
  if (!p.prêt) return state.SkipWithError("no hit-test table");
  p.Nouvelle(1);
  for (auto _ : state) {
    p.c.Erreurs = 0;
    p.c.Score = 999999;
    p.Cliquer(p.Autre_province());
  }
}
BENCHMARK(BM_RéponseFausse)->Unit(benchmark::kMicrosecond);

// One selection in the regions stage at level 2: the click list and the province's selection marks.
void BM_SélectionRégion(benchmark::State& state) {
  Partie p;
  if (!p.prêt) return state.SkipWithError("no hit-test table");
  // A region of several provinces is asked.
  int16_t grande = 1;
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    int n = 0;
    for (int16_t i = 1; i <= kNbProvinces; ++i) n += p.c.Provinces[i].NuméroRégion == r;
    if (n >= 2) grande = r;
  }
  p.t.aléa.valeurs = {(grande - 0.5) / kNbRégions};
  p.Nouvelle(2, {0, 4, 0, 0, 0});
  for (auto _ : state) {
    // Select then unselect the same province: the list never fills.
    p.Cliquer(p.c.Régions[p.c.RégionCherchée].ProvincesRégion[1]);
  }
}
BENCHMARK(BM_SélectionRégion)->Unit(benchmark::kMicrosecond);

// A whole game at level 1 in the default order, every item found at the first try: 110 provinces,
// 20 regions, 330 towns and 110 flags, with the new game, the three stage changes and the end.
void BM_PartieEntière(benchmark::State& state) {
  Partie p;
  if (!p.prêt) return state.SkipWithError("no hit-test table");
  int64_t réponses = 0;
  for (auto _ : state) {
    p.Nouvelle(1);
    while (p.c.Etape != EtapeAucune) {
      p.Répondre_juste();
      ++réponses;
    }
  }
  state.counters["réponses"] = benchmark::Counter(static_cast<double>(réponses), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PartieEntière)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
