// Whole games played by clicking map pixels, with a fixed sequence of draws.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orvane {
namespace {

using test::Moteur;

struct Partie {
  const char* nom;
  int16_t niveau;
  bool apprentissage;
};

class PartieEntière : public Moteur, public testing::WithParamInterface<Partie> {};

// Every stage of the default order, every item found at the first try: the game ends ranked at
// 999999, after one stage-change box between each two stages.
TEST_P(PartieEntière, RightAnswersFromTheFirstToTheLastStage) {
  const Partie& partie = GetParam();
  Nouvelle_partie(partie.niveau, partie.apprentissage);
  ASSERT_EQ(c.Etape, EtapeProvinces);
  EXPECT_EQ(c.Score, 999999);
  EXPECT_EQ(c.NbProvinces, 110);
  EXPECT_EQ(c.NbVilles, 330);

  std::vector<int16_t> étapes{c.Etape};
  for (int garde = 0; c.Etape != EtapeAucune && garde < 2000; ++garde) {
    Répondre_juste();
    if (c.Etape != étapes.back()) étapes.push_back(c.Etape);
    ASSERT_EQ(c.Erreurs, 0);
  }
  EXPECT_EQ(étapes, (std::vector<int16_t>{1, 4, 2, 3, 0}));

  ASSERT_EQ(partiesClassées.size(), 1u);
  EXPECT_EQ(partiesClassées[0].score, 999999);
  EXPECT_EQ(partiesClassées[0].etape, EtapeAucune);
  EXPECT_TRUE(c.PartieTerminée);
  EXPECT_TRUE(c.PartieNonEntamée);
  EXPECT_FALSE(E().Texte_à_chercher.Visible);
  EXPECT_FALSE(E().Pays(1).Visible);

  // The three stage changes, each the end of one stage followed by the next one's text.
  EXPECT_EQ(Nombre_messages(20), 0);  // the title is not a message of its own
  std::vector<std::string> changements;
  for (const auto& m : t.shell.messages)
    if (m.titre == Message(prog, 20)) changements.push_back(m.texte);
  EXPECT_EQ(changements, (std::vector<std::string>{Message(prog, 21) + Message(prog, 128),
                                                   Message(prog, 172) + Message(prog, 25),
                                                   Message(prog, 22) + Message(prog, 26)}));
  // The learning-mode tip, once in the game, and never outside learning mode.
  EXPECT_EQ(Nombre_messages(137), partie.apprentissage ? 1 : 0);
  // Three stage changes, then the ranking: a place in the top ten, or the learning-mode notice.
  EXPECT_EQ(Nombre_sons(c.SonGagné), partie.apprentissage ? 3 : 4);
  EXPECT_EQ(Nombre_messages(partie.apprentissage ? 44 : 39), 1);
  EXPECT_EQ(Nombre_sons(c.SonErreur), 0);
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    ASSERT_TRUE(c.Provinces[i].TrouvéeEtape[1] && c.Provinces[i].TrouvéeEtape[2] && c.Provinces[i].TrouvéeEtape[3]) << i;
    ASSERT_EQ(c.Provinces[i].PointsPerdus[0], 0);
  }
  for (int16_t t = 1; t <= kNbVilles; ++t) ASSERT_TRUE(c.Villes[t].Trouvée) << t;
  for (int16_t r = 1; r <= kNbRégions; ++r) ASSERT_TRUE(c.Régions[r].Trouvée) << r;
}

