// The windows of the forms: made, kept up to date, shown (modal ones run their own loop), and
// dropped with their form.
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QIcon>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "toolkit/boite_message.h"
#include "toolkit/vues.h"

namespace orvane::toolkit {

using forms::Control;
using forms::Form;
using forms::Genre;

namespace {

// The system colours as this desktop's palette gives them; the classic ones where it has none.
forms::PaletteSystème PaletteDuBureau() {
  forms::PaletteSystème s = forms::PaletteClassique();
  const QPalette p = QApplication::palette();
  auto rvb = [](const QColor& c) { return static_cast<int32_t>(c.rgb() & 0xFFFFFF); };
  const std::pair<int, QColor> rôles[] = {
      {0, p.color(QPalette::Button)},  // the scroll bar shows as the face
      {2, p.color(QPalette::Highlight)},
      {4, p.color(QPalette::Window)},
      {5, p.color(QPalette::Base)},
      {7, p.color(QPalette::WindowText)},
      {8, p.color(QPalette::Text)},
      {9, p.color(QPalette::HighlightedText)},
      {10, p.color(QPalette::Window)},
      {11, p.color(QPalette::Window)},
      {12, p.color(QPalette::Dark)},
      {13, p.color(QPalette::Highlight)},
      {14, p.color(QPalette::HighlightedText)},
      {15, p.color(QPalette::Button)},
      {16, p.color(QPalette::Dark)},
      {17, p.color(QPalette::Disabled, QPalette::Text)},
      {18, p.color(QPalette::ButtonText)},
      {20, p.color(QPalette::Light)},
      {21, p.color(QPalette::Shadow)},
      {22, p.color(QPalette::Midlight)},
      {23, p.color(QPalette::ToolTipText)},
      {24, p.color(QPalette::ToolTipBase)},
  };
  for (const auto& [index, couleur] : rôles) s[static_cast<std::size_t>(index)] = rvb(couleur);
  return s;
}

void RelireListes(Form& f) {
  for (const auto& c : f.Contrôles()) c->Refresh();
}

}  // namespace

Rendu::Rendu(forms::Application& app) : app_(app) {
  app_.CouleursSystème = PaletteDuBureau();
  app_.Observer(this);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* a, QWidget* n) { FocusChangé(a, n); });
}

Rendu::~Rendu() {
  qApp->removeEventFilter(this);
  if (app_.Observateur() == this) app_.Observer(nullptr);
  if (curseur_) QApplication::restoreOverrideCursor();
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
  if (!p) p = std::make_unique<FenêtreForme>(*this, f);
  return *p;
}

void Rendu::FormeChargée(Form&) {
  // Its widgets are made at the next update, once its Form_Load has built it.
}

void Rendu::FormeDéchargée(Form& f) {
  const auto it = fenêtres_.find(&f);
  if (it != fenêtres_.end()) {
    FenêtreForme* w = it->second.release();
    fenêtres_.erase(it);
    Détacher(*w);
    w->hide();
    // The handler that unloads the form may be running in one of its widgets.
    w->deleteLater();
  }
  if (dernièreActivée_ == &f) dernièreActivée_ = nullptr;
  for (const BoucleModale& b : boucles_)
    if (b.forme == &f) b.boucle->quit();
}

void Rendu::Détacher(FenêtreForme& w) {
  for (auto& v : w.vues) {
    if (v->w) parWidget_.remove(v->w);
    if (v->images) v->images->conteneur = nullptr;
    if (v->minuterie) v->minuterie->stop();
  }
  w.client->conteneur = nullptr;
  w.vues.clear();  // drops every connection with the views' tokens
  w.parControle.clear();
  w.forme = nullptr;
}

