// The renderer: widgets follow the models after each handler, and events reach the handlers as
// the classic toolkit delivers them.
#include "toolkit/rendu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane::toolkit {
namespace {

using forms::Control;
using forms::Genre;
using test::Forme;

// Fixture shared by the renderer tests, giving each test a fresh application and loop. Members are
// built in declaration order, so app exists before boucle takes it, and boucle exists before rendu
// and shell are bound to what it hands out.
class RenduTest : public ::testing::Test {
 protected:
  forms::Application app;
  BoucleQt boucle{app};
  Rendu& rendu = boucle.rendu();
  ShellQt& shell = boucle.shell();

  // Shown and given the keyboard, as the player's click on it would.
  void MontrerActive(forms::Form& f) {
    // The false asks for a show that returns at once. The modal test passes true instead and gets
    // control back only after its form is hidden.
    shell.Montrer(f, false);
    rendu.Fenêtre(f)->activateWindow();
    // Activation goes through the window system and lands later, so the helper waits for it. An
    // ASSERT here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(test::Attendre([&] { return rendu.Fenêtre(f)->isActiveWindow(); }));
  }
  // Asks for the focus and waits for the widget to have it.
  bool Focaliser(forms::Form& f, Control& c) {
    // The request is made on the model, and no handler is running here to carry it to the widgets,
    // so Synchroniser does. Returns false if the widget has not taken the focus by the end of
    // Attendre's wait.
    f.SetFocus(c);
    rendu.Synchroniser();
    return test::Attendre([&] { return rendu.Widget(c)->hasFocus(); });
  }

  template <class W>
  W* Widget(const Control& c) {
    // Yields null both when the control has no widget and when its widget is of another class, so
    // an ASSERT_NE against nullptr catches either case.
    return dynamic_cast<W*>(rendu.Widget(c));
  }
};

TEST_F(RenduTest, WidgetsFollowTheModelAfterEachHandler) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& étiquette = f.Ajouter(Genre::Label, "Etiquette");
  étiquette.Move(10, 10, 200, 20);
  étiquette.Caption = "Avant";
  Control& caché = f.Ajouter(Genre::TextBox, "Texte");
  caché.Move(10, 40, 100, 22);
  caché.Text = "été";
  Control& bouton = f.Ajouter(Genre::CommandButton, "Bouton");
  bouton.Move(10, 200, 80, 28);
  bouton.Caption = "&Go";
  // An array holding element 0 only. Element 0 stays hidden so the test can show that loading
  // element 3 does not make it appear.
  forms::ControlArray& chiffres = f.AjouterTableau(Genre::Label, "Chiffre", {0});
  chiffres(0).Move(0, 100, 20, 20);
  chiffres(0).Caption = "0";
  chiffres(0).Visible = false;

  int clics = 0;
  bouton.Click = [&] {
    ++clics;
    étiquette.Caption = "Après";
    caché.Visible = false;
    // Element 3 is given no Top, Width or Height. Its widget is later expected at (60, 100, 20,
    // 20): Left comes from the handler and the rest equals element 0's.
    Control& trois = chiffres.Load(3);
    trois.Caption = "3";
    trois.Left = 60;
    trois.Visible = true;
  };
  shell.Montrer(f, false);
  ASSERT_NE(Widget<QLabel>(étiquette), nullptr);
  EXPECT_EQ(Widget<QLabel>(étiquette)->text(), "Avant");
  // The model's text is a UTF-8 string, and the widget must show "été" decoded rather than its
  // bytes read one by one.
  EXPECT_EQ(Widget<QLineEdit>(caché)->text(), QString::fromUtf8("été"));
  // The & is passed through to Qt, which reads it as the mnemonic marker.
  EXPECT_EQ(Widget<QPushButton>(bouton)->text(), "&Go");
  EXPECT_TRUE(rendu.Fenêtre(f)->isVisible());
  EXPECT_EQ(rendu.Fenêtre(f)->windowTitle(), "Forme 1");

  // click() on the Qt button runs the model's Click. No Synchroniser comes between it and the
  // checks, so the renderer itself updates the widgets once the handler returns.
  Widget<QPushButton>(bouton)->click();
  EXPECT_EQ(clics, 1);
  EXPECT_EQ(Widget<QLabel>(étiquette)->text(), QString::fromUtf8("Après"));
  EXPECT_FALSE(Widget<QLineEdit>(caché)->isVisible());
  QLabel* trois = Widget<QLabel>(chiffres(3));
  ASSERT_NE(trois, nullptr);
  EXPECT_TRUE(trois->isVisible());
  EXPECT_EQ(trois->text(), "3");
  EXPECT_EQ(trois->geometry(), QRect(60, 100, 20, 20));
  EXPECT_FALSE(Widget<QLabel>(chiffres(0))->isVisible());

