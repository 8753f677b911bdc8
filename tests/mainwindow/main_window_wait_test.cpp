// The wait window: the screen's mode written out, the survey of wider display modes, the advice.
#include <gtest/gtest.h>

#include "mainwindow/patience.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/start.h"
#include "support/programme_de_test.h"

namespace orvane::test {
namespace {

// Strings and the message table are loaded before each test; Écran sets the fake display's size,
// depth and mode list before the window loads.
class PatienceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.ChargerChaînes();
    Charger_textes(prog);
  }
  void Écran(int largeur, int hauteur, int bits, std::vector<ModeAffichage> modes) {
    t.affichage.largeur = largeur;
    t.affichage.hauteur = hauteur;
    t.affichage.bits = bits;
    t.affichage.modes = std::move(modes);
  }
  Patience& Charger() { return prog.app.Obtenir<Patience>(prog); }
  // Message lookup with at(), so a missing message number throws.
  const std::string& M(int k) { return prog.communs.Messages.at(static_cast<std::size_t>(k)); }

  ProgrammeDeTest t;
  Programme& prog = t.prog;
};

TEST_F(PatienceTest, ModeTextByColourDepth) {
  const std::string couleurs = M(97);
  // 4 bits gives "16 " with a space, 8 and 16 bits the count with none, 24 and 32 bits the colours
  // word then the depth.
  EXPECT_EQ(Texte_mode(prog, 640, 480, 4), "640x480  [16 " + couleurs + "]");
  EXPECT_EQ(Texte_mode(prog, 800, 600, 8), "800x600  [256" + couleurs + "]");
  EXPECT_EQ(Texte_mode(prog, 1024, 768, 16), "1024x768  [65536" + couleurs + "]");
  EXPECT_EQ(Texte_mode(prog, 1280, 1024, 24), "1280x1024  [" + couleurs + " 24 bits]");
  EXPECT_EQ(Texte_mode(prog, 1920, 1080, 32), "1920x1080  [" + couleurs + " 32 bits]");
  // A depth the table does not know stops after the bracket.
  EXPECT_EQ(Texte_mode(prog, 1024, 768, 15), "1024x768  [");
}

// Only modes wider than the current 800 and of 16 bits or more qualify; the best is copied into
// slot 0, the modes themselves sit from slot 1, so the fifth mode, 1152, is at 5.
TEST_F(PatienceTest, SurveyKeepsTheWidestModeOfSixteenBitsOrMore) {
  prog.communs.LargeurEcran = 800;
  prog.communs.CouleursEcran = 32;
  // Only 8-bit modes are wider: nothing to propose.
  t.affichage.modes = {{1024, 768, 8, 60}, {800, 600, 32, 60}, {640, 480, 32, 60}};
  EXPECT_FALSE(Meilleure_résolution(prog));
  // With nothing proposed slot 0 keeps the current width.
  EXPECT_EQ(prog.communs.Résolutions[0].Largeur, 800);

  // The greatest width wins, then the greater depth; on a full tie the first enumerated.
  t.affichage.modes = {{1024, 768, 32, 60}, {1280, 960, 16, 60}, {1280, 1024, 32, 60},
                       {1280, 800, 32, 75}, {1152, 864, 32, 60}};
  EXPECT_TRUE(Meilleure_résolution(prog));
  const Résolution& r = prog.communs.Résolutions[0];
  EXPECT_EQ(r.Largeur, 1280);
  EXPECT_EQ(r.Hauteur, 1024);
  EXPECT_EQ(r.Couleurs, 32);
  EXPECT_EQ(prog.communs.Résolutions[5].Largeur, 1152);
}

// The capacity grows in steps of ten: 37 modes end at capacity 46, with 47 slots counting slot 0;
// the widest, 836, is both the last mode at 37 and the best in slot 0.
TEST_F(PatienceTest, SurveyGrowsByTenAndLosesNoMode) {
  prog.communs.LargeurEcran = 640;
  std::vector<ModeAffichage> modes;
  for (int k = 0; k < 37; ++k) modes.push_back({800 + k, 600, 32, 60});
  t.affichage.modes = modes;
  EXPECT_TRUE(Meilleure_résolution(prog));
  EXPECT_EQ(prog.communs.CapacitéRésolutions, 46);
  ASSERT_EQ(prog.communs.Résolutions.size(), 47u);
  EXPECT_EQ(prog.communs.Résolutions[37].Largeur, 836);
  EXPECT_EQ(prog.communs.Résolutions[0].Largeur, 836);
}

TEST_F(PatienceTest, LoadMeasuresTheScreenCentresTheWindowAndFillsItsTexts) {
  Écran(1024, 768, 24, {{1024, 768, 24, 60}});
  Patience& p = Charger();
  EXPECT_EQ(prog.communs.LargeurEcran, 1024);
  EXPECT_EQ(prog.communs.HauteurEcran, 768);
  EXPECT_EQ(prog.communs.CouleursEcran, 24);
  EXPECT_EQ(p.Caption, M(91) + "...  (" + M(0) + ")");
  // The window, 500 x 282, is centred: (1024 - 500) / 2 = 262 and (768 - 282) / 2 = 243.
  EXPECT_EQ(p.Left, (1024 - 500) / 2);
  EXPECT_EQ(p.Top, (768 - 282) / 2);
  EXPECT_EQ(p.Adresse.Caption, M(95));
  EXPECT_EQ(p.Commentaire.Caption, M(96) + Texte_mode(prog, 1024, 768, 24));
  EXPECT_EQ(Indice_Patience(prog), 0);
}

TEST_F(PatienceTest, AdviceByWiderModeAndScreenWidth) {
  // Colours are stored as &HBBGGRR, so red is 0x0000FF.
  const int32_t noir = 0x000000, rouge = 0x0000FF;  // &HBBGGRR
  struct {
    int largeur;
    bool plusLarge;
    int32_t couleur;
    std::string conseil;
  } cas[] = {
      {1024, true, noir, M(100) + Texte_mode(prog, 1600, 1200, 32) + " ; " + M(101)},
      // 768 counts as wide enough.
      {768, true, noir, M(100) + Texte_mode(prog, 1600, 1200, 32) + " ; " + M(101)},
      {800, false, noir, M(98)},
      {767, true, rouge, M(100) + Texte_mode(prog, 1600, 1200, 32) + M(108)},
      {600, true, rouge, M(100) + Texte_mode(prog, 1600, 1200, 32) + M(107)},
      {640, false, rouge, M(99)},
  };
  // A width of 768 or more gives black advice, a narrower one red; a wider mode, when present, is
  // named in the advice.
  for (const auto& k : cas) {
    Écran(k.largeur, 600, 32, {{k.largeur, 600, 32, 60}});
    if (k.plusLarge) t.affichage.modes.push_back({1600, 1200, 32, 60});
    Patience& p = Charger();
    EXPECT_EQ(p.Conseil.ForeColor, k.couleur) << k.largeur;
    EXPECT_EQ(p.Conseil.Caption, k.conseil) << k.largeur;
    // Unloading lets the next Charger load the window again and recompute its advice.
    prog.app.Unload(p);
  }
}

}  // namespace
}  // namespace orvane::test
