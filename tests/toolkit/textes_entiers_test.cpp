// No text of a control is cut across: a control laid out shorter than its text at the desktop's font
// grows to it, and the others keep the size they were given.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "play/new_game_dialog.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane {
namespace {

using forms::Control;
using forms::Genre;

// The height the widget's style gives its text, and the height the text's font needs.
struct Hauteurs {
  int donnée = 0, voulue = 0;
};
Hauteurs PourLeTexte(QWidget* w) {
  const int police = w->fontMetrics().height();
  if (auto* l = qobject_cast<QLineEdit*>(w)) return {l->height(), l->minimumSizeHint().height()};
  if (auto* l = qobject_cast<QLabel*>(w)) return {l->contentsRect().height(), police};
  QStyleOptionButton o;
  o.initFrom(w);
  const QStyle::SubElement texte = qobject_cast<QRadioButton*>(w)  ? QStyle::SE_RadioButtonContents
                                   : qobject_cast<QCheckBox*>(w)   ? QStyle::SE_CheckBoxContents
                                                                   : QStyle::SE_PushButtonContents;
  return {w->style()->subElementRect(texte, &o, w).height(), police};
}

// Every kind of control with a text, laid out 6 pixels tall: each grows down to its text, in its
// place; one with nothing to show keeps its height.
TEST(TextesEntiers, AControlShorterThanItsTextGrowsToIt) {
  forms::Application app;
  toolkit::BoucleQt boucle(app);
  auto& f = app.Obtenir<toolkit::test::Forme<1>>();
  const Genre genres[] = {Genre::Label, Genre::OptionButton, Genre::CheckBox, Genre::CommandButton, Genre::TextBox};
  std::vector<Control*> controles;
  int haut = 4;
  for (Genre g : genres) {
    Control& c = f.Ajouter(g, "c" + std::to_string(controles.size()));
    c.Move(10, haut, 200, 6);
    (g == Genre::TextBox ? c.Text : c.Caption) = "Apprentissage";
    controles.push_back(&c);
    haut += 40;
  }
  Control& vide = f.Ajouter(Genre::OptionButton, "vide");
  vide.Move(10, haut, 200, 6);
  boucle.shell().Montrer(f, false);

  for (Control* c : controles) {
    SCOPED_TRACE(c->Name());
    QWidget* w = boucle.rendu().Widget(*c);
    ASSERT_NE(w, nullptr);
    const Hauteurs h = PourLeTexte(w);
    EXPECT_GE(h.donnée, h.voulue);
    EXPECT_EQ(w->pos(), QPoint(c->Left, c->Top));
    EXPECT_EQ(w->width(), c->Width);
    EXPECT_EQ(c->Height, 6) << "the layout is the form's";
  }
  EXPECT_EQ(boucle.rendu().Widget(vide)->height(), 6);

  // A caption that empties gives the control back its height.
  controles[1]->Caption.clear();
  boucle.rendu().Synchroniser();
  EXPECT_EQ(boucle.rendu().Widget(*controles[1])->height(), 6);
}

// The new game's dialog at this desktop's font: its options are 13 pixels tall as laid out, and
// "Apprentissage" keeps the foot of its "g".
TEST(TextesEntiers, NoTextOfTheNewGameDialogIsCutAtTheDesktopsFont) {
  test::ProgrammeDeTest t;
  ASSERT_TRUE(t.ChargerMessages());
  t.prog.communs.LargeurEcran = 800;
  t.prog.communs.HauteurEcran = 600;
  toolkit::BoucleQt boucle(t.prog.app);
  t.prog.services.shell = &boucle.shell();
  nouvelle_partie& d = t.prog.app.Obtenir<nouvelle_partie>(t.prog);
  boucle.shell().Montrer(d, false);
  int vus = 0;
  for (const auto& c : d.Contrôles()) {
    QWidget* w = boucle.rendu().Widget(*c);
    if (!w || c->genre() == Genre::Frame) continue;
    SCOPED_TRACE(c->Name());
    const Hauteurs h = PourLeTexte(w);
    EXPECT_GE(h.donnée, h.voulue);
    ++vus;
  }
  EXPECT_EQ(vus, 9);
  EXPECT_EQ(d.Niveau_apprentissage.Height, 13);
}

}  // namespace
}  // namespace orvane