  // An element unloaded loses its widget; the form's size follows too.
  bouton.Click = [&] {
    chiffres.Unload(3);
    f.Width = 500;
  };
  Widget<QPushButton>(bouton)->click();
  // Unloading element 3 leaves element 0's widget in place; only the unloaded element loses its
  // widget.
  EXPECT_EQ(rendu.Widget(chiffres(0)) != nullptr, true);
  EXPECT_FALSE(chiffres.Existe(3));
  // The button is found by name and its top-level window is read, so the form's Width applies to
  // the window as a whole.
  EXPECT_EQ(rendu.Widget(*f.Trouver("Bouton"))->window()->width(), 500);
}

// A table row one line tall shows its first line clipped, not the top of a wrapped second line;
// a taller label wraps.
TEST_F(RenduTest, OnlyLabelsTallEnoughForTwoLinesWrap) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& ligne = f.Ajouter(Genre::Label, "Ligne");
  // At 17 pixels tall and 60 wide, the label is too short for two lines and too narrow for the
  // caption, which must be cut rather than wrapped.
  ligne.Move(0, 0, 60, 17);
  ligne.Caption = "Cambreuse-la-Vieille (Brusenne)";
  Control& bloc = f.Ajouter(Genre::Label, "Bloc");
  // The same text at 80 pixels tall has room for more than one line, so this label wraps.
  bloc.Move(0, 20, 60, 80);
  bloc.Caption = ligne.Caption;
  shell.Montrer(f, false);
  EXPECT_FALSE(Widget<QLabel>(ligne)->wordWrap());
  EXPECT_TRUE(Widget<QLabel>(bloc)->wordWrap());
}

TEST_F(RenduTest, TypingWritesTheTextAndRunsChange) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& t = f.Ajouter(Genre::TextBox, "Nom");
  t.Move(10, 10, 150, 22);
  t.MaxLength = 5;
  Control& m = f.Ajouter(Genre::TextBox, "Notes");
  m.Move(10, 40, 150, 80);
  m.MultiLine = true;
  m.MaxLength = 4;
  std::vector<std::string> vus;
  t.Change = [&] { vus.push_back(t.Text); };
  shell.Montrer(f, false);
  QLineEdit* e = Widget<QLineEdit>(t);
  ASSERT_NE(e, nullptr);
  e->setFocus();
  // The key code is E but the text is "é": what gets typed comes from the event's text.
  QKeyEvent touche(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QString::fromUtf8("é"));
  QCoreApplication::sendEvent(e, &touche);
  // Change runs once the model already holds the new text, as the copy it takes of t.Text shows.
  EXPECT_EQ(t.Text, "é");
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_EQ(vus[0], "é");
  // With "é" already in, the box keeps five characters and refuses the next key. "é" is two bytes
  // in UTF-8 but counts as one character, so the text holds five characters in six bytes.
  e->insert(QStringLiteral("abcdefgh"));  // the limit counts characters
  QCoreApplication::sendEvent(e, &touche);
  EXPECT_EQ(Widget<QLineEdit>(t)->text().size(), 5);

  QPlainTextEdit* p = Widget<QPlainTextEdit>(m);
  ASSERT_NE(p, nullptr);
  // The limit holds even for text set from code. Worked example: a, b, the line break and c make
  // four characters, so "def" is dropped. The model then stores the break as CR LF, five bytes in
  // all.
  p->setPlainText(QStringLiteral("ab\ncdef"));
  EXPECT_EQ(m.Text, "ab\r\nc");  // four characters at most, lines end with CR LF
}

