// The display rules of the map and the side panel, checked against their tables: every row is run
// for each combination of the flags it reads and from two starting states (all shown and enabled,
// all hidden and disabled), so that a cell that must leave a property alone is caught too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/main_window_fixture.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/map_display.h"
#include "mainwindow/town_markers.h"

namespace orvane::test {
namespace {

using RèglesAffichageTest = FenêtrePrincipaleTest;

// The state of one picture before a rule runs.
void Initialiser(forms::Control& c, bool départ) {
  // Both flags take the same starting value, so an "=" cell expects `départ` for either. The
  // tooltip "avant" is what BulleAttendue returns for "=", so a tooltip the rule leaves alone
  // still matches.
  c.Visible = départ;
  c.Enabled = départ;
  c.ToolTipText = "avant";
}

// ---------------------------------------------------------------------------------------------
// Province pictures.

struct CasProvince {
  // Mode and level written into C().Etape and C().Niveau. Each of the five strings is a symbol
  // read by Attendu: paysV/paysE give Visible/Enabled of the filled picture, invV/invE those of
  // the outline, and rondV the ring's Visible.
  int16_t etape, niveau;
  // "T", "F", "=" (unchanged), "out", "!out", "elim", "!elim", "HJ", "!HJ", "aide" (the help ring),
  // "suit" (the value just given to Visible of the same picture).
  const char *paysV, *paysE, *invV, *invE, *rondV;
};

// Each row runs 16 times: 8 flag combinations times 2 starting states. For example, row {2, 1,
// ...} with only Eliminée set gives "!out" false for the fill, and "suit" then expects its Enabled
// false too.
const CasProvince kCasProvinces[] = {
    {0, 1, "F", "=", "F", "=", "F"},
    {0, 4, "F", "=", "F", "=", "F"},
    {1, 1, "out", "suit", "!out", "suit", "aide"},
    {1, 2, "out", "suit", "!out", "suit", "F"},
    {1, 3, "elim", "suit", "!elim", "suit", "="},  // the ring is left alone here
    {1, 4, "elim", "suit", "F", "=", "F"},
    {2, 1, "!out", "suit", "out", "suit", "aide"},
    {2, 2, "elim", "suit", "!elim", "suit", "F"},
    {2, 3, "elim", "suit", "!elim", "suit", "F"},
    {2, 4, "elim", "suit", "!elim", "suit", "F"},
    {2, 0, "elim", "suit", "!elim", "suit", "F"},
    {3, 1, "!out", "suit", "out", "=", "aide"},  // the outline keeps its Enabled here
    {3, 2, "out", "suit", "!out", "suit", "F"},
    {3, 3, "elim", "suit", "!elim", "suit", "F"},
    {3, 4, "elim", "suit", "F", "=", "F"},
    // Regions stage with no region asked: the selection rules hide the ring at every level.
    {4, 1, "!out", "suit", "out", "suit", "F"},
    {4, 2, "out", "suit", "!out", "suit", "F"},
    {4, 3, "elim", "=", "!elim", "=", "F"},
    {4, 4, "elim", "=", "F", "=", "F"},
    {5, 3, "T", "T", "F", "=", "F"},
    {6, 1, "!HJ", "=", "HJ", "=", "F"},
    {7, 4, "!HJ", "=", "HJ", "=", "F"},
    // A level outside 1..4, or a mode outside 0..7, leaves the pictures alone.
    {1, 0, "=", "=", "=", "=", "="},
    {3, 5, "=", "=", "=", "=", "="},
    {4, 0, "=", "=", "=", "=", "="},
    {8, 1, "=", "=", "=", "=", "="},
    {-1, 2, "=", "=", "=", "=", "="},
};

// One flag per low bit of the loop counter: bit 0 out of play, bit 1 eliminated, bit 2 the
// province is the one the help points to.
struct FlagsProvince {
  bool horsJeu, eliminée, aide;
};

// "out" is true when either flag is set. For Enabled columns, `visible` is the Visible just
// expected for the same picture, so "suit" follows it. An unknown symbol records a failure and
// returns false, so a bad table cell cannot pass silently.
bool Attendu(const std::string& s, const FlagsProvince& f, bool départ, bool visible) {
  const bool out = f.horsJeu || f.eliminée;
  if (s == "T") return true;
  if (s == "F") return false;
  if (s == "=") return départ;
  if (s == "out") return out;
  if (s == "!out") return !out;
  if (s == "elim") return f.eliminée;
  if (s == "!elim") return !f.eliminée;
  if (s == "HJ") return f.horsJeu;
  if (s == "!HJ") return !f.horsJeu;
  if (s == "aide") return f.aide;
  if (s == "suit") return visible;
  ADD_FAILURE() << "symbole inconnu " << s;
  return false;
}

// Every row of kCasProvinces is checked on one province, with all property values compared after a
// single Afficher_province call.
TEST_F(RèglesAffichageTest, ProvincePicturesFollowTheirTableByModeAndLevel) {
  // Province 5 is used throughout; the help flag is switched by pointing ProvinceCherchée at 5 or
  // at 6.
  constexpr int16_t i = 5;
  for (const CasProvince& cas : kCasProvinces)
    for (int bits = 0; bits < 8; ++bits)
      for (bool départ : {false, true}) {
        // Example: bits = 5 gives out of play and help on, not eliminated.
        const FlagsProvince f{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        C().Etape = cas.etape;
        C().Niveau = cas.niveau;
        // No region asked, so the regions stage rows take the path where the ring is hidden at
        // every level.
        C().RégionCherchée = 0;
        C().Provinces[i].HorsJeu = f.horsJeu;
        C().Provinces[i].Eliminée = f.eliminée;
        // Help stays marked as used in every run; only ProvinceCherchée decides whether it points
        // at this province.
        C().AideUtilisée = true;
        C().ProvinceCherchée = f.aide ? i : static_cast<int16_t>(i + 1);
        // All three pictures start from the same state, so a cell left unchanged is seen as
        // `départ`.
        for (forms::Control* c : {&E().Pays(i), &E().Inv(i), &E().rond(i)}) Initialiser(*c, départ);

        Afficher_province(prog, i, false);

        SCOPED_TRACE(testing::Message() << "Etape " << cas.etape << " Niveau " << cas.niveau << " HorsJeu "
                                        << f.horsJeu << " Eliminée " << f.eliminée << " aide " << f.aide
                                        << " départ " << départ);
        // Visible columns are computed first, with `visible` false since "suit" never appears
        // there; they then feed the Enabled columns.
        const bool paysV = Attendu(cas.paysV, f, départ, false);
        const bool invV = Attendu(cas.invV, f, départ, false);
        EXPECT_EQ(E().Pays(i).Visible, paysV);
        EXPECT_EQ(E().Pays(i).Enabled, Attendu(cas.paysE, f, départ, paysV));
        EXPECT_EQ(E().Inv(i).Visible, invV);
        EXPECT_EQ(E().Inv(i).Enabled, Attendu(cas.invE, f, départ, invV));
        // Only the ring's Visible is checked; its Enabled is not part of the table.
        EXPECT_EQ(E().rond(i).Visible, Attendu(cas.rondV, f, départ, false));
      }
}

// A level the stage does not know leaves the pictures alone, but the province's towns are still
// brought up to date.
TEST_F(RèglesAffichageTest, UnknownLevelStillRefreshesTheProvincesMarkers) {
  // Town 5 must be a capital in province 5, so RondPref(5) is the marker Afficher_province is
  // expected to refresh.
  constexpr int16_t i = 5;
  ASSERT_TRUE(C().Villes[i].Capitale);
  ASSERT_EQ(C().Villes[i].NuméroProvince, i);
  for (int16_t etape : {EtapeProvinces, EtapeDrapeaux, EtapeRégions}) {
    C().Etape = etape;
    // NiveauAucun is a level none of the three stages knows, so the pictures must keep their
    // state.
    C().Niveau = NiveauAucun;
    // Marker hidden and disabled first, so seeing it shown and enabled afterwards proves the town
    // refresh ran anyway.
    E().RondPref(i).Visible = E().RondPref(i).Enabled = false;
    // The fill starts visible and must stay so, since an unknown level leaves pictures alone.
    E().Pays(i).Visible = true;
    Afficher_province(prog, i, false);
    EXPECT_TRUE(E().Pays(i).Visible) << etape;
    EXPECT_TRUE(E().RondPref(i).Visible && E().RondPref(i).Enabled) << etape;
  }
}

// Region 3 holds provinces 7 and 8. Province 9 is chosen but not in the region, and province 10 is
// neither, giving the three cases the tests below compare.
class SélectionRégionTest : public RèglesAffichageTest {
 protected:
  void SetUp() override {
    RèglesAffichageTest::SetUp();
    C().Etape = EtapeRégions;
    C().RégionCherchée = 3;
    DonnéesRégion& r = C().Régions[3];
    r.TotalProvinces = 2;
    r.ProvincesRégion[1] = 7;
    r.ProvincesRégion[2] = 8;
    // Two provinces to choose, one chosen so far: province 9, in position 2.
    prog.spéciaux.TailleListeClics = 2;
    prog.spéciaux.ProvincesAChoisir = 1;
    // Position 1 holds 0 and position 2 holds the chosen province; a test that changes the choice
    // rewrites the list with that same layout.
    C().ListeClics = {0, 0, 9};
  }
};

// At level 3 the chosen province shows its ring; a call with the third argument true must hide it
// again.
TEST_F(SélectionRégionTest, ChosenProvinceShowsItsRingAtLevelThreeUntilTheSelectionIsCleared) {
  C().Niveau = 3;
  Afficher_province(prog, 9, false);
  EXPECT_TRUE(E().rond(9).Visible);
  Afficher_province(prog, 9, true);
  EXPECT_FALSE(E().rond(9).Visible);
  // A province neither of the region nor chosen keeps its ring hidden.
  Afficher_province(prog, 10, false);
  EXPECT_FALSE(E().rond(10).Visible);
}

// An out-of-play province of the region blinks with its ring hidden. Once it is the one in the
// click list, the blinking stops and the ring shows.
TEST_F(SélectionRégionTest, AtLevelTwoAProvinceOfTheRegionAlreadyOutBlinksUntilChosen) {
  C().Niveau = 2;
  C().Provinces[7].HorsJeu = true;
  Afficher_province(prog, 7, false);
  EXPECT_TRUE(C().Clignotement[7]);
  EXPECT_FALSE(E().rond(7).Visible);

  // Province 7 takes the chosen slot in place of 9.
  C().ListeClics = {0, 0, 7};
  Afficher_province(prog, 7, false);
  EXPECT_FALSE(C().Clignotement[7]);
  EXPECT_TRUE(E().rond(7).Visible);
}

// Level 1: ring 7 starts shown and must be hidden because 7 is in play. Ring 8 shows because 8 is
// eliminated, and the chosen province 9 starts blinking.
TEST_F(SélectionRégionTest, AtLevelOneTheRegionsRingsShowItsOutProvincesAndAChosenOneBlinks) {
  C().Niveau = 1;
  C().Provinces[8].Eliminée = true;
  E().rond(7).Visible = true;
  Afficher_province(prog, 7, false);
  Afficher_province(prog, 8, false);
  EXPECT_FALSE(E().rond(7).Visible);
  EXPECT_TRUE(E().rond(8).Visible);
  // Checked before the call, so the blinking seen afterwards comes from Afficher_province.
  EXPECT_FALSE(C().Clignotement[9]);
  Afficher_province(prog, 9, false);
  EXPECT_TRUE(C().Clignotement[9]);
  // Neither of the region nor chosen: ring and blinking keep what they had.
  E().rond(10).Visible = true;
  C().Clignotement[10] = true;
  Afficher_province(prog, 10, false);
  EXPECT_TRUE(E().rond(10).Visible);
  EXPECT_TRUE(C().Clignotement[10]);
}

// For each level, the ring and the blink flag are set first, so that clearing them can be
// observed.
TEST_F(SélectionRégionTest, WithoutARegionAskedTheMarksAreCleared) {
  for (int16_t niveau : {1, 2, 3, 4}) {
    C().Niveau = niveau;
    C().RégionCherchée = 0;
    C().Clignotement[9] = true;
    E().rond(9).Visible = true;
    Afficher_province(prog, 9, false);
    EXPECT_FALSE(E().rond(9).Visible) << niveau;
    // Levels 3 and 4 never blink, so they leave the flag as it was.
    EXPECT_EQ(C().Clignotement[9], niveau > 2) << niveau;
  }
}

// ---------------------------------------------------------------------------------------------
// Town markers.

struct CasRepère {
  // Mode and level, then one symbol each for the marker's Visible, Enabled and tooltip;
  // AttenduRepère reads the first two and BulleAttendue the third.
  int16_t etape, niveau;
  // "T", "F", "=", "carte&!out", "carte", "trouvée", "région" (each with L and on map), "suit";
  // tooltip: "=", "tip", "vide", "nom".
  const char *visible, *enabled, *bulle;
};

// Unlike the province table, a mode outside the known range still has a row here: {-2, 4} expects
// the capital hidden but enabled with its tooltip.
const CasRepère kCasCapitales[] = {
    {0, 2, "F", "F", "="},
    {1, 1, "T", "T", "tip"},       {3, 2, "T", "T", "tip"},       {4, 3, "T", "T", "tip"},
    {6, 1, "T", "T", "tip"},       {7, 2, "T", "T", "tip"},       {9, 1, "T", "T", "tip"},
    {1, 4, "F", "T", "tip"},       {6, 4, "F", "T", "tip"},       {-2, 4, "F", "T", "tip"},
    {2, 1, "carte&!out", "suit", "vide"}, {2, 3, "carte&!out", "suit", "vide"},
    {2, 2, "carte", "suit", "vide"},      {2, 4, "carte", "suit", "vide"},
    {2, 0, "carte", "suit", "vide"},
    {5, 3, "T", "T", "nom"},
};

// For towns that are not capitals, many mode and level pairs expect "=", so the marker must keep
// whatever it had.
const CasRepère kCasAutresVilles[] = {
    {0, 1, "=", "=", "="},
    {1, 1, "trouvée", "suit", "tip"},
    {1, 2, "F", "=", "="},      {1, 0, "F", "=", "="},
    {2, 1, "carte&!out", "suit", "vide"}, {2, 3, "carte&!out", "suit", "vide"},
    {2, 2, "carte", "suit", "vide"},      {2, 4, "carte", "suit", "vide"},
    {2, 0, "=", "=", "="},      {2, 5, "=", "=", "="},
    {3, 4, "F", "=", "="},      {6, 4, "F", "=", "="},      {7, 4, "F", "=", "="},      {9, 4, "F", "=", "="},
    {3, 1, "=", "=", "="},      {6, 2, "=", "=", "="},      {7, 3, "=", "=", "="},
    {4, 1, "région", "suit", "tip"},
    {4, 2, "F", "=", "="},      {4, 4, "F", "=", "="},
    {5, 2, "T", "T", "nom"},
};

// Six flags from six bits, so each row runs 64 times 2 starts.
struct FlagsVille {
  bool villeHorsJeu, eliminée, trouvée, régionTrouvée, apprentissage, horsCarte;
};

// The marker counts as on the map when its province's NuméroCarte is 0. "trouvée" and "région"
// also need learning mode.
bool AttenduRepère(const std::string& s, const FlagsVille& f, bool départ, bool visible) {
  const bool surCarte = !f.horsCarte;
  if (s == "T") return true;
  if (s == "F") return false;
  if (s == "=") return départ;
  if (s == "carte&!out") return surCarte && !(f.villeHorsJeu || f.eliminée);
  if (s == "carte") return surCarte;
  if (s == "trouvée") return f.trouvée && f.apprentissage && surCarte;
  if (s == "région") return f.régionTrouvée && f.apprentissage && surCarte;
  if (s == "suit") return visible;
  ADD_FAILURE() << "symbole inconnu " << s;
  return false;
}

// "tip" falls through to the last line: the town's name only when its province is found and
// learning mode is on, otherwise empty.
std::string BulleAttendue(const std::string& s, const FlagsVille& f, const std::string& nom) {
  if (s == "=") return "avant";
  if (s == "vide") return "";
  if (s == "nom") return nom;
  return f.trouvée && f.apprentissage ? nom : "";
}

// The marker is RondPref for a capital and RondVille for any other town; province and region are
// reached through the town's NuméroProvince and the province's NuméroRégion.
void VérifierRepères(RèglesAffichageTest& test, Programme& prog, Ecran_principal& e, int16_t t, const CasRepère* cas,
                     std::size_t n) {
  Communs& c = prog.communs;
  const int16_t p = c.Villes[t].NuméroProvince;
  const int16_t r = c.Provinces[p].NuméroRégion;
  forms::Control& repère = c.Villes[t].Capitale ? e.RondPref(t) : e.RondVille(t);
  for (std::size_t k = 0; k < n; ++k)
    for (int bits = 0; bits < 64; ++bits)
      for (bool départ : {false, true}) {
        const FlagsVille f{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                           (bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0};
        c.Etape = cas[k].etape;
        c.Niveau = cas[k].niveau;
        c.Villes[t].HorsJeu = f.villeHorsJeu;
        c.Provinces[p].Eliminée = f.eliminée;
        // A found province is expressed as its HorsJeu, and a found region likewise as the
        // region's HorsJeu.
        c.Provinces[p].HorsJeu = f.trouvée;
        c.Régions[r].HorsJeu = f.régionTrouvée;
        c.Apprentissage = f.apprentissage;
        // NuméroCarte 1 puts the province on another map, which is the horsCarte case.
        c.Provinces[p].NuméroCarte = f.horsCarte ? 1 : 0;
        Initialiser(repère, départ);

        Afficher_repère_ville(prog, t);

        SCOPED_TRACE(testing::Message() << "ville " << t << " Etape " << cas[k].etape << " Niveau " << cas[k].niveau
                                        << " drapeaux " << bits << " départ " << départ);
        const bool v = AttenduRepère(cas[k].visible, f, départ, false);
        EXPECT_EQ(repère.Visible, v);
        EXPECT_EQ(repère.Enabled, AttenduRepère(cas[k].enabled, f, départ, v));
        EXPECT_EQ(repère.ToolTipText, BulleAttendue(cas[k].bulle, f, c.Villes[t].Nom));
      }
  // Puts the province back on map 0 after the loop, so later checks start from the main map.
  c.Provinces[p].NuméroCarte = 0;
}

// The capital's name and its province and region are set, so "nom" and "tip" compare against a
// known string.
TEST_F(RèglesAffichageTest, CapitalMarkersFollowTheirTable) {
  ASSERT_TRUE(C().Villes[12].Capitale);
  C().Villes[12].Nom = "Saint-Émeric";
  C().Villes[12].NuméroProvince = 12;
  C().Provinces[12].NuméroRégion = 4;
  VérifierRepères(*this, prog, E(), 12, kCasCapitales, std::size(kCasCapitales));
}

// Town 200 is placed in the same province 12 and region 4 as the capital test, so both tables run
// on the same flags.
TEST_F(RèglesAffichageTest, OtherTownMarkersFollowTheirTable) {
  ASSERT_FALSE(C().Villes[200].Capitale);
  C().Villes[200].Nom = "Bourg-l'Évêque";
  C().Villes[200].NuméroProvince = 12;
  C().Provinces[12].NuméroRégion = 4;
  VérifierRepères(*this, prog, E(), 200, kCasAutresVilles, std::size(kCasAutresVilles));
}

// ---------------------------------------------------------------------------------------------
// The capital ring.

struct CasRond {
  // Mode, the three Placer_rond arguments' context and the province state, then the expected
  // picture source, offset and whether the ring is forced hidden.
  int16_t etape;
  bool cible, masquer, horsJeu, aide;
  const char* image;  // the picture source, "repère" for the marker's own
  int dx, dy;         // offset of the ring from the marker's corner
  bool resteCaché;    // hidden whatever it was
};

TEST_F(RèglesAffichageTest, RingTakesThePictureOfTheModeCentredOnTheCapitalMarker) {
  const CasRond cas[] = {
      {4, true, false, false, false, "Rondcible", -8, -7, false},
      {4, false, true, false, false, "repère", 0, 0, true},
      {4, false, false, false, false, "rondjaune", -6, -6, false},
      {5, true, false, false, false, "Rondcible", -8, -7, false},
      {5, false, true, false, false, "repère", 0, 0, false},
      {6, false, false, true, false, "RondRouge", -4, -4, false},
      {7, false, false, false, false, "rondjaune", -6, -6, false},
      {1, false, false, false, true, "rondnoir", -6, -6, false},
      {3, true, true, false, false, "repère", 0, 0, false},
      {0, false, false, false, true, "rondnoir", -6, -6, false},
  };
  constexpr int16_t i = 20;
  C().Villes[i].X = 100;
  C().Villes[i].Y = 200;
  // The map scrolled: the ring follows the map picture, not the map's own coordinates.
  E().image_région(0).Move(-30, -12);
  // Expected Left is the map picture's offset plus the town's X plus dx. For example, Rondcible
  // gives -30 + 100 - 8 = 62; Top gives -12 + 200 - 7 = 181.
  for (const CasRond& k : cas)
    for (bool visible : {false, true}) {
      SCOPED_TRACE(testing::Message() << "Etape " << k.etape << " cible " << k.cible << " masquer " << k.masquer
                                      << " visible " << visible);
      C().Etape = k.etape;
      C().Provinces[i].HorsJeu = k.horsJeu;
      C().AideUtilisée = k.aide;
      C().ProvinceCherchée = i;
      E().rond(i).Visible = visible;
      Placer_rond(prog, i, k.cible, k.masquer);
      // "repère" means the ring takes RondPref(0)'s picture; every other source is found by name.
      const forms::Control* source =
          std::string(k.image) == "repère" ? &E().RondPref(0) : E().Trouver(k.image);
      ASSERT_NE(source, nullptr);
      EXPECT_EQ(E().rond(i).Picture(), source->Picture());
      EXPECT_EQ(E().rond(i).Left, -30 + 100 + k.dx);
      EXPECT_EQ(E().rond(i).Top, -12 + 200 + k.dy);
      // Visibility is kept as it was in every row but one: mode 4, hidden and not a target.
      EXPECT_EQ(E().rond(i).Visible, visible && !k.resteCaché);
    }
}

TEST_F(RèglesAffichageTest, RingIsCentredOnTheMarkerSizeThePaletteChose) {
  constexpr int16_t i = 3;
  C().Villes[i].X = 50;
  C().Villes[i].Y = 60;
  C().Etape = EtapeRégions;
  // The marker size is read from RondPref(0)'s picture, the same source the "repère" rows use.
  E().RondPref(0).SetPicture(forms::Picture{"repère_large.png", 11, 12});
  Placer_rond(prog, i, false, false);
  // A 20 x 20 disc on an 11 x 12 marker: 4 left (half of 9, rounded down) and 4 up.
  EXPECT_EQ(E().rond(i).Left, 46);
  EXPECT_EQ(E().rond(i).Top, 56);
}

// ---------------------------------------------------------------------------------------------
// The side panel.

// Place of a control in its container's stacking order, from the back.
std::size_t Rang(const forms::Control& c) {
  // Index in the container's children; a control not found gives the list's size, which never
  // counts as in front.
  const auto& v = c.Container()->Enfants();
  return static_cast<std::size_t>(std::find(v.begin(), v.end(), &c) - v.begin());
}

// Mode and level, then one symbol each for the hint box, the hint image and the text to find.
struct CasPanneau {
  int16_t etape, niveau;
  // "T", "F", "=", "T+" (shown and brought to the front).
  const char *boîte, *image, *texte;
};

TEST_F(RèglesAffichageTest, HintControlsFollowTheirTableByModeAndLevel) {
  const CasPanneau cas[] = {
      {0, 1, "F", "F", "F"},   {5, 2, "F", "F", "F"},   {6, 3, "F", "F", "F"},   {7, 4, "F", "F", "F"},
      {1, 1, "T+", "T+", "T"}, {1, 3, "T+", "T+", "T"}, {1, 4, "F", "F", "T"},   {1, 0, "=", "=", "T"},
      {2, 1, "T", "T", "T"},   {2, 2, "T", "T", "T"},   {2, 3, "F", "F", "T+"},  {2, 0, "F", "F", "T+"},
      {3, 2, "T", "T", "F"},   {4, 4, "T", "T", "T"},   {8, 1, "F", "F", "T+"},  {-1, 2, "F", "F", "T+"},
  };
  // Same order as the CasPanneau symbols.
  forms::Control* contrôles[] = {&E().Elément_recherché, &E().Image_recherchée, &E().Texte_à_chercher};
  for (const CasPanneau& k : cas)
    for (bool départ : {false, true}) {
      SCOPED_TRACE(testing::Message() << "Etape " << k.etape << " Niveau " << k.niveau << " départ " << départ);
      C().Etape = k.etape;
      C().Niveau = k.niveau;
      for (forms::Control* c : contrôles) {
        c->Visible = départ;
        // Each control is sent back before the rule runs, so only a rule that brings it forward
        // leaves it last.
        c->ZOrder(1);
      }
      Afficher_panneau_jeu(prog);
      const char* attendus[] = {k.boîte, k.image, k.texte};
      for (int j = 0; j < 3; ++j) {
        forms::Control& c = *contrôles[j];
        const std::string a = attendus[j];
        // "=" keeps the starting value; any symbol other than "F" means shown.
        EXPECT_EQ(c.Visible, a == "=" ? départ : a != "F") << c.Name();
        const bool devant = Rang(c) == c.Container()->Enfants().size() - 1;
        // The image is alone in its box: always in front there.
        if (&c != &E().Image_recherchée) {
          EXPECT_EQ(devant, a == "T+") << c.Name();
        }
      }
    }
}

// Outside the four play stages, mode 0 and modes 5 to 7 hide every score and count control.
TEST_F(RèglesAffichageTest, ScoreAndCountsShowDuringTheFourStagesOnly) {
  for (int16_t etape : {0, 5, 6, 7}) {
    C().Etape = etape;
    Afficher_panneau_jeu(prog);
    EXPECT_FALSE(E().que_faire.Visible);
    EXPECT_FALSE(E().Boîte_score.Visible);
    EXPECT_FALSE(E().Boîte_restants.Visible);
    EXPECT_FALSE(E().Digit(3).Visible);
    EXPECT_FALSE(E().Reste(2).Visible);
    EXPECT_FALSE(E().BoîteProvinces.Visible);
  }
  // Flags stage: score digits 0 to 6 and remainders 1 to 3 shown, but the province count belongs
  // to the regions stage only.
  C().Etape = EtapeDrapeaux;
  C().Niveau = 2;
  Afficher_panneau_jeu(prog);
  EXPECT_TRUE(E().que_faire.Visible);
  EXPECT_TRUE(E().Boîte_score.Visible);
  for (int16_t j = 0; j <= 6; ++j) EXPECT_TRUE(E().Digit(j).Visible);
  for (int16_t j = 1; j <= 3; ++j) EXPECT_TRUE(E().Reste(j).Visible);
  EXPECT_FALSE(E().NombreProvinces.Visible);

  // The regions stage adds its count, the frame under its two contents.
  C().Etape = EtapeRégions;
  Afficher_panneau_jeu(prog);
  EXPECT_TRUE(E().BoîteProvinces.Visible);
  EXPECT_TRUE(E().NombreProvinces.Visible);
  EXPECT_TRUE(E().EtiquetteProvinces.Visible);
  // Last among the form's children means the province count sits in front of its frame and label.
  const auto& frères = E().Enfants();
  EXPECT_EQ(frères.back(), &E().NombreProvinces);
}

// Everything hidden first, so only what the learning rule shows can be visible afterwards.
TEST_F(RèglesAffichageTest, LearningModeKeepsTheScoreHidden) {
  Masquer_panneau_jeu(prog);
  C().Etape = EtapeProvinces;
  C().Niveau = 1;
  C().Apprentissage = true;
  Afficher_panneau_jeu(prog);
  EXPECT_FALSE(E().Boîte_score.Visible);
  for (int16_t j = 0; j <= 6; ++j) EXPECT_FALSE(E().Digit(j).Visible);
  for (int16_t j = 1; j <= 3; ++j) EXPECT_TRUE(E().Reste(j).Visible);
  EXPECT_TRUE(E().Boîte_restants.Visible);
}

// Reste(3) holds hundreds, Reste(2) tens and Reste(1) units: 123 gives "1", "2", "3". Mode 0 must
// leave the caption as it was set just before.
TEST_F(RèglesAffichageTest, RemainingCountWritesThreeDigitsAndTheStagesCaption) {
  struct {
    int16_t etape, reste;
    const char *gauche, *milieu, *droite;
    std::string légende;
  } cas[] = {
      {1, 7, "0", "0", "7", Message(155)},
      {2, 0, "0", "0", "0", Message(157)},
      {3, 123, "1", "2", "3", "Drapeaux à placer"},
      {4, 45, "0", "4", "5", Message(156)},
      {0, 9, "0", "0", "9", "inchangée"},
  };
  for (const auto& k : cas) {
    C().Etape = k.etape;
    // Reset each case, so a caption left unchanged is told apart from one a previous case wrote.
    E().Boîte_restants.Caption = "inchangée";
    Afficher_reste(prog, k.reste);
    EXPECT_EQ(E().Reste(3).Text, k.gauche);
    EXPECT_EQ(E().Reste(2).Text, k.milieu);
    EXPECT_EQ(E().Reste(1).Text, k.droite);
    EXPECT_EQ(E().Boîte_restants.Caption, k.légende);
  }
}

// The flag is scaled to fit 200 x 188 and centred, with offsets losing their half. For example,
// 150 x 376 is too tall: width 150 x 188 / 376 = 75, Left (200 - 75) / 2 = 62.5 shown as 62.
TEST_F(RèglesAffichageTest, FlagsAreFittedIntoTheHintBoxKeepingTheirProportions) {
  ASSERT_EQ(C().LargeurCadre, 200);
  ASSERT_EQ(C().HauteurCadre, 188);
  struct {
    int largeur, hauteur;
    int left, top, width, height;
  } cas[] = {
      {100, 141, 50, 23, 100, 141},  // fits: only centred (23.5 drawn at 23)
      {212, 141, 0, 27, 200, 133},   // too wide: 141 x 200 / 212 = 133.02
      {300, 200, 0, 27, 200, 133},   // too tall, then still too wide: reduced twice
      {150, 376, 62, 0, 75, 188},    // too tall only
      {101, 376, 75, 0, 50, 188},    // 50.5 rounds to the even 50...
      {103, 376, 74, 0, 52, 188},    // ...and 51.5 to the even 52
  };
  for (const auto& k : cas) {
    E().Drapeau(1).SetPicture(forms::Picture{"drapeau.png", k.largeur, k.hauteur});
    Afficher_drapeau(prog, 1);
    const forms::Control& im = E().Image_recherchée;
    EXPECT_EQ(im.Picture().chemin, "drapeau.png");
    EXPECT_EQ(im.Left, k.left) << k.largeur << "x" << k.hauteur;
    EXPECT_EQ(im.Top, k.top) << k.largeur << "x" << k.hauteur;
    EXPECT_EQ(im.Width, k.width) << k.largeur << "x" << k.hauteur;
    EXPECT_EQ(im.Height, k.height) << k.largeur << "x" << k.hauteur;
  }
  // A region's flag goes through the same fitting: 212 x 141 gives width 200, as in the second
  // flag case.
  E().DrapeauRégion(2).SetPicture(forms::Picture{"région.png", 212, 141});
  Afficher_drapeau_région(prog, 2);
  EXPECT_EQ(E().Image_recherchée.Picture().chemin, "région.png");
  EXPECT_EQ(E().Image_recherchée.Width, 200);
}

// Every setup label, button and the four setup buttons start shown and the four menu heads
// disabled, so each change made by hiding the panel is observable.
TEST_F(RèglesAffichageTest, HidingTheSetupPanelEnablesTheMenuHeads) {
  for (int16_t j = 1; j <= 13; ++j) E().LBL_param(j).Visible = true;
  for (int16_t j = 1; j <= 16; ++j) E().Bouton(j).Visible = true;
  for (forms::Control* m : {&E().menu_fichier, &E().menu_scores, &E().Menu_réviser, &E().menu_paramétrer})
    m->Enabled = false;
  E().BTN(1).Visible = E().BTN(2).Visible = E().BTN_Sauvegarde.Visible = E().BTN_Démarrage.Visible = true;
  Masquer_panneau_paramétrage(prog);
  for (int16_t j = 1; j <= 13; ++j) EXPECT_FALSE(E().LBL_param(j).Visible);
  for (int16_t j = 1; j <= 16; ++j) EXPECT_FALSE(E().Bouton(j).Visible);
  EXPECT_FALSE(E().BTN(1).Visible || E().BTN(2).Visible || E().BTN_Sauvegarde.Visible || E().BTN_Démarrage.Visible);
  for (forms::Control* m : {&E().menu_fichier, &E().menu_scores, &E().Menu_réviser, &E().menu_paramétrer})
    EXPECT_TRUE(m->Enabled);
}

// ---------------------------------------------------------------------------------------------
// The whole map.

TEST_F(RèglesAffichageTest, RedrawStacksOutlinesThenRegionsThenMarkersOverTheMapAndRings) {
  // Revision mode at level 1 redraws the whole map; the stacking order of the map's children is
  // then checked.
  C().Etape = EtapeRévision;
  C().Niveau = 1;
  Afficher_carte(prog);
  const auto& enfants = E().Carte.Enfants();
  auto rang = [&](const forms::Control& c) {
    return std::find(enfants.begin(), enfants.end(), &c) - enfants.begin();
  };
  // The map picture and the rings, including ring 300, all lie behind the first province outline.
  const auto premier = rang(E().Inv(1));
  EXPECT_LT(rang(E().image_région(0)), premier);
  EXPECT_LT(rang(E().rond(1)), premier);
  EXPECT_LT(rang(E().rond(300)), premier);
  // Each province's outline lies directly behind its fill, and each outline directly follows the
  // previous province's fill.
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    EXPECT_EQ(rang(E().Pays(i)), rang(E().Inv(i)) + 1) << i;
    if (i > 1) {
      EXPECT_EQ(rang(E().Inv(i)), rang(E().Pays(static_cast<int16_t>(i - 1))) + 1) << i;
    }
  }
  // Regions start right after province 110's fill, capital markers right after region 20, and town
  // marker 330 ends the stack.
  EXPECT_EQ(rang(E().Région(1)), rang(E().Pays(110)) + 1);
  EXPECT_EQ(rang(E().RondPref(1)), rang(E().Région(20)) + 1);
  EXPECT_EQ(rang(E().RondVille(330)), static_cast<long>(enfants.size()) - 1);
  // Revision: every province filled and clickable, every marker with its name.
  EXPECT_TRUE(E().Pays(44).Visible && E().Pays(44).Enabled);
  EXPECT_FALSE(E().Inv(44).Visible);
  EXPECT_TRUE(E().RondVille(250).Visible);
  EXPECT_EQ(E().RondVille(250).ToolTipText, C().Villes[250].Nom);
  // Under the hourglass, and back.
  ASSERT_GE(t.shell.pointeurs.size(), 2u);
  EXPECT_EQ(t.shell.pointeurs[t.shell.pointeurs.size() - 2], 11);
  EXPECT_EQ(t.shell.pointeurs.back(), 0);
  EXPECT_EQ(prog.app.MousePointer, 0);
}

}  // namespace
}  // namespace orvane::test
