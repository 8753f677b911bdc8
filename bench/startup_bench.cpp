// The program's start on the model: settings, string table, hit-test table, wait window and main
// window, as Main runs them before the first paint.
#include <benchmark/benchmark.h>

#include "state/programme.h"
#include "startup/start.h"
#include "tests/support/programme_de_test.h"

namespace orvane {
namespace {

void BM_Démarrage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<test::ProgrammeDeTest>();
    state.ResumeTiming();
    Main(t->prog, t->dossier.chemin());
    benchmark::DoNotOptimize(t->prog.app.Count());
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Démarrage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