TEST_F(RenduTest, ScrollBarReportsOnlyWhenTheThumbIsReleased) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& barre = f.Ajouter(Genre::HScrollBar, "barre_h");
  barre.Move(0, 200, 300, 17);
  // Max, LargeChange and SmallChange map to Qt's maximum, pageStep and singleStep, as checked once
  // the form is shown.
  barre.Max = 100;
  barre.LargeChange = 20;
  barre.SmallChange = 5;
  std::vector<int> changes;
  barre.Change = [&] { changes.push_back(barre.Value()); };
  shell.Montrer(f, false);
  ASSERT_TRUE(test::Attendre([&] { return rendu.Fenêtre(f)->windowHandle()->isExposed(); }));
  QScrollBar* s = Widget<QScrollBar>(barre);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->maximum(), 100);
  EXPECT_EQ(s->pageStep(), 20);
  EXPECT_EQ(s->singleStep(), 5);

  // Drag the thumb with the mouse: nothing while it moves, one change on release.
  QStyleOptionSlider opt;
  opt.initFrom(s);
  opt.orientation = Qt::Horizontal;
  opt.minimum = s->minimum();
  opt.maximum = s->maximum();
  opt.sliderPosition = opt.sliderValue = s->value();
  opt.singleStep = s->singleStep();
  opt.pageStep = s->pageStep();
  opt.subControls = QStyle::SC_All;
  const QRect pouce = s->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, s);
  ASSERT_FALSE(pouce.isEmpty());
  // The drag is 80 pixels. How far the value moves depends on the style's track, so only a value
  // above 0 is checked.
  const QPoint départ = pouce.center(), arrivée = départ + QPoint(80, 0);
  auto souris = [&](QEvent::Type type, QPoint p, Qt::MouseButtons boutons) {
    // The event's own button is the left one throughout; only the buttons held change, to none on
    // release.
    QMouseEvent e(type, QPointF(p), QPointF(s->mapToGlobal(p)), Qt::LeftButton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &e);
  };
  souris(QEvent::MouseButtonPress, départ, Qt::LeftButton);
  souris(QEvent::MouseMove, départ + QPoint(40, 0), Qt::LeftButton);
  souris(QEvent::MouseMove, arrivée, Qt::LeftButton);
  // While the thumb is dragged, the model stays at 0 and Change is not run.
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(barre.Value(), 0);
  souris(QEvent::MouseButtonRelease, arrivée, Qt::NoButton);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_GT(barre.Value(), 0);
  EXPECT_EQ(changes[0], barre.Value());

  // An arrow step and a click on the track report at once.
  const int avant = barre.Value();
  s->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(barre.Value(), avant + 5);
  s->triggerAction(QAbstractSlider::SliderPageStepSub);
  // Worked example: +5 from the arrow, then -20 for the page, leaves avant - 15. Each action adds
  // one report, so there are three counting the release.
  EXPECT_EQ(barre.Value(), avant - 15);
  EXPECT_EQ(changes.size(), 3u);

  // A value set by a handler moves the thumb without a second report.
  Control& b = f.Ajouter(Genre::CommandButton, "b");
  b.Click = [&] { barre.SetValue(0); };
  rendu.Synchroniser();
  Widget<QPushButton>(b)->click();
  EXPECT_EQ(s->value(), 0);
  // Four reports: SetValue in the handler runs Change once, and the widget then moving to 0 to
  // follow the model adds no fifth.
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(RenduTest, CheckAndOptionButtonsGoThroughTheModel) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& caseÀCocher = f.Ajouter(Genre::CheckBox, "Case");
  caseÀCocher.Move(10, 10, 120, 20);
  Control& cadre = f.Ajouter(Genre::Frame, "Cadre");
  cadre.Move(10, 40, 200, 100);
  Control& o1 = f.Ajouter(Genre::OptionButton, "O1", &cadre);
  o1.Move(10, 20, 100, 20);
  Control& o2 = f.Ajouter(Genre::OptionButton, "O2", &cadre);
  o2.Move(10, 50, 100, 20);
  // Set before the form is shown, so the first option starts checked.
  o1.SetValue(1);
  int clicsCase = 0;
  // The handler refuses the tick: the box must show the model, not what Qt toggled.
  caseÀCocher.Click = [&] {
    ++clicsCase;
    if (caseÀCocher.Value() == 1) caseÀCocher.SetValue(0);
  };
  shell.Montrer(f, false);
  Widget<QCheckBox>(caseÀCocher)->click();
  // Click runs twice. Qt's toggle sets the model to 1 and runs Click, whose SetValue(0) runs Click
  // again; that second call sees 0 and changes nothing.
  EXPECT_EQ(clicsCase, 2);
  EXPECT_EQ(caseÀCocher.Value(), 0);
  EXPECT_EQ(Widget<QCheckBox>(caseÀCocher)->checkState(), Qt::Unchecked);

  EXPECT_TRUE(Widget<QRadioButton>(o1)->isChecked());
  Widget<QRadioButton>(o2)->click();
  EXPECT_EQ(o1.Value(), 0);
  EXPECT_EQ(o2.Value(), 1);
  EXPECT_FALSE(Widget<QRadioButton>(o1)->isChecked());
  Widget<QRadioButton>(o2)->click();  // clicking the chosen one keeps it chosen
  EXPECT_TRUE(Widget<QRadioButton>(o2)->isChecked());
  // Qt groups auto-exclusive radio buttons by parent widget, so options inside the frame are
  // parented to the frame's widget.
  EXPECT_EQ(Widget<QRadioButton>(o2)->parentWidget(), rendu.Widget(cadre));
}

