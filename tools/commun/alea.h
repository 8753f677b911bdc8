#pragma once
// The generators' own random sequence: portable (the same numbers on every machine and compiler),
// unlike the standard library's distributions.
#include <cstdint>

namespace orvane::outils {

class Suite {
 public:
  explicit Suite(uint64_t graine) : s_(graine ? graine : 0x9E3779B97F4A7C15ULL) {}
  // splitmix64
  uint64_t Suivant() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // An integer in [0, n).
  uint32_t Entier(uint32_t n) { return n ? static_cast<uint32_t>(Suivant() % n) : 0; }
  // A number in [0, 1).
  double Réel() { return static_cast<double>(Suivant() >> 11) * (1.0 / 9007199254740992.0); }
  double Entre(double a, double b) { return a + (b - a) * Réel(); }

 private:
  uint64_t s_;
};

}  // namespace orvane::outils
