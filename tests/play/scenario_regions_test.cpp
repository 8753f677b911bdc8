// The regions stage: selections, the judgement of a full selection and its penalty.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orvane {
namespace {

class Régions : public test::Moteur {
 protected:
  // A region of exactly n provinces: one of the country's own, or one cut down to n by giving its
  // other provinces to a region that has room for them.
  int16_t Région_de(int n) {
    std::array<std::vector<int16_t>, kNbRégions + 1> membres;
    for (int16_t i = 1; i <= kNbProvinces; ++i) membres[c.Provinces[i].NuméroRégion].push_back(i);
    for (int16_t r = 1; r <= kNbRégions; ++r)
      if (static_cast<int>(membres[r].size()) == n) return r;
    for (int16_t r = 1; r <= kNbRégions; ++r) {
      const int surplus = static_cast<int>(membres[r].size()) - n;
      if (surplus <= 0) continue;
      for (int16_t q = 1; q <= kNbRégions; ++q) {
        if (q == r || static_cast<int>(membres[q].size()) + surplus > kMaxProvincesRégion) continue;
        for (int k = n; k < static_cast<int>(membres[r].size()); ++k) c.Provinces[membres[r][k]].NuméroRégion = q;
        return r;
      }
    }
    ADD_FAILURE() << "no region can be made of " << n << " provinces";
    return 1;
  }

  // A regions-only game at this level whose first question is region r, then the regions of
  // `suivantes` in that order (ranks among 20 regions in play, then 19...).
  void Jouer_régions(int16_t niveau, int16_t r, bool apprentissage = false) {
    c.OrdreEtapes = {0, 4, 0, 0, 0};
    Tirages({{r, 20}});
    Nouvelle_partie(niveau, apprentissage);
    ASSERT_EQ(c.Etape, EtapeRégions);
    ASSERT_EQ(c.RégionCherchée, r);
    Oublier();
  }

