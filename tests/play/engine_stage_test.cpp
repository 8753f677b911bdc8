// The start of a mode, the new-game and revision commands, the abandon guard and the score digits.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "mainwindow/game_panel.h"
#include "play/scoring.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

using Etapes = test::Moteur;

// With provinces out of play the counts leave them out, the regions' own lists keep them, and a
// region with none in play is out as well.
TEST_F(Etapes, ProvincesOutOfPlayAreLeftOutOfTheCounts) {
  const int16_t vide = c.Provinces[1].NuméroRégion;
  int16_t éliminées = 0;
  for (int16_t i = 1; i <= kNbProvinces; ++i)
    if (c.Provinces[i].NuméroRégion == vide || i % 10 == 0) {
      c.Provinces[i].Eliminée = true;
      ++éliminées;
    }
  int16_t régionsEnJeu = 0;
  for (int16_t r = 1; r <= kNbRégions; ++r) régionsEnJeu += !Région_éliminée(prog, r);
  ASSERT_LT(régionsEnJeu, 20);
  Nouvelle_partie(2);
  EXPECT_EQ(c.NbProvinces, 110 - éliminées);
  EXPECT_EQ(c.ProvincesRestantes, c.NbProvinces);
  EXPECT_EQ(c.NbVilles, 3 * c.NbProvinces);
  EXPECT_EQ(c.VillesRestantes, c.NbVilles);
  EXPECT_EQ(c.NbRégions, régionsEnJeu);
  EXPECT_EQ(c.RégionsRestantes, régionsEnJeu);
  EXPECT_TRUE(c.Régions[vide].HorsJeu);
  EXPECT_TRUE(c.Régions[vide].Eliminée);
  EXPECT_EQ(c.Régions[vide].ProvincesAPlacer, 0);
  EXPECT_GE(c.Régions[vide].TotalProvinces, 1);
  EXPECT_TRUE(Région_éliminée(prog, vide));

  int16_t total = 0;
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    const DonnéesRégion& rg = c.Régions[r];
    int16_t enJeu = 0;
    for (int16_t j = 1; j <= rg.TotalProvinces; ++j) {
      const int16_t p = rg.ProvincesRégion[j];
      ASSERT_EQ(c.Provinces[p].NuméroRégion, r);
      if (j > 1) {
        ASSERT_LT(rg.ProvincesRégion[j - 1], p);  // in increasing order
      }
      enJeu += !c.Provinces[p].Eliminée;
    }
    EXPECT_EQ(rg.ProvincesAPlacer, enJeu) << r;
    total += rg.TotalProvinces;
  }
  EXPECT_EQ(total, 110);
  for (int16_t t = 1; t <= kNbVilles; ++t)
    ASSERT_EQ(c.Villes[t].HorsJeu, c.Provinces[c.Villes[t].NuméroProvince].Eliminée) << t;
  EXPECT_NE(c.ProvinceCherchée, 0);
  EXPECT_FALSE(c.Provinces[c.ProvinceCherchée].Eliminée);
}

// A province without a region is listed in region 0, which is never asked, and still gets the
// ring of the stage.
TEST_F(Etapes, AProvinceWithoutARegionGoesToRegionZero) {
  c.Provinces[9].NuméroRégion = 0;
  c.Etape = EtapeRégions;
  c.Niveau = 1;
  E().rond(9).SetPicture(E().RondRouge.Picture());
  Initialiser_étape(prog);
  EXPECT_EQ(c.Régions[0].TotalProvinces, 1);
  EXPECT_EQ(c.Régions[0].ProvincesRégion[1], 9);
  EXPECT_EQ(c.Régions[0].ProvincesAPlacer, 1);
  EXPECT_TRUE(c.Régions[0].HorsJeu);
  EXPECT_EQ(E().rond(9).Picture(), E().rondjaune.Picture());
}

