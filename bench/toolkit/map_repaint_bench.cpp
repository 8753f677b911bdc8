// The map box alone on the real Qt renderer (offscreen): a 602 x 662 map picture under about a
// thousand pictures, in a viewport smaller than the map, as the main window shows it. A whole
// repaint, a scroll step (every picture moves, the widgets follow, the box repaints) and a blink
// (one province shown or hidden).
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QWindow>
#include <vector>

#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

using forms::Control;
using forms::Genre;
using forms::Picture;

struct CarteChargée {
  CarteChargée() : boucle(app), f(app.Obtenir<toolkit::test::Forme<1>>()) {
    f.Width = 620;
    f.Height = 560;
    carte = &f.Ajouter(Genre::PictureBox, "Carte");
    carte->BorderStyle = 0;
    carte->Move(0, 0, 606, 540);

    QImage carteImg(602, 662, QImage::Format_RGB32);
    QRandomGenerator aléa(1);
    for (int y = 0; y < carteImg.height(); ++y)
      for (int x = 0; x < carteImg.width(); ++x) carteImg.setPixel(x, y, aléa.generate() | 0xFF000000u);
    const QString chemin = toolkit::test::DossierTests() + "/carte.png";
    carteImg.save(chemin);
    Control& image = f.AjouterTableau(Genre::Image, "image_region", {0}, carte)(0);
    image.SetPicture(Picture::Charger(chemin.toStdString()));
    tout.push_back(&image);

    // Per province an outline over the map and its hidden highlight; per town a marker and a ring.
    Tableau("Pays", 110, 64, 58, QColor(250, 240, 160, 200), true, 53);
    Tableau("Inv", 110, 64, 58, QColor(0, 0, 0, 0), false, 53);
    Tableau("Region", 20, 150, 140, QColor(255, 0, 0, 60), false, 97);
    Tableau("rond", 330, 20, 20, QColor(255, 255, 0), true, 29);
    Tableau("Rond", 330, 7, 8, QColor(255, 0, 0), true, 29);
    Tableau("Drapeau", 110, 100, 141, QColor(0, 0, 255), false, 11);

    boucle.shell().Montrer(f, false);
    toile = boucle.rendu().Widget(*carte);
    prête = toolkit::test::Attendre([&] { return toile->window()->windowHandle()->isExposed(); });
    toile->repaint();
  }

  void Tableau(const char* nom, int n, int w, int h, QColor c, bool visible, int pas) {
    forms::ControlArray& t = f.AjouterTableau(Genre::Image, nom, {0}, carte);
    const Picture p = Picture::Charger(toolkit::test::Image(nom, w, h, c, true));
    for (int16_t i = 1; i <= n; ++i) {
      Control& e = t.Load(i);
      e.SetPicture(p);
      e.Move((i * pas) % 560, (i * 37) % 620);
      e.Visible = visible;
      tout.push_back(&e);
    }
  }

  forms::Application app;
  toolkit::BoucleQt boucle;
  toolkit::test::Forme<1>& f;
  Control* carte = nullptr;
  QWidget* toile = nullptr;
  std::vector<Control*> tout;
  bool prête = false;
};

void BM_RepeinteDeLaCarte(benchmark::State& state) {
  CarteChargée c;
  if (!c.prête) return state.SkipWithError("the map box is never shown");
  for (auto _ : state) c.toile->repaint();
  state.counters["images"] = static_cast<double>(c.tout.size());
}
BENCHMARK(BM_RepeinteDeLaCarte)->Unit(benchmark::kMillisecond);

void BM_PasDeDéfilementDeLaCarte(benchmark::State& state) {
  CarteChargée c;
  if (!c.prête) return state.SkipWithError("the map box is never shown");
  int d = 9;
  for (auto _ : state) {
    d = -d;
    for (Control* image : c.tout) image->Left += d;
    c.boucle.rendu().Synchroniser();
    c.toile->repaint();
  }
}
BENCHMARK(BM_PasDeDéfilementDeLaCarte)->Unit(benchmark::kMillisecond);

void BM_ClignotementDUneProvince(benchmark::State& state) {
  CarteChargée c;
  if (!c.prête) return state.SkipWithError("the map box is never shown");
  Control& clignotant = (*c.f.TrouverTableau("Pays"))(50);
  for (auto _ : state) {
    clignotant.Visible = !clignotant.Visible;
    c.boucle.rendu().Synchroniser();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
}
BENCHMARK(BM_ClignotementDUneProvince)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
