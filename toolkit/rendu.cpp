/*
 * Shows the model's forms as Qt widgets and feeds Qt's input back to the model as its events. Each
 * loaded form gets a FenêtreForme; each of its controls a Vue that keeps the widget and the values
 * last given to it. Every handler runs through Distribuer, which then calls Synchroniser: each
 * form's values are compared with the model, and only what differs is sent to Qt (Changé). Image
 * controls have no widget; the canvas or frame holding them paints them, and collects dirty
 * rectangles that are flushed once per form sync. A modal Montrer runs a nested event loop, quit
 * when its form is unloaded or hidden.
 */
#include "toolkit/rendu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <unordered_set>

#include "toolkit/dossiers.h"
#include "toolkit/touches.h"

namespace orvane::toolkit {

using forms::Control;
using forms::Form;
using forms::Genre;

// ---------------------------------------------------------------------------------------------
// Pictures.

const QPixmap& CacheImages::Pixmap(const std::string& chemin) {
  // A path seen before returns its cached pixmap. A failed load is cached as a null pixmap too, so
  // it is not retried until Vider.
  auto it = cache_.find(chemin);
  if (it != cache_.end()) return it->second;
  QPixmap px;
  // get() waits for the background decode if it is still running; the finished future is then
  // dropped, leaving the cache as the only holder.
  if (auto f = enCours_.find(chemin); f != enCours_.end()) {
    px = QPixmap::fromImage(f->second.get());
    enCours_.erase(f);
  } else {
    px = QPixmap(QString::fromStdString(chemin));
  }
  return cache_.emplace(chemin, std::move(px)).first->second;
}

void CacheImages::Précharger(const std::string& chemin) {
  // A path already decoded or being decoded starts no second task.
  if (cache_.count(chemin) || enCours_.count(chemin)) return;
  // The decode yields a QImage, not a QPixmap: QPixmap may only be made on the GUI thread, so it
  // is converted on the first Pixmap call.
  enCours_.emplace(chemin, std::async(std::launch::async, [chemin] { return QImage(QString::fromStdString(chemin)); }));
}

void CacheImages::Vider() {
  cache_.clear();
  // Destroying a future from std::async waits for its task, so clearing blocks until any preload
  // still running ends.
  enCours_.clear();
}

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "\r\n" of the game's texts shows as one line break.
QString SansCR(const std::string& s) {
  QString t = Q(s);
  // "a\r\nb" becomes "a\nb"; a stray carriage return is dropped, so "a\rb" becomes "ab".
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.remove('\r');
  return t;
}

// A label shows "&" accelerators underlined in the classic toolkit; here the marker is dropped.
QString SansAccélérateur(const std::string& s) {
  QString t = SansCR(s);
  QString r;
  r.reserve(t.size());
  // "&&" yields one "&", a single "&" is dropped, a trailing one too: "&Fichier && co&" gives
  // "Fichier & co".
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

// Reads 0xRRGGBB; the top byte is ignored. 0x00FF8000 gives red 255, green 128, blue 0.
QColor Couleur(int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

Qt::Alignment Alignement(int a) {
  // 1 is right, 2 centre, any other value left.
  switch (a) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

template <class T, class U>
bool Changé(bool neuf, T& ancien, const U& nouveau) {
  // With neuf the new value is stored and reported even when equal, so a fresh view or window gets
  // every property once. Callers join several calls with | rather than ||, so every one of them
  // stores its value.
  if (!neuf && ancien == nouveau) return false;
  ancien = nouveau;
  return true;
}

QRect RectImage(const Control& c, QPoint origine) {
  const forms::Picture& p = c.Picture();
  // An unstretched image takes its picture's size, a stretched one the control's Width and Height.
  const int w = c.Stretch ? c.Width : p.width;
  const int h = c.Stretch ? c.Height : p.height;
  return QRect(origine.x() + c.Left, origine.y() + c.Top, w, h);
}

}  // namespace

// A widget that paints the Image children of its control under its real child widgets, and turns
// a click on it into a click on the front-most control there.
class ConteneurImages {
 public:
  ConteneurImages(Rendu& r, Control* c) : rendu(r), conteneur(c) {}
  virtual ~ConteneurImages() = default;
  virtual QWidget* widget() = 0;
  virtual QPoint Origine() const = 0;

  void Sale(const QRect& r) {
    // Once everything is dirty, single rectangles add nothing; past 32 pending ones the whole
    // widget is marked instead.
    if (r.isEmpty() || tout) return;
    if (sales.size() >= 32) {
      tout = true;
      sales.clear();
      return;
    }
    sales.push_back(r);
  }
  void ToutSale() {
    tout = true;
    sales.clear();
  }
  void Vider() {
    QWidget* w = widget();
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

  // Children are painted in their container's order, so a later image covers an earlier one. Only
  // images crossing the exposed area are drawn, and each picture is loaded through the cache the
  // first time it is painted.
  void PeindreImages(QPainter& p, const QRect& exposé) {
    if (!conteneur) return;
    const QPoint o = Origine();
    CacheImages& cache = rendu.Images();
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

  Control* Sous(QPoint pos) const {
    const QPoint o = Origine();
    // Widget coordinates minus the origin (the canvas's frame width) are the container's
    // coordinates the model uses.
    return conteneur->forme().ControleSous(*conteneur, pos.x() - o.x(), pos.y() - o.y());
  }

  void Appui(QMouseEvent* e) {
    // The control under the press is kept: a release over another control, or the container when a
    // control was pressed, makes no click.
    if (!conteneur || e->button() != Qt::LeftButton) return;
    pressé = Sous(e->position().toPoint());
    appuiEnCours = true;
  }
  void Relâche(QMouseEvent* e) {
    if (!conteneur || e->button() != Qt::LeftButton || !appuiEnCours) return;
    appuiEnCours = false;
    // Qt sends press, release, double click, release: the first pair already made a click, the
    // double click made a DblClick, and this swallows the last release so no second click follows.
    if (doubleEnCours) {
      doubleEnCours = false;
      return;
    }
    Control* c = Sous(e->position().toPoint());
    if (c != pressé) return;
    // Nothing under the pointer: the container itself is clicked.
    rendu.Clic(c ? *c : *conteneur, e->globalPosition().toPoint(), false);
  }
  void Double(QMouseEvent* e) {
    if (!conteneur || e->button() != Qt::LeftButton) return;
    appuiEnCours = true;
    doubleEnCours = true;
    Control* c = Sous(e->position().toPoint());
    rendu.Clic(c ? *c : *conteneur, e->globalPosition().toPoint(), true);
  }
  bool Bulle(QHelpEvent* e) {
    // Returns true to mean the tip event is handled here; false passes it on to the widget.
    if (!conteneur) return false;
    Control* c = Sous(e->pos());
    const Control* source = c ? c : conteneur;
    // A real child widget shows its own tip.
    if (source->ToolTipText.empty() || (c && c->genre() != Genre::Image)) {
      QToolTip::hideText();
      e->ignore();
      return true;
    }
    // The tip stays while the pointer is within the image's rectangle, or within the whole widget
    // for the container's own tip.
    const QRect zone = c ? RectImage(*c, Origine()) : widget()->rect();
    QToolTip::showText(e->globalPos(), Q(source->ToolTipText), widget(), zone);
    return true;
  }

  Rendu& rendu;
  Control* conteneur;  // nullptr once its form or control is gone
  // Pending dirty rectangles in widget coordinates, applied by Vider.
  std::vector<QRect> sales;
  bool tout = false;
  // The control under the last left press, null for the container itself.
  Control* pressé = nullptr;
  bool appuiEnCours = false, doubleEnCours = false;
};

// The client area of a form and the picture box: a canvas.
class Toile : public QFrame, public ConteneurImages {
 public:
  Toile(Rendu& r, Control* c, QWidget* parent) : QFrame(parent), ConteneurImages(r, c) {
    // The Window colour of the palette (the form's or box's BackColor) fills the canvas before
    // paintEvent.
    setAutoFillBackground(true);
  }
  QWidget* widget() override { return this; }
  // Inside the border: a picture box whose border changes moves its images and children with it.
  QPoint Origine() const override { return QPoint(frameWidth(), frameWidth()); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    // The picture box's own picture first, then its Image children over it, then the frame on top
    // of both.
    if (conteneur && conteneur->genre() == Genre::PictureBox && !conteneur->Picture().Vide()) {
      const QPixmap& px = rendu.Images().Pixmap(conteneur->Picture().chemin);
      if (!px.isNull()) p.drawPixmap(Origine(), px);
    }
    PeindreImages(p, e->rect());
    drawFrame(&p);
  }
  void mousePressEvent(QMouseEvent* e) override { Appui(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Relâche(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Double(e); }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip && Bulle(static_cast<QHelpEvent*>(e))) return true;
    return QFrame::event(e);
  }
};

// A frame: its caption and border, its images, its controls.
class Cadre : public QGroupBox, public ConteneurImages {
 public:
  // Images are placed from the group box's top-left corner, caption row included.
  Cadre(Rendu& r, Control* c, QWidget* parent) : QGroupBox(parent), ConteneurImages(r, c) {}
  QWidget* widget() override { return this; }
  QPoint Origine() const override { return QPoint(0, 0); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The group box paints its border and title first, so the images lie over them.
    QGroupBox::paintEvent(e);
    QPainter p(this);
    PeindreImages(p, e->rect());
  }
  void mousePressEvent(QMouseEvent* e) override { Appui(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Relâche(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Double(e); }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip && Bulle(static_cast<QHelpEvent*>(e))) return true;
    return QGroupBox::event(e);
  }
};

// What the renderer keeps for one control: its widget and the values last given to it.
struct Vue {
  Control* c = nullptr;
  Genre genre = Genre::Label;
  // The container at creation; a control now under another one gets a new view in Réconcilier.
  const Control* conteneur = nullptr;
  // Taken from the renderer's counter, one per view made: a deferred handler compares it to tell
  // whether its control still has this view.
  uint64_t génération = 0;
  QWidget* w = nullptr;
  ConteneurImages* images = nullptr;  // for a picture box or a frame
  QTimer* minuterie = nullptr;
  QAction* action = nullptr;  // menu
  std::unique_ptr<QObject> jeton;  // the connections live as long as the view
  // Forces the next update to send every property, as after creation or a menu bar rebuild.
  bool neuf = true;

  bool visible = false, enabled = false;
  QRect géométrie;
  std::string caption, text, tip, image;
  // Reset to INT_MIN after a click or drag, so the next update sends the model's value to the
  // widget whatever Qt showed meanwhile.
  int valeur = INT_MIN;
  int alignement = 0, bordure = 0, barres = 0, maxLongueur = 0, tab = 0;
  int min = 0, max = 0, petit = 0, grand = 0, intervalle = 0;
  int32_t avant = 0, fond = 0;
  std::string police;
  double taille = 0;
  bool gras = false, italique = false, verrou = false, multi = false, coché = false;
  bool défaut = false, annulation = false;
  // Lists.
  QString chemin, motif;
  std::string lecteur, nomFichier;
  // The list row last shown as chosen; INT_MIN after a rebuild makes the choice be applied again.
  int indice = INT_MIN;
  // Rows of ancestor folders above the sub-folders: ListIndex 0 is row nbAncêtres, and an ancestor
  // has a negative ListIndex.
  int nbAncêtres = 0;
  // Set after a file list is reread, so FileName is looked up again in the new rows.
  bool nomFichierÀRevoir = false;
  // Images.
  QRect rectPeint;
  bool étirée = false;
  // Containers: the stacking order last applied.
  std::vector<Control*> ordre;
};

// The window of a form: its menu bar and its client area.
class FenêtreForme : public QWidget {
 public:
  FenêtreForme(Rendu& r, Form& f) : QWidget(nullptr, Qt::Window), rendu(r), forme(&f) {
    // The client canvas paints and hit-tests the Image controls placed on the form itself.
    client = new Toile(r, &f, this);
    client->setFrameStyle(QFrame::NoFrame);
    // A close only asks the model (closeEvent): the window is deleted by FormeDéchargée, not by
    // Qt.
    setAttribute(Qt::WA_DeleteOnClose, false);
  }

  // The window is the form's size, plus the menu bar's height, plus the margin on every side: a
  // 400 × 300 form with a 24 pixel bar and a margin of 1 gives 402 × 326.
  void Disposer() {
    if (!forme) return;
    const int marge = marge_;
    const int w = std::max(0, forme->Width), h = std::max(0, forme->Height);
    int hb = 0;
    // A bar without actions is hidden and takes no height.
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

  Rendu& rendu;
  Form* forme;  // nullptr once the form is unloaded
  Toile* client;
  QMenuBar* barre = nullptr;
  // Compared with the form's Structure() at each sync; when they differ the views are reconciled.
  uint64_t structure = UINT64_MAX;
  std::vector<std::unique_ptr<Vue>> vues;
  // Control to view, filled by CréerVue and emptied by DétruireVue and Détacher.
  std::unordered_map<const Control*, Vue*> parControle;
  bool neuf = true;
  std::string titre, icône;
  QPoint position;
  int32_t fond = 0;
  int marge_ = 0;
  bool sansCadre = false;
  std::vector<Control*> ordre;
  // The control last given the focus, by the program or the player; the sync moves the focus only
  // when ActiveControl differs from it.
  const Control* focus = nullptr;
  std::vector<std::tuple<Control*, const Control*, bool, bool>> signatureMenus;
  // Set when a tab index changes or widgets come or go; the tab order is then rebuilt at the end
  // of the sync.
  bool tabulation = true;

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The window stays open unless the form is unloaded; the unload goes through the model's own
    // handlers.
    e->ignore();
    if (forme) rendu.DemandeFermeture(*this);
  }
  bool event(QEvent* e) override {
    // Reaches Activée, which tells the model once per change of active form.
    if (e->type() == QEvent::WindowActivate && forme) rendu.Activée(*this);
    return QWidget::event(e);
  }
  void moveEvent(QMoveEvent* e) override {
    // The player moved the window: the form's Left and Top follow.
    if (forme && e->spontaneous() && !rendu.enSynchro_) {
      forme->Left = position.rx() = x();
      forme->Top = position.ry() = y();
    }
    QWidget::moveEvent(e);
  }
};

// ---------------------------------------------------------------------------------------------

Rendu::Rendu(forms::Application& app) : app_(app) {
  // Installed on the application, the filter sees every key press of every window.
  app_.Observer(this);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* a, QWidget* n) { FocusChangé(a, n); });
}

Rendu::~Rendu() {
  qApp->removeEventFilter(this);
  if (app_.Observateur() == this) app_.Observer(nullptr);
  // Pops the one override cursor AppliquerPointeur may have pushed.
  if (curseur_) QApplication::restoreOverrideCursor();
  // Views, tokens and connections go before the model's forms do; no widget is left pointing at a
  // control.
  for (auto& [f, w] : fenêtres_) Détacher(*w);
  fenêtres_.clear();
}

FenêtreForme* Rendu::FenêtreDe(const Form& f) const {
  const auto it = fenêtres_.find(&f);
  return it == fenêtres_.end() ? nullptr : it->second.get();
}

QWidget* Rendu::Fenêtre(const Form& f) const { return FenêtreDe(f); }

FenêtreForme& Rendu::FenêtrePour(Form& f) {
  auto& p = fenêtres_[&f];
  // Windows are made lazily, on the first sync that finds the form loaded.
  if (!p) p = std::make_unique<FenêtreForme>(*this, f);
  return *p;
}

void Rendu::FormeChargée(Form&) {
  // Its widgets are made at the next update, once its Form_Load has built it.
}

void Rendu::FormeDéchargée(Form& f) {
  const auto it = fenêtres_.find(&f);
  if (it != fenêtres_.end()) {
    // Released before erasing, so the window is not destroyed here while one of its widgets may be
    // running the unload.
    FenêtreForme* w = it->second.release();
    fenêtres_.erase(it);
    Détacher(*w);
    w->hide();
    // The handler that unloads the form may be running in one of its widgets.
    w->deleteLater();
  }
  if (dernièreActivée_ == &f) dernièreActivée_ = nullptr;
  // A modal Montrer waiting on this form returns.
  for (const BoucleModale& b : boucles_)
    if (b.forme == &f) b.boucle->quit();
}

void Rendu::Détacher(FenêtreForme& w) {
  for (auto& v : w.vues) {
    if (v->w) parWidget_.remove(v->w);
    // A canvas or frame with no control paints no image and ignores clicks and tips.
    if (v->images) v->images->conteneur = nullptr;
    if (v->minuterie) v->minuterie->stop();
  }
  w.client->conteneur = nullptr;
  w.vues.clear();  // drops every connection with the views' tokens
  w.parControle.clear();
  w.forme = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Events.

void Rendu::Distribuer(const std::function<void()>& gestionnaire) {
  // Running a handler in the middle of a sync would change the model while it is being compared:
  // it waits for the event loop.
  if (enSynchro_) {
    DistribuerPlusTard(nullptr, gestionnaire);
    return;
  }
  // The depth of nested handlers; Synchroniser purges unloaded forms only at depth 0.
  ++profondeur_;
  try {
    gestionnaire();
  } catch (const std::exception& e) {
    // An exception from a handler stops that handler only; the message box runs its own loop and
    // the sync below still runs.
    QMessageBox::critical(FenêtreActive(), QStringLiteral("Orvane"),
                          QStringLiteral("Erreur interne : %1").arg(QString::fromUtf8(e.what())));
  } catch (...) {
    QMessageBox::critical(FenêtreActive(), QStringLiteral("Orvane"), QStringLiteral("Erreur interne."));
  }
  --profondeur_;
  Synchroniser();
}

bool Rendu::Existe(Control* c, uint64_t génération) const {
  // Looks through every window; true only when the control still has a view and that view's
  // generation matches.
  for (const auto& [f, w] : fenêtres_) {
    const auto it = w->parControle.find(c);
    if (it != w->parControle.end()) return it->second->génération == génération;
  }
  return false;
}

void Rendu::DistribuerPlusTard(Control* c, std::function<void()> gestionnaire) {
  uint64_t génération = 0;
  // With a control, its current view's generation is taken now; a control without a view drops the
  // handler at once. A null control runs it unconditionally.
  if (c) {
    FenêtreForme* w = FenêtreDe(c->forme());
    // The default iterator is never compared: a null window is caught first.
    const auto it = w ? w->parControle.find(c) : decltype(w->parControle)::iterator{};
    if (!w || it == w->parControle.end()) return;
    génération = it->second->génération;
  }
  // Runs at the next pass of the event loop. A DblClick queued just before a reconcile that remade
  // the list's view finds another generation and is dropped.
  QTimer::singleShot(0, this, [this, c, génération, g = std::move(gestionnaire)] {
    if (c && !Existe(c, génération)) return;
    Distribuer(g);
  });
}

void Rendu::Clic(Control& cible, QPoint global, bool double_) {
  // The click's screen point is what PositionCurseur reports while the handler runs, not where the
  // pointer has gone since; the previous one is put back for a click handled inside another's
  // modal box.
  const auto avant = positionClic_;
  positionClic_ = global;
  Control* c = &cible;
  Distribuer([c, double_] {
    if (double_)
      c->DblClickEvent();
    else
      c->ClickEvent();
  });
  positionClic_ = avant;
}

QPoint Rendu::PositionCurseur() const { return positionClic_ ? *positionClic_ : QCursor::pos(); }

void Rendu::DemandeFermeture(FenêtreForme& w) {
  Form* f = w.forme;
  if (!f) return;
  // Checked when run: Distribuer may defer it, and the form may be gone by then.
  Distribuer([this, f] {
    if (app_.EstChargée(f)) app_.Unload(*f);
  });
}

void Rendu::Activée(FenêtreForme& w) {
  Form* f = w.forme;
  // The same form activated again, as after closing a message box, gives no second Form_Activate.
  if (!f || f == dernièreActivée_) return;
  dernièreActivée_ = f;
  auto activer = [this, f] {
    if (app_.EstChargée(f)) f->Form_Activate();
  };
  if (enSynchro_)
    QTimer::singleShot(0, this, [this, activer] { Distribuer(activer); });
  else
    Distribuer(activer);
}

Vue* Rendu::VuePourWidget(QWidget* w) const {
  // Up the parents to the window, so a widget's inner part (a list's viewport, a spin of a combo)
  // maps to its control.
  for (; w; w = w->parentWidget()) {
    if (Vue* v = parWidget_.value(w, nullptr)) return v;
    if (w->isWindow()) break;
  }
  return nullptr;
}

void Rendu::FocusChangé(QWidget* ancien, QWidget* nouveau) {
  if (Vue* n = nouveau ? VuePourWidget(nouveau) : nullptr) {
    if (auto* fen = dynamic_cast<FenêtreForme*>(nouveau->window()); fen && fen->forme) {
      // Updated together, so the sync does not move the focus back to the old ActiveControl.
      fen->forme->ActiveControl = n->c;
      fen->focus = n->c;
    }
  }
  if (!ancien) return;
  Vue* v = VuePourWidget(ancien);
  // Moving to another window (a message box) is no loss of focus within the form.
  if (!v || !nouveau || nouveau->window() != ancien->window()) return;
  // Focus moving between two parts of one control is no loss.
  if (VuePourWidget(nouveau) == v) return;
  Control* c = v->c;
  if (enSynchro_)
    DistribuerPlusTard(c, [c] { c->LostFocusEvent(); });
  else
    Distribuer([c] { c->LostFocusEvent(); });
}

bool Rendu::eventFilter(QObject* objet, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* cible = qobject_cast<QWidget*>(objet);
  if (!cible) return false;
  // A key travels up the parents: only its first receiver counts.
  QWidget* focus = QApplication::focusWidget();
  // With a focused widget only its own event counts; without one, only the window's.
  if (focus ? cible != focus : !cible->isWindow()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  return Touche(cible, k->key(), k->modifiers());
}

bool Rendu::Touche(QWidget* cible, int toucheQt, Qt::KeyboardModifiers modifs) {
  auto* fen = dynamic_cast<FenêtreForme*>(cible->window());
  // Keys in windows that are not forms, such as message boxes, go on untouched.
  if (!fen || !fen->forme) return false;
  Form* f = fen->forme;
  Vue* v = VuePourWidget(cible);
  if (toucheQt == Qt::Key_F1) {
    // The control's help context, or the form's when the control has none or has no view.
    const int contexte = v && v->c->HelpContextID != 0 ? v->c->HelpContextID : f->HelpContextID;
    if (aide_) {
      auto aide = aide_;
      Distribuer([aide, contexte] { aide(contexte); });
    }
    // F1 is consumed even without a help handler.
    return true;
  }
  const bool entrée = toucheQt == Qt::Key_Return || toucheQt == Qt::Key_Enter;
  // The first visible and enabled button, in view order, marked Default (true) or Cancel (false).
  auto bouton = [&](bool défaut) -> Control* {
    for (auto& vu : fen->vues)
      if (vu->genre == Genre::CommandButton && (défaut ? vu->c->Default : vu->c->Cancel) && vu->w &&
          vu->w->isVisible() && vu->w->isEnabled())
        return vu->c;
    return nullptr;
  };
  if (entrée && v && v->genre == Genre::CommandButton) {
    Control* c = v->c;
    Distribuer([c] { c->ClickEvent(); });
    return true;
  }
  // In a multi-line text box Enter breaks the line instead of clicking the default button.
  if (entrée && !(v && v->genre == Genre::TextBox && v->c->MultiLine)) {
    if (Control* d = bouton(true)) {
      Distribuer([d] { d->ClickEvent(); });
      return true;
    }
  }
  if (toucheQt == Qt::Key_Escape) {
    if (Control* a = bouton(false)) {
      Distribuer([a] { a->ClickEvent(); });
      return true;
    }
  }
  const int code = CodeTouche(toucheQt);
  // Keys with no code in the game's key table pass on untouched.
  if (code == 0) return false;
  const int maj = MasqueMajuscules(modifs);
  // Without a control under the key, the form itself gets the KeyDown.
  Control* c = v ? v->c : f;
  Distribuer([c, code, maj] { c->KeyDownEvent(code, maj); });
  // The widget still gets the key (typing goes on as usual).
  return false;
}

// ---------------------------------------------------------------------------------------------
// Keeping the widgets up to date.

void Rendu::Synchroniser() {
  if (enSynchro_) return;
  // A sync that triggers another (a modal box shown from a handler run during it) does nothing the
  // second time.
  enSynchro_ = true;
  // Every loaded form gets a window, made here on first sight.
  for (std::size_t i = 0; i < app_.Count(); ++i) SynchroniserForme(FenêtrePour(app_[i]));
  AppliquerPointeur();
  enSynchro_ = false;
  // A handler still running may hold a form it unloaded: free them only from the event loop.
  if (profondeur_ == 0) app_.Purger();
  VérifierBoucles();
}

void Rendu::AppliquerPointeur() {
  pointeur_ = app_.MousePointer;
  // One entry of Qt's override stack at most, changed in place.
  std::optional<Qt::CursorShape> voulu;
  // Forced arrows win; 11 is the wait cursor; any other non-zero value an arrow; 0 leaves the
  // widgets' own cursors.
  if (flèchesForcées_ > 0) voulu = Qt::ArrowCursor;
  else if (pointeur_ == 11) voulu = Qt::WaitCursor;
  else if (pointeur_ != 0) voulu = Qt::ArrowCursor;
  if (voulu == curseur_) return;
  // None wanted pops the entry; the first one is pushed; a change replaces it in place, so the
  // stack never grows past one.
  if (!voulu)
    QApplication::restoreOverrideCursor();
  else if (!curseur_)
    QApplication::setOverrideCursor(*voulu);
  else
    QApplication::changeOverrideCursor(*voulu);
  curseur_ = voulu;
}

void Rendu::ForcerFlèche(bool oui) {
  // A count, so nested calls must pair each true with a false.
  flèchesForcées_ += oui ? 1 : -1;
  AppliquerPointeur();
}

void Rendu::VérifierBoucles() {
  for (const BoucleModale& b : boucles_)
    if (!app_.EstChargée(b.forme) || !b.forme->Visible) b.boucle->quit();
  // The program ends once no form is loaded.
  if (app_.Count() == 0 && fin_) fin_();
}

QWidget* Rendu::WidgetConteneur(FenêtreForme& w, const Control* conteneur) const {
  // A control directly on the form, or under a container without an image widget, sits on the
  // client canvas.
  if (!conteneur || conteneur == w.forme) return w.client;
  const auto it = w.parControle.find(conteneur);
  if (it != w.parControle.end() && it->second->images) return it->second->images->widget();
  return w.client;
}

QPoint Rendu::OrigineConteneur(FenêtreForme& w, const Control* conteneur) const {
  if (!conteneur || conteneur == w.forme) return QPoint(0, 0);
  const auto it = w.parControle.find(conteneur);
  if (it != w.parControle.end() && it->second->images) return it->second->images->Origine();
  return QPoint(0, 0);
}

// Drops views whose control is gone or changed kind or container, then makes a view for each
// control that has none, appended after the survivors. A new view also changes the tab order.
void Rendu::Réconcilier(FenêtreForme& w) {
  Form& f = *w.forme;
  std::unordered_set<const Control*> présents;
  présents.reserve(f.Contrôles().size());
  for (const auto& c : f.Contrôles()) présents.insert(c.get());
  // A control freed and another made at the same address is told apart by kind and container.
  for (auto it = w.vues.begin(); it != w.vues.end();) {
    Vue& v = **it;
    if (!présents.count(v.c) || v.c->genre() != v.genre || v.c->Container() != v.conteneur) {
      DétruireVue(w, v);
      it = w.vues.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& c : f.Contrôles())
    if (!w.parControle.count(c.get())) w.vues.push_back(CréerVue(w, *c));
  w.structure = f.Structure();
  w.tabulation = true;
}

void Rendu::DétruireVue(FenêtreForme& w, Vue& v) {
  w.parControle.erase(v.c);
  if (v.images) {
    v.images->conteneur = nullptr;
  }
  // The image's last painted area is dirtied so it disappears at the container's next flush.
  if (v.genre == Genre::Image && v.rectPeint.isValid()) {
    QWidget* cont = WidgetConteneur(w, v.conteneur);
    if (auto* ci = dynamic_cast<ConteneurImages*>(cont)) ci->Sale(v.rectPeint);
  }
  if (v.minuterie) v.minuterie->stop();
  if (v.w) {
    parWidget_.remove(v.w);
    v.w->hide();
    // Deleted from the event loop: the widget's own signal may be the one that removed the
    // control.
    v.w->deleteLater();
  }
  // The action stays in its menu, hidden, until the signature change rebuilds the bar.
  if (v.action) v.action->setVisible(false);
}

std::unique_ptr<Vue> Rendu::CréerVue(FenêtreForme& w, Control& c) {
  auto vue = std::make_unique<Vue>();
  Vue& v = *vue;
  v.c = &c;
  v.genre = c.genre();
  v.conteneur = c.Container();
  // Pre-increment: the first view gets 1.
  v.génération = ++génération_;
  // Every connection below is owned by this token, so destroying the view cuts them all, and a
  // queued signal cannot reach a freed view.
  v.jeton = std::make_unique<QObject>();
  QObject* j = v.jeton.get();
  Control* pc = &c;
  QWidget* parent = WidgetConteneur(w, c.Container());

  switch (c.genre()) {
    case Genre::Label: {
      auto* l = new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      v.w = l;
      break;
    }
    case Genre::TextBox: {
      if (c.MultiLine) {
        auto* t = new QPlainTextEdit(parent);
        t->setTabChangesFocus(true);
        QObject::connect(t, &QPlainTextEdit::textChanged, j, [this, t, pc, &v] {
          QString s = t->toPlainText();
          const auto ucs = s.toUcs4();
          // MaxLength counts code points, so a character outside the basic plane counts as one.
          // Extra text is cut, the cursor put at the end.
          if (pc->MaxLength > 0 && ucs.size() > pc->MaxLength) {
            s = QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), pc->MaxLength);
            const QSignalBlocker b(t);
            t->setPlainText(s);
            t->moveCursor(QTextCursor::End);
          }
          std::string texte = s.toStdString();
          // The game's multi-line texts break lines with CR LF.
          std::string crlf;
          // Each line feed becomes CR LF: "a\nb" becomes "a\r\nb", as the model's Text holds it.
          for (char ch : texte) {
            if (ch == '\n') crlf += '\r';
            crlf += ch;
          }
          // The same text as the model's (only the cut above changed nothing) raises no Change.
          if (crlf == pc->Text) return;
          pc->Text = v.text = crlf;
          Distribuer([pc] { pc->ChangeEvent(); });
        });
        v.w = t;
      } else {
        auto* t = new QLineEdit(parent);
        // textEdited fires on the player's edits only, not on setText from the model.
        QObject::connect(t, &QLineEdit::textEdited, j, [this, pc, &v](const QString& s) {
          pc->Text = v.text = s.toStdString();
          Distribuer([pc] { pc->ChangeEvent(); });
        });
        v.w = t;
      }
      v.multi = c.MultiLine;
      break;
    }
    case Genre::CommandButton: {
      auto* b = new QPushButton(parent);
      // Enter is handled by Touche, through the Default and Cancel buttons, not by Qt's default
      // button.
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, j, [this, pc] { Distribuer([pc] { pc->ClickEvent(); }); });
      v.w = b;
      break;
    }
    case Genre::CheckBox: {
      auto* b = new QCheckBox(parent);
      QObject::connect(b, &QCheckBox::clicked, j, [this, pc, &v] {
        v.valeur = INT_MIN;  // the box shows the model's value again afterwards, whatever Qt did
        // 1 becomes 0; 0 and 2 (greyed) become 1.
        Distribuer([pc] { pc->SetValue(pc->Value() == 1 ? 0 : 1); });
      });
      v.w = b;
      break;
    }
    case Genre::OptionButton: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);  // the model clears the other buttons of the container
      QObject::connect(b, &QRadioButton::clicked, j, [this, pc, &v] {
        v.valeur = INT_MIN;
        Distribuer([pc] {
          // Clicking a set option changes nothing.
          if (pc->Value() == 0) pc->SetValue(1);
        });
      });
      v.w = b;
      break;
    }
    case Genre::Frame: {
      auto* cadre = new Cadre(*this, &c, parent);
      v.w = cadre;
      v.images = cadre;
      break;
    }
    case Genre::PictureBox: {
      auto* t = new Toile(*this, &c, parent);
      v.w = t;
      v.images = t;
      break;
    }
    case Genre::HScrollBar:
    case Genre::VScrollBar: {
      auto* s = new QScrollBar(c.genre() == Genre::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
      // Only a released thumb, an arrow or a click on the track changes the value.
      s->setTracking(false);
      QObject::connect(s, &QScrollBar::valueChanged, j, [this, pc, &v](int valeur) {
        v.valeur = INT_MIN;
        Distribuer([pc, valeur] { pc->SetValue(valeur); });
      });
      v.w = s;
      break;
    }
    case Genre::Timer: {
      // The timer belongs to the token and dies with the view.
      v.minuterie = new QTimer(j);
      QObject::connect(v.minuterie, &QTimer::timeout, j, [this, pc] {
        if (enSynchro_) return;  // a tick can wait for the next one
        Distribuer([pc] { pc->Tick(); });
      });
      break;
    }
    case Genre::DriveListBox: {
      auto* cb = new QComboBox(parent);
      cb->addItems(Lecteurs());
      // List mirrors the combo's rows, row for row.
      c.List.clear();
      for (const QString& l : Lecteurs()) c.List.push_back(l.toStdString());
      // activated comes from the player only; choosing the drive already set does nothing.
      QObject::connect(cb, &QComboBox::activated, j, [this, pc, cb, &v](int i) {
        const std::string d = cb->itemText(i).toStdString();
        if (d == pc->Drive) return;
        pc->Drive = v.lecteur = d;
        pc->ListIndex = v.indice = i;
        Distribuer([pc] { pc->ChangeEvent(); });
      });
      v.w = cb;
      break;
    }
    case Genre::DirListBox: {
      auto* l = new QListWidget(parent);
      QObject::connect(l, &QListWidget::currentRowChanged, j, [this, pc, &v](int ligne) {
        if (ligne < 0) return;
        // Relative to the first sub-folder: with 3 ancestors, row 4 gives 1 and row 1 gives -2.
        pc->ListIndex = v.indice = ligne - v.nbAncêtres;
        Distribuer([pc] { pc->ClickEvent(); });
      });
      QObject::connect(l, &QListWidget::itemActivated, j, [this, pc, &v](QListWidgetItem* item) {
        // The full path stored with the row when the list was built.
        const QString chemin = item->data(Qt::UserRole).toString();
        if (chemin.isEmpty() || chemin == v.chemin) return;
        // The list is rebuilt for the new folder: not while it is still handling the click.
        DistribuerPlusTard(pc, [pc, chemin] {
          pc->Path = chemin.toStdString();
          pc->ListIndex = -1;
          pc->ChangeEvent();
        });
      });
      v.w = l;
      break;
    }
    case Genre::FileListBox: {
      auto* l = new QListWidget(parent);
      QObject::connect(l, &QListWidget::currentRowChanged, j, [this, pc, l, &v](int ligne) {
        if (ligne < 0) return;
        pc->ListIndex = v.indice = ligne;
        // FileName is the row's text.
        pc->FileName = v.nomFichier = l->item(ligne)->text().toStdString();
        Distribuer([pc] { pc->ClickEvent(); });
      });
      QObject::connect(l, &QListWidget::itemDoubleClicked, j,
                       [this, pc](QListWidgetItem*) { DistribuerPlusTard(pc, [pc] { pc->DblClickEvent(); }); });
      v.w = l;
      break;
    }
    case Genre::Menu:
    case Genre::Image:
    case Genre::Form:
      break;
  }
  if (v.w) {
    parWidget_.insert(v.w, &v);
    v.w->show();  // shown or hidden by the model at once
  }
  w.parControle[&c] = &v;
  return vue;
}

void Rendu::MettreÀJourImage(FenêtreForme& w, Vue& v) {
  Control& c = *v.c;
  auto* ci = dynamic_cast<ConteneurImages*>(WidgetConteneur(w, v.conteneur));
  // Empty when the image is hidden or has no picture, so that only the old area is dirtied.
  const QRect r = c.Visible && !c.Picture().Vide() ? RectImage(c, OrigineConteneur(w, v.conteneur)) : QRect();
  if (!v.neuf && r == v.rectPeint && c.Stretch == v.étirée && c.Picture().chemin == v.image) return;
  if (ci) {
    // Both areas are repainted: moving from (10,10) to (50,10) clears the old place and paints the
    // new.
    ci->Sale(v.rectPeint);
    ci->Sale(r);
  }
  v.rectPeint = r;
  v.étirée = c.Stretch;
  v.image = c.Picture().chemin;
  v.neuf = false;
}

void Rendu::MettreÀJourLecteurs(Vue& v) {
  Control& c = *v.c;
  auto* cb = static_cast<QComboBox*>(v.w);
  // Drives "/" and "/home" with current folder /home/x give "/home"; /homes/x gives "/", as the
  // drive must be followed by "/".
  if (c.Drive.empty()) {
    // At first the drive of the current folder: the longest one that holds it.
    const QString ici = QDir::currentPath();
    QString meilleur = QStringLiteral("/");
    for (const QString& l : Lecteurs())
      if ((ici == l || ici.startsWith(l + '/')) && l.size() > meilleur.size()) meilleur = l;
    c.Drive = meilleur.toStdString();
  }
  if (!Changé(v.neuf, v.lecteur, c.Drive)) return;
  const QSignalBlocker b(cb);
  const QString d = Q(c.Drive);
  int i = cb->findText(d);
  // A drive set by the program that is not listed but is a folder joins both the combo and List.
  if (i < 0 && !d.isEmpty() && QFileInfo(d).isDir()) {
    cb->addItem(d);
    c.List.push_back(c.Drive);
    i = cb->count() - 1;
  }
  if (i >= 0) cb->setCurrentIndex(i);
  // -1 when the drive is neither listed nor a folder.
  c.ListIndex = v.indice = i;
}

void Rendu::MettreÀJourListeDossiers(Vue& v, bool relire) {
  Control& c = *v.c;
  auto* l = static_cast<QListWidget*>(v.w);
  const QString chemin = NormaliserDossier(c.Path);
  // Reread when forced, for a new view, or when Path changed; a new path also clears the choice.
  if (relire || v.neuf || chemin != v.chemin) {
    const QSignalBlocker b(l);
    if (chemin != v.chemin) c.ListIndex = -1;
    v.chemin = chemin;
    l->clear();
    const QStringList anc = Ancêtres(chemin);
    const QIcon ouvert = l->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon fermé = l->style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 0; i < anc.size(); ++i) {
      // The first ancestor shows its full path, the others their last part, each two spaces
      // deeper.
      const QString nom = i == 0 ? anc[i] : anc[i].section('/', -1);
      auto* item = new QListWidgetItem(ouvert, QString(i * 2, ' ') + nom, l);
      item->setData(Qt::UserRole, anc[i]);
    }
    v.nbAncêtres = static_cast<int>(anc.size());
    // List holds the sub-folders only, not the ancestors.
    c.List.clear();
    for (const QString& s : SousDossiers(chemin)) {
      auto* item = new QListWidgetItem(fermé, QString(anc.size() * 2, ' ') + s.section('/', -1), l);
      item->setData(Qt::UserRole, s);
      c.List.push_back(s.toStdString());
    }
    v.indice = INT_MIN;
  }
  // false compares without forcing: after a rebuild indice is INT_MIN and differs anyway.
  if (Changé(false, v.indice, c.ListIndex)) {
    const QSignalBlocker b(l);
    const int ligne = c.ListIndex + v.nbAncêtres;
    // An index out of range selects the current folder's row, the last ancestor: ListIndex 99 over
    // 3 sub-folders gives row nbAncêtres − 1.
    l->setCurrentRow(ligne >= 0 && ligne < l->count() ? ligne : v.nbAncêtres - 1);
  }
}

void Rendu::MettreÀJourListeFichiers(Vue& v, bool relire) {
  Control& c = *v.c;
  auto* l = static_cast<QListWidget*>(v.w);
  const QString chemin = NormaliserDossier(c.Path);
  const QString motif = Q(c.Pattern);
  if (relire || v.neuf || chemin != v.chemin || motif != v.motif) {
    const QSignalBlocker b(l);
    v.chemin = chemin;
    v.motif = motif;
    l->clear();
    c.List.clear();
    for (const QString& nom : FichiersCorrespondants(chemin, motif)) {
      l->addItem(nom);
      c.List.push_back(nom.toStdString());
    }
    // The selection survives only if the file is still listed.
    const auto it = std::find(c.List.begin(), c.List.end(), c.FileName);
    if (it == c.List.end()) {
      c.FileName.clear();
      c.ListIndex = -1;
    } else {
      c.ListIndex = static_cast<int>(it - c.List.begin());
    }
    v.indice = INT_MIN;
    v.nomFichierÀRevoir = true;
  }
  // The program set FileName since: its row is looked up, -1 when unlisted.
  if (v.nomFichierÀRevoir || c.FileName != v.nomFichier) {
    v.nomFichierÀRevoir = false;
    // The program chose a file by name.
    const auto it = std::find(c.List.begin(), c.List.end(), c.FileName);
    c.ListIndex = it == c.List.end() ? -1 : static_cast<int>(it - c.List.begin());
    v.nomFichier = c.FileName;
  }
  if (Changé(false, v.indice, c.ListIndex)) {
    const QSignalBlocker b(l);
    if (c.ListIndex >= 0 && c.ListIndex < l->count()) {
      l->setCurrentRow(c.ListIndex);
      // A ListIndex set by the program sets FileName to that row.
      c.FileName = v.nomFichier = c.List[static_cast<std::size_t>(c.ListIndex)];
    } else {
      l->setCurrentRow(-1);
      l->clearSelection();
    }
  }
}

void Rendu::MettreÀJour(FenêtreForme& fen, Vue& v) {
  Control& c = *v.c;
  if (v.genre == Genre::Image) {
    MettreÀJourImage(fen, v);
    return;
  }
  if (v.genre == Genre::Menu) return;  // with the menu bar
  if (v.genre == Genre::Timer) {
    // A timer runs only when enabled with a positive interval; a tick interval of 0 stops it.
    const bool actif = c.Enabled && c.Interval > 0;
    const bool avant = v.enabled;
    // Restarted only when it starts, stopped on its own, or has a new interval, so an unchanged
    // timer keeps its phase.
    if (Changé(v.neuf, v.enabled, actif) | Changé(v.neuf, v.intervalle, c.Interval)) {
      if (!actif)
        v.minuterie->stop();
      else if (!avant || !v.minuterie->isActive() || v.minuterie->interval() != c.Interval)
        v.minuterie->start(c.Interval);
    }
    v.neuf = false;
    return;
  }
  QWidget* w = v.w;
  if (!w) return;
  const bool neuf = v.neuf;

  const QPoint o = OrigineConteneur(fen, v.conteneur);
  // Negative sizes from the model become 0.
  const QRect g(o.x() + c.Left, o.y() + c.Top, std::max(0, c.Width), std::max(0, c.Height));
  if (Changé(neuf, v.géométrie, g)) w->setGeometry(g);
  if (Changé(neuf, v.enabled, c.Enabled)) w->setEnabled(c.Enabled);
  if (Changé(neuf, v.tip, c.ToolTipText)) w->setToolTip(Q(c.ToolTipText));
  if (Changé(neuf, v.tab, c.TabIndex)) fen.tabulation = true;

  const bool police = Changé(neuf, v.police, c.FontName) | Changé(neuf, v.taille, c.FontSize) |
                      Changé(neuf, v.gras, c.FontBold) | Changé(neuf, v.italique, c.FontItalic);
  if (police) {
    QFont f = QApplication::font(w);
    if (!c.FontName.empty()) f.setFamily(Q(c.FontName));
    if (c.FontSize > 0) f.setPointSizeF(c.FontSize);
    f.setBold(c.FontBold);
    f.setItalic(c.FontItalic);
    w->setFont(f);
  }
  if (Changé(neuf, v.avant, c.ForeColor) | Changé(neuf, v.fond, c.BackColor)) {
    // A new palette each time: a colour back to the default takes Qt's default again.
    QPalette p;
    if (c.ForeColor != forms::kCouleurParDéfaut) {
      const QColor col = Couleur(c.ForeColor);
      // Active and inactive groups only: a disabled control keeps the style's greyed text.
      for (auto groupe : {QPalette::Active, QPalette::Inactive})
        for (auto rôle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(groupe, rôle, col);
    }
    if (c.BackColor != forms::kCouleurParDéfaut) {
      const QColor col = Couleur(c.BackColor);
      for (auto rôle : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(rôle, col);
    }
    w->setPalette(p);
    // A picture box always fills (its constructor); a text box's colour is its Base role, not a
    // filled background.
    if (v.genre != Genre::PictureBox)
      w->setAutoFillBackground(c.BackColor != forms::kCouleurParDéfaut && v.genre != Genre::TextBox);
  }

  switch (v.genre) {
    case Genre::Label: {
      auto* l = static_cast<QLabel*>(w);
      if (Changé(neuf, v.caption, c.Caption)) l->setText(SansAccélérateur(c.Caption));
      if (Changé(neuf, v.alignement, c.Alignment)) l->setAlignment(Alignement(c.Alignment) | Qt::AlignTop);
      break;
    }
    case Genre::TextBox: {
      const bool texte = Changé(neuf, v.text, c.Text);
      if (c.MultiLine) {
        auto* t = static_cast<QPlainTextEdit*>(w);
        if (texte) {
          const QSignalBlocker b(t);
          t->setPlainText(SansCR(c.Text));
        }
        if (Changé(neuf, v.verrou, c.Locked)) t->setReadOnly(c.Locked);
        if (Changé(neuf, v.bordure, c.BorderStyle)) t->setFrameShape(c.BorderStyle == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
        if (Changé(neuf, v.barres, c.ScrollBars)) {
          // Bit 1 is horizontal, bit 2 vertical: 3 shows both. A horizontal bar turns wrapping
          // off.
          t->setHorizontalScrollBarPolicy(c.ScrollBars & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
          t->setVerticalScrollBarPolicy(c.ScrollBars & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
          t->setLineWrapMode(c.ScrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        }
        if (Changé(neuf, v.alignement, c.Alignment)) {
          QTextOption opt = t->document()->defaultTextOption();
          opt.setAlignment(Alignement(c.Alignment));
          t->document()->setDefaultTextOption(opt);
        }
        // Only recorded: the multi-line box cuts the text itself in its textChanged handler.
        Changé(neuf, v.maxLongueur, c.MaxLength);
      } else {
        auto* t = static_cast<QLineEdit*>(w);
        // 0 or less means no limit of the model's own, so Qt's 32767.
        if (Changé(neuf, v.maxLongueur, c.MaxLength)) t->setMaxLength(c.MaxLength > 0 ? c.MaxLength : 32767);
        if (texte) {
          const QSignalBlocker b(t);
          t->setText(Q(c.Text));
        }
        if (Changé(neuf, v.verrou, c.Locked)) {
          t->setReadOnly(c.Locked);
          // A read-only box is no stop for the keyboard: when the button that had the focus hides,
          // the focus passes it by.
          t->setFocusPolicy(c.Locked ? Qt::ClickFocus : Qt::StrongFocus);
        }
        if (Changé(neuf, v.bordure, c.BorderStyle)) t->setFrame(c.BorderStyle != 0);
        if (Changé(neuf, v.alignement, c.Alignment)) t->setAlignment(Alignement(c.Alignment) | Qt::AlignVCenter);
      }
      break;
    }
    case Genre::CommandButton: {
      auto* b = static_cast<QPushButton*>(w);
      if (Changé(neuf, v.caption, c.Caption)) b->setText(SansCR(c.Caption));
      if (Changé(neuf, v.image, c.Picture().chemin)) {
        const QPixmap& px = images_.Pixmap(c.Picture().chemin);
        b->setIcon(px.isNull() ? QIcon() : QIcon(px));
        if (!px.isNull()) b->setIconSize(px.size());
      }
      break;
    }
    case Genre::CheckBox: {
      auto* b = static_cast<QCheckBox*>(w);
      if (Changé(neuf, v.caption, c.Caption)) b->setText(SansCR(c.Caption));
      if (Changé(neuf, v.valeur, c.Value())) {
        const QSignalBlocker bl(b);
        // 1 ticked, 2 partly ticked, any other value clear.
        b->setCheckState(c.Value() == 1 ? Qt::Checked : c.Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
      }
      break;
    }
    case Genre::OptionButton: {
      auto* b = static_cast<QRadioButton*>(w);
      if (Changé(neuf, v.caption, c.Caption)) b->setText(SansCR(c.Caption));
      if (Changé(neuf, v.valeur, c.Value())) {
        const QSignalBlocker bl(b);
        b->setChecked(c.Value() != 0);
      }
      break;
    }
    case Genre::Frame: {
      auto* g = static_cast<QGroupBox*>(w);
      if (Changé(neuf, v.caption, c.Caption)) g->setTitle(SansCR(c.Caption));
      break;
    }
    case Genre::PictureBox: {
      auto* t = static_cast<Toile*>(w);
      if (Changé(neuf, v.bordure, c.BorderStyle)) {
        t->setFrameStyle(c.BorderStyle == 0 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
        t->setLineWidth(2);
        // The whole canvas repaints, as the border's width moves everything in it.
        t->ToutSale();
        // The children's places move with the border.
        for (Control* e : c.Enfants())
          if (auto it = fen.parControle.find(e); it != fen.parControle.end()) it->second->neuf = true;
      }
      if (Changé(neuf, v.image, c.Picture().chemin)) t->ToutSale();
      break;
    }
    case Genre::HScrollBar:
    case Genre::VScrollBar: {
      auto* s = static_cast<QScrollBar*>(w);
      const QSignalBlocker b(s);
      if (Changé(neuf, v.min, c.Min) | Changé(neuf, v.max, c.Max)) {
        // A Min above Max is swapped for Qt: Min 100, Max 0 gives 0 to 100. The value is then sent
        // again, as Qt may have clamped it.
        s->setRange(std::min(c.Min, c.Max), std::max(c.Min, c.Max));
        v.valeur = INT_MIN;
      }
      if (Changé(neuf, v.petit, c.SmallChange)) s->setSingleStep(std::max(1, c.SmallChange));
      if (Changé(neuf, v.grand, c.LargeChange)) s->setPageStep(std::max(1, c.LargeChange));
      // Not while the player holds the thumb, which would make it jump.
      if (Changé(neuf, v.valeur, c.Value()) && !s->isSliderDown()) s->setValue(c.Value());
      break;
    }
    case Genre::DriveListBox:
      MettreÀJourLecteurs(v);
      break;
    case Genre::DirListBox:
      MettreÀJourListeDossiers(v, false);
      break;
    case Genre::FileListBox:
      MettreÀJourListeFichiers(v, false);
      break;
    default:
      break;
  }
  // Visibility last, once the widget is in its place.
  if (Changé(neuf, v.visible, c.Visible)) w->setVisible(c.Visible);
  v.neuf = false;
}

// Discards the window's bar and makes a new one from the form's Menu children. Action pointers are
// cleared before the walk, so no view keeps one into the old bar. A Menu that has Menu children
// becomes a submenu and is walked in turn; "-" becomes a separator; any other caption a clickable
// item.
void Rendu::ConstruireMenus(FenêtreForme& w) {
  Form& f = *w.forme;
  if (w.barre) {
    w.barre->hide();
    w.barre->deleteLater();  // a menu command may be running from it
  }
  for (auto& v : w.vues) v->action = nullptr;
  w.barre = new QMenuBar(&w);
  w.barre->setNativeMenuBar(false);
  std::function<void(Control&, QWidget*)> ajouter = [&](Control& m, QWidget* parent) {
    auto it = w.parControle.find(&m);
    if (it == w.parControle.end()) return;
    Vue& v = *it->second;
    // The actions start blank: every property is sent to them in the update that follows.
    v.neuf = true;
    const bool sousMenu = std::any_of(m.Enfants().begin(), m.Enfants().end(),
                                      [](const Control* e) { return e->genre() == Genre::Menu; });
    if (sousMenu) {
      auto* menu = new QMenu(parent);
      v.action = menu->menuAction();
      for (Control* e : m.Enfants())
        if (e->genre() == Genre::Menu) ajouter(*e, menu);
    } else if (m.Caption == "-") {
      v.action = new QAction(parent);
      v.action->setSeparator(true);
    } else {
      v.action = new QAction(parent);
      Control* pc = &m;
      // Tied to the view's token, not to the action: the connection ends with the view.
      QObject::connect(v.action, &QAction::triggered, v.jeton.get(),
                       [this, pc] { Distribuer([pc] { pc->ClickEvent(); }); });
    }
    parent->addAction(v.action);
  };
  for (Control* m : f.Enfants())
    if (m->genre() == Genre::Menu) ajouter(*m, w.barre);
}

// Compares each menu view's control, container, whether it has Menu children and whether it is a
// separator with the last signature; only a difference rebuilds the bar. Each action then gets
// caption, enabled, visible and checked where they differ.
void Rendu::MettreÀJourMenus(FenêtreForme& w) {
  // The menu tree: rebuilt when an item comes, goes, becomes a submenu or a separator.
  std::vector<std::tuple<Control*, const Control*, bool, bool>> signature;
  for (auto& v : w.vues) {
    if (v->genre != Genre::Menu) continue;
    Control* m = v->c;
    const bool sousMenu = std::any_of(m->Enfants().begin(), m->Enfants().end(),
                                      [](const Control* e) { return e->genre() == Genre::Menu; });
    signature.emplace_back(m, m->Container(), sousMenu, m->Caption == "-");
  }
  if (signature != w.signatureMenus) {
    w.signatureMenus = signature;
    // A form with no menus, then or now, makes no empty bar.
    if (signature.empty() && !w.barre) return;
    ConstruireMenus(w);
  }
  for (auto& vp : w.vues) {
    Vue& v = *vp;
    if (v.genre != Genre::Menu || !v.action) continue;
    Control& c = *v.c;
    const bool neuf = v.neuf;
    if (Changé(neuf, v.caption, c.Caption) && !v.action->isSeparator()) v.action->setText(SansCR(c.Caption));
    if (Changé(neuf, v.enabled, c.Enabled)) v.action->setEnabled(c.Enabled);
    if (Changé(neuf, v.visible, c.Visible)) v.action->setVisible(c.Visible);
    if (Changé(neuf, v.coché, c.Checked)) {
      // An item stops being checkable when unticked; one Qt toggled on a click goes back to the
      // model's value.
      v.action->setCheckable(c.Checked);
      v.action->setChecked(c.Checked);
    } else if (v.action->isCheckable() && v.action->isChecked() != c.Checked) {
      v.action->setChecked(c.Checked);  // Qt ticked it on its own
    }
    v.neuf = false;
  }
}

void Rendu::Empiler(FenêtreForme& w) {
  auto empiler = [&](const Control& conteneur, std::vector<Control*>& ordre, ConteneurImages* ci) {
    // Only when the children's order changed: each is raised in turn, so the last child ends on
    // top, and the images are repainted.
    if (conteneur.Enfants() == ordre) return;
    ordre = conteneur.Enfants();
    for (Control* e : ordre) {
      const auto it = w.parControle.find(e);
      if (it != w.parControle.end() && it->second->w) it->second->w->raise();
    }
    if (ci) ci->ToutSale();
  };
  empiler(*w.forme, w.ordre, w.client);
  for (auto& v : w.vues)
    if (v->images) empiler(*v->c, v->ordre, v->images);
}

void Rendu::OrdreTabulation(FenêtreForme& w) {
  std::vector<Vue*> v;
  for (auto& p : w.vues)
    if (p->w && p->w->focusPolicy() != Qt::NoFocus && !p->images) v.push_back(p.get());
  // Stable, so controls with equal TabIndex keep their view order.
  std::stable_sort(v.begin(), v.end(), [](const Vue* a, const Vue* b) { return a->c->TabIndex < b->c->TabIndex; });
  for (std::size_t i = 1; i < v.size(); ++i) QWidget::setTabOrder(v[i - 1]->w, v[i]->w);
  w.tabulation = false;
}

void Rendu::SynchroniserForme(FenêtreForme& w) {
  Form& f = *w.forme;
  // Views come and go before anything is compared.
  if (w.structure != f.Structure()) Réconcilier(w);
  const bool neuf = w.neuf;

  if (Changé(neuf, w.titre, f.Caption)) w.setWindowTitle(SansCR(f.Caption));
  if (Changé(neuf, w.icône, f.Picture().chemin)) {
    const QPixmap& px = images_.Pixmap(f.Picture().chemin);
    w.setWindowIcon(px.isNull() ? QIcon() : QIcon(px));
  }
  if (Changé(neuf, w.fond, f.BackColor)) {
    QPalette p;
    if (f.BackColor != forms::kCouleurParDéfaut) p.setColor(QPalette::Window, Couleur(f.BackColor));
    w.client->setPalette(p);
    w.client->ToutSale();
  }
  // A form without a border, or a fixed one without a caption, has no title bar.
  const bool sansCadre = f.BorderStyle == 0 || (f.Caption.empty() && (f.BorderStyle == 1 || f.BorderStyle == 3));
  if (Changé(neuf, w.sansCadre, sansCadre)) {
    const bool visible = w.isVisible();
    // setWindowFlags hides the window, so it is shown again if it was visible.
    w.setWindowFlags(sansCadre ? Qt::Window | Qt::FramelessWindowHint : Qt::Window);
    // A frameless form with a border style keeps a 1 pixel dark grey edge as its border.
    w.marge_ = sansCadre && f.BorderStyle != 0 ? 1 : 0;
    QPalette p;
    if (w.marge_) p.setColor(QPalette::Window, Qt::darkGray);
    w.setPalette(p);
    w.setAutoFillBackground(w.marge_ != 0);
    if (visible) w.show();
  }

  for (auto& v : w.vues) {
    // A text box turned multi-line gets a new widget.
    if (v->genre == Genre::TextBox && v->c->MultiLine != v->multi) {
      Control& c = *v->c;
      DétruireVue(w, *v);
      // The new view replaces the old in place in vues, keeping its position.
      v = CréerVue(w, c);
      w.tabulation = true;
    }
    MettreÀJour(w, *v);
  }
  Empiler(w);
  MettreÀJourMenus(w);
  if (w.tabulation) OrdreTabulation(w);

  // Also when the menu bar changed height.
  w.Disposer();
  if (Changé(neuf, w.position, QPoint(f.Left, f.Top))) w.move(f.Left, f.Top);

  // The dirty areas gathered while updating images are repainted once, at the end.
  w.client->Vider();
  for (auto& v : w.vues)
    if (v->images) v->images->Vider();

  // The focus asked for by the program (ActiveControl follows the player's moves too).
  if (f.ActiveControl != w.focus) {
    w.focus = f.ActiveControl;
    if (const auto it = w.parControle.find(w.focus); it != w.parControle.end() && it->second->w)
      it->second->w->setFocus(Qt::OtherFocusReason);
  }

  // The window itself last.
  if (f.Visible && !w.isVisible()) {
    // Qt applies modality when a window is shown, so it is set before show.
    const Qt::WindowModality m = f.Modal() ? Qt::ApplicationModal : Qt::NonModal;
    if (w.windowModality() != m) w.setWindowModality(m);
    if (f.Modal()) {
      if (QWidget* propriétaire = FenêtreActive(); propriétaire && propriétaire != &w) {
        // winId creates the native window, so windowHandle is not null here; the transient parent
        // keeps the box over its owner.
        w.winId();
        w.windowHandle()->setTransientParent(propriétaire->windowHandle());
      }
    }
    // Lists show the folder as it is now.
    for (auto& v : w.vues) {
      if (v->genre == Genre::DirListBox) MettreÀJourListeDossiers(*v, true);
      if (v->genre == Genre::FileListBox) MettreÀJourListeFichiers(*v, true);
    }
    w.show();
  } else if (!f.Visible && w.isVisible()) {
    w.hide();
  } else if (f.Visible && f.Modal() && w.windowModality() != Qt::ApplicationModal) {
    w.hide();
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
  }
  w.neuf = false;
}

// ---------------------------------------------------------------------------------------------

void Rendu::Montrer(Form& f, bool modal) {
  // Montrer sets Visible, syncs, and brings the window forward. For a modal show it then waits in
  // a nested loop, quit by VérifierBoucles or FormeDéchargée.
  if (!app_.EstChargée(&f)) return;
  f.Visible = true;
  if (modal) f.SetModal(true);
  Synchroniser();
  FenêtreForme* w = FenêtreDe(f);
  // The sync may have run handlers that unloaded the form.
  if (!w || !app_.EstChargée(&f)) return;
  w->raise();
  w->activateWindow();
  if (!modal) return;
  QEventLoop boucle;
  boucles_.push_back({&f, &boucle});
  // A form unloaded or hidden before the loop starts makes no wait.
  if (app_.EstChargée(&f) && f.Visible) boucle.exec();
  // Removed by identity: a nested modal Montrer may have pushed and popped its own entry
  // meanwhile.
  boucles_.erase(std::find_if(boucles_.begin(), boucles_.end(), [&](const BoucleModale& b) { return b.boucle == &boucle; }));
  if (app_.EstChargée(&f)) f.SetModal(false);
}

// Syncs, rereads the folder and file lists, then paints the window at once rather than from the
// event loop.
void Rendu::Rafraîchir(Form& f) {
  Synchroniser();
  FenêtreForme* w = FenêtreDe(f);
  if (!w) return;
  for (auto& v : w->vues) {
    if (v->genre == Genre::DirListBox) MettreÀJourListeDossiers(*v, true);
    if (v->genre == Genre::FileListBox) MettreÀJourListeFichiers(*v, true);
  }
  if (!w->isVisible()) return;
  // A window just shown is painted once the windowing system has mapped it: wait for that a
  // little, without running any handler (ticks are dropped meanwhile, as the refresh holds them).
  if (w->windowHandle() && !w->windowHandle()->isExposed()) {
    enSynchro_ = true;
    QElapsedTimer t;
    t.start();
    // At most 250 ms, 20 ms at a time, without user input; with enSynchro_ set, timer ticks return
    // early and handlers are deferred.
    while (!w->windowHandle()->isExposed() && t.elapsed() < 250)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    enSynchro_ = false;
  }
  w->repaint();
}

QWidget* Rendu::Widget(const Control& c) {
  FenêtreForme* w = FenêtreDe(c.forme());
  if (!w) return nullptr;
  // The form itself is its client canvas.
  if (&c == &c.forme()) return w->client;
  const auto it = w->parControle.find(&c);
  return it == w->parControle.end() ? nullptr : it->second->w;
}

QRect Rendu::RectangleÉcran(const Control& c) {
  // Synced first, so the geometry matches the model's latest values.
  Synchroniser();
  FenêtreForme* w = FenêtreDe(c.forme());
  if (!w) return {};
  if (&c == &c.forme()) return w->frameGeometry();
  const auto it = w->parControle.find(&c);
  if (it == w->parControle.end()) return {};
  Vue& v = *it->second;
  // A window not shown yet has no frame: once shown, its controls sit lower by the decoration that
  // the window manager adds (the layout measures the map box before the main window shows).
  const QPoint décoration = w->isVisible() ? QPoint() : DécorationAttendue();
  // A control with a widget is measured from that widget; an Image from its container's origin
  // plus Left and Top.
  if (v.w) return QRect(v.w->mapToGlobal(QPoint(0, 0)) + décoration, v.w->size());
  if (v.genre != Genre::Image) return {};
  QWidget* cont = WidgetConteneur(*w, v.conteneur);
  const QPoint o = cont->mapToGlobal(OrigineConteneur(*w, v.conteneur)) + décoration;
  return QRect(o.x() + c.Left, o.y() + c.Top, c.Width, c.Height);
}

QPoint Rendu::DécorationAttendue() const {
  // The windows already on screen (the wait window at start-up) tell the window manager's frame.
  for (const auto& [forme, fenêtre] : fenêtres_)
    if (fenêtre->isVisible()) {
      // The offset of the client area within the frame, from the first shown window that has one.
      const QPoint d = fenêtre->geometry().topLeft() - fenêtre->frameGeometry().topLeft();
      if (!d.isNull()) return d;
    }
  return {};
}

QWidget* Rendu::FenêtreActive() const {
  // Qt's active window when it is a form; a message box being active does not count.
  if (QWidget* a = QApplication::activeWindow(); a && dynamic_cast<FenêtreForme*>(a)) return a;
  // The innermost modal form, else the last form shown.
  for (auto it = boucles_.rbegin(); it != boucles_.rend(); ++it)
    if (FenêtreForme* w = FenêtreDe(*it->forme); w && w->isVisible()) return w;
  if (dernièreActivée_)
    if (FenêtreForme* w = FenêtreDe(*dernièreActivée_); w && w->isVisible()) return w;
  return nullptr;
}

}  // namespace orvane::toolkit
