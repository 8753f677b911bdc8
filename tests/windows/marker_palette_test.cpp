// The marker palette: its forty swatches, and the markers a choice recolours.
#include <gtest/gtest.h>

#include "mainwindow/graphismes.h"
#include "support/engine_fixture.h"
#include "windows/marker_palette.h"

namespace orvane {
namespace {

class PaletteTest : public test::Moteur {
 protected:
  // The palette opened from a menu; the player clicks swatch k, or the close picture for 0.
  void Choisir(void (Ecran_principal::*menu)(), int16_t k) {
    t.shell.actionsModales["Palette"] = [k](forms::Form& f) {
      auto& p = static_cast<Palette&>(f);
      if (k == 0)
        p.BoutonFermeture_Click();
      else
        p.ChoixCouleur_Click(k);
    };
    (E().*menu)();
  }
  forms::Picture Pastille(int k) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "palette_%02d.png", k - 1);
    return Image_programme(prog, nom);
  }
  // Every marker of one kind, template included, has picture p.
  void Repères(bool capitales, const forms::Picture& p) {
    forms::ControlArray& tableau = capitales ? E().RondPref : E().RondVille;
    EXPECT_EQ(tableau(0).Picture(), p);
    for (int16_t t = 1; t <= kNbVilles; ++t)
      if (c.Villes[t].Capitale == capitales) {
        ASSERT_EQ(tableau(t).Picture(), p) << t;
      }
  }
};

TEST_F(PaletteTest, FortySwatchesWithTheirColourNames) {
  Palette& p = prog.app.Obtenir<Palette>(prog);
  EXPECT_EQ(p.Left, (1280 - 132) / 2);
  EXPECT_EQ(p.Top, (1024 - 99) / 2);
  EXPECT_EQ(p.Caption, "");
  EXPECT_EQ(p.BoutonFermeture.Left, 112);
  EXPECT_EQ(p.BoutonFermeture.Width, 19);
  struct Cas {
    int16_t k;
    int left, top;
    const char* nom;
  };
  for (const Cas& k : {Cas{1, 8, 24, "Noir"}, Cas{8, 120, 24, "Gris - 80%"}, Cas{21, 72, 56, "Vert d'eau"},
                       Cas{33, 8, 88, "Rose saumon"}, Cas{40, 120, 88, "Blanc"}}) {
    const forms::Control& s = p.ChoixCouleur(k.k);
    EXPECT_EQ(s.Left, k.left) << k.k;
    EXPECT_EQ(s.Top, k.top) << k.k;
    EXPECT_EQ(s.ToolTipText, k.nom);
    EXPECT_EQ(s.Picture(), Pastille(k.k));
    EXPECT_EQ(s.Width, 7);
    EXPECT_EQ(s.Height, 8);
  }
}

// One kind is recoloured, hidden markers included; the other kind keeps its picture; the close
// picture changes nothing; a second choice wins.
TEST_F(PaletteTest, AChoiceRecoloursEveryMarkerOfItsKindOnly) {
  const forms::Picture villes = E().RondVille(0).Picture();
  const forms::Picture capitales = E().RondPref(0).Picture();
  ASSERT_FALSE(E().RondPref(1).Visible);  // no game: capital markers hidden

  Choisir(&Ecran_principal::MenuCouleurPréfectures_Click, 10);
  EXPECT_EQ(prog.spéciaux.ChoixCouleurRepère, 2);
  Repères(true, Pastille(10));
  Repères(false, villes);
  EXPECT_EQ(prog.app.Trouver("Palette"), nullptr);

  Choisir(&Ecran_principal::MenuCouleurSousPréfectures_Click, 0);
  Repères(true, Pastille(10));
  Repères(false, villes);

  Choisir(&Ecran_principal::MenuCouleurSousPréfectures_Click, 27);
  Repères(false, Pastille(27));
  Choisir(&Ecran_principal::MenuCouleurPréfectures_Click, 40);
  Repères(true, Pastille(40));
  Repères(false, Pastille(27));
  EXPECT_NE(capitales, Pastille(40));

  // A hidden capital marker shows its new colour once a game shows it.
  Jouer_étape(EtapeProvinces, 1);
  EXPECT_TRUE(E().RondPref(5).Visible);
  EXPECT_EQ(E().RondPref(5).Picture(), Pastille(40));
}

}  // namespace
}  // namespace orvane
