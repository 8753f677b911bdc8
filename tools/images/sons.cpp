#include "images/sons.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "commun/alea.h"
#include "platform/files.h"

namespace orvane::outils {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double F = FréquenceSons;

// A sound under construction, in floating point, grown as notes are added.
class Piste {
 public:
  explicit Piste(double durée) : s_(static_cast<std::size_t>(durée * F), 0.0) {}

  // A note whose pitch glides from f0 to f1, with the given harmonics (amplitudes of 1f, 2f,
  // 3f...), a short attack and an exponential decay of time constant déclin (0: held flat).
  void Note(double début, double durée, double f0, double f1, std::initializer_list<double> harmoniques,
            double volume, double déclin, double vibrato = 0) {
    const std::size_t i0 = static_cast<std::size_t>(début * F);
    const std::size_t n = static_cast<std::size_t>(durée * F);
    if (s_.size() < i0 + n) s_.resize(i0 + n, 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = i / F;
      const double f = f0 + (f1 - f0) * (t / durée);
      phase += 2 * Pi * f * (1 + vibrato * std::sin(2 * Pi * 6 * t)) / F;
      double v = 0;
      int k = 1;
      for (double a : harmoniques) v += a * std::sin(k++ * phase);
      const double attaque = std::min(1.0, t / 0.006);
      const double fin = std::min(1.0, (durée - t) / 0.012);
      const double enveloppe = attaque * fin * (déclin > 0 ? std::exp(-t / déclin) : 1.0);
      s_[i0 + i] += volume * enveloppe * v;
    }
  }

  // A breath of noise, smoothed, for the rustle of a sheet.
  void Souffle(double début, double durée, double volume, uint64_t graine) {
    Suite suite(graine);
    const std::size_t i0 = static_cast<std::size_t>(début * F);
    const std::size_t n = static_cast<std::size_t>(durée * F);
    if (s_.size() < i0 + n) s_.resize(i0 + n, 0.0);
    double lissé = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = i / F;
      lissé += 0.35 * (suite.Entre(-1, 1) - lissé);
      const double enveloppe = std::sin(Pi * t / durée);
      s_[i0 + i] += volume * enveloppe * enveloppe * lissé;
    }
  }

  // Scaled so that the loudest sample reaches the given fraction of full scale.
  std::vector<int16_t> Echantillons(double crête = 0.72) const {
    double max = 1e-9;
    for (double v : s_) max = std::max(max, std::abs(v));
    std::vector<int16_t> e(s_.size());
    for (std::size_t i = 0; i < s_.size(); ++i)
      e[i] = static_cast<int16_t>(std::lround(s_[i] / max * crête * 32767.0));
    return e;
  }

 private:
  std::vector<double> s_;
};

void Mot16(std::string& o, uint16_t v) {
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>(v >> 8));
}
void Mot32(std::string& o, uint32_t v) {
  for (int k = 0; k < 4; ++k) o.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// Notes of the equal-tempered scale.
constexpr double Do5 = 523.25, Mi5 = 659.26, Sol5 = 783.99, Do6 = 1046.50, Ré6 = 1174.66,
                 Sol6 = 1567.98, La4 = 440.0, La3 = 220.0, La6 = 1760.0;

std::vector<int16_t> Erreur() {
  // Two low buzzes, the second lower: odd harmonics give the square-ish edge.
  Piste p(0.34);
  p.Note(0.0, 0.15, 185, 175, {1, 0, 0.33, 0, 0.2, 0, 0.14}, 1.0, 0.12);
  p.Note(0.17, 0.17, 140, 128, {1, 0, 0.33, 0, 0.2, 0, 0.14}, 1.0, 0.14);
  return p.Echantillons(0.62);
}

std::vector<int16_t> Bonne_réponse() {
  // A bright rising pair.
  Piste p(0.32);
  p.Note(0.0, 0.1, Do6, Do6, {1, 0.25, 0.08}, 0.8, 0.08);
  p.Note(0.075, 0.245, Sol6, Sol6, {1, 0.2, 0.05}, 0.9, 0.09);
  return p.Echantillons();
}

std::vector<int16_t> Gagné() {
  // A major arpeggio, the last note held.
  Piste p(0.92);
  const double notes[] = {Do5, Mi5, Sol5, Do6};
  for (int k = 0; k < 4; ++k) {
    const bool dernière = k == 3;
    p.Note(0.11 * k, dernière ? 0.58 : 0.3, notes[k], notes[k], {1, 0.35, 0.15, 0.06}, 0.7,
           dernière ? 0.28 : 0.12, dernière ? 0.004 : 0);
  }
  return p.Echantillons();
}

std::vector<int16_t> Perdu() {
  // A tone sliding down an octave, wavering as it falls.
  Piste p(0.8);
  p.Note(0.0, 0.8, La4, La3, {1, 0.45, 0.2, 0.1}, 1.0, 0.45, 0.012);
  return p.Echantillons(0.66);
}

std::vector<int16_t> Sélection() {
  // A short blip.
  Piste p(0.1);
  p.Note(0.0, 0.1, La6, 1500, {1, 0.15}, 1.0, 0.03);
  return p.Echantillons(0.6);
}

std::vector<int16_t> Fiche() {
  // A rustle of paper, then a soft rising chime.
  Piste p(0.5);
  p.Souffle(0.0, 0.12, 0.5, 0x46494348ULL);
  p.Note(0.06, 0.2, Sol5, Sol5, {1, 0.2}, 0.6, 0.1);
  p.Note(0.16, 0.34, Ré6, Ré6, {1, 0.2}, 0.6, 0.12);
  return p.Echantillons(0.6);
}

}  // namespace

std::string Fichier_wav(const std::vector<int16_t>& e, int fréquence) {
  const uint32_t données = static_cast<uint32_t>(e.size() * 2);
  std::string o;
  o.reserve(44 + données);
  o += "RIFF";
  Mot32(o, 36 + données);
  o += "WAVEfmt ";
  Mot32(o, 16);
  Mot16(o, 1);  // PCM
  Mot16(o, 1);  // mono
  Mot32(o, static_cast<uint32_t>(fréquence));
  Mot32(o, static_cast<uint32_t>(fréquence) * 2);
  Mot16(o, 2);
  Mot16(o, 16);
  o += "data";
  Mot32(o, données);
  for (int16_t v : e) Mot16(o, static_cast<uint16_t>(v));
  return o;
}

bool Ecrire_sons(const std::string& dossier) {
  const std::pair<const char*, std::vector<int16_t>> sons[] = {
      {"carte_er.wav", Erreur()}, {"carte_ok.wav", Bonne_réponse()}, {"carte_ga.wav", Gagné()},
      {"carte_pe.wav", Perdu()},  {"carte_es.wav", Sélection()},     {"carte_hl.wav", Fiche()},
  };
  for (const auto& [nom, échantillons] : sons)
    if (!fichiers::Remplacer(dossier + "/" + nom, Fichier_wav(échantillons))) return false;
  return true;
}

}  // namespace orvane::outils
