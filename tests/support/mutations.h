#pragma once
// Fixed-seed damage for the readers' fuzz tests: the edits that damage files in practice (bit flips,
// stray bytes, cuts, insertions, deletions, repeated stretches), so a run is the same every time,
// and for the binary files the edits aimed at what their readers trust (counts, lengths, levels at
// the start of fixed-size records).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace orvane::test {

// What a file offers the edits to aim at; left empty, they aim at nothing in particular.
struct Cibles {
  // Bytes worth planting (separators, digits, markers).
  std::string octets{};
  // 16-bit little-endian values worth planting (counts, lengths, indexes, levels): at a field's
  // start (a record's, or the file's when it has no records), or anywhere.
  std::vector<int16_t> valeurs{};
  // The size of the file's fixed records, 0 when it has none; the first `entête` records (counts,
  // indexes) are aimed at half the time.
  std::size_t enregistrement = 0;
  std::size_t entête = 0;
  // The longest run inserted and the longest stretch erased at once.
  std::size_t insertion = 16;
  std::size_t effacement = 64;
  // When not 0, the whole file may be replaced by up to that many random bytes.
  std::size_t remplacement = 0;
};

class Mutations {
 public:
  explicit Mutations(uint32_t graine) : aléa_(graine) {}

  std::size_t Tirage(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(aléa_() % n); }
  std::mt19937& aléa() { return aléa_; }

  // One to `maximum` edits.
  void Abîmer(std::string& f, const Cibles& c, std::size_t maximum = 4) {
    for (std::size_t n = 1 + Tirage(maximum); n > 0; --n) Une(f, c);
  }
  // One to four edits of any kind; interesting holds bytes worth planting.
  void Abîmer(std::string& f, const std::string& intéressants = "") { Abîmer(f, Cibles{.octets = intéressants}); }

  void Une(std::string& f, const Cibles& c) {
    enum Genre { Bit, Octet_, Coupe, Insertion, Effacement, Répétition, ValeurEnTête, Valeur, Remplissage, Remplacement };
    std::vector<Genre> genres{Bit, Octet_, Coupe, Insertion, Effacement, Répétition};
    if (!c.valeurs.empty()) genres.insert(genres.end(), {ValeurEnTête, Valeur});
    if (c.enregistrement) genres.push_back(Remplissage);
    if (c.remplacement) genres.push_back(Remplacement);
    const bool visé = genres.size() > 6;
    switch (genres[aléa_() % genres.size()]) {
      case Bit:
        if (!f.empty()) f[Tirage(f.size())] ^= static_cast<char>(1 << (aléa_() % 8));
        break;
      case Octet_:
        if (!f.empty()) f[Tirage(f.size())] = Octet(c.octets);
        break;
      case Coupe:
        // Anywhere, or next to a record's start.
        if (c.enregistrement && aléa_() % 2)
          f.resize(std::min(f.size(), Début(f, c) + Tirage(5)));
        else
          f.resize(Tirage(f.size() + 1));
        break;
      case Insertion: {
        std::string ajout(1 + Tirage(c.insertion), '\0');
        // A run of one byte, as a zeroed or stuck stretch of a disk gives.
        if (visé && aléa_() % 2)
          std::fill(ajout.begin(), ajout.end(), Octet(c.octets));
        else
          for (char& o : ajout) o = Octet(c.octets);
        f.insert(c.enregistrement ? Visée(f, c) : Tirage(f.size() + 1), ajout);
        break;
      }
      case Effacement:
        if (!f.empty()) {
          const std::size_t pos = c.enregistrement ? Visée(f, c) : Tirage(f.size());
          if (pos < f.size()) f.erase(pos, 1 + Tirage(c.effacement));
        }
        break;
      case Répétition:
        if (c.enregistrement && aléa_() % 2) {
          // A whole record repeated at the end: more scores, more states than the counts say.
          const std::size_t pos = Début(f, c);
          if (pos < f.size()) {
            const std::string copie = f.substr(pos, c.enregistrement);
            for (std::size_t n = 1 + Tirage(12); n > 0; --n) {
              f.resize((f.size() + c.enregistrement - 1) / c.enregistrement * c.enregistrement, '\0');
              f += copie;
            }
          }
        } else if (!f.empty()) {
          const std::size_t début = Tirage(f.size());
          const std::string copie = f.substr(début, 1 + Tirage(256));
          f.insert(Tirage(f.size() + 1), copie);
        }
        break;
      case ValeurEnTête:
        Poser16(f, c.enregistrement ? Début(f, c) : 0, Valeur16(c));
        break;
      case Valeur:
        // Inside a record: a level after a name, a flag among the states.
        Poser16(f, c.enregistrement ? Début(f, c) + Tirage(c.enregistrement) : Tirage(f.size()), Valeur16(c));
        break;
      case Remplissage:
        if (const std::size_t pos = Début(f, c); pos < f.size())
          std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(pos), std::min(c.enregistrement, f.size() - pos),
                      static_cast<char>(Valeur16(c)));
        break;
      case Remplacement:
        f.resize(Tirage(c.remplacement));
        for (char& o : f) o = static_cast<char>(aléa_());
        break;
    }
  }

 private:
  char Octet(const std::string& intéressants) {
    if (!intéressants.empty() && aléa_() % 2) return intéressants[Tirage(intéressants.size())];
    return static_cast<char>(aléa_());
  }
  int16_t Valeur16(const Cibles& c) {
    if (c.valeurs.empty() || aléa_() % 4 == 0) return static_cast<int16_t>(aléa_());
    return c.valeurs[Tirage(c.valeurs.size())];
  }
  // A record's start, among the first ones half the time.
  std::size_t Début(const std::string& f, const Cibles& c) {
    const std::size_t enregistrement =
        c.entête && aléa_() % 2 ? Tirage(c.entête) : Tirage(f.size() / c.enregistrement + 1);
    return std::min(f.size(), c.enregistrement * enregistrement);
  }
  // A record's start most often, else a place inside it.
  std::size_t Visée(const std::string& f, const Cibles& c) {
    const std::size_t début = Début(f, c);
    return std::min(f.size(), début + (aléa_() % 3 ? 0 : Tirage(c.enregistrement)));
  }
  static void Poser16(std::string& f, std::size_t pos, int16_t v) {
    if (pos + 2 > f.size()) return;
    f[pos] = static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    f[pos + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
  }

  std::mt19937 aléa_;
};

}  // namespace orvane::test
