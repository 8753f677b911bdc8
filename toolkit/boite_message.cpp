#include "toolkit/boite_message.h"

#include <vector>

namespace orvane::toolkit {

StyleBoîte StylePourMessage(int style) {
  StyleBoîte s;
  std::vector<QMessageBox::StandardButton> ordre;
  switch (style & 0x0F) {
    case 1: ordre = {QMessageBox::Ok, QMessageBox::Cancel}; s.échappement = QMessageBox::Cancel; break;
    case 2: ordre = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; s.échappement = QMessageBox::Abort; break;
    case 3: ordre = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; s.échappement = QMessageBox::Cancel; break;
    case 4: ordre = {QMessageBox::Yes, QMessageBox::No}; s.échappement = QMessageBox::No; break;
    case 5: ordre = {QMessageBox::Retry, QMessageBox::Cancel}; s.échappement = QMessageBox::Cancel; break;
    default: ordre = {QMessageBox::Ok}; s.échappement = QMessageBox::Ok; break;
  }
  s.boutons = {};
  for (auto b : ordre) s.boutons |= b;
  const std::size_t rang = static_cast<std::size_t>((style >> 8) & 3);
  s.défaut = ordre[rang < ordre.size() ? rang : 0];
  switch (style & 0x70) {
    case 16: s.icône = QMessageBox::Critical; break;
    case 32: s.icône = QMessageBox::Question; break;
    case 48: s.icône = QMessageBox::Warning; break;
    case 64: s.icône = QMessageBox::Information; break;
    default: s.icône = QMessageBox::NoIcon; break;
  }
  return s;
}

int RéponsePour(QMessageBox::StandardButton bouton) {
  switch (bouton) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Abort: return 3;
    case QMessageBox::Retry: return 4;
    case QMessageBox::Ignore: return 5;
    case QMessageBox::Yes: return 6;
    case QMessageBox::No: return 7;
    default: return 2;
  }
}

QString TexteBouton(QMessageBox::StandardButton bouton) {
  switch (bouton) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Annuler");
    case QMessageBox::Abort: return QStringLiteral("Abandonner");
    case QMessageBox::Retry: return QStringLiteral("Réessayer");
    case QMessageBox::Ignore: return QStringLiteral("Ignorer");
    case QMessageBox::Yes: return QStringLiteral("Oui");
    case QMessageBox::No: return QStringLiteral("Non");
    default: return {};
  }
}

QString TitrePour(const std::string& titre) {
  return titre.empty() ? QStringLiteral("Orvane") : QString::fromStdString(titre);
}

}  // namespace orvane::toolkit
