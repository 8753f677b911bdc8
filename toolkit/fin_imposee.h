#pragma once
// The ends that come from outside the game: SIGTERM, SIGHUP or SIGINT (the session closing, a kill,
// Ctrl+C in a terminal) and the display gone (Qt then ends the program with exit()). Neither
// returns to the game: what must be done before the end is done here, once, on the main thread.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace orvane::toolkit {

// Armed while it lives; one at a time, made after the QApplication. avantLaFin must show nothing
// and ask nothing: the screen may be gone.
class FinImposée {
 public:
  explicit FinImposée(std::function<void()> avantLaFin);
  ~FinImposée();
  FinImposée(const FinImposée&) = delete;
  FinImposée& operator=(const FinImposée&) = delete;

 private:
  std::function<void()> avantLaFin_;
  std::unique_ptr<QSocketNotifier> notificateur_;
};

}  // namespace orvane::toolkit
