#pragma once
// Small helpers of the renderer's tests: test forms, pictures on disk, pumping the event loop.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/forms.h"

namespace orvane::toolkit::test {

// One class per window a test needs (the application holds one instance per class).
template <int N>
class Forme : public forms::Form {
 public:
  explicit Forme(forms::Application& app) : Form(app, "Forme" + std::to_string(N)) {
    Width = 320;
    Height = 240;
    Caption = "Forme " + std::to_string(N);
  }
  std::function<void(bool&)> surUnload;
  std::function<void()> surActivate;
  int activations = 0;
  void Form_Unload(bool& cancel) override {
    if (surUnload) surUnload(cancel);
  }
  void Form_Activate() override {
    ++activations;
    if (surActivate) surActivate();
  }
};

inline void Pomper(int ms = 0) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (t.elapsed() < ms);
}

template <class P>
bool Attendre(P condition, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The files a test writes. One folder per test process, removed as the process ends: ctest runs
// them in parallel, and a picture half written by another process would not load. Qt and the sound
// keep their runtime files there too, when the caller names no runtime folder.
class DossierDuProcessus {
 public:
  DossierDuProcessus() : pid_(QCoreApplication::applicationPid()), chemin_(Chemin(pid_)) {
    const QString exécution = chemin_ + QStringLiteral("/run");
    QDir().mkpath(exécution);
    QFile::setPermissions(exécution, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(exécution));
  }
  ~DossierDuProcessus() {
    if (QCoreApplication::applicationPid() == pid_) QDir(chemin_).removeRecursively();
  }
  DossierDuProcessus(const DossierDuProcessus&) = delete;
  DossierDuProcessus& operator=(const DossierDuProcessus&) = delete;
  const QString& Chemin() const { return chemin_; }
  // That of another test process, which a signal may end before it removes its own.
  static QString Chemin(qint64 pid) { return QDir::temp().filePath(QStringLiteral("orvane_toolkit_tests_%1").arg(pid)); }

 private:
  qint64 pid_;
  QString chemin_;
};
// Made before main, for the runtime folder to be known before the application starts.
inline const DossierDuProcessus kDossierDuProcessus;

inline QString DossierTests() { return kDossierDuProcessus.Chemin(); }

// A picture file for the tests: a filled rectangle, or a disc on transparency.

inline std::string Image(const QString& nom, int w, int h, QColor couleur, bool disque = false) {
  const QString dossier = DossierTests();
  const QString chemin = dossier + '/' + nom + QStringLiteral(".png");
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(disque ? Qt::transparent : couleur);
  if (disque) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(couleur);
    p.drawEllipse(0, 0, w - 1, h - 1);
  }
  img.save(chemin);
  return chemin.toStdString();
}

// Answers the next message box once it shows (however long the machine takes to show it):
// `répondre` reads it and clicks one of its buttons.
inline void QuandUneBoîteS_ouvre(std::function<void(QMessageBox&)> répondre) {
  auto* guet = new QTimer(qApp);
  guet->setInterval(5);
  QObject::connect(guet, &QTimer::timeout, [guet, répondre = std::move(répondre)] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* boîte = qobject_cast<QMessageBox*>(w); boîte && boîte->isVisible()) {
        guet->stop();
        guet->deleteLater();
        répondre(*boîte);
        return;
      }
  });
  guet->start();
}

// A left click at a point of a widget, as the windowing system delivers it.
inline void Cliquer(QWidget* w, QPoint p, bool double_ = false) {
  const QPointF local(p), global(w->mapToGlobal(p));
  QMouseEvent appui(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent relâche(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &appui);
  QCoreApplication::sendEvent(w, &relâche);
  if (double_) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent relâche2(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    QCoreApplication::sendEvent(w, &relâche2);
  }
}

}  // namespace orvane::toolkit::test