// A map box with pictures over each other, as the main window's map.
class CarteTest : public RenduTest {
 protected:
  // Runs after the members below are built, so f, carte, fond and pays already exist here; this
  // step only places the pictures and wires the handlers.
  void SetUp() override {
    carte.Move(10, 10, 200, 200);  // with its 2-pixel border, as the classic picture box
    fond.SetPicture(forms::Picture::Charger(test::Image("fond", 200, 200, Qt::white)));
    // One 50 by 50 picture is shared by all four squares. It gives each image its size, since only
    // Left and Top are set.
    const auto carré = forms::Picture::Charger(test::Image("carre", 50, 50, Qt::blue));
    for (int16_t i : {1, 2, 3, 4}) {
      Control& p = pays.Load(i);
      p.SetPicture(carré);
      p.Visible = true;
    }
    pays(1).Move(20, 20);
    pays(2).Move(40, 40);  // in front of 1
    pays(3).Move(40, 40);  // in front of 2, hidden
    pays(3).Visible = false;
    pays(4).Move(40, 40);  // in front of 3, disabled
    pays(4).Enabled = false;
    // The position is read inside the handler, so the test sees what a handler asking for it
    // mid-click gets.
    pays.Click = [&](int16_t i) {
      cliqués.push_back(i);
      position = shell.PositionCurseur();
    };
    pays.DblClick = [&](int16_t i) { doubles.push_back(i); };
    // -1 marks the background picture and -2 the box itself; neither is an element index.
    fond.Click = [&] { cliqués.push_back(-1); };
    carte.Click = [&] { cliqués.push_back(-2); };
    shell.Montrer(f, false);
    toile = rendu.Widget(carte);
    ASSERT_NE(toile, nullptr);
  }
  // Built after RenduTest's members, so app is ready. fond is added before the array, which puts
  // it behind the squares.
  Forme<2>& f = app.Obtenir<Forme<2>>();
  Control& carte = f.Ajouter(Genre::PictureBox, "Carte");
  Control& fond = f.Ajouter(Genre::Image, "fond", &carte);
  forms::ControlArray& pays = f.AjouterTableau(Genre::Image, "Pays", {0}, &carte);
  QWidget* toile = nullptr;
  std::vector<int> cliqués, doubles;
  Point position;
};

TEST_F(CarteTest, AClickReachesTheFrontMostVisibleEnabledPicture) {
  const QPoint bord(2, 2);
  struct Cas {
    QPoint pixel;
    int attendu;
  };
  // (50, 50) lies under 1, 2, 3 (hidden) and 4 (disabled): 2 takes it; (25, 25) only under 1.
  // The edges count from inside the box's border.
  const Cas cas[] = {{{50, 50}, 2}, {{25, 25}, 1}, {{150, 150}, -1}, {{89, 89}, 2}, {{90, 90}, -1}, {{19, 19}, -1}};
  // Worked example: square 2 covers 40 to 89 on each axis, so (89, 89) lies on it and (90, 90)
  // falls through to the background. Square 1 starts at 20, so (19, 19) misses it.
  for (const Cas& c : cas) {
    cliqués.clear();
    // The offset of 2 skips the box's border, so the pixel coordinates count from inside it.
    test::Cliquer(toile, bord + c.pixel);
    ASSERT_EQ(cliqués.size(), 1u) << c.pixel.x();
    EXPECT_EQ(cliqués[0], c.attendu) << c.pixel.x();
  }
  // The cursor position during the click is where the click was, inside the picture's rectangle.
  cliqués.clear();
  test::Cliquer(toile, bord + QPoint(60, 70));
  const Rectangle r = shell.RectangleÉcran(pays(2));
  const QPoint g = toile->mapToGlobal(bord + QPoint(60, 70));
  EXPECT_EQ(position.x, g.x());
  EXPECT_EQ(position.y, g.y());
  // The click lies 20 to the right of and 30 below square 2's corner at (40, 40), measured in
  // screen coordinates.
  EXPECT_EQ(r.Left + 20, g.x());
  EXPECT_EQ(r.Top + 30, g.y());
  EXPECT_EQ(r.Right - r.Left, 50);

  // No picture there: the box's own Click.
  fond.Visible = false;
  rendu.Synchroniser();
  cliqués.clear();
  test::Cliquer(toile, bord + QPoint(150, 150));
  ASSERT_EQ(cliqués.size(), 1u);
  EXPECT_EQ(cliqués[0], -2);

  // A double click: a Click then a DblClick, as the classic controls do.
  cliqués.clear();
  // The true asks Cliquer for a double click.
  test::Cliquer(toile, bord + QPoint(50, 50), true);
  EXPECT_EQ(cliqués, std::vector<int>{2});
  EXPECT_EQ(doubles, std::vector<int>{2});

  // Bringing 1 to the front changes the answer.
  pays(1).ZOrder(0);
  rendu.Synchroniser();
  cliqués.clear();
  test::Cliquer(toile, bord + QPoint(50, 50));
  EXPECT_EQ(cliqués, std::vector<int>{1});
}

