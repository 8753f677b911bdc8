// A form with every kind of control, saved as a picture to look at, and the map box's repaint
// time with a thousand pictures (a figure printed, never a limit checked).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QWindow>
#include <cstdio>

#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane::toolkit {
namespace {

using forms::Control;
using forms::Genre;
using forms::Picture;

TEST(Capture, FormWithEveryKindOfControl) {
  forms::Application app;
  BoucleQt boucle(app);
  auto& f = app.Obtenir<test::Forme<1>>();
  f.Caption = "Toutes les commandes";
  f.Width = 660;
  f.Height = 420;
  f.HelpContextID = 10;
  Control& menu = f.Ajouter(Genre::Menu, "menu_fichier");
  menu.Caption = "&Fichier";
  f.Ajouter(Genre::Menu, "fichier_nouveau", &menu).Caption = "Nouvelle partie";
  f.Ajouter(Genre::Menu, "Menu_aide").Caption = "Aide";

  Control& carte = f.Ajouter(Genre::PictureBox, "Carte");
  carte.Move(8, 8, 220, 220);
  Control& fond = f.Ajouter(Genre::Image, "fond", &carte);
  fond.SetPicture(Picture::Charger(test::Image("mer", 216, 216, QColor(170, 200, 230))));
  forms::ControlArray& pays = f.AjouterTableau(Genre::Image, "Pays", {0}, &carte);
  const QColor couleurs[] = {QColor(250, 240, 160), QColor(200, 230, 170), QColor(240, 200, 170)};
  for (int16_t i = 1; i <= 3; ++i) {
    Control& p = pays.Load(i);
    p.SetPicture(Picture::Charger(test::Image(QStringLiteral("pays%1").arg(i), 90, 80, couleurs[i - 1], true)));
    p.Move(20 + 45 * (i - 1), 30 + 40 * (i - 1));
    p.Visible = true;
  }
  Control& rond = f.Ajouter(Genre::Image, "rond", &carte);
  rond.SetPicture(Picture::Charger(test::Image("rond", 12, 12, Qt::red, true)));
  rond.Move(100, 100);

  Control& titre = f.Ajouter(Genre::Label, "que_faire");
  titre.Move(252, 8, 200, 40);
  titre.Caption = "Trouvez moi...\r\nla province";
  titre.FontBold = true;
  titre.FontSize = 11;
  Control& bulbe = f.Ajouter(Genre::Image, "Ampoule");
  bulbe.SetPicture(Picture::Charger(test::Image("ampoule", 24, 24, QColor(255, 220, 0), true)));
  bulbe.Move(470, 12);
  Control& score = f.Ajouter(Genre::Frame, "Boite_score");
  score.Move(252, 52, 190, 60);
  score.Caption = "Score";
  forms::ControlArray& digit = f.AjouterTableau(Genre::TextBox, "Digit", {0});
  digit(0).Move(262, 74, 24, 28);
  for (int16_t k = 0; k < 7; ++k) {
    Control& d = k == 0 ? digit(0) : digit.Load(k);
    d.Move(262 + 24 * k, 74, 24, 28);
    d.Text = std::to_string("9999990"[k] - '0');
    d.ForeColor = 0x00FFFF;  // &HBBGGRR: yellow
    d.BackColor = 0x000000;
    d.Locked = true;
    d.Alignment = 2;
    d.FontBold = true;
    d.Visible = true;
  }
  Control& nom = f.Ajouter(Genre::TextBox, "Nom");
  nom.Move(252, 120, 190, 24);
  nom.Text = "Éléonore";
  Control& notes = f.Ajouter(Genre::TextBox, "Notes");
  notes.Move(252, 150, 190, 60);
  notes.MultiLine = true;
  notes.ScrollBars = 2;
  notes.Text = "Une fiche\r\nsur deux lignes";
  notes.ForeColor = 0xFFFFFF;
  notes.BackColor = 0x000040;  // dark red
  notes.FontName = "DejaVu Serif";
  notes.FontItalic = true;
  Control& passe = f.Ajouter(Genre::CommandButton, "BoutonPasse");
  passe.Move(460, 120, 90, 30);
  passe.Caption = "Je &passe !";
  passe.Default = true;
  Control& image = f.Ajouter(Genre::CommandButton, "Bouton_gruge");
  image.Move(560, 112, 40, 40);
  image.SetPicture(Picture::Charger(test::Image("gruge", 26, 26, QColor(80, 160, 80), true)));
  image.ToolTipText = "Aide";
  Control& cadre = f.Ajouter(Genre::Frame, "Niveau");
  cadre.Move(460, 160, 190, 80);
  cadre.Caption = "Niveau";
  Control& facile = f.Ajouter(Genre::OptionButton, "Facile", &cadre);
  facile.Move(10, 20, 170, 22);
  facile.Caption = "Facile";
  Control& expert = f.Ajouter(Genre::OptionButton, "Expert", &cadre);
  expert.Move(10, 46, 170, 22);
  expert.Caption = "Expert";
  expert.SetValue(1);
  Control& sauver = f.Ajouter(Genre::CheckBox, "BTN_Sauvegarde");
  sauver.Move(252, 216, 200, 22);
  sauver.Caption = "Sauvegarder ce paramétrage";
  sauver.SetValue(1);
  Control& h = f.Ajouter(Genre::HScrollBar, "barre_h");
  h.Move(8, 232, 220, 17);
  h.Max = 52;
  h.LargeChange = 48;
  h.SetValue(10);
  Control& v = f.Ajouter(Genre::VScrollBar, "barre_v");
  v.Move(229, 8, 17, 220);
  v.Max = 266;
  v.LargeChange = 200;
  f.Ajouter(Genre::Timer, "Clignotant").Interval = 500;
  Control& lecteur = f.Ajouter(Genre::DriveListBox, "Lecteur");
  lecteur.Move(8, 388, 200, 24);
  Control& rép = f.Ajouter(Genre::DirListBox, "Repertoire");
  rép.Move(8, 256, 200, 126);
  rép.SetPath("/usr/share");
  Control& fichiers = f.Ajouter(Genre::FileListBox, "Fichier");
  fichiers.Move(216, 256, 230, 156);
  fichiers.SetPath(ORVANE_SOURCE_DIR "/toolkit");
  fichiers.SetPattern("*.h");
  Control& désactivé = f.Ajouter(Genre::CommandButton, "Desactive");
  désactivé.Move(460, 250, 120, 30);
  désactivé.Caption = "Désactivé";
  désactivé.Enabled = false;
  Control& info = f.Ajouter(Genre::Label, "Conseil");
  info.Move(460, 290, 190, 120);
  info.Caption = "Cette résolution est convenable pour jouer confortablement";
  info.ForeColor = 0x0000FF;  // red
  info.Alignment = 2;

  boucle.shell().Montrer(f, false);
  QWidget* fenêtre = boucle.rendu().Fenêtre(f);
  ASSERT_TRUE(test::Attendre([&] { return fenêtre->windowHandle()->isExposed(); }));
  const QString chemin = QStringLiteral("/tmp/orvane_toutes_les_commandes.png");
  ASSERT_TRUE(fenêtre->grab().save(chemin));
  std::printf("capture : %s\n", qPrintable(chemin));
}

// The main window's map: a 602 x 662 map picture under about a thousand pictures, in a viewport
// smaller than the map.
TEST(Mesure, RepaintOfAThousandPictures) {
  forms::Application app;
  BoucleQt boucle(app);
  auto& f = app.Obtenir<test::Forme<2>>();
  f.Width = 620;
  f.Height = 560;
  Control& carte = f.Ajouter(Genre::PictureBox, "Carte");
  carte.BorderStyle = 0;
  carte.Move(0, 0, 606, 540);

  QImage carteImg(602, 662, QImage::Format_RGB32);
  auto* rng = QRandomGenerator::global();
  for (int y = 0; y < carteImg.height(); ++y)
    for (int x = 0; x < carteImg.width(); ++x) carteImg.setPixel(x, y, rng->generate() | 0xFF000000u);
  const QString dossier = test::DossierTests();
  carteImg.save(dossier + "/carte.png");
  Control& image = f.AjouterTableau(Genre::Image, "image_region", {0}, &carte)(0);
  image.SetPicture(Picture::Charger((dossier + "/carte.png").toStdString()));

  // Per province an outline over the map and its hidden highlight; per town a marker and a ring.
  std::vector<Control*> tout{&image};
  auto tableau = [&](const char* nom, int n, int w, int h, QColor c, bool visible, int pas) {
    forms::ControlArray& t = f.AjouterTableau(Genre::Image, nom, {0}, &carte);
    const Picture p = Picture::Charger(test::Image(nom, w, h, c, true));
    for (int16_t i = 1; i <= n; ++i) {
      Control& e = t.Load(i);
      e.SetPicture(p);
      e.Move((i * pas) % 560, (i * 37) % 620);
      e.Visible = visible;
      tout.push_back(&e);
    }
  };
  tableau("Pays", 110, 64, 58, QColor(250, 240, 160, 200), true, 53);
  tableau("Inv", 110, 64, 58, QColor(0, 0, 0, 0), false, 53);
  tableau("Region", 20, 150, 140, QColor(255, 0, 0, 60), false, 97);
  tableau("rond", 330, 20, 20, QColor(255, 255, 0), true, 29);
  tableau("Rond", 330, 7, 8, QColor(255, 0, 0), true, 29);
  tableau("Drapeau", 110, 100, 141, QColor(0, 0, 255), false, 11);
  ASSERT_GE(tout.size(), 1000u);

  boucle.shell().Montrer(f, false);
  QWidget* toile = boucle.rendu().Widget(carte);
  ASSERT_TRUE(test::Attendre([&] { return toile->window()->windowHandle()->isExposed(); }));
  toile->repaint();

  constexpr int kTours = 60;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kTours; ++i) toile->repaint();
  const double repeinte = t.nsecsElapsed() / 1e6 / kTours;

  // A scroll step: every picture moves, the widgets follow, the box repaints.
  t.restart();
  for (int i = 0; i < kTours; ++i) {
    const int d = i % 2 == 0 ? -9 : 9;
    for (Control* c : tout) c->Left += d;
    boucle.rendu().Synchroniser();
    toile->repaint();
  }
  const double défilement = t.nsecsElapsed() / 1e6 / kTours;

  // A blink: one province shown or hidden.
  Control& clignotant = f.TrouverTableau("Pays")->operator()(50);
  t.restart();
  for (int i = 0; i < kTours; ++i) {
    clignotant.Visible = !clignotant.Visible;
    boucle.rendu().Synchroniser();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }
  const double clignotement = t.nsecsElapsed() / 1e6 / kTours;

  std::printf("carte de %zu images, zone de 606 x 540 : repeinte %.2f ms, pas de défilement %.2f ms, "
              "clignotement %.2f ms\n",
              tout.size(), repeinte, défilement, clignotement);
  RecordProperty("repeinte_ms", QString::number(repeinte, 'f', 2).toStdString());
  RecordProperty("defilement_ms", QString::number(défilement, 'f', 2).toStdString());
}

}  // namespace
}  // namespace orvane::toolkit
