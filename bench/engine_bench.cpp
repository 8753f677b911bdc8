// The play engine on the model: one answer, right or wrong, from the click on the map to the next
// question with the display rules applied; and a whole game played right.
#include <benchmark/benchmark.h>

#include "bench/partie.h"

namespace orvane {
namespace {

using bench::Partie;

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