TEST_F(CarteTest, PicturesArePaintedInStackingOrderUnderTheWidgets) {
  ASSERT_TRUE(test::Attendre([&] { return rendu.Fenêtre(f)->windowHandle()->isExposed(); }));
  // Picture 2 (blue) under a red one brought in front of it.
  Control& rouge = f.Ajouter(Genre::Image, "rouge", &carte);
  rouge.SetPicture(forms::Picture::Charger(test::Image("rouge", 10, 10, Qt::red)));
  rouge.Move(45, 45);
  Control& étiquette = f.Ajouter(Genre::Label, "Etiquette", &carte);
  étiquette.Move(150, 150, 30, 30);
  // 0x00FF00 is green whichever byte order is read, so this value does not test the order; the
  // colours test does.
  étiquette.BackColor = 0x00FF00;
  rendu.Synchroniser();
  QImage img = toile->grab().toImage();
  // Worked example: red covers 45 to 54, so pixel 47 is red. Pixel 80 lies on blue squares only,
  // and 160 falls in the green label at 150 to 179. (120, 20) is on no square, leaving the white
  // background.
  EXPECT_EQ(img.pixelColor(2 + 47, 2 + 47), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(2 + 80, 2 + 80), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(2 + 160, 2 + 160), QColor(Qt::green));
  EXPECT_EQ(img.pixelColor(2 + 120, 2 + 20), QColor(Qt::white));
  // Sent to the back (behind the white background picture), it disappears.
  rouge.ZOrder(1);
  for (int16_t i : {1, 2, 4}) pays(i).Visible = false;
  rendu.Synchroniser();
  img = toile->grab().toImage();
  EXPECT_EQ(img.pixelColor(2 + 47, 2 + 47), QColor(Qt::white));
}

