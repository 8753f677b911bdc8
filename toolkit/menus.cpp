// The menu bar of a window, built from its Menu controls.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "toolkit/vues.h"

namespace orvane::toolkit {

using forms::Control;
using forms::Form;
using forms::Genre;

// Rebuilds the bar from scratch. The old bar is hidden and left for the event loop to delete.
// Every view's action is set to null first, so none points into the dying bar. Then ajouter walks
// the form's Menu children depth first. A Menu with Menu children becomes a QMenu, whose own menu
// action stands for it. One captioned "-" becomes a separator. Any other becomes a QAction.
void Rendu::ConstruireMenus(FenêtreForme& w) {
  Form& f = *w.forme;
  if (w.barre) {
    w.barre->hide();
    w.barre->deleteLater();  // a menu command may be running from it
  }
  // A menu view that the walk below does not reach keeps a null action, and MettreÀJourMenus skips
  // it.
  for (auto& v : w.vues) v->action = nullptr;
  w.barre = new QMenuBar(&w);
  w.barre->setNativeMenuBar(false);
  std::function<void(Control&, QWidget*)> ajouter = [&](Control& m, QWidget* parent) {
    auto it = w.parControle.find(&m);
    if (it == w.parControle.end()) return;
    Vue& v = *it->second;
    // The new action starts blank: neuf makes the next update push caption, state and tick to it.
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
      // The connection belongs to the view's token, so it goes when the view goes, even if the
      // action outlives it.
      QObject::connect(v.action, &QAction::triggered, v.Jeton(),
                       [this, pc] { Distribuer([pc] { pc->ClickEvent(); }); });
    }
    parent->addAction(v.action);
  };
  for (Control* m : f.Enfants())
    if (m->genre() == Genre::Menu) ajouter(*m, w.barre);
}

// One entry per menu view: the control, its container, whether it has Menu children, whether it is
// a separator. The bar is rebuilt only when this differs from the signature it was built from; a
// caption or check change alone updates the actions in place.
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
    // A form that never had menus and still has none gets no empty bar.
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
      // An item that is not ticked is also not checkable, so it shows no check box; a triggered
      // checkable item that Qt toggled is put back to the model's value below.
      v.action->setCheckable(c.Checked);
      v.action->setChecked(c.Checked);
    } else if (v.action->isCheckable() && v.action->isChecked() != c.Checked) {
      v.action->setChecked(c.Checked);  // Qt ticked it on its own
    }
    v.neuf = false;
  }
}

}  // namespace orvane::toolkit
