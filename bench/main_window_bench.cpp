// The main window on the model: a whole map redraw, one scroll step, and its load.
#include <benchmark/benchmark.h>

#include "mainwindow/ecran_principal.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"

namespace orvane {
namespace {

// A main window loaded on an 800 x 600 screen, where both scroll bars are in use.
struct Fenêtre {
  Fenêtre() {
    t.affichage.largeur = 800;
    t.affichage.hauteur = 600;
    t.affichage.zone = {0, 0, 800, 570};
    t.shell.rectangles["Carte"] = {10, 55, 564, 555};
    t.ChargerChaînes();
    Charger_textes(t.prog);
    t.prog.communs.DossierSauvegarde = t.prog.communs.DossierInfo = t.dossier.chemin();
    t.prog.communs.FichierParamétrage = t.Fichier("ORVANE.SCO");
    e = &t.prog.app.Obtenir<Ecran_principal>(t.prog);
  }
  test::ProgrammeDeTest t;
  Ecran_principal* e;
};

void BM_AfficherCarte(benchmark::State& state) {
  Fenêtre f;
  f.t.prog.communs.Etape = static_cast<int16_t>(state.range(0));
  f.t.prog.communs.Niveau = 1;
  for (auto _ : state) Afficher_carte(f.t.prog);
}
BENCHMARK(BM_AfficherCarte)->Arg(EtapeAucune)->Arg(EtapeProvinces)->Arg(EtapeRévision)->Unit(benchmark::kMicrosecond);

// One click on the horizontal bar's arrow: hide, move about a thousand pictures, redraw.
void BM_PasDeDéfilement(benchmark::State& state) {
  Fenêtre f;
  f.t.prog.communs.Etape = EtapeProvinces;
  f.t.prog.communs.Niveau = 1;
  forms::Control& barre = f.e->barre_h;
  int sens = 1;
  for (auto _ : state) {
    int v = barre.Value() + sens * barre.SmallChange;
    if (v > barre.Max || v < barre.Min) {
      sens = -sens;
      v = barre.Value() + sens * barre.SmallChange;
    }
    barre.SetValue(v);
  }
}
BENCHMARK(BM_PasDeDéfilement)->Unit(benchmark::kMicrosecond);

// The main window's whole load: elements created, pictures copied, geography, first redraw.
void BM_ChargementFenêtre(benchmark::State& state) {
  test::ProgrammeDeTest t;
  t.ChargerChaînes();
  Charger_textes(t.prog);
  t.prog.communs.DossierSauvegarde = t.prog.communs.DossierInfo = t.dossier.chemin();
  t.prog.communs.FichierParamétrage = t.Fichier("ORVANE.SCO");
  for (auto _ : state) {
    Ecran_principal& e = t.prog.app.Obtenir<Ecran_principal>(t.prog);
    state.PauseTiming();
    t.prog.app.Unload(e);
    t.prog.app.Purger();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChargementFenêtre)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
