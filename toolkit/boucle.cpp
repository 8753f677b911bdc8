#include "toolkit/boucle.h"

#include <QApplication>
#include <QEventLoop>

namespace orvane::toolkit {

BoucleQt::BoucleQt(forms::Application& app)
    : app_(app), rendu_(std::make_unique<Rendu>(app)), shell_(std::make_unique<ShellQt>(*rendu_)) {
  // Windows are the forms' business: a hidden window is not a closed program.
  QApplication::setQuitOnLastWindowClosed(false);
}

BoucleQt::~BoucleQt() {
  shell_.reset();
  rendu_.reset();
}

int BoucleQt::Exécuter(const std::function<void()>& démarrage) {
  if (démarrage) rendu_->Distribuer(démarrage);
  if (app_.Count() == 0) return 0;
  QEventLoop boucle;
  rendu_->SurFin([&boucle] { boucle.quit(); });
  boucle.exec();
  rendu_->SurFin({});
  // The windows of the last forms unloaded go now, not with the process.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}

}  // namespace orvane::toolkit
