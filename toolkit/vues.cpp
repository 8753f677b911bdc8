/*
 * Turns form models into Qt pieces for the renderer. Free helpers convert text, alignment, colours
 * and image rectangles, and fit a text to a box with an ellipsis. ConteneurImages collects repaint
 * rectangles, paints a container's image controls itself, and turns presses, releases, double
 * clicks, wheel turns and tooltip requests over it into Rendu events. Toile and Cadre paint a
 * container's background or group box, then its images. FenêtreForme is a form's top-level window:
 * it lays out an optional menu bar above the client Toile and passes close, activation and player
 * moves to Rendu.
 */
#include "toolkit/vues.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include "toolkit/cache_images.h"

namespace orvane::toolkit {

using forms::Control;
using forms::Form;
using forms::Genre;

// CRLF pairs become LF first, then any lone CR is dropped: "a\r\nb\rc" gives "a\nbc".
QString SansCR(const std::string& s) {
  QString t = Q(s);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.remove('\r');
  return t;
}

namespace {

// The height of a text laid out as a label lays it out, wrapped at that width.
qreal HauteurPliée(const QString& texte, const QFont& police, int largeur) {
  // A zero document margin makes the height that of the text alone.
  QTextDocument d;
  d.setDefaultFont(police);
  d.setDocumentMargin(0);
  d.setPlainText(texte);
  d.setTextWidth(largeur);
  return d.size().height();
}

}  // namespace

QString TexteTenant(const QString& texte, const QFont& police, QSize boîte, bool plier) {
  // An empty text, or a box with no width, is returned unchanged.
  if (texte.isEmpty() || boîte.width() <= 0) return texte;
  if (!plier) {
    const QFontMetrics m(police);
    return m.horizontalAdvance(texte) <= boîte.width() ? texte : m.elidedText(texte, Qt::ElideRight, boîte.width());
  }
  // The half pixel absorbs fractional layout heights that equal the box height.
  const qreal haut = boîte.height() + 0.5;
  if (HauteurPliée(texte, police, boîte.width()) <= haut) return texte;
  // The longest beginning that fits with its "…".
  auto coupé = [&](qsizetype n) {
    QString t = texte.left(n);
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t + QChar(0x2026);
  };
  // Binary search on the prefix length, with bas the longest length known to fit; dessus starts
  // one below the full size because the whole text is already known not to fit. milieu rounds up
  // so the loop always shrinks: with 10 characters the first try is 5, and a fit sets bas to 5.
  qsizetype bas = 0, dessus = texte.size() - 1;
  while (bas < dessus) {
    const qsizetype milieu = (bas + dessus + 1) / 2;
    if (HauteurPliée(coupé(milieu), police, boîte.width()) <= haut)
      bas = milieu;
    else
      dessus = milieu - 1;
  }
  return coupé(bas);
}

// Strips accelerator marks: "&&" becomes "&" and a single "&" is dropped, so "Save &As" gives
// "Save As" and "A && B" gives "A & B".
QString SansAccélérateur(const std::string& s) {
  QString t = SansCR(s);
  QString r;
  r.reserve(t.size());
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == '&') {
      if (i + 1 < t.size() && t[i + 1] == '&') {
        r += '&';
        ++i;
      }
      continue;
    }
    r += t[i];
  }
  return r;
}