// The windows give colours as &HBBGGRR or as system colours with the high bit set.
TEST_F(RenduTest, ColoursInTheWindowsNotationPaintAsTheyMean) {
  auto& f = app.Obtenir<Forme<1>>();
  // Worked example: the low byte is red, so 0x0000FF is red and 0xFF0000 is blue. For the system
  // colours, 0 and 15 both give the button colour and 5 gives the base colour.
  const std::pair<int32_t, QColor> cas[] = {
      {0x0000FF, Qt::red},
      {0x00FF00, Qt::green},
      {0xFF0000, Qt::blue},
      {forms::CouleurSystème(0), QApplication::palette().color(QPalette::Button)},
      {forms::CouleurSystème(15), QApplication::palette().color(QPalette::Button)},
      {forms::CouleurSystème(5), QApplication::palette().color(QPalette::Base)},
  };
  std::vector<Control*> étiquettes;
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    Control& e = f.Ajouter(Genre::Label, "Couleur" + std::to_string(i));
    // The labels are 30 wide and 40 apart. Each is sampled at its Left + 15 and y 25, the middle
    // of a square running from 10 to 39.
    e.Move(10 + 40 * static_cast<int>(i), 10, 30, 30);
    e.BackColor = cas[i].first;
    étiquettes.push_back(&e);
  }
  Control& texte = f.Ajouter(Genre::Label, "Texte");
  texte.ForeColor = 0x0000FF;
  shell.Montrer(f, false);
  const QImage img = rendu.Widget(f)->grab().toImage();
  for (std::size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(img.pixelColor(étiquettes[i]->Left + 15, 25), cas[i].second) << i;
  // The foreground colour is checked on the palette's WindowText rather than in pixels.
  EXPECT_EQ(Widget<QLabel>(texte)->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(CarteTest, PictureTipShowsOverThePicture) {
  pays(2).ToolTipText = "Deux";
  rendu.Synchroniser();
  // (52, 52) lies under squares 2, 3 and 4. Square 3 is hidden and 4 is disabled, so the tip of 2
  // shows, by the same rule as a click.
  const QPoint p(2 + 50, 2 + 50);
  QHelpEvent e(QEvent::ToolTip, p, toile->mapToGlobal(p));
  QCoreApplication::sendEvent(toile, &e);
  EXPECT_EQ(QToolTip::text(), "Deux");
  // Over a picture without a tip, nothing shows.
  const QPoint q(2 + 150, 2 + 150);
  QHelpEvent e2(QEvent::ToolTip, q, toile->mapToGlobal(q));
  QCoreApplication::sendEvent(toile, &e2);
  // The tip from the previous event may still be showing, so the test waits for it to go.
  EXPECT_TRUE(test::Attendre([] { return !QToolTip::isVisible(); }));
}

TEST_F(RenduTest, ModalFormReturnsOnceHiddenAndTimersTickMeanwhile) {
  auto& principale = app.Obtenir<Forme<1>>();
  shell.Montrer(principale, false);
  auto& dialogue = app.Obtenir<Forme<2>>();
  Control& minuterie = dialogue.Ajouter(Genre::Timer, "Minuterie");
  minuterie.Interval = 10;
  int tics = 0;
  // Each tick is 10 ms apart. The third tick hides the form, which ends the modal show.
  minuterie.TimerEvent = [&] {
    if (++tics == 3) dialogue.Visible = false;
  };
  shell.Montrer(dialogue, true);
  // Montrer with true blocked until the form was hidden, and the timers kept ticking meanwhile.
  EXPECT_EQ(tics, 3);
  // Hidden is not unloaded: the form stays loaded and is no longer modal.
  EXPECT_TRUE(app.EstChargée(&dialogue));
  EXPECT_FALSE(rendu.Fenêtre(dialogue)->isVisible());
  EXPECT_FALSE(dialogue.Modal());
  // Disabled, the timer stops.
  minuterie.Enabled = false;
  rendu.Synchroniser();
  // 60 ms leaves room for six ticks at 10 ms, yet none comes.
  test::Pomper(60);
  EXPECT_EQ(tics, 3);
}

TEST_F(RenduTest, ClosingAWindowAsksForTheUnloadWhichMayRefuse) {
  auto& dialogue = app.Obtenir<Forme<3>>();
  int demandes = 0;
  // Cancels only on the first request, when ++demandes is 1; on the second it is 2.
  dialogue.surUnload = [&](bool& cancel) { cancel = ++demandes == 1; };
  // The first close is refused and the modal loop goes on; the second unloads the form.
  QTimer::singleShot(30, [&] { rendu.Fenêtre(dialogue)->close(); });
  QTimer::singleShot(80, [&] {
    EXPECT_TRUE(rendu.Fenêtre(dialogue)->isVisible());
    rendu.Fenêtre(dialogue)->close();
  });
  shell.Montrer(dialogue, true);
  EXPECT_EQ(demandes, 2);
  // After the accepted close, the form is unloaded and its window is gone.
  EXPECT_EQ(app.Chargée<Forme<3>>(), nullptr);
  EXPECT_EQ(rendu.Fenêtre(dialogue), nullptr);
}

TEST_F(RenduTest, TimerArrayElementTicksWithItsIndex) {
  auto& f = app.Obtenir<Forme<1>>();
  forms::ControlArray& t = f.AjouterTableau(Genre::Timer, "T", {0, 1});
  t(0).Interval = 0;  // no interval: never ticks
  t(1).Interval = 15;
  std::vector<int16_t> vus;
  t.TimerEvent = [&](int16_t i) { vus.push_back(i); };
  // The form is never shown; Synchroniser alone starts the timers.
  rendu.Synchroniser();
  ASSERT_TRUE(test::Attendre([&] { return vus.size() >= 2; }));
  // Every tick counted came from element 1.
  EXPECT_EQ(std::count(vus.begin(), vus.end(), 0), 0);
}

TEST_F(RenduTest, MenusFollowTheirControls) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& fichier = f.Ajouter(Genre::Menu, "menu_fichier");
  fichier.Caption = "&Fichier";
  Control& nouveau = f.Ajouter(Genre::Menu, "fichier_nouveau", &fichier);
  nouveau.Caption = "Nouvelle partie";
  // A caption of "-" becomes a separator.
  f.Ajouter(Genre::Menu, "sep", &fichier).Caption = "-";
  Control& son = f.Ajouter(Genre::Menu, "MenuSon", &fichier);
  son.Caption = "Couper le son";
  Control& aPropos = f.Ajouter(Genre::Menu, "Menu_a_propos");
  aPropos.Caption = "A propos...";
  int nouveaux = 0, propos = 0;
  nouveau.Click = [&] {
    ++nouveaux;
    son.Checked = true;
    son.Caption = "Mettre le son";
    aPropos.Enabled = false;
  };
  aPropos.Click = [&] { ++propos; };
  shell.Montrer(f, false);

  QMenuBar* barre = rendu.Fenêtre(f)->findChild<QMenuBar*>();
  ASSERT_NE(barre, nullptr);
  const auto haut = barre->actions();
  ASSERT_EQ(haut.size(), 2);
  EXPECT_EQ(haut[0]->text(), "&Fichier");
  ASSERT_NE(haut[0]->menu(), nullptr);
  EXPECT_EQ(haut[1]->menu(), nullptr);  // a head without items is a command of the bar
  const auto items = haut[0]->menu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_TRUE(items[1]->isSeparator());

  // Triggering the action runs Click. The check mark, the new caption and the disabled head all
  // follow once it returns.
  items[0]->trigger();
  EXPECT_EQ(nouveaux, 1);
  EXPECT_TRUE(items[2]->isChecked());
  EXPECT_EQ(items[2]->text(), "Mettre le son");
  EXPECT_FALSE(haut[1]->isEnabled());
  aPropos.Enabled = true;
  // Outside a handler, a change reaches the widgets only when Synchroniser is called.
  rendu.Synchroniser();
  haut[1]->trigger();
  EXPECT_EQ(propos, 1);

  // The client area lies under the bar and keeps the form's size.
  EXPECT_EQ(rendu.Widget(f)->size(), QSize(320, 240));
  EXPECT_GE(rendu.Widget(f)->y(), barre->height());

  // An item made at run time appears in its menu.
  nouveau.Click = [&] { f.Ajouter(Genre::Menu, "quitter", &fichier).Caption = "Quitter"; };
  items[0]->trigger();
  // The bar is looked up again and the last one taken, so the check does not rely on the first bar
  // or its actions after the menu changed.
  QMenuBar* barre2 = rendu.Fenêtre(f)->findChildren<QMenuBar*>().last();
  // Four items: Nouvelle partie, the separator, the sound item and Quitter.
  ASSERT_EQ(barre2->actions()[0]->menu()->actions().size(), 4);
  EXPECT_EQ(barre2->actions()[0]->menu()->actions()[3]->text(), "Quitter");
}

TEST_F(RenduTest, KeysReachDefaultCancelKeyDownAndHelp) {
  auto& f = app.Obtenir<Forme<1>>();
  f.HelpContextID = 10;
  Control& texte = f.Ajouter(Genre::TextBox, "Nom_fichier");
  texte.Move(10, 10, 100, 22);
  Control& autre = f.Ajouter(Genre::TextBox, "Autre");
  autre.Move(10, 40, 100, 22);
  autre.HelpContextID = 180;
  Control& ok = f.Ajouter(Genre::CommandButton, "OK");
  ok.Move(10, 100, 60, 25);
  ok.Default = true;
  Control& annuler = f.Ajouter(Genre::CommandButton, "Annuler");
  annuler.Move(80, 100, 60, 25);
  annuler.Cancel = true;
  std::vector<std::string> journal;
  ok.Click = [&] { journal.push_back("ok"); };
  annuler.Click = [&] { journal.push_back("annuler"); };
  texte.KeyDown = [&](int code, int maj) { journal.push_back("touche " + std::to_string(code) + "/" + std::to_string(maj)); };
  std::vector<int> contextes;
  // Receives the help context number that F1 resolves to.
  rendu.SurAide([&](int c) { contextes.push_back(c); });
  shell.Montrer(f, false);
  QWidget* fenêtre = rendu.Fenêtre(f);
  fenêtre->activateWindow();
  ASSERT_TRUE(test::Attendre([&] { return fenêtre->isActiveWindow(); }));

  // Each key goes straight to the widget through sendEvent, once the widget holds the focus.
  auto taper = [&](QWidget* w, int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
    w->setFocus();
    ASSERT_TRUE(test::Attendre([&] { return w->hasFocus(); }));
    QKeyEvent e(QEvent::KeyPress, touche, m);
    QCoreApplication::sendEvent(w, &e);
  };
  // Worked example: Key_A arrives as code 65 and Shift as 1, hence "touche 65/1".
  taper(rendu.Widget(texte), Qt::Key_A, Qt::ShiftModifier);
  // Return in the text box clicks the Default button, and Escape clicks the Cancel one. The
  // journal holds exactly three entries, so neither key, nor F1, reaches KeyDown.
  taper(rendu.Widget(texte), Qt::Key_Return);
  taper(rendu.Widget(texte), Qt::Key_Escape);
  // texte has no HelpContextID, so F1 falls back to the form's 10; autre has its own, 180.
  taper(rendu.Widget(texte), Qt::Key_F1);
  taper(rendu.Widget(autre), Qt::Key_F1);
  EXPECT_EQ(journal, (std::vector<std::string>{"touche 65/1", "ok", "annuler"}));
  EXPECT_EQ(contextes, (std::vector<int>{10, 180}));
}

TEST_F(RenduTest, FocusRequestAndLostFocus) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& a = f.Ajouter(Genre::TextBox, "Sous_repertoire");
  a.Move(10, 10, 100, 22);
  Control& b = f.Ajouter(Genre::TextBox, "B");
  b.Move(10, 40, 100, 22);
  int pertes = 0;
  a.LostFocus = [&] {
    ++pertes;
    a.Visible = false;  // the sub-folder box hides when left
  };
  ASSERT_NO_FATAL_FAILURE(MontrerActive(f));
  // This is the control's own SetFocus, as opposed to the form's SetFocus(b) below; both reach the
  // widgets through Synchroniser.
  a.SetFocus();
  rendu.Synchroniser();
  EXPECT_TRUE(test::Attendre([&] { return rendu.Widget(a)->hasFocus(); }));
  f.SetFocus(b);
  rendu.Synchroniser();
  // LostFocus follows the focus moving to b, so the test waits for it.
  EXPECT_TRUE(test::Attendre([&] { return pertes == 1; }));
  EXPECT_FALSE(rendu.Widget(a)->isVisible());
  // The player's own move shows in ActiveControl; asking again for a control brings it back.
  a.Visible = true;
  rendu.Synchroniser();
  rendu.Widget(a)->setFocus();
  ASSERT_TRUE(test::Attendre([&] { return f.ActiveControl == &a; }));
  // After the player's move, ActiveControl says a. Asking for b again must still move the focus,
  // even though b is what the form asked for last.
  EXPECT_TRUE(Focaliser(f, b));
}

