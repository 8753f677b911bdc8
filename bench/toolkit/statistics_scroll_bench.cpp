// One step of the statistics window's scroll bar in the towns view on the real Qt renderer
// (offscreen): the value set as a click on its arrow sets it, the 330 rows painted, the widgets
// brought up to date and the window repainted.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/toolkit/pas_de_defilement.h"
#include "state/programme.h"
#include "tests/support/geographie_statistiques.h"
#include "tests/support/programme_de_test.h"
#include "toolkit/boucle.h"
#include "windows/statistics_window.h"

namespace orvane {
namespace {

void BM_PasDeDéfilementStatistiques(benchmark::State& state) {
  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  toolkit::BoucleQt boucle(prog.app);
  prog.services.shell = &boucle.shell();
  if (!t.ChargerMessages()) {
    state.SkipWithError("resources missing");
    return;
  }
  Communs& c = prog.communs;
  test::RemplirGéographie(c);
  test::GarderEnJeu(prog, kNbProvinces);
  for (int v = 1; v <= kNbVilles; ++v) c.Villes[v].PointsPerdus = (v * 37) % 101;
  c.LargeurEcran = 1024;
  c.HauteurEcran = 768;
  Stats& f = prog.app.Obtenir<Stats>(prog);
  boucle.shell().Montrer(f, false);
  boucle.rendu().Distribuer([&] { f.BoutonVilles_Click(); });
  for (int k = 0; k < 20; ++k) QApplication::processEvents();

  bench::PasDeDéfilement pas(boucle, f, f.BarreVerticale);
  for (auto _ : state) pas();
  prog.app.Unload(f);
  prog.app.Purger();
}
BENCHMARK(BM_PasDeDéfilementStatistiques)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