// Every stage starts from the same state, whatever the last one left.
TEST_F(Etapes, AStageStartClearsTheQuestionAndItsButtons) {
  Jouer_étape(EtapeProvinces, 1, true);
  Répondre_faux();
  E().Bouton_gruge_Click();
  E().barre_h.Max = 100;
  E().barre_h.SetValue(40);
  Initialiser_étape(prog);
  EXPECT_EQ(E().barre_h.Value(), 0);
  EXPECT_EQ(c.Erreurs, 0);
  EXPECT_FALSE(c.AideUtilisée);
  EXPECT_EQ(c.ProvinceCherchée, 0);
  EXPECT_FALSE(E().Bouton_gruge.Visible);
  EXPECT_FALSE(E().BoutonPasse.Visible);
  for (int16_t i = 1; i <= kNbProvinces; ++i) ASSERT_FALSE(c.Clignotement[i]);
  // The outlines and markers back at their map places.
  EXPECT_EQ(E().Pays(7).Left, c.Provinces[7].X);
  EXPECT_EQ(E().Inv(7).Top, c.Provinces[7].Y);
  EXPECT_EQ(E().RondPref(7).Left, c.Villes[7].X);
  EXPECT_EQ(E().RondVille(200).Top, c.Villes[200].Y);
  EXPECT_EQ(E().Région(3).Left, c.Régions[3].X);
  // What it must not touch.
  EXPECT_EQ(c.Etape, EtapeProvinces);
  EXPECT_EQ(c.Score, 999999);
  EXPECT_EQ(c.Provinces[c.ElémentClignotant].PointsPerdus[0], 1);
}

// Before the first answer nothing is running: no question, and the map goes.
TEST_F(Etapes, NothingToAbandonBeforeTheFirstAnswer) {
  Jouer_étape(EtapeProvinces, 3);
  EXPECT_TRUE(Abandon_confirmé(prog));
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_TRUE(partiesClassées.empty());
  EXPECT_FALSE(E().Texte_à_chercher.Visible);
  for (int16_t i = 1; i <= kNbProvinces; ++i) ASSERT_FALSE(E().Inv(i).Visible || E().Pays(i).Visible) << i;
}

// Abandoning a running game asks first; agreed, the game is scored as stopped and ranked.
TEST_F(Etapes, AbandoningARunningGameScoresIt) {
  Jouer_étape(EtapeProvinces, 3);
  Répondre_juste();
  ASSERT_FALSE(c.PartieNonEntamée);

  t.shell.Répondre(RéponseNon);
  EXPECT_FALSE(Abandon_confirmé(prog));
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, 32));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleQuestion);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 33));
  EXPECT_EQ(c.Score, 999999);
  EXPECT_TRUE(E().Texte_à_chercher.Visible);
  EXPECT_TRUE(partiesClassées.empty());

  EXPECT_TRUE(Abandon_confirmé(prog));
  ASSERT_EQ(partiesClassées.size(), 1u);
  EXPECT_EQ(partiesClassées[0].score, -999999 + 3 * 324);
  EXPECT_EQ(partiesClassées[0].etape, EtapeProvinces);
  EXPECT_EQ(Chiffres_score(), "-999027");
  EXPECT_EQ(c.Etape, EtapeProvinces);  // the caller sets the next mode
  EXPECT_FALSE(E().Texte_à_chercher.Visible);
}

// Revision asked during a game, and the abandon refused: nothing changes.
TEST_F(Etapes, RevisionRefusedDuringAGameChangesNothing) {
  Jouer_étape(EtapeDrapeaux, 2);
  Répondre_faux();
  const int16_t p = c.ProvinceCherchée;
  t.shell.Répondre(RéponseNon);
  E().Menu_révision_Click();
  EXPECT_EQ(c.Etape, EtapeDrapeaux);
  EXPECT_EQ(c.Niveau, 2);
  EXPECT_EQ(c.ProvinceCherchée, p);
  EXPECT_EQ(c.Erreurs, 1);
  EXPECT_EQ(Nombre_messages(138), 0);
  EXPECT_FALSE(c.CartePleineLargeur);
}

