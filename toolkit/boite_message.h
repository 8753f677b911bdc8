#pragma once
// The game's message boxes: what a style means (icon, buttons, answers), and the box itself.
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <string>

#include "toolkit/rendu.h"

namespace orvane::toolkit {

struct StyleBoîte {
  QMessageBox::Icon icône = QMessageBox::NoIcon;
  QMessageBox::StandardButtons boutons = QMessageBox::Ok;
  QMessageBox::StandardButton défaut = QMessageBox::Ok;
  // The answer of Escape or of the title bar's close button.
  QMessageBox::StandardButton échappement = QMessageBox::Ok;
};

// The classic style word: buttons in the low bits (0 OK, 1 OK Cancel, 2 Abort Retry Ignore,
// 3 Yes No Cancel, 4 Yes No, 5 Retry Cancel), the icon in 16 (critical), 32 (question),
// 48 (exclamation), 64 (information), the default button in 256 (second) and 512 (third).
StyleBoîte StylePourMessage(int style);
// The classic answer of a button: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
int RéponsePour(QMessageBox::StandardButton bouton);
// The French text of a standard button ("Oui", "Non", "OK", "Annuler"...).
QString TexteBouton(QMessageBox::StandardButton bouton);
// A box without a title of its own carries the program's.
QString TitrePour(const std::string& titre);

// A message box of the game. It belongs to no window: the window it opens over may be unloaded
// while it is up (by a timer, another handler, the end of the program) and takes nothing with it.
// It shows centred on that window, within the work area, and a word too long for its lines (a
// path) is broken so that it keeps its usual width. A text taller than the work area scrolls
// within the box, whose buttons stay on screen; the keys that page through a text scroll it.
class BoîteMessage : public QMessageBox {
 public:
  BoîteMessage(const std::string& texte, int style, const std::string& titre, QWidget* propriétaire);
  // Shows it modal until it is answered: the classic answer of the button pressed, or of Escape.
  int Réponse();
  // Once shown, the height the box takes to show its whole text at once, frame excluded; taller
  // than the work area allows, its text scrolls.
  int HauteurDuTexteEntier() const { return texteEntier_.height(); }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // With this frame, its text scrolls if the box would be taller than the work area, and the box
  // lies within it.
  void TenirDansLaZone(const QMargins& cadre);
  // Puts the text in an area that scrolls, and the box within this size.
  void Défiler(QSize taille);

  StyleBoîte style_;
  QPointer<QWidget> propriétaire_;
  QScrollArea* défilement_ = nullptr;
  // The size Qt gives the box for its whole text.
  QSize texteEntier_;
  // Its frame is known once the window manager has framed it, when it may be the first window on
  // screen: the box is kept within the work area then.
  GuetDuCadre guet_{*this, [this](const QMargins& cadre) { TenirDansLaZone(cadre); }};
};

}  // namespace orvane::toolkit
