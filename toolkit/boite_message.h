#pragma once
// What a message box style means: its icon, its buttons and their answers.
#include <QMessageBox>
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

}  // namespace orvane::toolkit
