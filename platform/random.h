#pragma once
// The game's pseudo-random generator, injected so that a test can fix the sequence.
#include <cstdint>
#include <functional>

namespace orvane {

class Aléa {
 public:
  virtual ~Aléa() = default;
  // Seeds from the clock (the real program does it once, when the main window loads).
  virtual void Randomize() = 0;
  // A number in [0, 1), as the classic Rnd.
  virtual double Rnd() = 0;
};

// A small portable generator (xorshift-based), the same sequence on every machine.
class AléaStandard : public Aléa {
 public:
  explicit AléaStandard(uint64_t graine = 0x2545F4914F6CDD1DULL) : état_(graine ? graine : 1) {}
  void Randomize() override;
  double Rnd() override;
  void Graine(uint64_t g) { état_ = g ? g : 1; }

 private:
  uint64_t état_;
};

}  // namespace orvane
