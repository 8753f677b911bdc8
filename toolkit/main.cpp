// The program: the real services around the game's start-up, then the event loop until the last
// window is unloaded.
#include <QApplication>
#include <QTimer>

#include "mainwindow/ecran_principal.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/registry_store.h"
#include "startup/programme.h"
#include "startup/start.h"
#include "toolkit/boucle.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // The forms outlive the loop that renders them.
  orvane::Programme prog;
  orvane::MagasinRegistre registre(orvane::MagasinRegistre::FichierParDéfaut());
  orvane::AléaStandard aléa;
  orvane::HorlogeSystème horloge;
  int code = 0;
  {
    orvane::toolkit::BoucleQt boucle(prog.app);
    prog.services.shell = &boucle.shell();
    prog.services.affichage = &boucle.affichage();
    prog.services.registre = &registre;
    prog.services.aléa = &aléa;
    prog.services.horloge = &horloge;
    boucle.rendu().SurAide([&](int contexte) {
      boucle.shell().Aide(prog.communs.FichierAideApplication, contexte);
    });

    // For timing the start-up: close as the player would once the main window has been painted.
    const bool quitterAprèsAffichage = qEnvironmentVariableIsSet("ORVANE_QUITTER_APRES_AFFICHAGE");
    code = boucle.Exécuter([&] {
      orvane::Main(prog);
      if (!quitterAprèsAffichage) return;
      QTimer::singleShot(0, [&] {
        boucle.rendu().Distribuer([&] {
          if (auto* écran = prog.app.Chargée<orvane::Ecran_principal>()) {
            boucle.shell().Rafraîchir(*écran);
            prog.app.Unload(*écran);
          }
        });
      });
    });
  }
  return code;
}
