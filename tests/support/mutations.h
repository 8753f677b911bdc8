#pragma once
// Fixed-seed damage for the readers' fuzz tests: the edits that damage files in practice (bit flips,
// stray bytes, cuts, insertions, deletions, repeated stretches), so a run is the same every time.
#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

namespace orvane::test {

class Mutations {
 public:
  explicit Mutations(uint32_t graine) : aléa_(graine) {}

  std::size_t Tirage(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(aléa_() % n); }
  std::mt19937& aléa() { return aléa_; }

  // One to quatre edits; interesting holds bytes worth planting (separators, digits, markers).
  void Abîmer(std::string& f, const std::string& intéressants = "") {
    for (std::size_t n = 1 + Tirage(4); n > 0; --n) Une(f, intéressants);
  }

 private:
  char Octet(const std::string& intéressants) {
    if (!intéressants.empty() && aléa_() % 2) return intéressants[Tirage(intéressants.size())];
    return static_cast<char>(aléa_());
  }
  void Une(std::string& f, const std::string& intéressants) {
    switch (aléa_() % 6) {
      case 0:
        if (!f.empty()) f[Tirage(f.size())] ^= static_cast<char>(1 << (aléa_() % 8));
        break;
      case 1:
        if (!f.empty()) f[Tirage(f.size())] = Octet(intéressants);
        break;
      case 2:
        f.resize(Tirage(f.size() + 1));
        break;
      case 3: {
        std::string ajout(1 + Tirage(16), '\0');
        for (char& o : ajout) o = Octet(intéressants);
        f.insert(Tirage(f.size() + 1), ajout);
        break;
      }
      case 4:
        if (!f.empty()) f.erase(Tirage(f.size()), 1 + Tirage(64));
        break;
      case 5:
        if (!f.empty()) {
          const std::size_t début = Tirage(f.size());
          const std::string copie = f.substr(début, 1 + Tirage(256));
          f.insert(Tirage(f.size() + 1), copie);
        }
        break;
    }
  }
  std::mt19937 aléa_;
};

}  // namespace orvane::test
