#include "toolkit/boite_message.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "toolkit/rendu.h"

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

namespace {

// Where a word wider than `largeur` is cut: after the longest head that fits, whole characters and
// at least one; after its last "/" rather, when that still fills half the line.
qsizetype Coupure(const QString& mot, const QFontMetrics& fm, int largeur) {
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, mot);
  qsizetype tient = f.toNextBoundary();
  for (qsizetype b = f.toNextBoundary(); b > 0 && b < mot.size(); b = f.toNextBoundary()) {
    if (fm.horizontalAdvance(mot.left(b)) > largeur) break;
    tient = b;
  }
  const qsizetype barre = mot.lastIndexOf(u'/', tient - 1);
  return barre >= 0 && fm.horizontalAdvance(mot.left(barre + 1)) >= largeur / 2 ? barre + 1 : tient;
}

// The text with every word wider than `largeur` broken into lines that fit; the rest is left to
// the box's own wrapping.
QString CouperMotsLongs(const QString& texte, const QFontMetrics& fm, int largeur) {
  QString coupé;
  qsizetype début = 0;
  while (début < texte.size()) {
    qsizetype fin = début;
    while (fin < texte.size() && texte[fin] != u' ' && texte[fin] != u'\t' && texte[fin] != u'\n') ++fin;
    QString mot = texte.mid(début, fin - début);
    while (fm.horizontalAdvance(mot) > largeur) {
      const qsizetype n = Coupure(mot, fm, largeur);
      if (n >= mot.size()) break;
      coupé += mot.left(n) + u'\n';
      mot.remove(0, n);
    }
    coupé += mot;
    if (fin < texte.size()) coupé += texte[fin];
    début = fin + 1;
  }
  return coupé;
}

}  // namespace

BoîteMessage::BoîteMessage(const std::string& texte, int style, const std::string& titre, QWidget* propriétaire)
    : style_(StylePourMessage(style)), propriétaire_(propriétaire) {
  setIcon(style_.icône);
  setWindowTitle(TitrePour(titre));
  setStandardButtons(style_.boutons);
  // A box of a fixed size: its title bar offers only to close it (its escape answer).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setTextFormat(Qt::PlainText);
  for (QAbstractButton* b : buttons()) b->setText(TexteBouton(standardButton(b)));
  setDefaultButton(style_.défaut);
  setEscapeButton(style_.échappement);

  QString t = QString::fromStdString(texte);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.remove(u'\r');
  // The box takes at most half the work area (and 500 pixels) when its text wraps, but a word
  // without a space would widen it to the whole screen: such a word is broken to the room its
  // text has then, what the box leaves beside its icon and margins.
  QLabel* étiquette = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QScreen* écran = propriétaire && propriétaire->screen() ? propriétaire->screen() : screen();
  if (étiquette && écran && layout()) {
    resize(2000, 400);
    layout()->activate();
    const int largeur = std::min(écran->availableGeometry().width() / 2, 500) - (width() - étiquette->width());
    const QFontMetrics fm = étiquette->fontMetrics();
    t = CouperMotsLongs(t, fm, std::max(largeur, 10 * fm.averageCharWidth()));
  }
  setText(t);
}

int BoîteMessage::Réponse() {
  exec();
  QAbstractButton* cliqué = clickedButton();
  const auto bouton = cliqué ? standardButton(cliqué) : style_.échappement;
  return RéponsePour(bouton == QMessageBox::NoButton ? style_.échappement : bouton);
}

bool BoîteMessage::event(QEvent* e) {
  // Qt sizes a message box for its text at each new layout: once that text scrolls, the box keeps
  // the size it was bound to.
  if (e->type() == QEvent::LayoutRequest && défilement_) return QDialog::event(e);
  const bool traité = QMessageBox::event(e);
  guet_.Voir(e->type());
  return traité;
}

void BoîteMessage::TenirDansLaZone(const QMargins& cadre) {
  const QScreen* écran = screen();
  if (!écran) return;
  const QRect zone = écran->availableGeometry();
  if (size().grownBy(cadre).height() > zone.height()) Défiler(zone.size().shrunkBy(cadre));
  const QRect voulu(frameGeometry().topLeft(), size().grownBy(cadre));
  if (const QPoint p = DansLaZone(voulu, zone); p != voulu.topLeft()) move(p);
}

void BoîteMessage::Défiler(QSize taille) {
  auto* grille = qobject_cast<QGridLayout*>(layout());
  QLabel* étiquette = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!grille || !étiquette) return;
  if (!défilement_) {
    const int i = grille->indexOf(étiquette);
    if (i < 0) return;
    int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
    grille->getItemPosition(i, &ligne, &colonne, &lignes, &colonnes);
    grille->removeWidget(étiquette);
    défilement_ = new QScrollArea(this);
    // Part of the box: no frame, its background, and the keyboard left to the buttons.
    défilement_->setFrameShape(QFrame::NoFrame);
    défilement_->setFocusPolicy(Qt::NoFocus);
    défilement_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    défilement_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    défilement_->setWidgetResizable(true);
    défilement_->setWidget(étiquette);
    grille->addWidget(défilement_, ligne, colonne, lignes, colonnes);
  }
  // Its lines keep their width beside the scroll bar.
  const int barre = défilement_->verticalScrollBar()->sizeHint().width();
  setFixedSize(std::min(texteEntier_.width() + barre, taille.width()), taille.height());
}

void BoîteMessage::keyPressEvent(QKeyEvent* e) {
  // Here are the keys the button with the keyboard leaves: those that page through a text.
  if (défilement_) {
    QScrollBar* barre = défilement_->verticalScrollBar();
    const QAbstractSlider::SliderAction action = [&] {
      switch (e->key()) {
        case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
        default: return QAbstractSlider::SliderNoAction;
      }
    }();
    if (action != QAbstractSlider::SliderNoAction && e->modifiers() == Qt::NoModifier) {
      barre->triggerAction(action);
      return;
    }
  }
  QMessageBox::keyPressEvent(e);
}

void BoîteMessage::showEvent(QShowEvent* e) {
  // Sized for its text first.
  QMessageBox::showEvent(e);
  texteEntier_ = size();
  QWidget* fenêtre = propriétaire_ && propriétaire_->isVisible() ? propriétaire_->window() : nullptr;
  // The window manager keeps it above that window.
  if (fenêtre && windowHandle() && fenêtre->windowHandle())
    windowHandle()->setTransientParent(fenêtre->windowHandle());
  const QScreen* écran = fenêtre ? fenêtre->screen() : screen();
  if (!écran) return;
  const QRect zone = écran->availableGeometry();
  // Not framed yet: its frame is the one the windows on screen have.
  const QMargins cadre = CadreDesFenêtres();
  // Taller than the work area, its text scrolls and its buttons stay on screen.
  if (size().grownBy(cadre).height() > zone.height()) Défiler(zone.size().shrunkBy(cadre));
  const QSize taille = size().grownBy(cadre);
  const QPoint centre = fenêtre ? fenêtre->frameGeometry().center() : zone.center();
  const QPoint coin = DansLaZone(QRect(centre - QPoint(taille.width() / 2, taille.height() / 2), taille), zone);
  setGeometry(QRect(coin + QPoint(cadre.left(), cadre.top()), size()));
}

}  // namespace orvane::toolkit