void Rendu::Synchroniser() {
  if (enSynchro_) return;
  enSynchro_ = true;
  // A form never shown gets no window, unless its timers must tick: some only hold pictures or
  // values for the others.
  const auto aUneMinuterie = [](const Form& f) {
    return std::any_of(f.Contrôles().begin(), f.Contrôles().end(), [](const auto& c) { return c->genre() == Genre::Timer; });
  };
  // A form loaded after the program has ended itself never shows.
  for (std::size_t i = 0; i < app_.Count() && !app_.Finie(); ++i) {
    Form& f = app_[i];
    if (f.Visible || FenêtreDe(f) || aUneMinuterie(f)) SynchroniserForme(FenêtrePour(f));
  }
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
  if (flèchesForcées_ > 0) voulu = Qt::ArrowCursor;
  else if (pointeur_ == 11) voulu = Qt::WaitCursor;
  else if (pointeur_ != 0) voulu = Qt::ArrowCursor;
  if (voulu == curseur_) return;
  if (!voulu)
    QApplication::restoreOverrideCursor();
  else if (!curseur_)
    QApplication::setOverrideCursor(*voulu);
  else
    QApplication::changeOverrideCursor(*voulu);
  curseur_ = voulu;
}

void Rendu::ForcerFlèche(bool oui) {
  flèchesForcées_ += oui ? 1 : -1;
  AppliquerPointeur();
}

void Rendu::VérifierBoucles() {
  for (const BoucleModale& b : boucles_)
    if (!app_.EstChargée(b.forme) || !b.forme->Visible) b.boucle->quit();
  // The program has ended itself: a box still open closes as by Escape.
  if (app_.Finie())
    for (BoîteMessage* b : boîtes_) b->reject();
  if ((app_.Count() == 0 || app_.Finie()) && fin_) fin_();
}

