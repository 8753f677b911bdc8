// Windows on the screen: each lies within the work area, where its form puts it when it fits there.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>

#include "tests/toolkit/outils.h"
#include "toolkit/aide.h"
#include "toolkit/boucle.h"

namespace orvane::toolkit {
namespace {

QRect Zone() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A window is centred on its inner size, which leaves its frame out: one that would then run past
// an edge of the work area is brought inside; one larger than the area keeps its title bar in it.
TEST(Place, AWindowThatWouldRunPastTheWorkAreaIsBroughtInside) {
  const QRect zone = Zone();
  struct Cas {
    const char* quoi;
    QRect forme;  // where the form puts it, and its size
    QPoint attendue;
  };
  const Cas cas[] = {
      {"within", {40, 30, 320, 240}, {40, 30}},
      {"past the bottom", {40, zone.bottom() - 100, 320, 240}, {40, zone.bottom() + 1 - 240}},
      {"past the right", {zone.right() - 10, 30, 320, 240}, {zone.right() + 1 - 320, 30}},
      {"above and left", {-50, -20, 320, 240}, {zone.left(), zone.top()}},
      {"larger than the area", {-5, -5, zone.width() + 100, zone.height() + 100}, zone.topLeft()},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    forms::Application app;
    BoucleQt boucle(app);
    auto& f = app.Obtenir<test::Forme<1>>();
    f.Move(k.forme.left(), k.forme.top(), k.forme.width(), k.forme.height());
    boucle.shell().Montrer(f, false);
    QWidget* w = boucle.rendu().Fenêtre(f);
    ASSERT_TRUE(test::Attendre([&] { return w->windowHandle()->isExposed(); }));
    EXPECT_EQ(w->frameGeometry().topLeft(), k.attendue);
    // The form keeps the place it gave.
    EXPECT_EQ(QPoint(f.Left, f.Top), k.forme.topLeft());
  }
}

// The help opens at the size of a comfortable page only where the work area has room for it.
TEST(Place, TheHelpViewerLiesWithinTheWorkArea) {
  forms::Application app;
  BoucleQt boucle(app);
  VisionneuseAide aide;
  aide.Charger({{10, "Accueil", "<p>Bienvenue</p>"}}, "aide.hlp");
  ASSERT_TRUE(aide.Afficher(10));
  aide.show();
  ASSERT_TRUE(test::Attendre([&] { return aide.windowHandle()->isExposed(); }));
  EXPECT_TRUE(Zone().contains(aide.frameGeometry())) << aide.frameGeometry().width() << "x" << aide.frameGeometry().height()
                                                     << " on " << Zone().width() << "x" << Zone().height();
  // Where there is room, the page keeps its size.
  const QSize cadre = aide.frameGeometry().size() - aide.size();
  EXPECT_EQ(aide.size(), QSize(820, 600).boundedTo(Zone().size() - cadre));
}

}  // namespace
}  // namespace orvane::toolkit
