// The map box fitted to the screen, the panels beside it, scrolling and bringing a province into
// view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "support/main_window_fixture.h"
#include "mainwindow/layout.h"

namespace orvane::test {
namespace {

class DispositionTest : public FenêtrePrincipaleTest {
 protected:
  // A screen of that width whose work area ends at bas; the map box lies 55 pixels below the top.
  void Écran(int largeur, int bas, bool pleineLargeur = false) {
    C().LargeurEcran = largeur;
    t.affichage.zone = {0, 0, largeur, bas};
    C().CartePleineLargeur = pleineLargeur;
  }
};

struct CasDisposition {
  const char* nom;
  int largeur, bas;
  bool pleineLargeur;
  int w, h;
  bool barreH, barreV;
  int hMax, hGrand, hPetit;
  int vMax, vGrand, vPetit;
};

TEST_F(DispositionTest, MapBoxAndScrollBarsFitTheScreen) {
  const CasDisposition cas[] = {
      // 1024 - 200 - 30 = 794: room for the whole map width, 4 pixels to spare.
      {"1024 de large", 1024, 738, false, 606, 662, false, false, 0, 0, 0, 0, 0, 0},
      // The window fits the screen: 800 - 10 - 16 - 30 - 200 = 544 < 602, and below the box
      // 571 - 55 - 5 - 16 = 495 < 662: both bars.
      {"800 de large", 800, 571, false, 544, 495, true, true, 62, 58, 11, 171, 167, 167},
      // A box 395 high: a page of 355, and the small step is the whole page.
      {"395 de haut", 1024, 455, false, 590, 395, false, true, 0, 0, 0, 271, 355, 355},
      {"très grand", 1920, 1050, false, 606, 662, false, false, 0, 0, 0, 0, 0, 0},
      // Revision takes the whole width and keeps no room for the hidden panel: 744 >= 602.
      {"pleine largeur", 800, 738, true, 606, 662, false, false, 0, 0, 0, 0, 0, 0},
  };
  for (const CasDisposition& k : cas) {
    SCOPED_TRACE(k.nom);
    Écran(k.largeur, k.bas, k.pleineLargeur);
    Disposer_carte(prog);
    const forms::Control& carte = E().Carte;
    EXPECT_EQ(carte.Left, 10);
    EXPECT_EQ(carte.Top, 5);
    EXPECT_EQ(carte.Width, k.w);
    EXPECT_EQ(carte.Height, k.h);
    EXPECT_EQ(C().CadreCarte.Top, 55);
    EXPECT_EQ(C().BasZoneDeTravail, k.bas);
    EXPECT_EQ(E().barre_h.Visible, k.barreH);
    EXPECT_EQ(E().barre_v.Visible, k.barreV);
    if (k.barreH) {
      EXPECT_EQ(E().barre_h.Max, k.hMax);
      EXPECT_EQ(E().barre_h.LargeChange, k.hGrand);
      EXPECT_EQ(E().barre_h.SmallChange, k.hPetit);
      EXPECT_EQ(E().barre_h.Width, k.w);
      EXPECT_EQ(E().barre_h.Left, 10);
      EXPECT_EQ(E().barre_h.Top, 5 + k.h);
    }
    if (k.barreV) {
      EXPECT_EQ(E().barre_v.Max, k.vMax);
      EXPECT_EQ(E().barre_v.LargeChange, k.vGrand);
      EXPECT_EQ(E().barre_v.SmallChange, k.vPetit);
      EXPECT_EQ(E().barre_v.Left, 10 + k.w);
      EXPECT_EQ(E().barre_v.Top, 5);
      EXPECT_EQ(E().barre_v.Height, k.h);
    }
    // The window ends the box's top margin below the box and its bar; its width keeps room for
    // the vertical bar whether it shows or not, and for the panel when it shows.
    EXPECT_EQ(E().Height, 5 + k.h + 5 + (k.barreH ? 16 : 0));
    EXPECT_EQ(C().HauteurFenêtrePrincipale, E().Height * 15);
    EXPECT_EQ(E().Width, 10 + k.w + 16 + 30 + (k.pleineLargeur ? 0 : 200));
    EXPECT_LE(E().Width, k.largeur);
    EXPECT_LE(50 + E().Height, k.bas);
  }
}

TEST_F(DispositionTest, TheWindowFrameIncludedFitsTheWorkArea) {
  // A window manager's frame: 3 pixels at each side and at the bottom; the client area starts 5
  // pixels above the map box.
  for (const auto& [largeur, bas] : {std::pair{800, 571}, std::pair{1024, 738}}) {
    SCOPED_TRACE(largeur);
    Écran(largeur, bas);
    t.shell.rectangles["Ecran_principal"] = {7, 20, 7 + E().Width + 6, 50 + E().Height + 3};
    Disposer_carte(prog);
    EXPECT_LE(E().Width + 6, largeur);
    EXPECT_LE(50 + E().Height + 3, bas);
    if (largeur == 800) {
      // The box takes what the frame leaves, not a pixel less.
      EXPECT_EQ(E().Width + 6, 800);
      EXPECT_EQ(50 + E().Height + 3, 571);
    }
  }
}

TEST_F(DispositionTest, ThePanelSitsBesideTheBoxAndStaysWhereItIsOnASecondLayout) {
  Écran(800, 571);
  Disposer_panneau(prog);
  const int x0 = 10 + 544 + 16 + 10;
  EXPECT_EQ(E().que_faire.Left, x0);
  EXPECT_EQ(E().que_faire.Top, 5);
  EXPECT_EQ(E().Elément_recherché.Top, E().que_faire.Bottom() + 10);
  EXPECT_EQ(E().Texte_à_chercher.Top, E().Elément_recherché.Bottom() + 10);
  const forms::Control& restants = E().Boîte_restants;
  EXPECT_EQ(restants.Left, x0);
  EXPECT_EQ(restants.Top, E().Texte_à_chercher.Bottom() + 10);
  EXPECT_EQ(E().Bouton_gruge.Bottom(), restants.Bottom());
  EXPECT_EQ(E().Bouton_gruge.Left, restants.Right() + 5);
  EXPECT_EQ(E().BoutonPasse.Left, E().Bouton_gruge.Left);
  EXPECT_EQ(E().BoutonPasse.Top, E().Bouton_gruge.Top);
  EXPECT_EQ(E().Boîte_score.Top, restants.Bottom() + 10);
  // Digits 0, 6, 5 ... 1 from left to right, one every 24 pixels; counts 3, 2, 1.
  const int16_t ordre[] = {0, 6, 5, 4, 3, 2, 1};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(E().Digit(ordre[k]).Left, x0 + 2 + 24 * k) << ordre[k];
    EXPECT_EQ(E().Digit(ordre[k]).Top, E().Boîte_score.Top + 20);
  }
  for (int16_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(E().Reste(j).Left, x0 + 6 + 24 * (3 - j)) << j;
    EXPECT_EQ(E().Reste(j).Top, restants.Top + 20);
  }
  EXPECT_EQ(E().BoîteProvinces.Top, restants.Top);
  EXPECT_EQ(E().NombreProvinces.Top, restants.Top + 25);
  EXPECT_FALSE(E().BoîteProvinces.Visible || E().NombreProvinces.Visible || E().EtiquetteProvinces.Visible);
  // The setup panel: its heading at the box's top right, no gap.
  EXPECT_EQ(E().LBL_param(1).Left, 10 + 544 + 16);
  EXPECT_EQ(E().LBL_param(1).Top, 5);
  const int écartBouton = E().Bouton(16).Left - E().LBL_param(1).Left;
  const int écartOK = E().BTN(1).Top - E().LBL_param(1).Top;

