// Start-up loading and the map's hit test, over the shipped resources when they are there, else
// over synthetic ones of the same size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/programme_de_test.h"
#include "platform/files.h"
#include "startup/geography.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"

namespace orvane {
namespace {

// Map size in pixels, used both to lay out the synthetic table's rows and to bound the random
// points probed.
constexpr int kLargeurCarte = 602;
constexpr int kHauteurCarte = 662;

// Four-byte record: the map byte, x as 16 bits low byte first, then the province byte; x = 600
// (0x0258) gives bytes 0x58, 0x02.
std::string Enregistrement(uint8_t carte, int16_t x, uint8_t province) {
  const auto ux = static_cast<uint16_t>(x);
  return {static_cast<char>(carte), static_cast<char>(ux & 0xFF), static_cast<char>(ux >> 8),
          static_cast<char>(province)};
}

// A table as full as the arrays allow: 662 rows of 8 or 9 runs.
std::string PointsSynthétiques() {
  // Layout: one opening record, then per row a zero record followed by its runs marked 255, then a
  // closing zero record.
  std::string f = Enregistrement(0, 0, 4);
  const int parLigne = kMaxSegmentsCarte / kHauteurCarte;  // 8
  // `reste--` gives the first `reste` rows one extra run, so the rows together hold exactly
  // kMaxSegmentsCarte runs.
  int reste = kMaxSegmentsCarte - parLigne * kHauteurCarte;
  for (int y = 0; y < kHauteurCarte; ++y) {
    f += Enregistrement(0, 0, 0);
    const int n = parLigne + (reste-- > 0 ? 1 : 0);
    for (int k = 0; k < n; ++k)
      f += Enregistrement(255, static_cast<int16_t>(5 + k * (kLargeurCarte - 10) / n), static_cast<uint8_t>((y / 7 + k) % 111));
  }
  return f + Enregistrement(0, 0, 0);
}

// Lines of "id<TAB>text" with '#'-separated fields; provinces 2001..2110 point to region
// (i−1)/6+1, so province 110 gives 19; towns from 111 up take ids 7101 onward and province
// (v−111)/2+1.
std::string GéographieSynthétique() {
  std::string t;
  auto ligne = [&](int id, const std::string& texte) { t += std::to_string(id) + "\t" + texte + "\n"; };
  for (int i = 1; i <= kNbProvinces; ++i) {
    ligne(2000 + i, "Province de Saint-Évremont " + std::to_string(i) + "#0#312#148#" + std::to_string((i - 1) / 6 + 1));
    ligne(4000 + i, "Préfecture " + std::to_string(i) + "#377#201");
  }
  for (int r = 1; r <= kNbRégions; ++r) ligne(5000 + r, "Hautes-Brandelles " + std::to_string(r) + "#0#120#64");
  for (int v = 111; v <= kNbVilles; ++v)
    ligne(7100 + v - 110, "Mirevaux-le-Bas " + std::to_string(v) + "#" + std::to_string((v - 111) / 2 + 1) + "o#402#377");
  return t;
}

// The program folder to load from: the resources themselves when complete, else a copy completed
// with synthetic files.
class Ressources {
 public:
  // Each of the three files is copied from the resources when readable, else written synthetic;
  // the temporary folder is a member, so it lives as long as this object.
  Ressources() {
    const std::string res = test::kDossierRessources;
    réelles_ = fichiers::Existe(res + "/textes.str") && fichiers::Existe(res + "/geographie.str") &&
               fichiers::Existe(res + "/orvane.pts");
    if (réelles_) {
      chemin_ = res;
      return;
    }
    chemin_ = dossier_.chemin();
    const auto textes = fichiers::Lire(res + "/textes.str");
    fichiers::Remplacer(dossier_ / "textes.str", textes ? *textes : "1\t184\n2\t1\n11\tORVANE.HLP\n21\tORVANE.INF\n");
    const auto géo = fichiers::Lire(res + "/geographie.str");
    fichiers::Remplacer(dossier_ / "geographie.str", géo ? *géo : GéographieSynthétique());
    const auto pts = fichiers::Lire(res + "/orvane.pts");
    fichiers::Remplacer(dossier_ / "orvane.pts", pts ? *pts : PointsSynthétiques());
  }
  const std::string& chemin() const { return chemin_; }
  bool réelles() const { return réelles_; }

 private:
  test::DossierTemporaire dossier_;
  std::string chemin_;
  bool réelles_ = false;
};

// Built once on first use and shared by both benchmarks, so the files are written once per
// process.
Ressources& LesRessources() {
  static Ressources r;
  return r;
}

void BM_ProvinceAuPoint(benchmark::State& state) {
  test::ProgrammeDeTest p(false);
  p.prog.communs.DossierProgramme = LesRessources().chemin();
  if (!Charger_points(p.prog)) {
    state.SkipWithError("orvane.pts refused");
    return;
  }
  // Fixed seed gives the same pixels every run; 4096 is a power of two, so `& (size − 1)` wraps
  // the index.
  std::mt19937 aléa(12345);
  std::uniform_int_distribution<int> xs(0, kLargeurCarte - 1), ys(0, kHauteurCarte - 1);
  std::vector<std::pair<int, int>> pixels(4096);
  for (auto& px : pixels) px = {xs(aléa), ys(aléa)};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = pixels[i++ & (pixels.size() - 1)];
    benchmark::DoNotOptimize(Province_au_point(p.prog, x, y));
  }
  state.SetLabel(LesRessources().réelles() ? "shipped table" : "synthetic table");
}
BENCHMARK(BM_ProvinceAuPoint);

void BM_ChargementDémarrage(benchmark::State& state) {
  test::ProgrammeDeTest p(false);
  Programme& prog = p.prog;
  prog.communs.DossierProgramme = LesRessources().chemin();
  for (auto _ : state) {
    // The string table is emptied each turn so every iteration loads it in full rather than on top
    // of the last.
    prog.chaînes = TableChaînes{};
    if (!prog.chaînes.Charger(prog.communs.DossierProgramme)) {
      state.SkipWithError("string table refused");
      return;
    }
    Charger_textes(prog);
    Charger_régions(prog);
    Charger_provinces(prog);
    Charger_capitales(prog);
    Charger_autres_villes(prog);
    if (!Charger_points(prog)) {
      state.SkipWithError("orvane.pts refused");
      return;
    }
    // Observing the last town's X keeps the loads from being optimised away.
    benchmark::DoNotOptimize(prog.communs.Villes[330].X);
  }
  state.SetLabel(LesRessources().réelles() ? "shipped resources" : "partly synthetic resources");
}
BENCHMARK(BM_ChargementDémarrage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
