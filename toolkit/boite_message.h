#pragma once
// The game's message boxes: what a style means (icon, buttons, answers), and the box itself.
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <string>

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
// path) is broken so that it keeps its usual width.
class BoîteMessage : public QMessageBox {
 public:
  BoîteMessage(const std::string& texte, int style, const std::string& titre, QWidget* propriétaire);
  // Shows it modal until it is answered: the classic answer of the button pressed, or of Escape.
  int Réponse();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  StyleBoîte style_;
  QPointer<QWidget> propriétaire_;
};

}  // namespace orvane::toolkit