  // Provinces in play of other regions, not found yet.
  std::vector<int16_t> Hors_de(int16_t r, int combien) const {
    std::vector<int16_t> v;
    for (int16_t i = 1; i <= kNbProvinces && static_cast<int>(v.size()) < combien; ++i)
      if (c.Provinces[i].NuméroRégion != r && !c.Provinces[i].HorsJeu) v.push_back(i);
    return v;
  }
  std::vector<int16_t> Membres(int16_t r) const {
    const DonnéesRégion& rg = c.Régions[r];
    return std::vector<int16_t>(rg.ProvincesRégion.begin() + 1, rg.ProvincesRégion.begin() + 1 + rg.TotalProvinces);
  }
  // The selection so far, in list order.
  std::vector<int16_t> Sélection() const {
    return std::vector<int16_t>(c.ListeClics.begin() + prog.spéciaux.ProvincesAChoisir + 1,
                                c.ListeClics.begin() + prog.spéciaux.TailleListeClics + 1);
  }
};

// A full selection of two right and two wrong provinces for a region of four: levels 1 and 2 keep
// the two found and charge 2^(3 x 2); levels 3 and 4 keep nothing and charge 2^(3 x 4).
struct SélectionMoitié {
  int16_t niveau;
  int32_t coût;
  int16_t resteAPlacer;
};
class RégionsMoitié : public Régions, public testing::WithParamInterface<SélectionMoitié> {};

TEST_P(RégionsMoitié, AHalfRightSelectionOfARegionOfFour) {
  const SélectionMoitié& k = GetParam();
  const int16_t r = Région_de(4);
  const int16_t q = r == 1 ? 2 : 1;
  Jouer_régions(k.niveau, r);
  // After the miss region q is asked, then r again.
  Tirages({{q, 20}, {q < r ? r - 1 : r, 19}});
  const std::vector<int16_t> membres = Membres(r);
  const std::vector<int16_t> autres = Hors_de(r, 2);
  Cliquer_province(membres[0]);
  Cliquer_province(autres[0]);
  Cliquer_province(membres[2]);
  EXPECT_EQ(E().NombreProvinces.Text, "1");
  Cliquer_province(autres[1]);

  EXPECT_EQ(c.Score, 999999 - k.coût);
  EXPECT_EQ(c.Régions[r].PointsPerdus, k.coût);
  EXPECT_EQ(c.Régions[r].ProvincesAPlacer, k.resteAPlacer);
  EXPECT_EQ(c.ProvincesRestantes, c.NbProvinces - (4 - k.resteAPlacer));
  EXPECT_EQ(c.Provinces[membres[0]].HorsJeu, k.resteAPlacer == 2);
  EXPECT_FALSE(c.Provinces[autres[0]].HorsJeu);
  EXPECT_FALSE(c.Régions[r].HorsJeu);
  EXPECT_EQ(c.RégionCherchée, q);  // another region is asked at once
  EXPECT_EQ(c.Erreurs, 0);
  EXPECT_EQ(Nombre_sons(c.SonErreur), 1);
  EXPECT_EQ(Nombre_sons(c.SonSélection), 4);
  for (int16_t p : membres) EXPECT_FALSE(E().rond(p).Visible) << p;  // the marks are gone

  // Asked again, the region wants only what is still to place.
  Répondre_juste();
  ASSERT_EQ(c.RégionCherchée, r);
  EXPECT_EQ(prog.spéciaux.TailleListeClics, k.resteAPlacer);
  EXPECT_EQ(E().NombreProvinces.Text, std::to_string(k.resteAPlacer));
  Répondre_juste();
  EXPECT_TRUE(c.Régions[r].Trouvée);
  EXPECT_EQ(c.Score, 999999 - k.coût);
}

INSTANTIATE_TEST_SUITE_P(Niveaux, RégionsMoitié,
                         testing::Values(SélectionMoitié{1, 64, 2}, SélectionMoitié{2, 64, 2},
                                         SélectionMoitié{3, 4096, 4}, SélectionMoitié{4, 4096, 4}),
                         [](const auto& info) { return "Niveau" + std::to_string(info.param.niveau); });

// A region of one province at expert level, the wrong province selected: 2^10.
TEST_F(Régions, AWrongProvinceForARegionOfOne) {
  const int16_t r = Région_de(1);
  Jouer_régions(4, r);
  Cliquer_province(Hors_de(r, 1)[0]);
  EXPECT_EQ(c.Score, 999999 - 1024);
  EXPECT_EQ(c.Régions[r].ProvincesAPlacer, 1);
}

// Selecting and unselecting costs nothing; the other selections keep their order.
TEST_F(Régions, AClickOnASelectedProvinceUnselectsIt) {
  const int16_t r = Région_de(12);
  Jouer_régions(3, r);
  const std::vector<int16_t> m = Membres(r);
  for (int k = 0; k < 4; ++k) Cliquer_province(m[k]);
  EXPECT_EQ(E().NombreProvinces.Text, "8");
  EXPECT_EQ(Sélection(), (std::vector<int16_t>{m[3], m[2], m[1], m[0]}));
  EXPECT_TRUE(E().rond(m[1]).Visible);

  Cliquer_province(m[1]);
  EXPECT_EQ(E().NombreProvinces.Text, "9");
  EXPECT_EQ(Sélection(), (std::vector<int16_t>{m[3], m[2], m[0]}));
  EXPECT_FALSE(E().rond(m[1]).Visible);
  EXPECT_EQ(c.Score, 999999);
  EXPECT_EQ(Nombre_sons(c.SonSélection), 5);

  // The rest of the region, then the one unselected: found whole.
  for (int k = 4; k < 12; ++k) Cliquer_province(m[k]);
  EXPECT_EQ(E().NombreProvinces.Text, "1");
  Cliquer_province(m[1]);
  EXPECT_TRUE(c.Régions[r].Trouvée);
  EXPECT_EQ(c.RégionsRestantes, 19);
  EXPECT_EQ(c.Score, 999999);
}

class RégionsParNiveau : public Régions, public testing::WithParamInterface<int16_t> {};

// A province of a region found earlier can be selected at levels 3 and 4 (the answer is then
// wrong); at levels 1 and 2 the click does nothing.
TEST_P(RégionsParNiveau, AProvinceOfARegionFoundEarlier) {
  const int16_t niveau = GetParam();
  const int16_t grande = Région_de(12);
  const int16_t trouvée = grande == 1 ? 2 : 1;
  c.OrdreEtapes = {0, 4, 0, 0, 0};
  Tirages({{trouvée, 20}, {trouvée < grande ? grande - 1 : grande, 19}});
  Nouvelle_partie(niveau);
  Répondre_juste();
  ASSERT_TRUE(c.Régions[trouvée].Trouvée);
  ASSERT_EQ(c.RégionCherchée, grande);
  Oublier();
  Cliquer_province(Membres(trouvée)[0]);
  if (niveau >= 3) {
    EXPECT_EQ(E().NombreProvinces.Text, "11");
    EXPECT_EQ(Nombre_sons(c.SonSélection), 1);
  } else {
    EXPECT_EQ(E().NombreProvinces.Text, "12");
    EXPECT_TRUE(t.shell.sons.empty());
  }
}

// Levels 1 and 2 show a region's picture once it is found; levels 3 and 4 never do.
TEST_P(RégionsParNiveau, AFoundRegionShowsItsPictureAtTheFirstTwoLevelsOnly) {
  const int16_t niveau = GetParam();
  Jouer_régions(niveau, 6);
  EXPECT_FALSE(E().Région(6).Visible);
  Répondre_juste();
  EXPECT_EQ(E().Région(6).Visible, niveau <= 2);
}

INSTANTIATE_TEST_SUITE_P(Niveaux, RégionsParNiveau, testing::Values(1, 2, 3, 4));

// Learning mode: a click on a province of a region already found opens its sheet, its ring shown
// as a target meanwhile and hidden once the sheet is closed.
TEST_F(Régions, LearningModeOpensTheSheetOfAFoundRegionsProvince) {
  c.OrdreEtapes = {0, 4, 0, 0, 0};
  Tirages({{3, 20}, {8, 19}});
  Nouvelle_partie(1, true);
  Répondre_juste();
  const int16_t p = Membres(3)[0];
  Oublier();
  Cliquer_province(p);
  ASSERT_EQ(c.Provisoire.fichesOuvertes.size(), 1u);
  EXPECT_EQ(c.Provisoire.fichesOuvertes[0].province, p);
  EXPECT_EQ(c.Provisoire.fichesOuvertes[0].anneau, E().Rondcible.Picture().chemin);
  EXPECT_EQ(c.ProvinceFiche, p);
  EXPECT_FALSE(E().rond(p).Visible);
  EXPECT_EQ(Nombre_sons(c.SonFiche), 1);
}

// Learning mode: the tip on the sheets comes with the first provinces credited, once.
TEST_F(Régions, LearningModeTipAfterTheFirstCreditedProvinces) {
  const int16_t r = Région_de(4);
  Jouer_régions(1, r, true);
  const std::vector<int16_t> membres = Membres(r);
  const std::vector<int16_t> autres = Hors_de(r, 3);
  Cliquer_province(membres[0]);
  for (int k = 0; k < 3; ++k) Cliquer_province(autres[k]);
  EXPECT_EQ(c.Score, 999999);  // learning mode: the score never moves
  EXPECT_EQ(c.Régions[r].PointsPerdus, 1 << 9);
  EXPECT_EQ(Nombre_messages(137), 1);
  EXPECT_TRUE(c.ConseilFicheAffiché);
  Répondre_juste();
  Répondre_juste();
  EXPECT_EQ(Nombre_messages(137), 1);
}

}  // namespace
}  // namespace orvane
