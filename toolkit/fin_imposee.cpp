#include "toolkit/fin_imposee.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace orvane::toolkit {
namespace {

constexpr std::array<int, 3> kSignaux = {SIGTERM, SIGHUP, SIGINT};

// What the armed guard does before the end; null once done, or when no guard is armed.
const std::function<void()>* gAvantLaFin = nullptr;
std::thread::id gFilPrincipal;
// The handler tells the main thread through this pipe, which the event loop watches, modal
// loops included.
int gTube[2] = {-1, -1};
std::array<struct sigaction, kSignaux.size()> gAnciennes{};
std::array<bool, kSignaux.size()> gArmés{};

// All a signal handler may safely do: the signal's number, one byte, into the pipe.
void Signal_reçu(int signal) {
  const int e = errno;
  const unsigned char octet = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(gTube[1], &octet, 1);
  errno = e;
}

// Once, and on the main thread only: the game's state belongs to it.
void Avant_la_fin() {
  if (std::this_thread::get_id() != gFilPrincipal) return;
  if (const auto* f = std::exchange(gAvantLaFin, nullptr)) (*f)();
}

// Qt's display plugin calls exit() when the X server goes away. Registered after the QApplication
// was made, this runs before Qt's own clean-up, with the game's state still whole (exit() destroys
// no local of main).
void A_la_sortie() { Avant_la_fin(); }

// Ended by the signal, with its own default action, so that whoever started the program sees why.
[[noreturn]] void Finir_par(int signal) {
  std::fflush(nullptr);
  struct sigaction défaut {};
  défaut.sa_handler = SIG_DFL;
  ::sigaction(signal, &défaut, nullptr);
  sigset_t débloqué;
  sigemptyset(&débloqué);
  sigaddset(&débloqué, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &débloqué, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// The signal received and not yet acted on, 0 when none.
int Signal_en_attente() {
  unsigned char octet = 0;
  return gTube[0] >= 0 && ::read(gTube[0], &octet, 1) == 1 ? octet : 0;
}

}  // namespace

FinImposée::FinImposée(std::function<void()> avantLaFin) : avantLaFin_(std::move(avantLaFin)) {
  gFilPrincipal = std::this_thread::get_id();
  gAvantLaFin = &avantLaFin_;
  static const bool inscrite = std::atexit(A_la_sortie) == 0;
  static_cast<void>(inscrite);
  if (::pipe2(gTube, O_CLOEXEC | O_NONBLOCK) != 0) {
    gTube[0] = gTube[1] = -1;
    return;
  }
  notificateur_ = std::make_unique<QSocketNotifier>(gTube[0], QSocketNotifier::Read);
  // Wherever the game is, in a modal box too: it never returns there.
  QObject::connect(notificateur_.get(), &QSocketNotifier::activated, [] {
    if (const int signal = Signal_en_attente()) {
      Avant_la_fin();
      Finir_par(signal);
    }
  });
  for (std::size_t k = 0; k < kSignaux.size(); ++k) {
    // A signal the program was started to ignore (nohup) stays ignored.
    if (::sigaction(kSignaux[k], nullptr, &gAnciennes[k]) != 0 || gAnciennes[k].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = Signal_reçu;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    gArmés[k] = ::sigaction(kSignaux[k], &action, nullptr) == 0;
  }
}

FinImposée::~FinImposée() {
  for (std::size_t k = 0; k < kSignaux.size(); ++k)
    if (std::exchange(gArmés[k], false)) ::sigaction(kSignaux[k], &gAnciennes[k], nullptr);
  notificateur_.reset();
  // One that came as the program was ending anyway still ends it by that signal.
  if (const int signal = Signal_en_attente()) {
    Avant_la_fin();
    Finir_par(signal);
  }
  gAvantLaFin = nullptr;
  for (int& fd : gTube) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace orvane::toolkit
