// The Qt shell: what a message box style means, the help file, the screen, the sounds.
#include "toolkit/shell_qt.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <QTextBrowser>

#include "tests/toolkit/outils.h"
#include "toolkit/aide.h"
#include "toolkit/boite_message.h"
#include "toolkit/boucle.h"
#include "toolkit/touches.h"

namespace orvane::toolkit {
namespace {

TEST(BoiteMessage, StylesGiveTheirIconButtonsAndAnswers) {
  struct Cas {
    int style;
    QMessageBox::Icon icône;
    QMessageBox::StandardButtons boutons;
    QMessageBox::StandardButton échappement;
  };
  const Cas cas[] = {
      {0, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
      {16, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
      {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
      {48, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
      {64, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
      {3 + 48, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
  };
  for (const Cas& c : cas) {
    const StyleBoîte s = StylePourMessage(c.style);
    EXPECT_EQ(s.icône, c.icône) << c.style;
    EXPECT_EQ(s.boutons, c.boutons) << c.style;
    EXPECT_EQ(s.échappement, c.échappement) << c.style;
  }
  EXPECT_EQ(StylePourMessage(36).défaut, QMessageBox::Yes);
  EXPECT_EQ(StylePourMessage(36 + 256).défaut, QMessageBox::No);
  EXPECT_EQ(StylePourMessage(0 + 512).défaut, QMessageBox::Ok);  // no third button: the first
  EXPECT_EQ(RéponsePour(QMessageBox::Ok), 1);
  EXPECT_EQ(RéponsePour(QMessageBox::Yes), 6);
  EXPECT_EQ(RéponsePour(QMessageBox::No), 7);
  EXPECT_EQ(TitrePour(""), "Orvane");
  EXPECT_EQ(TitrePour("Erreur"), "Erreur");
}

// The standard buttons speak French, and each still gives its classic answer.
TEST(BoiteMessage, ButtonsAreInFrenchAndAnswerAsTheirKind) {
  forms::Application app;
  BoucleQt boucle(app);
  const struct {
    int style;
    std::vector<std::string> boutons;
    const char* clic;
    int réponse;
  } cas[] = {
      {36, {"Oui", "Non"}, "Non", 7},
      {36, {"Oui", "Non"}, "Oui", 6},
      {48, {"OK"}, "OK", 1},
      {1, {"OK", "Annuler"}, "Annuler", 2},
      {3, {"Oui", "Non", "Annuler"}, "Annuler", 2},
      {2, {"Abandonner", "Réessayer", "Ignorer"}, "Réessayer", 4},
  };
  for (const auto& c : cas) {
    std::vector<std::string> vus;
    test::QuandUneBoîteS_ouvre([&](QMessageBox& boîte) {
      QAbstractButton* choisi = nullptr;
      for (QAbstractButton* b : boîte.buttons()) {
        vus.push_back(b->text().toStdString());
        if (b->text() == QString::fromUtf8(c.clic)) choisi = b;
      }
      if (choisi)
        choisi->click();
      else
        boîte.reject();
    });
    const int réponse = boucle.shell().MsgBox("Voulez-vous abandonner la partie en cours ?", c.style, "Question");
    std::sort(vus.begin(), vus.end());
    std::vector<std::string> attendus = c.boutons;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(vus, attendus) << c.style;
    EXPECT_EQ(réponse, c.réponse) << c.style << " " << c.clic;
  }
}

// A box stays until it is answered, whatever becomes of the window it opened over: unloaded by a
// timer or another handler, or by the end of the program, that window takes nothing with it. The
// box is modal and centred on that window meanwhile.
TEST(BoiteMessage, AWindowUnloadedWhileItsBoxIsOpenLeavesTheBoxToItsAnswer) {
  forms::Application app;
  BoucleQt boucle(app);
  const struct {
    const char* quoi;
    std::function<int()> ouvrir;
    const char* clic;
    int réponse;
  } cas[] = {
      {"a question of the game",
       [&] { return boucle.shell().MsgBox("Voulez-vous abandonner la partie ?", 36, "Question"); }, "Non", 7},
      {"an error a handler let through",
       [&] {
         boucle.rendu().Distribuer([] { throw std::runtime_error("panne"); });
         return 1;
       },
       "OK", 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    auto& forme = app.Obtenir<test::Forme<1>>();
    forme.Move(200, 150, 320, 240);
    boucle.shell().Montrer(forme, false);
    QPointer<QWidget> fenêtre = boucle.rendu().Fenêtre(forme);
    ASSERT_TRUE(fenêtre);
    ASSERT_TRUE(test::Attendre([&] { return QApplication::activeWindow() == fenêtre; }));
    bool modale = false, centrée = false, restée = false;
    test::QuandUneBoîteS_ouvre([&](QMessageBox& b) {
      modale = b.isModal();
      centrée = (b.frameGeometry().center() - fenêtre->frameGeometry().center()).manhattanLength() <= 2;
      QPointer<QMessageBox> boîte = &b;
      boucle.rendu().Distribuer([&] { app.Unload(forme); });
      // Answered once the window is gone for good.
      auto* guet = new QTimer(qApp);
      guet->setInterval(5);
      QObject::connect(guet, &QTimer::timeout, [&, guet, boîte] {
        if (fenêtre) return;
        guet->stop();
        guet->deleteLater();
        restée = boîte && boîte->isVisible();
        if (!boîte) return;
        for (QAbstractButton* bouton : boîte->buttons())
          if (bouton->text() == QString::fromUtf8(c.clic)) return bouton->click();
      });
      guet->start();
    });
    EXPECT_EQ(c.ouvrir(), c.réponse);
    EXPECT_TRUE(modale);
    EXPECT_TRUE(centrée);
    EXPECT_TRUE(restée);
    EXPECT_FALSE(fenêtre);
    EXPECT_EQ(app.Count(), 0u);
  }
}

// The program ends itself on a fault in a handler run over a box still open: that box closes as by
// Escape, and what the handler goes on to do shows nothing more, neither a box, nor a window, nor
// the error of a window it finds unloaded.
TEST(BoiteMessage, OnceTheProgramHasEndedItselfNothingMoreShows) {
  forms::Application app;
  BoucleQt boucle(app);
  auto& forme = app.Obtenir<test::Forme<1>>();
  boucle.shell().Montrer(forme, false);
  ASSERT_TRUE(test::Attendre([&] { return QApplication::activeWindow() == boucle.rendu().Fenêtre(forme); }));
  std::set<std::string> montrées;
  int réponse = 0;
  test::QuandUneBoîteS_ouvre([&](QMessageBox&) {
    boucle.rendu().Distribuer([&] {
      app.Fin();
      réponse = boucle.shell().MsgBox("Voulez-vous enregistrer ?", 36, "Après la fin");
      boucle.shell().Montrer(app.Obtenir<test::Forme<2>>(), true);
      throw std::runtime_error("la fenêtre principale n'est pas chargée");
    });
  });
  // Looks at what shows meanwhile; whatever still waits after a while is answered Yes or closed.
  QElapsedTimer depuis;
  depuis.start();
  QTimer guet;
  QObject::connect(&guet, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() != "Forme 1" && w->windowTitle() != "Question")
        montrées.insert(w->windowTitle().toStdString());
    if (depuis.elapsed() < 5000) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
        b->button(b->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
    while (app.Count()) app.Unload(app[0]);
  });
  guet.start(5);
  const int avant = boucle.shell().MsgBox("Voulez-vous abandonner la partie ?", 36, "Question");
  test::Pomper(100);
  EXPECT_EQ(avant, 7);
  EXPECT_EQ(réponse, 7);
  EXPECT_TRUE(montrées.empty()) << *montrées.begin();
}

// A window for the boxes to open over, shown and active.
void MontrerUneFenêtre(forms::Application& app, BoucleQt& boucle) {
  auto& forme = app.Obtenir<test::Forme<1>>();
  forme.Move(0, 0, 780, 560);
  boucle.shell().Montrer(forme, false);
  ASSERT_TRUE(test::Attendre([&] { return QApplication::activeWindow() == boucle.rendu().Fenêtre(forme); }));
}

// A path has no space to break its lines at: it breaks as words do, and its box keeps the width
// a long sentence gives it, within the work area. Only line breaks are added to its text.
TEST(BoiteMessage, ALongPathBreaksItsLinesAndItsBoxFitsTheWorkArea) {
  forms::Application app;
  BoucleQt boucle(app);
  ASSERT_NO_FATAL_FAILURE(MontrerUneFenêtre(app, boucle));
  // Folders of short names, of long ones, and a name without a folder.
  std::string courts, longs, nom, phrase;
  while (courts.size() < 300) courts += "/parties_" + std::to_string(courts.size());
  while (longs.size() < 300)
    longs += "/Parties_de_geographie_enregistrees_pour_la_classe_de_cinquieme_" + std::to_string(longs.size());
  while (nom.size() < 300) nom += "parametrage_de_la_classe_";
  while (phrase.size() < 300) phrase += "une phrase de mots courts ";
  const std::string textes[] = {
      phrase,
      "Le chemin de son fichier de paramétrage, " + longs + ", compte " + std::to_string(longs.size()) + " caractères.",
      "Le fichier d'aide est introuvable :\n" + courts,
      "Le fichier d'aide est introuvable :\n" + longs,
      nom + " : ce nom est trop long.",
  };
  const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
  int largeurPhrase = 0;
  for (const std::string& texte : textes) {
    SCOPED_TRACE(texte);
    QRect cadre;
    QString montré;
    test::QuandUneBoîteS_ouvre([&](QMessageBox& b) {
      cadre = b.frameGeometry();
      montré = b.text();
      b.accept();
    });
    boucle.shell().MsgBox(texte, 48, "Paramétrage");
    if (!largeurPhrase) largeurPhrase = cadre.width();
    EXPECT_TRUE(zone.contains(cadre)) << cadre.x() << "," << cadre.y() << " " << cadre.width() << " x " << cadre.height();
    EXPECT_LE(cadre.width(), largeurPhrase);
    EXPECT_EQ(montré.remove(u'\n'), QString::fromStdString(texte).remove(u'\n'));
  }
}

// A path taller than the work area at the box's width, as the longest a file may have: the box
// keeps within the work area, OK button included, and its text scrolls whole within it. The
// keyboard stays on the button, pages through the text and answers the box.
TEST(BoiteMessage, ATextTallerThanTheWorkAreaScrollsWithinItsBoxAndItsButtonStaysOnScreen) {
  forms::Application app;
  BoucleQt boucle(app);
  ASSERT_NO_FATAL_FAILURE(MontrerUneFenêtre(app, boucle));
  std::string chemin;
  while (chemin.size() < 4000) chemin += "/Parties_de_geographie_" + std::to_string(chemin.size());
  const std::string texte = "Le fichier d'aide est introuvable :\n" + chemin;
  const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
  QRect cadre, bouton;
  QString montré;
  bool clavierSurOK = false, débutVu = false, finVueD_abord = true, finVue = false;
  test::QuandUneBoîteS_ouvre([&](QMessageBox& b) {
    cadre = b.frameGeometry();
    montré = b.text();
    QAbstractButton* ok = b.button(QMessageBox::Ok);
    bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    clavierSurOK = b.focusWidget() == ok;
    const auto* étiquette = b.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QRect haut(0, 0, étiquette->width(), 1), bas(0, étiquette->height() - 1, étiquette->width(), 1);
    débutVu = étiquette->visibleRegion().intersects(haut);
    finVueD_abord = étiquette->visibleRegion().intersects(bas);
    const auto Touche = [&](int touche) {
      QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier), relâche(QEvent::KeyRelease, touche, Qt::NoModifier);
      QWidget* clavier = b.focusWidget() ? b.focusWidget() : &b;
      QApplication::sendEvent(clavier, &appui);
      QApplication::sendEvent(clavier, &relâche);
    };
    for (int i = 0; i < 100; ++i) Touche(Qt::Key_PageDown);
    finVue = étiquette->visibleRegion().intersects(bas);
    Touche(Qt::Key_Return);
    if (b.isVisible()) b.reject();
  });
  // OK and Cancel: Return answers OK, the button that has the keyboard.
  EXPECT_EQ(boucle.shell().MsgBox(texte, 17, "Aide"), 1);
  EXPECT_TRUE(zone.contains(cadre)) << cadre.x() << "," << cadre.y() << " " << cadre.width() << " x " << cadre.height();
  EXPECT_TRUE(zone.contains(bouton)) << bouton.x() << "," << bouton.y() << " " << bouton.width() << " x " << bouton.height();
  EXPECT_TRUE(clavierSurOK);
  EXPECT_EQ(montré.remove(u'\n'), QString::fromStdString(texte).remove(u'\n'));
  EXPECT_TRUE(débutVu);
  EXPECT_FALSE(finVueD_abord);
  EXPECT_TRUE(finVue);
  // What the box takes to show its text whole is measured all the same: a text the game makes long
  // is cut to the screen by it.
  EXPECT_GT(boucle.shell().HauteurMessage(texte, 17, "Aide"), zone.height());
}

TEST(Touches, ClassicKeyCodes) {
  EXPECT_EQ(CodeTouche(Qt::Key_Return), 13);
  EXPECT_EQ(CodeTouche(Qt::Key_Enter), 13);
  EXPECT_EQ(CodeTouche(Qt::Key_Escape), 27);
  EXPECT_EQ(CodeTouche(Qt::Key_F1), 112);
  EXPECT_EQ(CodeTouche(Qt::Key_F12), 123);
  EXPECT_EQ(CodeTouche(Qt::Key_A), 65);
  EXPECT_EQ(CodeTouche(Qt::Key_7), 55);
  EXPECT_EQ(CodeTouche(Qt::Key_Down), 40);
  EXPECT_EQ(CodeTouche(Qt::Key_Eacute), 0);
  EXPECT_EQ(MasqueMajuscules(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(Aide, TopicsAreReadFromTheFile) {
  const QByteArray fichier =
      "\xEF\xBB\xBF"
      "avant tout sujet\r\n"
      "@@ 10 La fen\xC3\xAAtre principale\r\n"
      "<p>Un</p>\r\n"
      "<p>Deux</p>\r\n"
      "@@ pas un nombre\n"
      "ignor\xC3\xA9\n"
      "@@ 65 Le param\xC3\xA9trage\n"
      "<p>Trois</p>\n";
  const auto r = LireRubriques(fichier);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].id, 10);
  EXPECT_EQ(r[0].titre, QString::fromUtf8("La fenêtre principale"));
  EXPECT_EQ(r[0].html, "<p>Un</p>\n<p>Deux</p>\n");
  EXPECT_EQ(r[1].id, 65);
  EXPECT_EQ(r[1].html, "<p>Trois</p>\n");
  EXPECT_TRUE(LireRubriques("").empty());
}

TEST(Aide, ShellOpensTheTopicOfTheContext) {
  forms::Application app;
  BoucleQt boucle(app);
  const QString chemin = test::DossierTests() + QStringLiteral("/aide.hlp");
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("@@ 10 Principale\n<p>Carte</p>\n@@ 180 R\xC3\xA9pertoires\n<p>Dossiers</p>\n");
  f.close();
  boucle.shell().SetFichierAide(chemin.toStdString());
  boucle.shell().Aide(chemin.toStdString(), 180);
  VisionneuseAide* v = boucle.shell().Visionneuse();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->RubriqueAffichée(), 180);
  EXPECT_TRUE(v->windowTitle().contains(QString::fromUtf8("Répertoires")));
  EXPECT_TRUE(v->findChild<QTextBrowser*>()->toPlainText().contains("Dossiers"));
  EXPECT_FALSE(v->Afficher(99));
  EXPECT_EQ(v->RubriqueAffichée(), 180);
}

TEST(Affichage, ScreenAndItsOneMode) {
  AffichageQt a;
  EXPECT_GT(a.Largeur(), 0);
  EXPECT_GT(a.Hauteur(), 0);
  const Rectangle z = a.ZoneDeTravail();
  EXPECT_LE(z.Right - z.Left, a.Largeur());
  const auto modes = a.Modes();
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].largeur, a.Largeur());
  EXPECT_EQ(modes[0].bits, a.BitsParPixel());
}

// A sound that cannot be heard leaves the game as it was: no box, no error. A name that is no
// sound file never loads the sound module; a real one reaches the player, which plays it or,
// without a device, stays silent.
TEST(Sons, MissingFileOrDeviceStaysSilent) {
  forms::Application app;
  BoucleQt boucle(app);
  const std::string module = (QCoreApplication::applicationDirPath() + QStringLiteral("/liborvane_sons.so")).toStdString();
  auto moduleChargé = [&] {
    void* h = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (h) ::dlclose(h);
    return h != nullptr;
  };
  const QString abîmé = test::DossierTests() + QStringLiteral("/abime.wav");
  QFile f(abîmé);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("RIFF\x10\0\0\0WAVEfmt \xFF\xFF\xFF\x7F", 20));
  f.close();

  // Each test runs alone under ctest; run together, an earlier one may have loaded the module.
  const bool déjàChargé = moduleChargé();
  // A FIFO would make the player wait for ever, a huge file would be loaded whole.
  const std::string fifo = (test::DossierTests() + QStringLiteral("/son_fifo.wav")).toStdString();
  const std::string énorme = (test::DossierTests() + QStringLiteral("/son_enorme.wav")).toStdString();
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_RESOURCES_DIR "/carte_ok.wav"), QString::fromStdString(énorme)) ||
              QFile::exists(QString::fromStdString(énorme)));
  ASSERT_EQ(::truncate(énorme.c_str(), off_t{1} << 30), 0);
  for (const std::string& nom : {std::string("/nulle/part/carte_ok.wav"), std::string(), std::string(ORVANE_RESOURCES_DIR),
                                std::string("/dev/null"), fifo, énorme})
    boucle.shell().JouerSon(nom);
  if (!déjàChargé) {
    EXPECT_FALSE(moduleChargé());
  }
  boucle.shell().JouerSon(ORVANE_RESOURCES_DIR "/carte_ok.wav");
  EXPECT_TRUE(moduleChargé());
  boucle.shell().JouerSon(abîmé.toStdString());
  boucle.shell().JouerSon(ORVANE_RESOURCES_DIR "/carte_ok.wav");
  test::Pomper(100);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->metaObject()->className() << " " << w->windowTitle().toStdString();
}

}  // namespace
}  // namespace orvane::toolkit
