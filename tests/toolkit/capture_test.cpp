// A form with every kind of control, shown and looked at on screen: each control in its place, in
// its colours. A failing run keeps the picture to look at.
#include <gtest/gtest.h>

#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>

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
  const QImage capture = fenêtre->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(capture.size(), fenêtre->size());

  // Where a control shows in the window's picture.
  auto zone = [&](const Control& c) {
    const QRect g = boucle.rendu().RectangleÉcran(c);
    return QRect(fenêtre->mapFromGlobal(g.topLeft()), g.size()) & capture.rect();
  };
  auto proche = [](QRgb p, QColor c) {
    return std::abs(qRed(p) - c.red()) <= 8 && std::abs(qGreen(p) - c.green()) <= 8 && std::abs(qBlue(p) - c.blue()) <= 8;
  };
  auto compteDans = [&](const QRect& r, const std::function<bool(QRgb)>& garde) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += garde(capture.pixel(x, y));
    return n;
  };
  auto compte = [&](const Control& c, const std::function<bool(QRgb)>& garde) { return compteDans(zone(c), garde); };
  auto part = [&](const Control& c, QColor couleur) {
    const int aire = zone(c).width() * zone(c).height();
    return aire ? double(compte(c, [&](QRgb p) { return proche(p, couleur); })) / aire : 0.0;
  };

  // The map box: its pictures in stacking order, the sea under them, the ring over the provinces.
  const struct {
    const char* quoi;
    QPoint où;
    QColor couleur;
  } points[] = {
      {"the sea", zone(fond).topLeft() + QPoint(4, 200), QColor(170, 200, 230)},
      {"province 1", zone(pays(1)).center(), couleurs[0]},
      {"province 3", zone(pays(3)).center(), couleurs[2]},
      {"the ring over the provinces", zone(rond).center(), Qt::red},
      {"the bulb", zone(bulbe).center(), QColor(255, 220, 0)},
      {"the button's picture", zone(image).center(), QColor(80, 160, 80)},
  };
  for (const auto& p : points) {
    ASSERT_TRUE(capture.rect().contains(p.où)) << p.quoi;
    const QRgb vu = capture.pixel(p.où);
    EXPECT_TRUE(proche(vu, p.couleur)) << p.quoi << ": " << qPrintable(QColor(vu).name()) << " instead of "
                                       << qPrintable(p.couleur.name());
  }
  // Text boxes in their own colours: the background fills most of the box, the text shows on it.
  auto jaune = [](QRgb p) { return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) < 90; };
  auto clair = [](QRgb p) { return qRed(p) > 180 && qGreen(p) > 180 && qBlue(p) > 180; };
  auto sombre = [](QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; };
  auto rouge = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; };
  for (int16_t k = 0; k < 7; ++k) {
    EXPECT_GT(part(digit(k), Qt::black), 0.5) << "digit " << k;
    EXPECT_GE(compte(digit(k), jaune), 5) << "digit " << k;
  }
  EXPECT_GT(part(notes, QColor(0x40, 0, 0)), 0.5);
  EXPECT_GE(compte(notes, clair), 10);
  EXPECT_GT(part(nom, Qt::white), 0.5);
  EXPECT_GE(compte(nom, sombre), 10);
  // A label's red text on the window's own background.
  EXPECT_GE(compte(info, rouge), 10);
  EXPECT_EQ(compte(titre, rouge), 0);


  // Option buttons and the check box: the chosen option's dot and the box's mark in their
  // indicators, none in the other option's; each one's caption beside it.
  auto indicateur = [&](const Control& c) { return zone(c).adjusted(0, 0, -(zone(c).width() - 18), 0); };
  auto légende = [&](const Control& c) { return zone(c).adjusted(20, 0, 0, 0); };
  EXPECT_GE(compteDans(indicateur(expert), sombre), 4) << "the chosen option shows no dot";
  EXPECT_EQ(compteDans(indicateur(facile), sombre), 0) << "the other option shows a dot";
  EXPECT_GE(compteDans(indicateur(sauver), sombre), 4) << "the ticked box shows no mark";
  for (const Control* c : {&facile, &expert, &sauver}) EXPECT_GE(compteDans(légende(*c), sombre), 10) << c->Name();

  // The frames: their captions, and their borders apart from the window's background.
  const QColor fondFenêtre = fenêtre->palette().color(QPalette::Window);
  for (const Control* c : {&score, &cadre}) {
    const QRect z = zone(*c);
    EXPECT_GE(compteDans(QRect(z.left(), z.top(), z.width(), 18), sombre), 10) << c->Name() << " shows no caption";
    const QRect bas(z.left() + 10, z.bottom() - 2, z.width() - 20, 3);
    EXPECT_GE(compteDans(bas, [&](QRgb p) { return !proche(p, fondFenêtre); }), bas.width() / 2) << c->Name() << " has no border";
  }

  // The scroll bars: their arrows at both ends, and the thumb where the value puts it, lighter than
  // the track (the horizontal one a tenth of its way, the vertical one at the top).
  auto clarté = [](QRgb p) { return qGray(p); };
  auto flèche = [](QRgb p) { return qGray(p) < 140; };
  const int bout = 16;
  {
    const QRect z = zone(h);
    const int piste = z.width() - 2 * bout, milieu = z.center().y();
    EXPECT_GE(compteDans(QRect(z.left(), z.top(), bout, z.height()), flèche), 3) << "the left arrow";
    EXPECT_GE(compteDans(QRect(z.right() - bout, z.top(), bout, z.height()), flèche), 3) << "the right arrow";
    // The thumb covers 48 of 100 from 10: its middle at 34 % of the track, the track bare past 90 %.
    const int pouce = clarté(capture.pixel(z.left() + bout + piste * 34 / 100, milieu));
    const int nu = clarté(capture.pixel(z.left() + bout + piste * 95 / 100, milieu));
    EXPECT_GT(pouce, nu + 8) << "the horizontal thumb is not where its value is";
    EXPECT_LT(clarté(capture.pixel(z.left() + bout + 2, milieu)), pouce - 8) << "the horizontal thumb starts at 0";
  }
  {
    const QRect z = zone(v);
    const int piste = z.height() - 2 * bout, milieu = z.center().x();
    EXPECT_GE(compteDans(QRect(z.left(), z.top(), z.width(), bout), flèche), 3) << "the top arrow";
    EXPECT_GE(compteDans(QRect(z.left(), z.bottom() - bout, z.width(), bout), flèche), 3) << "the bottom arrow";
    // 200 of 466 from 0: the thumb over the first 43 %.
    const int pouce = clarté(capture.pixel(milieu, z.top() + bout + piste * 20 / 100));
    const int nu = clarté(capture.pixel(milieu, z.top() + bout + piste * 90 / 100));
    EXPECT_GT(pouce, nu + 8) << "the vertical thumb is not at the top";
  }

  // The three lists: the drive shown, the folders with the open one highlighted, the files on
  // the list's white.
  const QColor surlignage = fenêtre->palette().color(QPalette::Highlight);
  EXPECT_GE(compte(lecteur, sombre), 3) << "the drive list shows no drive";
  EXPECT_GE(compte(rép, sombre), 30) << "the folder list shows no folder";
  EXPECT_GE(compte(rép, [&](QRgb p) { return proche(p, surlignage); }), 150) << "the open folder is not highlighted";
  EXPECT_GT(part(fichiers, Qt::white), 0.5);
  EXPECT_GE(compte(fichiers, sombre), 100) << "the file list shows no file";

  // The menu bar above the client area, its titles written.
  const QRect barre(0, 0, capture.width(), boucle.rendu().Widget(f)->y());
  EXPECT_GE(barre.height(), 10);
  EXPECT_GE(compteDans(barre, sombre), 20) << "the menu bar shows no title";

  // A disabled button's caption greyed, where an enabled one's is dark.
  EXPECT_GE(compte(passe, sombre), 10);
  EXPECT_EQ(compte(désactivé, sombre), 0) << "the disabled button's caption is not greyed";
  EXPECT_GE(compteDans(zone(désactivé).adjusted(6, 6, -6, -6), [](QRgb p) { return qGray(p) < 215; }), 10)
      << "the disabled button shows no caption";

  if (HasFailure()) {
    const QString chemin = test::DossierTests() + QStringLiteral("/toutes_les_commandes.png");
    capture.save(chemin);
    std::printf("capture : %s\n", qPrintable(chemin));
  }
}

}  // namespace
}  // namespace orvane::toolkit
