// Ten whole games one after another without quitting, on the real Qt renderer (offscreen): the main
// window's model and widgets, the picture cache and every window a game opens, with the test shell
// answering the boxes and the new game's dialog. Reports this process's resident memory after the
// first game and after the tenth, current and peak, in MB; what the X server and the window manager
// hold for the program is not in it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "bench/partie.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

// VmRSS or VmHWM of this process, in MB.
double Mémoire(const char* champ) {
  double ko = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char ligne[256];
    while (std::fgets(ligne, sizeof ligne, f))
      if (std::strncmp(ligne, champ, std::strlen(champ)) == 0) ko = std::atof(ligne + std::strlen(champ) + 1);
    std::fclose(f);
  }
  return ko / 1024;
}

void BM_DixPartiesÀLaSuite(benchmark::State& state) {
  bench::Partie p;
  if (!p.prêt) return state.SkipWithError("no hit-test table");
  toolkit::BoucleQt boucle(p.t.prog.app);
  p.e->Visible = true;
  auto peindre = [&] {
    boucle.rendu().Synchroniser();
    QApplication::processEvents();
  };
  peindre();
  double rss1 = 0, pic1 = 0;
  for (auto _ : state) {
    for (int partie = 1; partie <= 10; ++partie) {
      p.Nouvelle(1);
      for (int réponses = 1; p.c.Etape != EtapeAucune; ++réponses) {
        p.Répondre_juste();
        if (réponses % 20 == 0) peindre();
      }
      peindre();
      // The test shell's own records are not the game's memory.
      p.t.shell.messages.clear();
      p.t.shell.formes.clear();
      p.t.shell.rafraîchissements.clear();
      p.t.shell.pointeurs.clear();
      p.t.shell.sons.clear();
      if (partie == 1) {
        rss1 = Mémoire("VmRSS:");
        pic1 = Mémoire("VmHWM:");
      }
    }
  }
  state.counters["rss_1"] = rss1;
  state.counters["rss_10"] = Mémoire("VmRSS:");
  state.counters["pic_1"] = pic1;
  state.counters["pic_10"] = Mémoire("VmHWM:");
  boucle.rendu().Synchroniser();
}
BENCHMARK(BM_DixPartiesÀLaSuite)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace orvane