// A new game over a running one asks first, then starts clean; cancelled, it leaves no game.
TEST_F(Etapes, NewGameOverARunningOneAndCancelled) {
  Jouer_étape(EtapeProvinces, 2);
  Répondre_faux();
  Répondre_juste();
  Nouvelle_partie(4);
  EXPECT_EQ(Nombre_messages(32), 1);
  ASSERT_EQ(partiesClassées.size(), 1u);
  EXPECT_EQ(c.Niveau, 4);
  EXPECT_EQ(c.Score, 999999);
  EXPECT_EQ(Chiffres_score(), "999999");
  EXPECT_EQ(c.ProvincesRestantes, 110);
  for (const auto& p : c.Provinces) ASSERT_EQ(p.PointsPerdus[0], 0);
  EXPECT_EQ(E().HelpContextID, 10);

  Répondre_faux();
  choix.annulée = true;
  E().fichier_nouveau_Click();
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_TRUE(c.PartieNonEntamée);
  for (const auto& p : c.Provinces) ASSERT_EQ(p.PointsPerdus[0], 0);  // cleared all the same
  EXPECT_FALSE(E().Texte_à_chercher.Visible);
  for (int16_t i = 1; i <= kNbProvinces; ++i) ASSERT_FALSE(E().Inv(i).Visible || E().Pays(i).Visible) << i;
}

TEST_F(Etapes, TheScoreDigitsShowTheSignAndSixDigits) {
  const std::pair<int32_t, const char*> cas[] = {
      {-215919, "-215919"}, {7, "000007"}, {999999, "999999"}, {0, "000000"}, {-999999, "-999999"}};
  for (const auto& [score, attendu] : cas) {
    c.Score = score;
    Afficher_score(prog);
    EXPECT_EQ(Chiffres_score(), attendu);
  }
  EXPECT_EQ(E().Digit(0).Text, "-");
  EXPECT_EQ(E().Digit(1).Text, "9");
}

// Saving in the middle of a question charges what is left of it, nothing before a wrong answer.
TEST_F(Etapes, AQuestionGivenUpIsChargedFromItsWrongAnswers) {
  Jouer_étape(EtapeProvinces, 2);
  EXPECT_EQ(Score_question_abandonnée(prog), 999999);
  for (int n = 0; n < 3; ++n) Répondre_faux();
  EXPECT_EQ(Score_question_abandonnée(prog), 999999 - 7 - 1016);
  EXPECT_EQ(Chiffres_score(), "998976");
}

// The region pictures by mode and level.
TEST_F(Etapes, RegionPicturesShowByModeAndLevel) {
  struct Cas {
    int16_t étape, niveau;
    bool visible;
  };
  const Cas cas[] = {{0, 1, false}, {1, 1, true},  {1, 2, false}, {2, 1, true}, {2, 3, false},
                     {3, 1, false}, {5, 1, true},  {6, 1, false}, {7, 4, true}, {9, 1, false}};
  for (const Cas& k : cas) {
    c.Etape = k.étape;
    c.Niveau = k.niveau;
    for (int16_t r = 1; r <= kNbRégions; ++r) {
      E().Région(r).Visible = !k.visible;
      Afficher_région(prog, r);
      ASSERT_EQ(E().Région(r).Visible, k.visible) << k.étape << " " << k.niveau << " " << r;
    }
  }
  // In the regions stage the found ones show at the first two levels.
  c.Etape = EtapeRégions;
  c.Régions[4].HorsJeu = true;
  c.Régions[5].HorsJeu = false;
  for (int16_t niveau = 1; niveau <= 4; ++niveau) {
    c.Niveau = niveau;
    Afficher_région(prog, 4);
    Afficher_région(prog, 5);
    EXPECT_EQ(E().Région(4).Visible, niveau <= 2) << niveau;
    EXPECT_FALSE(E().Région(5).Visible) << niveau;
  }
}

TEST_F(Etapes, ThePaletteHooksSayWhichMarkersToRecolour) {
  E().MenuCouleurPréfectures_Click();
  EXPECT_EQ(prog.spéciaux.ChoixCouleurRepère, 2);
  E().MenuCouleurSousPréfectures_Click();
  EXPECT_EQ(prog.spéciaux.ChoixCouleurRepère, 1);
  EXPECT_EQ(c.Provisoire.palettesOuvertes, 2);
  EXPECT_EQ(Numéro_province(prog, 42), 42);
}

}  // namespace
}  // namespace orvane
