// Events of the widgets delivered to the forms' handlers: clicks, keys, focus, close requests.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "toolkit/aide.h"
#include "toolkit/boite_message.h"
#include "toolkit/touches.h"
#include "toolkit/vues.h"

namespace orvane::toolkit {

using forms::Control;
using forms::Form;
using forms::Genre;

// Handlers never run while Synchroniser walks the forms: during it they are queued for the event
// loop instead.
void Rendu::Distribuer(const std::function<void()>& gestionnaire) {
  if (enSynchro_) {
    DistribuerPlusTard(nullptr, gestionnaire);
    return;
  }
  // The depth lets Synchroniser free unloaded forms only once no handler is running, since a
  // handler may still hold one.
  ++profondeur_;
  try {
    gestionnaire();
  } catch (const std::exception& e) {
    Boîte(std::string("Erreur interne : ") + e.what(), 16, "Orvane");
  } catch (...) {
    Boîte("Erreur interne.", 16, "Orvane");
  }
  --profondeur_;
  // Brings the widgets up to date with whatever the handler changed.
  Synchroniser();
}

int Rendu::Boîte(const std::string& texte, int style, const std::string& titre) {
  // Once the program has ended, no box shows; the caller gets the answer Escape would give for
  // this style.
  if (app_.Finie()) return RéponsePour(StylePourMessage(style).échappement);
  BoîteMessage boîte(texte, style, titre, FenêtreActive());
  // Kept on the stack of open boxes so VérifierBoucles can reject it when the program ends; it is
  // popped before the local box is destroyed.
  boîtes_.push_back(&boîte);
  // The box answers with the ordinary arrow even under the hourglass.
  ForcerFlèche(true);
  const int réponse = boîte.Réponse();
  ForcerFlèche(false);
  boîtes_.pop_back();
  return réponse;
}

// True only when some window still has a view for c with the same generation as when the call was
// queued.
bool Rendu::Existe(Control* c, uint64_t génération) const {
  for (const auto& [f, w] : fenêtres_) {
    const auto it = w->parControle.find(c);
    if (it != w->parControle.end()) return it->second->génération == génération;
  }
  return false;
}

void Rendu::DistribuerPlusTard(Control* c, std::function<void()> gestionnaire) {
  uint64_t génération = 0;
  if (c) {
    FenêtreForme* w = FenêtreDe(c->forme());
    const auto it = w ? w->parControle.find(c) : decltype(w->parControle)::iterator{};
    // A control without a view gets nothing queued.
    if (!w || it == w->parControle.end()) return;
    génération = it->second->génération;
  }
  // A zero-delay timer runs the handler once the current event is done; tied to this, it is
  // dropped if the renderer goes first.
  QTimer::singleShot(0, this, [this, c, génération, g = std::move(gestionnaire)] {
    // Skipped when the control's view was destroyed or replaced in the meantime.
    if (c && !Existe(c, génération)) return;
    Distribuer(g);
  });
}

void Rendu::SurImageIllisible(std::function<void(const std::string& chemin)> f) {
  images_.SurIllisible([this, f = std::move(f)](const std::string& chemin) {
    // Always deferred, so the handler runs from the event loop and not from inside whatever was
    // loading the picture.
    DistribuerPlusTard(nullptr, [f, chemin] { f(chemin); });
  });
}

void Rendu::Clic(Control& cible, QPoint global, bool double_) {
  // PositionCurseur reports the click point only while the handler runs; the previous value comes
  // back afterwards, so nested clicks unwind correctly.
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
  Distribuer([this, f] {
    if (app_.EstChargée(f)) f->FermetureDemandée();
  });
}

void Rendu::Activée(FenêtreForme& w) {
  Form* f = w.forme;
  // Form_Activate fires only when activation moves to a different form.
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
  // Climbs to the nearest widget registered as a view, stopping at the window so a view from
  // another window is never returned.
  for (; w; w = w->parentWidget()) {
    if (Vue* v = parWidget_.value(w, nullptr)) return v;
    if (w->isWindow()) break;
  }
  return nullptr;
}

void Rendu::FocusChangé(QWidget* ancien, QWidget* nouveau) {
  if (Vue* n = nouveau ? VuePourWidget(nouveau) : nullptr) {
    if (auto* fen = dynamic_cast<FenêtreForme*>(nouveau->window()); fen && fen->forme) {
      // Both are set together, so SynchroniserForme sees no change and does not move the focus
      // back.
      fen->forme->ActiveControl = n->c;
      fen->focus = n->c;
    }
  }
  if (!ancien) return;
  Vue* v = VuePourWidget(ancien);
  // Moving to another window (a message box) is no loss of focus within the form.
  if (!v || !nouveau || nouveau->window() != ancien->window()) return;
  // Moving between widgets of the same view is no loss of focus.
  if (VuePourWidget(nouveau) == v) return;
  Control* c = v->c;
  // Deferred against the control, so the call is dropped if its view disappears first.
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
  // When a widget has focus, only it counts; with none, only the window does.
  if (focus ? cible != focus : !cible->isWindow()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // Returning true consumes the key.
  return Touche(cible, k->key(), k->modifiers());
}

bool Rendu::Touche(QWidget* cible, int toucheQt, Qt::KeyboardModifiers modifs) {
  // The help viewer has no cancel button: Escape closes it as its title bar does.
  if (toucheQt == Qt::Key_Escape && dynamic_cast<VisionneuseAide*>(cible->window())) {
    cible->window()->close();
    return true;
  }
  auto* fen = dynamic_cast<FenêtreForme*>(cible->window());
  if (!fen || !fen->forme) return false;
  Form* f = fen->forme;
  Vue* v = VuePourWidget(cible);
  if (toucheQt == Qt::Key_F1) {
    // The control's HelpContextID when it has one (non-zero), otherwise the form's.
    const int contexte = v && v->c->HelpContextID != 0 ? v->c->HelpContextID : f->HelpContextID;
    if (aide_) {
      auto aide = aide_;
      Distribuer([aide, contexte] { aide(contexte); });
    }
    return true;
  }
  const bool entrée = toucheQt == Qt::Key_Return || toucheQt == Qt::Key_Enter;
  // The first visible, enabled command button flagged Default (or Cancel), in view order.
  auto bouton = [&](bool défaut) -> Control* {
    for (auto& vu : fen->vues)
      if (vu->genre == Genre::CommandButton && (défaut ? vu->c->Default : vu->c->Cancel) && vu->w &&
          vu->w->isVisible() && vu->w->isEnabled())
        return vu->c;
    return nullptr;
  };
  // Enter on a focused button clicks that button, even when another one is the default.
  if (entrée && v && v->genre == Genre::CommandButton) {
    Control* c = v->c;
    Distribuer([c] { c->ClickEvent(); });
    return true;
  }
  // A multi-line text box keeps Enter for new lines.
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
    // A dialog without a cancel button closes as from its title bar; the game's own window, never
    // modal, stays.
    if (f->Modal()) {
      DemandeFermeture(*fen);
      return true;
    }
  }
  const int code = CodeTouche(toucheQt);
  // Keys that map to code 0 pass through untouched.
  if (code == 0) return false;
  const int maj = MasqueMajuscules(modifs);
  // Without a view, the form itself receives KeyDown.
  Control* c = v ? v->c : f;
  Distribuer([c, code, maj] { c->KeyDownEvent(code, maj); });
  // The widget still gets the key (typing goes on as usual).
  return false;
}

}  // namespace orvane::toolkit
