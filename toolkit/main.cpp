// The program: the real services around the game's start-up, then the event loop until the last
// window is unloaded.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <future>
#include <iostream>

#include "mainwindow/ecran_principal.h"
#include "mainwindow/graphismes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/random.h"
#include "platform/registry_store.h"
#include "platform/web.h"
#include "play/setup_file.h"
#include "state/programme.h"
#include "startup/start.h"
#include "toolkit/boucle.h"
#include "toolkit/fin_imposee.h"
#include "toolkit/mesure_affichage.h"

int main(int argc, char** argv) {
  // The pictures the start shows have their data checked whole before anything decodes them: the
  // check runs while Qt starts, and the start-up check and the decode of the map find it done, or
  // wait for its verdict on a picture it is still reading: each is checked once.
  const std::string images = orvane::Chemin(orvane::fichiers::DossierExécutable(), "images");
  const std::string carte = orvane::Chemin(images, "carte.png");
  const std::future<void> imagesVérifiées = std::async(std::launch::async, [images] {
    const std::vector<std::string> noms = orvane::Images_du_jeu();
    for (std::size_t i = 0; i < noms.size(); ++i)
      if (orvane::Inflée_au_départ(i)) orvane::png::Lire(orvane::Chemin(images, noms[i]));
  });
  QApplication qapp(argc, argv);
  // The forms outlive the loop that renders them.
  orvane::Programme prog;
  orvane::MagasinRegistre registre(orvane::MagasinRegistre::FichierParDéfaut());
  orvane::AléaStandard aléa;
  orvane::HorlogeSystème horloge;
  orvane::ClientWebCurl web;
  int code = 0;
  {
    orvane::toolkit::BoucleQt boucle(prog.app);
    prog.services.shell = &boucle.shell();
    prog.services.affichage = &boucle.affichage();
    prog.services.registre = &registre;
    prog.services.aléa = &aléa;
    prog.services.horloge = &horloge;
    prog.services.web = &web;
    boucle.rendu().SurAide([&](int contexte) {
      boucle.shell().Aide(prog.communs.FichierAideApplication, contexte);
    });
    boucle.rendu().SurImageIllisible([&](const std::string& chemin) { orvane::Image_illisible(prog, chemin); });
    // Ended from outside, the game keeps its promise for the scores it could not write: written
    // now, or named on standard error.
    const orvane::toolkit::FinImposée finImposée([&] { orvane::Enregistrer_scores_non_écrits_sans_écran(prog, std::cerr); });

    // For timing the start-up: once the main window is on the screen, paint it and tell when;
    // once it is up (the wait window gone with its first activation), close it as the player would.
    QTimer fin;
    fin.setInterval(1);
    bool peinte = false;
    QObject::connect(&fin, &QTimer::timeout, [&] {
      auto* écran = prog.app.Chargée<orvane::Ecran_principal>();
      if (écran && !peinte) {
        const QWidget* w = boucle.rendu().Fenêtre(*écran);
        if (!w || !w->windowHandle() || !w->windowHandle()->isExposed()) return;
        peinte = true;
        boucle.rendu().Distribuer([&, écran] {
          boucle.shell().Rafraîchir(*écran);
          orvane::toolkit::DireAffichage();
        });
      }
      if (écran && prog.app.Trouver("Patience")) return;
      fin.stop();
      boucle.rendu().Distribuer([&, écran] {
        if (écran) prog.app.Unload(*écran);
      });
    });
    // The map is the largest picture of the start-up: it decodes while the windows are built.
    boucle.rendu().Images().Précharger(carte);
    code = boucle.Exécuter([&] {
      orvane::Main(prog);
      if (qEnvironmentVariableIsSet("ORVANE_QUITTER_APRES_AFFICHAGE")) fin.start();
    });
  }
  return code;
}