TEST_F(RenduTest, AHiddenButtonsFocusPassesTheReadOnlyBoxesBy) {
  // The counters' digit boxes: after "Je passe !" hides, no digit may show the focus frame.
  auto& f = app.Obtenir<Forme<1>>();
  Control& bouton = f.Ajouter(Genre::CommandButton, "BoutonPasse");
  bouton.Move(10, 10, 80, 28);
  Control& chiffre = f.Ajouter(Genre::TextBox, "Digit");
  chiffre.Move(10, 50, 24, 24);
  // Locked, the digit box is passed over.
  chiffre.Locked = true;
  Control& nom = f.Ajouter(Genre::TextBox, "Nom");
  nom.Move(10, 90, 100, 22);
  ASSERT_NO_FATAL_FAILURE(MontrerActive(f));
  ASSERT_TRUE(Focaliser(f, bouton));
  bouton.Visible = false;
  rendu.Synchroniser();
  // After the hidden button comes the locked digit box, which is skipped, so the focus lands on
  // nom.
  EXPECT_TRUE(test::Attendre([&] { return rendu.Widget(nom)->hasFocus(); }));
  EXPECT_FALSE(rendu.Widget(chiffre)->hasFocus());
}

TEST_F(RenduTest, AWindowShownGivesTheKeyboardToItsFirstControlInTabOrder) {
  // A sheet: its text made before its OK button, which comes first and takes Enter.
  auto& f = app.Obtenir<Forme<1>>();
  Control& texte = f.Ajouter(Genre::TextBox, "Texte");
  texte.Move(10, 10, 200, 80);
  texte.MultiLine = true;
  texte.Locked = true;
  texte.TabIndex = 1;
  Control& ok = f.Ajouter(Genre::CommandButton, "OK");
  ok.Move(10, 100, 60, 25);
  // Made after the text box but first in tab order, so this button takes the keyboard when the
  // form is shown.
  ok.TabIndex = 0;
  ok.Default = true;
  ASSERT_NO_FATAL_FAILURE(MontrerActive(f));
  EXPECT_TRUE(test::Attendre([&] { return rendu.Widget(ok)->hasFocus(); }));
}

