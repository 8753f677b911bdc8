#pragma once
// A bound on the test process's memory while a guard lives: code that would take a huge file
// whole into memory then fails there (std::bad_alloc, which the test reports) instead of swelling
// the machine.
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace orvane::test {

class BorneMémoire {
 public:
  // The address space in use now, plus `enPlus` bytes.
  explicit BorneMémoire(std::size_t enPlus) {
    ::getrlimit(RLIMIT_AS, &avant_);
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t borne = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + enPlus;
    rlimit r = avant_;
    r.rlim_cur = avant_.rlim_cur == RLIM_INFINITY ? borne : std::min<rlim_t>(borne, avant_.rlim_cur);
    posée_ = ::setrlimit(RLIMIT_AS, &r) == 0;
  }
  ~BorneMémoire() { ::setrlimit(RLIMIT_AS, &avant_); }
  BorneMémoire(const BorneMémoire&) = delete;
  BorneMémoire& operator=(const BorneMémoire&) = delete;
  bool Posée() const { return posée_; }

 private:
  rlimit avant_{};
  bool posée_ = false;
};

}  // namespace orvane::test
