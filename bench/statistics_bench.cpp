// The statistics window on the model: opened, then its towns view built (330 rows ranked, created,
// placed and painted), then closed.
#include <benchmark/benchmark.h>

#include "state/programme.h"
#include "tests/support/geographie_statistiques.h"
#include "tests/support/programme_de_test.h"
#include "windows/statistics_window.h"

namespace orvane {
namespace {

void BM_StatistiquesVueDesVilles(benchmark::State& state) {
  test::ProgrammeDeTest t;
  if (!t.ChargerMessages()) {
    state.SkipWithError("resources missing");
    return;
  }
  Communs& c = t.prog.communs;
  test::RemplirGéographie(c);
  test::GarderEnJeu(t.prog, kNbProvinces);
  // Every town cost something different, so that the ranking really moves them.
  for (int v = 1; v <= kNbVilles; ++v) c.Villes[v].PointsPerdus = (v * 37) % 101;
  c.LargeurEcran = 1024;
  c.HauteurEcran = 768;
  for (auto _ : state) {
    Stats& f = t.prog.app.Obtenir<Stats>(t.prog);
    f.BoutonVilles_Click();
    benchmark::DoNotOptimize(f.NomColonne1(330).Caption);
    t.prog.app.Unload(f);
    t.prog.app.Purger();
  }
}
BENCHMARK(BM_StatistiquesVueDesVilles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