void Rendu::Empiler(FenêtreForme& w) {
  auto empiler = [&](const Control& conteneur, std::vector<Control*>& ordre, ConteneurImages* ci) {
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

namespace {

// The controls that can take the keyboard, in their tab order.
std::vector<Vue*> Arrêts(FenêtreForme& w) {
  std::vector<Vue*> v;
  for (auto& p : w.vues)
    if (p->w && p->w->focusPolicy() != Qt::NoFocus && !p->images) v.push_back(p.get());
  std::stable_sort(v.begin(), v.end(), [](const Vue* a, const Vue* b) { return a->c->TabIndex < b->c->TabIndex; });
  return v;
}

}  // namespace

void Rendu::OrdreTabulation(FenêtreForme& w) {
  const std::vector<Vue*> v = Arrêts(w);
  for (std::size_t i = 1; i < v.size(); ++i) QWidget::setTabOrder(v[i - 1]->w, v[i]->w);
  w.tabulation = false;
}

void Rendu::SynchroniserForme(FenêtreForme& w) {
  Form& f = *w.forme;
  // A window about to show lists the folders as they are now.
  if (f.Visible && !w.isVisible()) RelireListes(f);
  if (w.structure != f.Structure()) Réconcilier(w);
  const bool neuf = w.neuf;

  if (Changé(neuf, w.titre, f.Caption)) w.setWindowTitle(SansCR(f.Caption));
  if (Changé(neuf, w.icône, f.Picture().chemin)) {
    const QPixmap& px = images_.Pixmap(f.Picture().chemin);
    w.setWindowIcon(px.isNull() ? QIcon() : QIcon(px));
  }
  if (Changé(neuf, w.fond, f.BackColor)) {
    QPalette p;
    if (const QColor fond = Couleur(f, f.BackColor); fond.isValid()) p.setColor(QPalette::Window, fond);
    w.client->setPalette(p);
    w.client->ToutSale();
  }
  // A form without a border, or a fixed one without a caption, has no title bar.
  const bool sansCadre = f.BorderStyle == 0 || (f.Caption.empty() && (f.BorderStyle == 1 || f.BorderStyle == 3));
  // Every form has a fixed size, so none offers to maximize; only the window with menus, the
  // game's own, can be put aside, the others being short-lived or modal.
  const bool principale = std::any_of(w.vues.begin(), w.vues.end(), [](const auto& v) { return v->genre == Genre::Menu; });
  Qt::WindowFlags drapeaux = Qt::Window | Qt::FramelessWindowHint;
  if (!sansCadre) {
    drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (principale) drapeaux |= Qt::WindowMinimizeButtonHint;
  }
  if (Changé(neuf, w.drapeaux, drapeaux)) {
    const bool visible = w.isVisible();
    w.setWindowFlags(drapeaux);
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
      v = CréerVue(w, c);
      w.tabulation = true;
    }
    GenreVuePour(v->genre).MettreÀJour(*this, w, *v);
  }
  Empiler(w);
  MettreÀJourMenus(w);
  if (w.tabulation) OrdreTabulation(w);

  // Also when the menu bar changed height.
  w.Disposer();
  // Where the form puts it, brought inside the work area where its frame would run past it; a
  // window the player moved stays where it was left.
  if (Changé(neuf, w.position, QPoint(f.Left, f.Top))) {
    QMargins cadre = sansCadre ? QMargins() : CadreDe(w);
    if (cadre.isNull() && !sansCadre) cadre = CadreDesFenêtres();
    const QRect voulu(QPoint(f.Left, f.Top), w.size().grownBy(cadre));
    w.move(w.screen() ? DansLaZone(voulu, w.screen()->availableGeometry()) : voulu.topLeft());
  }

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
    // Shown, it gives the keyboard to its first control in tab order that takes it, as a sheet's
    // OK button that Enter presses; Qt would pick the first one made.
    if (!f.ActiveControl && !w.focusWidget())
      for (Vue* v : Arrêts(w))
        if (v->c->Visible && v->c->Enabled && (v->w->focusPolicy() & Qt::TabFocus)) {
          v->w->setFocus(Qt::TabFocusReason);
          break;
        }
    const Qt::WindowModality m = f.Modal() ? Qt::ApplicationModal : Qt::NonModal;
    if (w.windowModality() != m) w.setWindowModality(m);
    if (f.Modal()) {
      if (QWidget* propriétaire = FenêtreActive(); propriétaire && propriétaire != &w) {
        w.winId();
        w.windowHandle()->setTransientParent(propriétaire->windowHandle());
      }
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
  if (!app_.EstChargée(&f)) return;
  f.Visible = true;
  if (modal) f.SetModal(true);
  Synchroniser();
  FenêtreForme* w = FenêtreDe(f);
  if (!w || !app_.EstChargée(&f)) return;
  w->raise();
  w->activateWindow();
  if (!modal) return;
  QEventLoop boucle;
  boucles_.push_back({&f, &boucle});
  if (app_.EstChargée(&f) && f.Visible) boucle.exec();
  boucles_.erase(std::find_if(boucles_.begin(), boucles_.end(), [&](const BoucleModale& b) { return b.boucle == &boucle; }));
  if (app_.EstChargée(&f)) f.SetModal(false);
}

void Rendu::Rafraîchir(Form& f) {
  RelireListes(f);
  Synchroniser();
  FenêtreForme* w = FenêtreDe(f);
  if (!w || !w->isVisible()) return;
  // A window just shown is painted once the windowing system has mapped it: wait for that a
  // little, without running any handler (ticks are dropped meanwhile, as the refresh holds them).
  if (w->windowHandle() && !w->windowHandle()->isExposed()) {
    // Asleep until an event comes, not spinning: the window manager and the X server need the
    // processor to map the window. The timer wakes the wait at its limit.
    enSynchro_ = true;
    QTimer limite;
    limite.setSingleShot(true);
    limite.start(250);
    QEventLoop attente;
    while (!w->windowHandle()->isExposed() && limite.isActive())
      attente.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    enSynchro_ = false;
  }
  w->repaint();
}

QWidget* Rendu::Widget(const Control& c) {
  FenêtreForme* w = FenêtreDe(c.forme());
  if (!w) return nullptr;
  if (&c == &c.forme()) return w->client;
  const auto it = w->parControle.find(&c);
  return it == w->parControle.end() ? nullptr : it->second->w;
}

QRect Rendu::RectangleÉcran(const Control& c) {
  Synchroniser();
  FenêtreForme* w = FenêtreDe(c.forme());
  if (!w) return {};
  // A window not shown yet has no frame: it gets the one the window manager gives the others, its
  // corner where the window is placed, as its controls below count it.
  if (&c == &c.forme()) {
    if (w->isVisible()) return w->frameGeometry();
    return QRect(w->geometry().topLeft(), w->geometry().size().grownBy(CadreDesFenêtres()));
  }
  const auto it = w->parControle.find(&c);
  if (it == w->parControle.end()) return {};
  Vue& v = *it->second;
  // A window not shown yet has no frame: once shown, its controls sit lower by the decoration that
  // the window manager adds (the layout measures the map box before the main window shows).
  const QMargins cadre = w->isVisible() ? QMargins() : CadreDesFenêtres();
  const QPoint décoration(cadre.left(), cadre.top());
  if (v.w) return QRect(v.w->mapToGlobal(QPoint(0, 0)) + décoration, v.w->size());
  if (v.genre != Genre::Image) return {};
  QWidget* cont = w->WidgetConteneur(v.conteneur);
  const QPoint o = cont->mapToGlobal(w->OrigineConteneur(v.conteneur)) + décoration;
  return QRect(o.x() + c.Left, o.y() + c.Top, c.Width, c.Height);
}

QMargins CadreDe(const QWidget& fenêtre) {
  const QRect g = fenêtre.geometry(), f = fenêtre.frameGeometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

GuetDuCadre::GuetDuCadre(const QWidget& fenêtre, std::function<void(const QMargins&)> placer)
    : fenêtre_(fenêtre), placer_(std::move(placer)) {
  minuterie_.setInterval(50);
  QObject::connect(&minuterie_, &QTimer::timeout, [this] {
    // Two seconds at most: a desktop without frames never gives one.
    if (Essayer() || ++tours_ >= 40) minuterie_.stop();
  });
}

void GuetDuCadre::Voir(QEvent::Type type) {
  if (type == QEvent::Hide) {
    àPlacer_ = false;
    minuterie_.stop();
    return;
  }
  if (type == QEvent::Show) {
    àPlacer_ = true;
    tours_ = 0;
    minuterie_.start();
  }
  if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) Essayer();
}

bool GuetDuCadre::Essayer() {
  if (!àPlacer_) return true;
  if (!fenêtre_.isVisible()) return false;
  const QMargins cadre = CadreDe(fenêtre_);
  if (cadre.isNull()) return false;
  àPlacer_ = false;
  placer_(cadre);
  return true;
}

QMargins CadreDesFenêtres() {
  // The windows already on screen (the wait window at start-up) tell the window manager's frame.
  for (const QWidget* fenêtre : QApplication::topLevelWidgets())
    if (fenêtre->isVisible())
      if (const QMargins m = CadreDe(*fenêtre); !m.isNull()) return m;
  return {};
}

QPoint DansLaZone(const QRect& cadre, const QRect& zone) {
  const auto dedans = [](int début, int taille, int zoneDébut, int zoneTaille) {
    return std::max(zoneDébut, std::min(début, zoneDébut + zoneTaille - taille));
  };
  return {dedans(cadre.left(), cadre.width(), zone.left(), zone.width()),
          dedans(cadre.top(), cadre.height(), zone.top(), zone.height())};
}

QWidget* Rendu::FenêtreActive() const {
  if (QWidget* a = QApplication::activeWindow(); a && dynamic_cast<FenêtreForme*>(a)) return a;
  // The innermost modal form, else the last form shown.
  for (auto it = boucles_.rbegin(); it != boucles_.rend(); ++it)
    if (FenêtreForme* w = FenêtreDe(*it->forme); w && w->isVisible()) return w;
  if (dernièreActivée_)
    if (FenêtreForme* w = FenêtreDe(*dernièreActivée_); w && w->isVisible()) return w;
  return nullptr;
}

}  // namespace orvane::toolkit
