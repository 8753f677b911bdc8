// The yardstick of the start-up: a bare Qt window showing the map picture under the game's menu
// bar, closed as soon as it is painted. Usage: orvane_fenetre_nue map.png
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "toolkit/mesure_affichage.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  QWidget fenêtre;
  fenêtre.setWindowTitle(QStringLiteral("L'Orvane et ses provinces"));
  auto* disposition = new QVBoxLayout(&fenêtre);
  disposition->setContentsMargins(0, 0, 0, 0);
  auto* barre = new QMenuBar(&fenêtre);
  for (const char* menu : {"Fichier", "Paramétrer", "Score", "Révision", "Langue", "Aide", "A propos..."})
    barre->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("..."));
  disposition->setMenuBar(barre);
  auto* vue = new QScrollArea(&fenêtre);
  auto* carte = new QLabel;
  carte->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
  vue->setWidget(carte);
  disposition->addWidget(vue);
  fenêtre.resize(900, 700);
  fenêtre.show();
  // Closed once the window is mapped and painted, as the game's timed run does.
  QTimer fin;
  fin.setInterval(1);
  QObject::connect(&fin, &QTimer::timeout, [&] {
    if (!fenêtre.windowHandle() || !fenêtre.windowHandle()->isExposed()) return;
    fin.stop();
    fenêtre.repaint();
    orvane::toolkit::DireAffichage();
    app.quit();
  });
  fin.start();
  return app.exec();
}