INSTANTIATE_TEST_SUITE_P(Niveaux, PartieEntière,
                         testing::Values(Partie{"Apprentissage", 1, true}, Partie{"Facile", 1, false},
                                         Partie{"Moyen", 2, false}, Partie{"Difficile", 3, false},
                                         Partie{"Expert", 4, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A shortened order: the towns then the flags, out of play provinces left aside, one wrong answer
// per question (at expert level a found item can still be clicked wrong, up to the last one).
TEST_F(Moteur, AShortenedOrderWithProvincesOutOfPlay) {
  c.OrdreEtapes = {0, 2, 3, 0, 0};
  for (int16_t i = 1; i <= 50; ++i) c.Provinces[i].Eliminée = true;
  Nouvelle_partie(4);
  ASSERT_EQ(c.Etape, EtapeVilles);
  EXPECT_EQ(c.NbProvinces, 60);
  EXPECT_EQ(c.VillesRestantes, 180);

  int questions = 0;
  for (int garde = 0; c.Etape != EtapeAucune && garde < 2000; ++garde) {
    ASSERT_FALSE(c.Provinces[c.ProvinceCherchée].Eliminée);
    Répondre_faux();
    ASSERT_EQ(c.Erreurs, 1);
    Répondre_juste();
    ++questions;
  }
  EXPECT_EQ(questions, 180 + 60);
  std::vector<std::string> changements;
  for (const auto& m : t.shell.messages)
    if (m.titre == Message(prog, 20)) changements.push_back(m.texte);
  EXPECT_EQ(changements, (std::vector<std::string>{Message(prog, 22) + Message(prog, 26)}));
  ASSERT_EQ(partiesClassées.size(), 1u);
  EXPECT_EQ(partiesClassées[0].score, 999999 - 240);
  EXPECT_EQ(Nombre_sons(c.SonErreur), 240);
  // Each wrong answer charged the item asked: one point per town and per flag.
  int32_t pertes = 0;
  for (int16_t i = 51; i <= kNbProvinces; ++i) {
    EXPECT_EQ(c.Provinces[i].PointsPerdus[EtapeVilles], 3) << i;
    EXPECT_EQ(c.Provinces[i].PointsPerdus[EtapeDrapeaux], 1) << i;
    pertes += c.Provinces[i].PointsPerdus[0];
  }
  EXPECT_EQ(pertes, 240);
  EXPECT_EQ(c.Provinces[10].PointsPerdus[0], 0);
}

// A game whose score runs out stops at once: the stopped-game score is ranked while the stage is
// still on, and the answer that exhausted the score plays no error sound.
TEST_F(Moteur, AGameStoppedByItsScore) {
  Nouvelle_partie(3);
  for (int k = 0; k < 5; ++k) Répondre_juste();
  c.Score = 3;
  Oublier();
  Répondre_faux();  // 1 point: 2 left
  EXPECT_EQ(c.Score, 2);
  EXPECT_EQ(Nombre_sons(c.SonErreur), 1);
  Répondre_faux();  // 2 points: nothing left
  EXPECT_EQ(Nombre_sons(c.SonErreur), 1);
  EXPECT_EQ(Nombre_sons(c.SonPerdu), 1);
  // The stop, then the negative score entering an empty top ten.
  ASSERT_EQ(t.shell.messages.size(), 2u);
  EXPECT_EQ(t.shell.messages[0].texte, Message(prog, 34));
  EXPECT_EQ(t.shell.messages[0].style, StyleCritique);
  EXPECT_EQ(t.shell.messages[0].titre, Message(prog, 35));
  EXPECT_EQ(t.shell.messages[1].texte, Message(prog, 41));
  EXPECT_EQ(t.shell.messages[1].titre, Message(prog, 42));

  // Five provinces found in the first stage, 110 provinces and 330 towns in play.
  ASSERT_EQ(partiesClassées.size(), 1u);
  EXPECT_EQ(partiesClassées[0].score, -995139);
  EXPECT_EQ(partiesClassées[0].etape, EtapeProvinces);
  EXPECT_EQ(Chiffres_score(), "-995139");
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_TRUE(c.PartieTerminée);
  EXPECT_TRUE(c.PartieNonEntamée);

  // Over a finished game a new one starts without a question, with clean statistics.
  Oublier();
  Nouvelle_partie(3);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(c.Score, 999999);
  for (const auto& p : c.Provinces) ASSERT_EQ(p.PointsPerdus[0], 0);
}

}  // namespace
}  // namespace orvane