TEST_F(RenduTest, ActivationRunsFormActivateOncePerSwitch) {
  auto& un = app.Obtenir<Forme<1>>();
  auto& deux = app.Obtenir<Forme<2>>();
  // The first activation of the main window unloads the wait window.
  deux.surActivate = [&] {
    // Chargée returns null once the other form is gone, so the unload happens only once.
    if (auto* p = app.Chargée<Forme<1>>()) app.Unload(*p);
  };
  shell.Montrer(un, false);
  shell.Montrer(deux, false);
  EXPECT_TRUE(test::Attendre([&] { return deux.activations >= 1; }));
  EXPECT_EQ(app.Chargée<Forme<1>>(), nullptr);
  test::Pomper(20);
  // After 20 ms more, the count is still one: unloading the other form while deux is active does
  // not run deux's Activate again.
  EXPECT_EQ(deux.activations, 1);
}

TEST_F(RenduTest, LastUnloadEndsTheLoop) {
  auto& f = app.Obtenir<Forme<1>>();
  Control& minuterie = f.Ajouter(Genre::Timer, "Fin");
  minuterie.Interval = 20;
  minuterie.TimerEvent = [&] { app.Unload(f); };
  shell.Montrer(f, false);
  // Exécuter runs the loop until the timer unloads the only form, then returns 0.
  EXPECT_EQ(boucle.Exécuter(), 0);
  EXPECT_EQ(app.Count(), 0u);
}

TEST_F(RenduTest, AHandlerErrorIsReportedNotFatal) {
  // The error box is dismissed as soon as it shows.
  QTimer::singleShot(50, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  int après = 0;
  // The exception leaves the handler; Distribuer reports it and returns instead of ending the
  // program.
  rendu.Distribuer([] { throw std::out_of_range("élément 5 absent du tableau Pays"); });
  rendu.Distribuer([&] { ++après; });
  // The next handler still runs.
  EXPECT_EQ(après, 1);
}

TEST_F(RenduTest, PointerIsApplicationWide) {
  // As the test shows, 11 gives Qt's wait cursor, set on the whole application and kept in
  // MousePointer.
  shell.Pointeur(11);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(app.MousePointer, 11);
  // 0 removes the override entirely, leaving no cursor on Qt's override stack.
  shell.Pointeur(0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace orvane::toolkit
