// One scroll step of the main window on the real Qt renderer (offscreen): the scroll bar's value
// set as a click on its arrow sets it, the model moved, the widgets brought up to date and the map
// box repainted.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/toolkit/pas_de_defilement.h"
#include "mainwindow/ecran_principal.h"
#include "mainwindow/map_display.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

void BM_PasDeDéfilementRepeint(benchmark::State& state) {
  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  test::AffichageDeTest affichage;
  affichage.largeur = 800;  // a screen where both bars show
  affichage.hauteur = 600;
  affichage.zone = {0, 0, 800, 570};
  toolkit::BoucleQt boucle(prog.app);
  prog.services.shell = &boucle.shell();
  prog.services.affichage = &affichage;
  if (!t.ChargerChaînes() || !prog.chaînes.Contient(2001)) {
    state.SkipWithError("resources missing");
    return;
  }
  Charger_textes(prog);
  prog.communs.DossierSauvegarde = prog.communs.DossierInfo = t.dossier.chemin();
  prog.communs.FichierParamétrage = t.Fichier("ORVANE.SCO");
  // Without an information file the main window asks about making one, and no one answers here.
  t.FichierInfoPrésent();
  Charger_points(prog);
  Ecran_principal& e = prog.app.Obtenir<Ecran_principal>(prog);
  boucle.shell().Montrer(e, false);
  // Revision shows every province, marker and ring: the heaviest map to move.
  prog.communs.Etape = EtapeRévision;
  prog.communs.Niveau = NiveauFacile;
  boucle.rendu().Distribuer([&] { Afficher_carte(prog); });
  for (int k = 0; k < 20; ++k) QApplication::processEvents();

  bench::PasDeDéfilement pas(boucle, e, e.barre_h);
  for (auto _ : state) pas();
  prog.app.Unload(e);
  prog.app.Purger();
}
BENCHMARK(BM_PasDeDéfilementRepeint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