// Classic alignment codes: 1 right, 2 centre, anything else left.
Qt::Alignment Alignement(int a) {
  switch (a) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

QColor Couleur(const Control& c, int32_t couleur) {
  const int32_t rvb = forms::CouleurRVB(couleur, c.forme().app().CouleursSystème);
  // The default colour gives an invalid QColor so the widget keeps its own; otherwise rvb is
  // 0xRRGGBB, red in bits 16 to 23.
  if (rvb == forms::kCouleurParDéfaut) return {};
  return QColor((rvb >> 16) & 0xFF, (rvb >> 8) & 0xFF, rvb & 0xFF);
}

QRect RectImage(const Control& c, QPoint origine) {
  const forms::Picture& p = c.Picture();
  // A stretched image takes the control's size, else the picture's own; the place is shifted by
  // the container's origin.
  const int w = c.Stretch ? c.Width : p.width;
  const int h = c.Stretch ? c.Height : p.height;
  return QRect(origine.x() + c.Left, origine.y() + c.Top, w, h);
}

// ---------------------------------------------------------------------------------------------
// Canvases.

void ConteneurImages::Sale(const QRect& r) {
  // Empty rectangles add nothing, nor does anything once the whole widget is dirty; the 33rd
  // rectangle turns the list into one full repaint.
  if (r.isEmpty() || tout) return;
  if (sales.size() >= 32) {
    tout = true;
    sales.clear();
    return;
  }
  sales.push_back(r);
}

void ConteneurImages::ToutSale() {
  tout = true;
  sales.clear();
}

void ConteneurImages::Vider() {
  QWidget* w = widget();
  // Flushes the pending repaint, then clears the state so the next round starts empty.
  if (tout) {
    w->update();
  } else if (!sales.empty()) {
    QRect englobant;
    for (const QRect& r : sales) englobant |= r;
    // Far apart changes (two blinking provinces) stay separate; many merge into one rectangle.
    if (sales.size() <= 4)
      for (const QRect& r : sales) w->update(r);
    else
      w->update(englobant);
  }
  sales.clear();
  tout = false;
}

void ConteneurImages::PeindreImages(QPainter& p, const QRect& exposé) {
  if (!conteneur) return;
  const QPoint o = Origine();
  CacheImages& cache = rendu.Images();
  // Images paint in the order of Enfants, so a later one covers an earlier one; invisible, empty,
  // unexposed or unloadable ones are skipped.
  for (const Control* c : conteneur->Enfants()) {
    if (c->genre() != Genre::Image || !c->Visible || c->Picture().Vide()) continue;
    const QRect r = RectImage(*c, o);
    if (!r.intersects(exposé)) continue;
    const QPixmap& px = cache.Pixmap(c->Picture().chemin);
    if (px.isNull()) continue;
    if (c->Stretch)
      p.drawPixmap(r, px);
    else
      p.drawPixmap(r.topLeft(), px);
  }
}

Control* ConteneurImages::Sous(QPoint pos) const {
  const QPoint o = Origine();
  // Widget coordinates minus the origin give the container coordinates ControleSous works in.
  return conteneur->forme().ControleSous(*conteneur, pos.x() - o.x(), pos.y() - o.y());
}

void ConteneurImages::Appui(QMouseEvent* e) {
  if (!conteneur || e->button() != Qt::LeftButton) return;
  pressé = Sous(e->position().toPoint());
  appuiEnCours = true;
}

void ConteneurImages::Relâche(QMouseEvent* e) {
  if (!conteneur || e->button() != Qt::LeftButton || !appuiEnCours) return;
  appuiEnCours = false;
  // The release that ends a double click is swallowed, so no single click follows it.
  if (doubleEnCours) {
    doubleEnCours = false;
    return;
  }
  Control* c = Sous(e->position().toPoint());
  // A click only counts when press and release fall on the same control, or both on none, which
  // targets the container.
  if (c != pressé) return;
  rendu.Clic(c ? *c : *conteneur, e->globalPosition().toPoint(), false);
}

void ConteneurImages::Double(QMouseEvent* e) {
  if (!conteneur || e->button() != Qt::LeftButton) return;
  appuiEnCours = true;
  doubleEnCours = true;
  Control* c = Sous(e->position().toPoint());
  rendu.Clic(c ? *c : *conteneur, e->globalPosition().toPoint(), true);
}

void ConteneurImages::Molette(QWheelEvent* e) {
  if (!conteneur || (!conteneur->BarreHorizontale && !conteneur->BarreVerticale)) {
    e->ignore();
    return;
  }
  e->accept();
  const QPoint delta = e->angleDelta();
  const bool horizontale = (e->modifiers() & Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0);
  resteMolette += delta.y() != 0 ? delta.y() : delta.x();
  // A notch is 120 eighths of a degree; turning away from the player goes back up the bar.
  const int crans = -resteMolette / QWheelEvent::DefaultDeltasPerStep;
  // The remainder stays for later turns: +120 gives crans −1 and leaves 0, while +60 gives 0
  // notches and waits for the next 60.
  resteMolette += crans * QWheelEvent::DefaultDeltasPerStep;
  if (crans == 0) return;
  Control* c = conteneur;
  rendu.Distribuer([c, crans, horizontale] { c->MoletteEvent(crans, horizontale); });
}

bool ConteneurImages::Bulle(QHelpEvent* e) {
  if (!conteneur) return false;
  Control* c = Sous(e->pos());
  const Control* source = c ? c : conteneur;
  // A real child widget shows its own tip.
  if (source->ToolTipText.empty() || (c && c->genre() != Genre::Image)) {
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  const QRect zone = c ? RectImage(*c, Origine()) : widget()->rect();
  QToolTip::showText(e->globalPos(), Q(source->ToolTipText), widget(), zone);
  return true;
}

Toile::Toile(Rendu& r, Control* c, QWidget* parent) : AvecImages(r, c, parent) {
  setAutoFillBackground(true);
}

void Toile::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // A PictureBox's own picture goes under its image controls; the frame is drawn last, over both.
  if (conteneur && conteneur->genre() == Genre::PictureBox && !conteneur->Picture().Vide()) {
    const QPixmap& px = rendu.Images().Pixmap(conteneur->Picture().chemin);
    if (!px.isNull()) p.drawPixmap(Origine(), px);
  }
  PeindreImages(p, e->rect());
  drawFrame(&p);
}

void Cadre::paintEvent(QPaintEvent* e) {
  // The group box paints first so the images lie over it.
  QGroupBox::paintEvent(e);
  QPainter p(this);
  PeindreImages(p, e->rect());
}

// ---------------------------------------------------------------------------------------------
// Windows.

FenêtreForme::FenêtreForme(Rendu& r, Form& f) : QWidget(nullptr, Qt::Window), rendu(r), forme(&f) {
  // Form controls and images go into this client canvas; the window itself holds only it and the
  // menu bar.
  client = new Toile(r, &f, this);
  client->setFrameStyle(QFrame::NoFrame);
  // Closing never deletes the window; closeEvent ignores the request and leaves the decision to
  // Rendu.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FenêtreForme::Disposer() {
  if (!forme) return;
  const int marge = marge_;
  // Negative form sizes count as zero. With w 300, h 200, marge 0 and a 20 pixel bar, the client
  // sits at y 20 and the window is fixed at 300 by 220.
  const int w = std::max(0, forme->Width), h = std::max(0, forme->Height);
  int hb = 0;
  if (barre && !barre->actions().isEmpty()) {
    hb = barre->heightForWidth(w);
    if (hb <= 0) hb = barre->sizeHint().height();
    barre->setGeometry(marge, marge, w, hb);
    barre->show();
  } else if (barre) {
    barre->hide();
  }
  client->setGeometry(marge, marge + hb, w, h);
  setFixedSize(w + 2 * marge, h + hb + 2 * marge);
}

QWidget* FenêtreForme::WidgetConteneur(const Control* conteneur) const {
  // A null container, the form itself, or a container without an image widget all map to the
  // client.
  if (!conteneur || conteneur == forme) return client;
  const auto it = parControle.find(conteneur);
  if (it != parControle.end() && it->second->images) return it->second->images->widget();
  return client;
}

QPoint FenêtreForme::OrigineConteneur(const Control* conteneur) const {
  if (!conteneur || conteneur == forme) return QPoint(0, 0);
  const auto it = parControle.find(conteneur);
  if (it != parControle.end() && it->second->images) return it->second->images->Origine();
  return QPoint(0, 0);
}

void FenêtreForme::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (forme) rendu.DemandeFermeture(*this);
}

bool FenêtreForme::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && forme) rendu.Activée(*this);
  return QWidget::event(e);
}

void FenêtreForme::moveEvent(QMoveEvent* e) {
  // The player moved the window: the form's Left and Top follow.
  if (forme && e->spontaneous() && !rendu.enSynchro_) {
    forme->Left = position.rx() = x();
    forme->Top = position.ry() = y();
  }
  QWidget::moveEvent(e);
}

}  // namespace orvane::toolkit
