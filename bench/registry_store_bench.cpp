// The registry store opening large or hostile files: the first read parses the file, the next ones
// reuse what was parsed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "../tests/support/programme_de_test.h"
#include "platform/files.h"
#include "platform/registry_store.h"

namespace orvane {
namespace {

constexpr int32_t HKCU = MagasinRegistre::HKEY_CURRENT_USER;
constexpr int kNombre = 20000;
constexpr const char* kClé = "Software\\Brisqual\\Orvane";

std::string UneCléDeNombreuxValeurs() {
  std::string f = "[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\n";
  for (int i = 0; i < kNombre; ++i) f += "valeur " + std::to_string(i) + "=texte numéro " + std::to_string(i) + "\n";
  return f + "version=Version 1.00 du 24/02/2007\n";
}

std::string NombreusesClés() {
  std::string f;
  for (int i = 0; i < kNombre; ++i)
    f += "[HKEY_CURRENT_USER\\Software\\Brisqual\\Jeu " + std::to_string(i) + "]\nversion=" + std::to_string(i) + "\n";
  return f + "[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\nversion=Version 1.00 du 24/02/2007\n";
}

// 30,000 levels in one section header: 60 KB.
std::string CléTrèsProfonde() {
  std::string f = "[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\nversion=Version 1.00 du 24/02/2007\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 30000; ++i) f += "\\a";
  return f + "]\n";
}

// A new store (a new start of the game) opens the program key and reads one value.
void OuvrirEtLire(benchmark::State& state, std::string (*contenu)()) {
  test::DossierTemporaire dossier;
  const std::string fichier = dossier.chemin() + "/registre.txt";
  fichiers::Remplacer(fichier, contenu());
  for (auto _ : state) {
    MagasinRegistre m(fichier);
    int32_t h = -1;
    std::string v;
    if (m.Ouvrir(HKCU, kClé, h) != RésultatRegistre::Succès || m.Lire(h, "version", v) != RésultatRegistre::Succès)
      state.SkipWithError("version introuvable");
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK_CAPTURE(OuvrirEtLire, valeurs_20000, UneCléDeNombreuxValeurs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvrirEtLire, cles_20000, NombreusesClés)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvrirEtLire, cle_30000_niveaux, CléTrèsProfonde)->Unit(benchmark::kMillisecond);

// Later reads of an open store, as the game makes them: open the key, read, close.
void LecturesSuivantes(benchmark::State& state) {
  test::DossierTemporaire dossier;
  const std::string fichier = dossier.chemin() + "/registre.txt";
  fichiers::Remplacer(fichier, UneCléDeNombreuxValeurs());
  // Within two seconds of a change the store compares the file's content, timestamps being coarse.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  MagasinRegistre m(fichier);
  for (auto _ : state) {
    int32_t h = -1;
    std::string v;
    m.Ouvrir(HKCU, kClé, h);
    m.Lire(h, "valeur 12345", v);
    m.Fermer(h);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(LecturesSuivantes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
