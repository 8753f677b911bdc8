#pragma once
// For the start-up bench (bench/startup_memory.sh): how long after ORVANE_BENCH_T0, the wall
// clock in microseconds taken just before exec, the main window is painted. Silent without it.
#include <QtGlobal>
#include <chrono>
#include <cstdio>

namespace orvane::toolkit {

inline void DireAffichage() {
  bool ok = false;
  const long long t0 = qEnvironmentVariable("ORVANE_BENCH_T0").toLongLong(&ok);
  if (!ok) return;
  const long long maintenant =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "affichage %lld\n", maintenant - t0);
}

}  // namespace orvane::toolkit
