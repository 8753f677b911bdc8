// A download runs off the event loop: while the site keeps the game waiting, the windows still
// paint and the timers still run.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/forms.h"
#include "platform/web.h"
#include "support/serveur_http.h"
#include "toolkit/boucle.h"
#include "toolkit/shell_qt.h"

namespace orvane::toolkit {
namespace {

TEST(AttenteWeb, EventLoopRunsWhileASilentSiteIsAwaited) {
  orvane::test::ServeurHttp serveur;
  serveur.Silence("/muet");
  forms::Application app;
  BoucleQt boucle(app);
  LimitesWeb limites;
  limites.connexionMs = limites.totalMs = 1'000;
  ClientWebCurl client(limites);

  int tics = 0;
  QTimer minuterie;
  QObject::connect(&minuterie, &QTimer::timeout, [&] { ++tics; });
  minuterie.start(20);
  PageWeb page;
  boucle.shell().Patienter([&] { page = client.Télécharger(serveur.Adresse("/muet")); });
  EXPECT_FALSE(page.reçue);
  EXPECT_GE(tics, 20);  // about fifty in the second waited
}

TEST(AttenteWeb, AWorkThatEndsAtOnceReturnsAtOnce) {
  forms::Application app;
  BoucleQt boucle(app);
  bool fait = false;
  boucle.shell().Patienter([&] { fait = true; });
  EXPECT_TRUE(fait);
}

}  // namespace
}  // namespace orvane::toolkit