  const int digit = E().Digit(1).Left, reste = E().Reste(3).Left, nombre = E().NombreProvinces.Left;
  Disposer_panneau(prog);
  EXPECT_EQ(E().Digit(1).Left, digit);
  EXPECT_EQ(E().Reste(3).Left, reste);
  EXPECT_EQ(E().NombreProvinces.Left, nombre);

  // A wider screen moves everything as a block.
  Écran(1024, 738);
  Disposer_panneau(prog);
  EXPECT_EQ(E().que_faire.Left, 10 + 606 + 16 + 10);
  EXPECT_EQ(E().Digit(1).Left, digit + (606 - 544));
  EXPECT_EQ(E().LBL_param(1).Left, 10 + 606 + 16);
  EXPECT_EQ(E().Bouton(16).Left - E().LBL_param(1).Left, écartBouton);
  EXPECT_EQ(E().BTN(1).Top - E().LBL_param(1).Top, écartOK);
}

// Every control of the setup panel.
std::vector<forms::Control*> PanneauParamétrage(Ecran_principal& e) {
  std::vector<forms::Control*> v;
  for (int16_t j = 1; j <= 13; ++j) v.push_back(&e.LBL_param(j));
  for (int16_t k = 1; k <= 16; ++k) v.push_back(&e.Bouton(k));
  for (int16_t j = 1; j <= 2; ++j) v.push_back(&e.BTN(j));
  v.push_back(&e.BTN_Sauvegarde);
  v.push_back(&e.BTN_Démarrage);
  return v;
}

bool SeChevauchent(const forms::Control& a, const forms::Control& b) {
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

TEST_F(DispositionTest, OKAndAnnulerStayInTheWindowWhateverItsHeight) {
  // The panel as designed, on a screen tall enough for it.
  Écran(1024, 738);
  Disposer_panneau(prog);
  std::map<const forms::Control*, std::pair<int, int>> dessin;  // top below the heading, height
  for (forms::Control* c : PanneauParamétrage(E())) dessin[c] = {c->Top - E().LBL_param(1).Top, c->Height};
  ASSERT_EQ(dessin[&E().BTN(1)].first + 28 + 5 + 5, 505) << "the panel as designed needs a window 505 high";

  struct {
    const char* nom;
    int largeur, bas, hautCarte;  // the map box's top on the screen: lower with a taller title and menu bar
    int hauteurConsignes;         // the instructions' height once fitted
  } cas[] = {
      // Room for the panel as designed.
      {"800 x 600", 800, 571, 55, 170},
      // A desktop panel takes 70 pixels: the gaps between the rows close up.
      {"800 x 600 et un tableau de bord", 800, 530, 55, 170},
      // 75 pixels short: the gaps give 39 down to 2 pixels each, the instructions the rest.
      {"640 x 480", 640, 480, 55, 170 - (75 - 39)},
      {"640 x 480 en grands caractères", 640, 480, 90, 170 - (110 - 39)},
      // Nothing left to close: OK and Annuler go over the rows above them.
      {"300 de haut", 640, 300, 55, 20},
      // Back on a tall screen the panel is as designed again.
      {"1024 x 768", 1024, 738, 55, 170},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Écran(k.largeur, k.bas);
    t.shell.rectangles["Carte"] = {10, k.hautCarte, 616, k.hautCarte + 662};
    Disposer_panneau(prog);
    const int hauteur = E().Height;
    const auto panneau = PanneauParamétrage(E());
    for (int16_t j = 1; j <= 2; ++j) {
      const forms::Control& b = E().BTN(j);
      EXPECT_GE(b.Top, 0) << j;
      EXPECT_LE(b.Bottom(), hauteur - 5) << j;
      EXPECT_LE(b.Right(), E().Width) << j;
      EXPECT_EQ(b.Height, 28) << j;
    }
    EXPECT_EQ(E().LBL_param(1).Top, 5);
    EXPECT_EQ(E().LBL_param(2).Height, k.hauteurConsignes);
    if (hauteur >= 505) {
      for (forms::Control* c : panneau) {
        EXPECT_EQ(c->Top - E().LBL_param(1).Top, dessin[c].first) << c->Name() << c->Index();
        EXPECT_EQ(c->Height, dessin[c].second) << c->Name() << c->Index();
      }
    } else {
      EXPECT_EQ(E().BTN(1).Bottom(), hauteur - 5);
    }
    // The whole panel within the window, no control over another, unless OK and Annuler had to.
    if (hauteur >= 300) {
      for (std::size_t a = 0; a < panneau.size(); ++a) {
        EXPECT_LE(panneau[a]->Bottom(), hauteur) << panneau[a]->Name() << panneau[a]->Index();
        for (std::size_t b = a + 1; b < panneau.size(); ++b)
          EXPECT_FALSE(SeChevauchent(*panneau[a], *panneau[b]))
              << panneau[a]->Name() << panneau[a]->Index() << " / " << panneau[b]->Name() << panneau[b]->Index();
      }
    } else {
      // In front of what they cover, they take its clicks.
      const auto& ordre = E().Enfants();
      auto rang = [&](const forms::Control* c) { return std::find(ordre.begin(), ordre.end(), c) - ordre.begin(); };
      for (int16_t j = 1; j <= 2; ++j)
        for (forms::Control* c : panneau) {
          if (c == &E().BTN(j) || !SeChevauchent(*c, E().BTN(j))) continue;
          EXPECT_GT(rang(&E().BTN(j)), rang(c)) << c->Name();
        }
    }
    // A mode change lays the map out again: the panel stays where it is.
    std::map<const forms::Control*, int> hauts;
    for (forms::Control* c : panneau) hauts[c] = c->Top;
    Disposer_carte(prog);
    for (forms::Control* c : panneau) EXPECT_EQ(c->Top, hauts[c]) << c->Name() << c->Index();
  }
}

// The setup shown, not edited, has no OK nor Annuler: the instructions, which tell how to leave it,
// keep the room those would take.
TEST_F(DispositionTest, TheSetupShownGivesTheInstructionsTheRoomOfItsHiddenButtons) {
  struct {
    const char* nom;
    int largeur, bas;
    int consignesEditées, consignesAffichées;
  } cas[] = {
      {"800 x 600", 800, 571, 170, 170},
      // 75 pixels short, 37 without the buttons: the gaps above the buttons give 31 of them.
      {"640 x 480", 640, 480, 170 - (75 - 39), 170 - (37 - 31)},
      // 145 pixels short, 107 without the buttons.
      {"640 x 480 et un tableau de bord", 640, 410, 170 - (145 - 39), 170 - (107 - 31)},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Écran(k.largeur, k.bas);
    t.shell.rectangles["Carte"] = {10, 55, 616, 55 + 662};
    Disposer_panneau(prog);
    for (const int16_t mode : {EtapeDéfinitionParamétrage, EtapeAffichageParamétrage}) {
      C().Etape = mode;
      Disposer_carte(prog);
      const bool affichée = mode == EtapeAffichageParamétrage;
      EXPECT_EQ(E().LBL_param(2).Height, affichée ? k.consignesAffichées : k.consignesEditées) << mode;
      // The last row shown ends within the window.
      EXPECT_LE(E().LBL_param(11).Bottom(), E().Height) << mode;
      if (!affichée) {
        EXPECT_LE(E().BTN(1).Bottom(), E().Height - 5);
      }
    }
  }
}

TEST_F(DispositionTest, ScrollingMovesTheMapAndEveryItemOverItAndTheLayoutBringsItBack) {
  Écran(800, 571);
  Disposer_panneau(prog);
  Communs& c = C();
  E().barre_h.SetValue(30);
  E().barre_v.SetValue(12);
  EXPECT_EQ(E().image_région(0).Left, -30);
  EXPECT_EQ(E().image_région(0).Top, -12);
  for (int16_t i : {1, 55, 110}) {
    EXPECT_EQ(E().Pays(i).Left, c.Provinces[i].X - 30);
    EXPECT_EQ(E().Inv(i).Top, c.Provinces[i].Y - 12);
  }
  for (int16_t k : {1, 110, 111, 330}) {
    const forms::Control& repère = c.Villes[k].Capitale ? E().RondPref(k) : E().RondVille(k);
    EXPECT_EQ(repère.Left, c.Villes[k].X - 30) << k;
    EXPECT_EQ(repère.Top, c.Villes[k].Y - 12) << k;
    // The ring stays centred on its marker (a 20 x 20 ring on a 7 x 8 marker: 6 and 6).
    EXPECT_EQ(E().rond(k).Left, repère.Left - (E().rond(k).Width - repère.Width) / 2) << k;
    EXPECT_EQ(E().rond(k).Top, repère.Top - (E().rond(k).Height - repère.Height) / 2) << k;
  }
  EXPECT_EQ(E().Région(7).Left, c.Régions[7].X - 30);

  Disposer_panneau(prog);
  EXPECT_EQ(E().barre_h.Value(), 0);
  EXPECT_EQ(E().barre_v.Value(), 0);
  EXPECT_EQ(E().image_région(0).Left, 0);
  EXPECT_EQ(E().Pays(55).Top, c.Provinces[55].Y);
}

TEST_F(DispositionTest, HelpBringsAProvinceBelowTheViewIntoItsMiddle) {
  Écran(1024, 460);  // a box 400 high, the map 662: vertical bar only
  Disposer_panneau(prog);
  ASSERT_TRUE(E().barre_v.Visible);
  ASSERT_EQ(E().Carte.Height, 400);
  struct {
    int16_t y, hauteur;
    int départ, attendu;
  } cas[] = {
      // From the origin, its bottom edge goes to the middle of the view...
      {410, 20, 0, 230},
      // ...or the map ends when less than half a view of it lies below.
      {500, 40, 0, 262},
      // In view already: no scroll.
      {100, 50, 0, 0},
      // Above the offset and in the view's top half: back to the top.
      {100, 20, 230, 0},
      // Above the offset in the lower half: the first step scrolls to its top less half a view,
      // and the second sees the new place and goes on to the end of the map.
      {480, 20, 266, 262},
  };
  constexpr int16_t i = 40;
  for (const auto& k : cas) {
    C().Provinces[i].Y = k.y;
    E().Pays(i).Height = k.hauteur;
    E().barre_v.SetValue(k.départ);
    Défiler_verticalement(prog);
    int16_t province = i;
    Cadrer_sur_pays(prog, province);
    EXPECT_EQ(E().barre_v.Value(), k.attendu) << k.y << " depuis " << k.départ;
    EXPECT_EQ(E().Pays(i).Top, k.y - k.attendu);
  }
  EXPECT_EQ(E().barre_h.Value(), 0);  // a hidden bar is left alone
}

TEST_F(DispositionTest, HelpScrollsSidewaysOnANarrowScreen) {
  Écran(800, 571);
  Disposer_panneau(prog);
  constexpr int16_t i = 61;
  C().Provinces[i].X = 580;
  C().Provinces[i].Y = 100;
  E().Pays(i).Width = 30;
  E().Pays(i).Height = 20;
  Défiler_horizontalement(prog);
  Défiler_verticalement(prog);
  int16_t province = i;
  Cadrer_sur_pays(prog, province);
  EXPECT_EQ(E().barre_h.Value(), 602 - 544);
  EXPECT_EQ(E().barre_v.Value(), 0);
  EXPECT_EQ(E().Pays(i).Left, 580 - 58);
}

}  // namespace
}  // namespace orvane::test
