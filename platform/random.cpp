/*
 * Implements the xorshift generator declared in the header: Randomize reseeds from two clocks, and
 * each Rnd advances the 64-bit state and scales it into [0, 1).
 */
#include "platform/random.h"

#include <chrono>

namespace orvane {

void AléaStandard::Randomize() {
  Graine(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double AléaStandard::Rnd() {
  // xorshift64*
  état_ ^= état_ >> 12;
  état_ ^= état_ << 25;
  état_ ^= état_ >> 27;
  const uint64_t v = état_ * 0x2545F4914F6CDD1DULL;
  // The top 53 bits of v are scaled, so the result stays below 1.
  return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace orvane
