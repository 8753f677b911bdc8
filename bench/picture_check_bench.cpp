// The pictures' check on files laid out as other tools may write them: the map as shipped; the
// same map re-split into data chunks of a byte each (3.1 MB); a small picture behind 349,000 empty
// chunks a decoder passes over (just under 4 MiB). Each turn finds the file changed, so that it is
// read and checked anew rather than taken from those already found sound.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../tests/support/images_png.h"
#include "../tests/support/programme_de_test.h"
#include "platform/files.h"
#include "platform/png.h"

namespace orvane {
namespace {

std::string Carte() { return fichiers::Lire(std::string(ORVANE_RESOURCES_DIR) + "/images/carte.png").value_or(""); }

std::string CarteEnBlocsD_unOctet() {
  const test::MorceauxPng m = test::Découper(Carte());
  std::vector<std::string> octets;
  for (const char c : m.données) octets.emplace_back(1, c);
  return test::kSignaturePng + m.avant + test::BlocsDeDonnées(octets) + m.après;
}

std::string BlocsVides() {
  std::string blocs;
  const std::string vide = test::BlocPng("orVa", "");
  for (int i = 0; i < 349000; ++i) blocs += vide;
  return test::kSignaturePng + test::EntêtePng(10, 10) + blocs + test::kDonnéesPng + test::kFinPng;
}

void VérifierFichier(benchmark::State& state, std::string (*contenu)()) {
  test::DossierTemporaire dossier;
  const std::string chemin = dossier / "image.png";
  const std::string octets = contenu();
  if (octets.size() > png::kTailleMax || !png::Vérifier(octets) || !fichiers::Remplacer(chemin, octets)) {
    state.SkipWithError("the picture is not one the check takes");
    return;
  }
  long tour = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const struct timespec temps[2] = {{0, UTIME_OMIT}, {++tour, 0}};
    ::utimensat(AT_FDCWD, chemin.c_str(), temps, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(png::Lire(chemin));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(octets.size()));
}
BENCHMARK_CAPTURE(VérifierFichier, carte, Carte)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VérifierFichier, carte_en_blocs_d_un_octet, CarteEnBlocsD_unOctet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(VérifierFichier, blocs_vides_349000, BlocsVides)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
