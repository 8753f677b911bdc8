// The statistics window: its three views, the scrolling table, the cell colours, its height and
// its export button.
#include "windows/statistics_window.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/geographie_statistiques.h"
#include "support/programme_de_test.h"
#include "windows/best_scores_window.h"
#include "windows/statistics_ranking.h"

namespace orvane {
namespace {

class FenêtreStatistiques : public testing::Test {
 protected:
  FenêtreStatistiques() {
    EXPECT_TRUE(t.ChargerMessages());
    test::RemplirGéographie(c);
    test::GarderEnJeu(t.prog, kNbProvinces);
    c.LargeurEcran = 1024;
    c.HauteurEcran = 768;
    c.HauteurFenêtrePrincipale = 600 * 15;
    c.DossierSauvegarde = t.dossier.chemin();
  }
  Stats& Ouvrir() { return t.prog.app.Obtenir<Stats>(t.prog); }
  // Rows on show: the name cells that are visible, in row order.
  static std::vector<std::string> Visibles(const forms::ControlArray& noms) {
    std::vector<std::string> v;
    for (const auto& [k, cellule] : noms.Éléments())
      if (cellule->Visible) v.push_back(cellule->Caption);
    return v;
  }

  test::ProgrammeDeTest t;
  Communs& c = t.prog.communs;
};

// 18 rows fit beside the scroll bar; from 19 items on, the bar scrolls the rest, and at its end the
// last row shows the least costly item.
TEST_F(FenêtreStatistiques, EighteenRowsFitAndTheBarScrollsTheRest) {
  struct Cas {
    int enJeu;
    bool barre;
    int max;
  };
  for (const Cas& cas : {Cas{1, false, 0}, Cas{18, false, 0}, Cas{19, true, 1}, Cas{110, true, 92}}) {
    SCOPED_TRACE(cas.enJeu);
    test::GarderEnJeu(t.prog, cas.enJeu);
    c.Provinces[cas.enJeu].PointsPerdus[0] = 0;
    c.Provinces[1].PointsPerdus[0] = 50;  // the first becomes the most costly, the last the least
    Stats& f = Ouvrir();
    EXPECT_EQ(f.BarreVerticale.Visible, cas.barre);
    if (cas.barre) {
      EXPECT_EQ(f.BarreVerticale.Max, cas.max);
      EXPECT_EQ(f.BarreVerticale.SmallChange, 1);
      EXPECT_EQ(f.BarreVerticale.LargeChange, 3);
    }
    EXPECT_EQ(f.NomProvince.Count(), static_cast<std::size_t>(cas.enJeu));
    EXPECT_EQ(Visibles(f.NomProvince).size(), static_cast<std::size_t>(std::min(cas.enJeu, 18)));
    EXPECT_EQ(f.NomProvince(1).Caption, c.Provinces[1].Nom);
    if (cas.barre) {
      f.BarreVerticale.SetValue(f.BarreVerticale.Max);
      EXPECT_EQ(Visibles(f.NomProvince).back(), c.Provinces[c.Classement[cas.enJeu]].Nom);
      EXPECT_EQ(f.NomProvince(1).Caption, c.Provinces[c.Classement[cas.max + 1]].Nom);
    }
    f.Command1.ClickEvent();
    t.prog.app.Purger();
  }
}

// Rows lie 252 twips apart and touch; the bar stands against the table's right edge.
TEST_F(FenêtreStatistiques, RowsTouchAndTheBarFollowsTheLayout) {
  Stats& f = Ouvrir();
  for (int16_t k = 1; k < 30; ++k) {
    EXPECT_EQ(f.NomProvince(k).Top, (1800 + (k - 1) * 252) / 15) << k;
    EXPECT_EQ(f.NomProvince(k).Bottom(), f.NomProvince(k + 1).Top) << k;
    EXPECT_EQ(f.PerteProvinces(k).Top, f.NomProvince(k).Top);
  }
  EXPECT_EQ(f.BarreVerticale.Left, 5832 / 15);
  f.BoutonRégions.ClickEvent();
  EXPECT_EQ(f.BarreVerticale.Left, 3672 / 15);
  EXPECT_EQ(f.BarreVerticale.Top, 1800 / 15);
}

TEST_F(FenêtreStatistiques, TwentyRegionsScrollByTwoAndEighteenNeedNoBar) {
  Stats& f = Ouvrir();
  f.BoutonRégions.ClickEvent();
  EXPECT_TRUE(f.BarreVerticale.Visible);
  EXPECT_EQ(f.BarreVerticale.Max, 2);
  EXPECT_EQ(f.EntêteColonne1.Caption, "Régions");
  EXPECT_EQ(f.EntêtePerteColonne1.Caption, "Points perdus");
  f.Command1.ClickEvent();
  t.prog.app.Purger();

  test::GarderEnJeu(t.prog, 19);  // regions 19 and 20 lose their provinces
  ASSERT_EQ(c.NbRégions, 18);
  Stats& g = Ouvrir();
  g.BoutonRégions.ClickEvent();
  EXPECT_FALSE(g.BarreVerticale.Visible);
  EXPECT_EQ(Visibles(g.NomColonne1).size(), 18u);
}

// From the towns view scrolled down to the provinces view of a small game: no bar, every
// province once, and the towns' rows are gone.
TEST_F(FenêtreStatistiques, SwitchingViewsDropsTheOldRowsAndTheBar) {
  test::GarderEnJeu(t.prog, 5);
  ASSERT_EQ(c.NbVilles, 5 + 10);
  Stats& f = Ouvrir();
  f.BoutonVilles.ClickEvent();
  f.BarreVerticale.SetValue(0);
  EXPECT_EQ(f.EntêteColonne1.Caption, "Ville");
  EXPECT_EQ(f.NomColonne1.Count(), 15u);
  f.BoutonProvinces.ClickEvent();
  EXPECT_FALSE(f.BarreVerticale.Visible);
  EXPECT_EQ(f.NomColonne1.Count(), 1u);
  EXPECT_FALSE(f.NomColonne1(1).Visible);
  EXPECT_FALSE(f.EntêtePerteColonne1.Visible);
  EXPECT_TRUE(f.EntêteVilles.Visible);
  EXPECT_EQ(Visibles(f.NomProvince),
            (std::vector<std::string>{"Éauze-la-Dorée", "Bâle", "Cœur-Volant", "Saint-Julien-de-Gâtinelles",
                                      "Province 5"}));
}

TEST_F(FenêtreStatistiques, TheViewOnShowHasItsButtonDisabled) {
  Stats& f = Ouvrir();
  auto états = [&] {
    return std::vector<bool>{f.BoutonProvinces.Enabled, f.BoutonRégions.Enabled, f.BoutonVilles.Enabled};
  };
  EXPECT_EQ(états(), (std::vector<bool>{false, true, true}));
  f.BoutonRégions.ClickEvent();
  EXPECT_EQ(états(), (std::vector<bool>{true, false, true}));
  f.BoutonVilles.ClickEvent();
  EXPECT_EQ(états(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(f.VueStatistiques, 3);
}

// Found at the first try: 0 on green. Found at a cost: the normal colour. Never found in a stage
// of the game: red, even at 0. A stage outside the game: the normal colour.
TEST_F(FenêtreStatistiques, EachKindOfCellHasItsColour) {
  c.OrdreEtapes = {0, 1, 2, 4, 0};  // no flags stage
  test::GarderEnJeu(t.prog, 3);
  DonnéesProvince& p = c.Provinces[1];
  p.PointsPerdus = {20, 0, 20, 0, 0};
  p.TrouvéeEtape[EtapeProvinces] = true;  // found at once in the provinces stage
  p.TrouvéeEtape[EtapeVilles] = false;    // 20 lost on its towns, never all found
  c.Provinces[2].PointsPerdus = {7, 7, 0, 0, 0};
  c.Provinces[2].TrouvéeEtape[EtapeProvinces] = true;  // after three wrong answers
  c.Provinces[2].TrouvéeEtape[EtapeVilles] = true;     // its one town found at once
  Stats& f = Ouvrir();
  ASSERT_EQ(f.NomProvince(1).Caption, "Éauze-la-Dorée");
  struct Cas {
    forms::Control& cellule;
    const char* caption;
    int32_t couleur;
  };
  for (const Cas& cas : {Cas{f.PerteProvinces(1), "0", CouleurPremierCoup}, Cas{f.PerteVilles(1), "20", CouleurNonTrouvé},
                         Cas{f.PerteDrapeaux(1), "0", CouleurNormale}, Cas{f.PerteProvinces(2), "7", CouleurNormale},
                         Cas{f.PerteVilles(2), "0", CouleurPremierCoup}, Cas{f.PerteProvinces(3), "0", CouleurNonTrouvé}}) {
    EXPECT_EQ(cas.cellule.Caption, cas.caption) << cas.cellule.Name() << cas.cellule.Index();
    EXPECT_EQ(cas.cellule.BackColor, cas.couleur) << cas.cellule.Name() << cas.cellule.Index();
  }
  EXPECT_EQ(f.NomProvince(1).BackColor, forms::kCouleurParDéfaut);

  c.Régions[1].Trouvée = true;
  c.Régions[2].PointsPerdus = 3;
  f.BoutonRégions.ClickEvent();
  EXPECT_EQ(f.NomColonne1(1).Caption, "Bérénie");
  EXPECT_EQ(f.PerteColonne1(1).BackColor, CouleurNonTrouvé);
  EXPECT_EQ(f.PerteColonne1(1).Caption, "3");
  EXPECT_EQ(f.PerteColonne1(2).BackColor, CouleurPremierCoup);

  c.OrdreEtapes = {0, 1, 4, 0, 0};  // the towns stage was not played
  c.Villes[112].PointsPerdus = 4;
  f.BoutonVilles.ClickEvent();
  EXPECT_EQ(f.NomColonne1(1).Caption, "abbaye (Cœur-Volant)");
  EXPECT_EQ(f.PerteColonne1(1).BackColor, CouleurNormale);
}

// Towns read "name (province)"; the towns of provinces out of play are not listed.
TEST_F(FenêtreStatistiques, TownsShowTheirProvinceAndOnlyThoseInPlay) {
  test::GarderEnJeu(t.prog, 3);
  c.Villes[200].PointsPerdus = 500;  // its province is out of play
  Stats& f = Ouvrir();
  f.BoutonVilles.ClickEvent();
  EXPECT_EQ(Visibles(f.NomColonne1),
            (std::vector<std::string>{"Auch (Éauze-la-Dorée)", "Bâle-Ville (Bâle)", "Zara (Cœur-Volant)",
                                      "Élan (Bâle)", "abbaye (Cœur-Volant)", "Avre (Cœur-Volant)",
                                      "Ys (Cœur-Volant)"}));
}

// Closed and opened again from the best-scores window: the provinces view, at the top.
TEST_F(FenêtreStatistiques, ReopeningShowsTheProvincesViewAtTheTop) {
  c.ScoresEnFinDePartie = true;
  c.NiveauAffiché = 1;
  int ouvertures = 0;
  t.shell.actionsModales["Stats"] = [&](forms::Form& forme) {
    auto& f = static_cast<Stats&>(forme);
    EXPECT_EQ(f.VueStatistiques, 1);
    EXPECT_EQ(f.BarreVerticale.Value(), 0);
    EXPECT_EQ(f.NomProvince(1).Caption, "Éauze-la-Dorée");
    f.BoutonVilles.ClickEvent();
    f.BarreVerticale.SetValue(100);
    // Once by its close button, once from its title bar: both close it.
    if (++ouvertures == 1)
      f.Command1.ClickEvent();
    else
      f.FermetureDemandée();
    EXPECT_FALSE(t.prog.app.EstChargée(&f));
  };
  Affichage_scores& scores = t.prog.app.Obtenir<Affichage_scores>(t.prog);
  scores.BoutonStatistiques.ClickEvent();
  t.prog.app.Purger();
  scores.BoutonStatistiques.ClickEvent();
  EXPECT_EQ(ouvertures, 2);
  EXPECT_EQ(t.shell.NombreMontrées("Stats"), 2);
  EXPECT_TRUE(t.shell.formes.back().modal);
  EXPECT_TRUE(t.prog.app.EstChargée(&scores));
}

// As tall as the main window, but never shorter than the design, which keeps its buttons.
TEST_F(FenêtreStatistiques, TakesTheMainWindowsHeightButKeepsItsButtons) {
  Stats& f = Ouvrir();
  EXPECT_EQ(f.Height, 600);
  EXPECT_EQ(f.Top, (768 - 600) / 2);
  EXPECT_EQ(f.Left, (1024 - 7305 / 15) / 2);
  EXPECT_EQ(f.Caption, "Statistiques");
  EXPECT_EQ(f.Baratin.Caption, Message(t.prog, 166));
  EXPECT_EQ(f.BoutonProvinces.ToolTipText, "Provinces");
  f.Command1.ClickEvent();
  t.prog.app.Purger();

  c.HauteurFenêtrePrincipale = 300 * 15;
  Stats& g = Ouvrir();
  EXPECT_EQ(g.Height, 7125 / 15);
  EXPECT_LE(g.Command1.Bottom(), g.Height);
}

// The export tells where it wrote, and the view on show still scrolls through its own items.
TEST_F(FenêtreStatistiques, TheExportButtonWritesAndKeepsTheViewsRanking) {
  c.Provinces[30].PointsPerdus[0] = 9;
  Stats& f = Ouvrir();
  f.BoutonSauvegarde.ClickEvent();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(t.prog, 168) + t.Fichier("ORVA_STA.TXT"));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.shell.DernierMessage().titre, "Statistiques");
  EXPECT_TRUE(fichiers::Existe(t.Fichier("ORVA_STA.TXT")));
  f.BarreVerticale.SetValue(1);
  EXPECT_EQ(f.NomProvince(1).Caption, "Éauze-la-Dorée");  // item 2 of the provinces ranking

  // Neither folder takes it: the failure is told, and nothing is announced.
  c.DossierProgramme = c.DossierSauvegarde = t.dossier / "absent";
  t.shell.messages.clear();
  f.BoutonSauvegarde.ClickEvent();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(t.prog, 46));
}

}  // namespace
}  // namespace orvane
