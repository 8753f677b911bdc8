// Clicks turned into answers, and what a right or a wrong answer, the help and the pass buttons do
// in the first three stages.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orvane {
namespace {

class Réponses : public test::Moteur {
 protected:
  bool Est(const forms::Control* c, const char* tableau) const {
    return c && c->Array() && c->Array()->Name() == tableau;
  }
  // A pixel of province p where no marker nor ring lies: the click reaches the map.
  Point Point_carte_nue(int16_t p) {
    const Point centre = Point_ville(c.Villes[p]);
    for (int rayon = 6; rayon <= 60; ++rayon)
      for (int dx = -rayon; dx <= rayon; dx += rayon)
        for (int dy = -rayon; dy <= rayon; dy += rayon) {
          const Point q{centre.x + dx, centre.y + dy};
          if (Province_au_point(prog, q.x, q.y) != p) continue;
          const forms::Control* sous = Sous(q);
          if (Est(sous, "Pays") || Est(sous, "Inv") || Est(sous, "image_région")) return q;
        }
    ADD_FAILURE() << "no bare pixel in province " << p;
    return centre;
  }
  // Another town of the same province.
  static int16_t Autre_ville(int16_t t, int16_t p) { return t == p ? static_cast<int16_t>(111 + 2 * (p - 1)) : p; }
};

// ---- A click on a province already found ----

enum class Effet { Rien, Faux, Fiche };
struct CasTrouvée {
  const char* nom;
  int16_t étape, niveau;
  bool apprentissage;
  Effet effet;
};
class ProvinceTrouvée : public Réponses, public testing::WithParamInterface<CasTrouvée> {};

TEST_P(ProvinceTrouvée, IsIgnoredChargedOrOpensItsSheetByLevel) {
  const CasTrouvée& k = GetParam();
  int16_t trouvée;
  if (k.étape == EtapeVilles) {
    // The three towns of province 1 first: its capital, then its two other towns.
    Tirages({{1, 330}, {110, 329}, {110, 328}, {40, 327}});
    Jouer_étape(k.étape, k.niveau, k.apprentissage);
    for (int n = 0; n < 3; ++n) Répondre_juste();
    trouvée = 1;
  } else {
    Jouer_étape(k.étape, k.niveau, k.apprentissage);
    trouvée = c.ProvinceCherchée;
    Répondre_juste();
  }
  ASSERT_TRUE(c.Provinces[trouvée].HorsJeu);
  ASSERT_NE(c.ProvinceCherchée, trouvée);
  Oublier();
  Cliquer_province(trouvée);

  EXPECT_EQ(c.Erreurs, k.effet == Effet::Faux ? 1 : 0);
  EXPECT_EQ(c.Score, k.effet == Effet::Faux && !k.apprentissage ? 999998 : 999999);
  EXPECT_EQ(Nombre_sons(c.SonErreur), k.effet == Effet::Faux ? 1 : 0);
  ASSERT_EQ(c.Provisoire.fichesOuvertes.size(), k.effet == Effet::Fiche ? 1u : 0u);
  if (k.effet == Effet::Fiche) {
    EXPECT_EQ(c.Provisoire.fichesOuvertes[0].province, trouvée);
    EXPECT_EQ(Nombre_sons(c.SonFiche), 1);
  }
  if (k.effet == Effet::Rien) {
    EXPECT_TRUE(t.shell.sons.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ProvinceTrouvée,
    testing::Values(CasTrouvée{"ProvincesFacile", 1, 1, false, Effet::Rien},
                    CasTrouvée{"ProvincesMoyen", 1, 2, false, Effet::Rien},
                    CasTrouvée{"ProvincesDifficile", 1, 3, false, Effet::Faux},
                    CasTrouvée{"ProvincesExpert", 1, 4, false, Effet::Faux},
                    CasTrouvée{"ProvincesApprentissage", 1, 1, true, Effet::Fiche},
                    CasTrouvée{"DrapeauxMoyen", 3, 2, false, Effet::Rien},
                    CasTrouvée{"DrapeauxDifficile", 3, 3, false, Effet::Faux},
                    CasTrouvée{"VillesFacile", 2, 1, false, Effet::Rien},
                    CasTrouvée{"VillesMoyen", 2, 2, false, Effet::Faux},
                    CasTrouvée{"VillesApprentissage", 2, 1, true, Effet::Fiche}),
    [](const auto& info) { return std::string(info.param.nom); });

// The asked province out of play at a level where found provinces answer: the answer is right but
// already given, and the question stays.
TEST_F(Réponses, TheAskedProvinceAlreadyGivenIsAFreeTurn) {
  Jouer_étape(EtapeProvinces, 3);
  const int16_t p = c.ProvinceCherchée;
  c.Provinces[p].HorsJeu = true;
  Cliquer_province(p);
  EXPECT_EQ(Nombre_sons(c.SonBonneRéponse), 1);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, 49));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 35));
  EXPECT_EQ(c.ProvinceCherchée, p);
  EXPECT_EQ(c.Erreurs, 0);
}

// ---- The towns stage: the map or the markers, by level ----

enum class Clic { CarteNue, AutreVilleMêmeProvince, VilleDemandée };
struct CasVille {
  const char* nom;
  int16_t niveau;
  Clic clic;
  Effet effet;  // Rien, Faux, or Fiche standing for right
};
class Villes : public Réponses, public testing::WithParamInterface<CasVille> {};

TEST_P(Villes, AClickIsJudgedByLevel) {
  const CasVille& k = GetParam();
  Jouer_étape(EtapeVilles, k.niveau);
  const int16_t ville = c.VilleCherchée;
  const int16_t p = c.ProvinceCherchée;
  ASSERT_EQ(c.Villes[ville].NuméroProvince, p);
  switch (k.clic) {
    case Clic::CarteNue: Cliquer(Point_carte_nue(p)); break;
    case Clic::AutreVilleMêmeProvince: Cliquer(Point_repère(Autre_ville(ville, p))); break;
    case Clic::VilleDemandée: Cliquer(Point_repère(ville)); break;
  }
  const bool juste = k.effet == Effet::Fiche;
  EXPECT_EQ(c.Villes[ville].Trouvée, juste);
  EXPECT_EQ(c.VillesRestantes, juste ? 329 : 330);
  EXPECT_EQ(c.Erreurs, k.effet == Effet::Faux ? 1 : 0);
  EXPECT_EQ(c.Score, k.effet == Effet::Faux ? 999998 : 999999);
  if (k.effet == Effet::Rien) {
    EXPECT_TRUE(t.shell.sons.empty());
  }
  if (juste) {
    // A found town's marker disappears at levels 1 and 3 and stays at 2 and 4.
    const forms::Control& repère = c.Villes[ville].Capitale ? E().RondPref(ville) : E().RondVille(ville);
    EXPECT_EQ(repère.Visible, k.niveau == 2 || k.niveau == 4);
    EXPECT_EQ(repère.Enabled, k.niveau == 2 || k.niveau == 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Villes,
    testing::Values(CasVille{"FacileCarte", 1, Clic::CarteNue, Effet::Fiche},
                    CasVille{"FacileAutreVille", 1, Clic::AutreVilleMêmeProvince, Effet::Fiche},
                    CasVille{"MoyenCarte", 2, Clic::CarteNue, Effet::Fiche},
                    CasVille{"MoyenAutreVille", 2, Clic::AutreVilleMêmeProvince, Effet::Fiche},
                    CasVille{"MoyenVille", 2, Clic::VilleDemandée, Effet::Fiche},
                    CasVille{"DifficileCarte", 3, Clic::CarteNue, Effet::Rien},
                    CasVille{"DifficileAutreVille", 3, Clic::AutreVilleMêmeProvince, Effet::Faux},
                    CasVille{"DifficileVille", 3, Clic::VilleDemandée, Effet::Fiche},
                    CasVille{"ExpertCarte", 4, Clic::CarteNue, Effet::Rien},
                    CasVille{"ExpertAutreVille", 4, Clic::AutreVilleMêmeProvince, Effet::Faux},
                    CasVille{"ExpertVille", 4, Clic::VilleDemandée, Effet::Fiche}),
    [](const auto& info) { return std::string(info.param.nom); });

// A province counts as found in the towns stage with its last town; in learning mode that is when
// the tip on the sheets comes.
TEST_F(Réponses, TheLastTownOfAProvinceMarksItFound) {
  Tirages({{1, 330}, {110, 329}, {110, 328}, {40, 327}});
  Jouer_étape(EtapeVilles, 1, true);
  ASSERT_EQ(c.VilleCherchée, 1);
  Répondre_juste();
  ASSERT_EQ(c.VilleCherchée, 111);
  Répondre_juste();
  EXPECT_FALSE(c.Provinces[1].HorsJeu);
  EXPECT_EQ(c.Provinces[1].VillesAPlacer, 1);
  EXPECT_FALSE(c.Provinces[1].TrouvéeEtape[EtapeVilles]);
  EXPECT_EQ(Nombre_messages(137), 0);
  ASSERT_EQ(c.VilleCherchée, 112);
  Répondre_juste();
  EXPECT_TRUE(c.Provinces[1].HorsJeu);
  EXPECT_TRUE(c.Provinces[1].TrouvéeEtape[EtapeVilles]);
  EXPECT_EQ(Nombre_messages(137), 1);
  EXPECT_EQ(c.VillesRestantes, 327);
}

// ---- Wrong answers, help and pass ----

TEST_F(Réponses, TenWrongAnswersGiveTheQuestionUp) {
  Jouer_étape(EtapeProvinces, 2);
  const int16_t p = c.ProvinceCherchée;
  for (int n = 1; n <= 9; ++n) {
    Répondre_faux();
    ASSERT_EQ(c.Erreurs, n);
    ASSERT_EQ(c.ProvinceCherchée, p);
  }
  EXPECT_TRUE(t.shell.messages.empty());
  Répondre_faux();
  EXPECT_EQ(c.Score, 999999 - 1023);
  EXPECT_EQ(Chiffres_score(), "998976");
  EXPECT_EQ(c.Provinces[p].PointsPerdus[EtapeProvinces], 1023);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, 38));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleExclamation);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 37));
  EXPECT_EQ(Nombre_sons(c.SonErreur), 9);
  EXPECT_EQ(Nombre_sons(c.SonPerdu), 1);
  // Another question; the item failed stays to be found.
  EXPECT_NE(c.ProvinceCherchée, p);
  EXPECT_EQ(c.Erreurs, 0);
  EXPECT_FALSE(c.Provinces[p].HorsJeu);
  EXPECT_EQ(c.ProvincesRestantes, 110);
}

// The first wrong answer of a question offers help in learning mode, the pass at level 1, and
// nothing at the other levels.
TEST_F(Réponses, TheFirstWrongAnswerShowsTheButtonOfTheLevel) {
  struct Cas {
    int16_t niveau;
    bool apprentissage, aide, passe;
  };
  for (const Cas& k : {Cas{1, true, true, false}, Cas{1, false, false, true}, Cas{2, false, false, false},
                       Cas{3, false, false, false}, Cas{4, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << k.niveau << (k.apprentissage ? " apprentissage" : ""));
    Jouer_étape(EtapeDrapeaux, k.niveau, k.apprentissage);
    EXPECT_FALSE(E().Bouton_gruge.Visible);
    EXPECT_FALSE(E().BoutonPasse.Visible);
    Répondre_faux();
    EXPECT_EQ(E().Bouton_gruge.Visible, k.aide);
    EXPECT_EQ(E().BoutonPasse.Visible, k.passe);
    Répondre_juste();
    EXPECT_FALSE(E().Bouton_gruge.Visible);
    EXPECT_FALSE(E().BoutonPasse.Visible);
  }
}

// Passing after three wrong answers charges the rest of the question: 1016 more, 1023 in all.
TEST_F(Réponses, PassingChargesWhatIsLeftOfTheQuestion) {
  Jouer_étape(EtapeProvinces, 1);
  const int16_t p = c.ProvinceCherchée;
  for (int n = 0; n < 3; ++n) Répondre_faux();
  EXPECT_EQ(c.Score, 999999 - 7);
  ASSERT_TRUE(E().BoutonPasse.Visible);
  E().BoutonPasse_Click();
  EXPECT_EQ(c.Score, 999999 - 1023);
  EXPECT_EQ(c.Provinces[p].PointsPerdus[0], 1023);
  EXPECT_FALSE(E().BoutonPasse.Visible);
  EXPECT_EQ(Nombre_sons(c.SonPerdu), 1);
  EXPECT_NE(c.ProvinceCherchée, p);
  EXPECT_EQ(c.Erreurs, 0);
  EXPECT_FALSE(c.Provinces[p].HorsJeu);
  EXPECT_TRUE(t.shell.messages.empty());

  // Passing a question without a wrong answer costs the whole 1023.
  Passer_question(prog);
  EXPECT_EQ(c.Score, 999999 - 2046);
}

// Help makes the asked province blink; finding it then does not count: the rest of the question is
// charged and the province stays to be found.
TEST_F(Réponses, AProvinceFoundWithHelpIsChargedAndAskedAgainLater) {
  Jouer_étape(EtapeProvinces, 1, true);
  const int16_t p = c.ProvinceCherchée;
  Répondre_faux();
  Répondre_faux();
  ASSERT_TRUE(E().Bouton_gruge.Visible);
  E().Bouton_gruge_Click();
  EXPECT_TRUE(c.AideUtilisée);
  EXPECT_TRUE(c.Clignotement[p]);
  EXPECT_EQ(c.ElémentClignotant, p);
  E().Bouton_gruge_Click();  // again: nothing more is charged
  EXPECT_EQ(c.Provinces[p].PointsPerdus[0], 3);

  Cliquer_province(p);
  EXPECT_EQ(c.Provinces[p].PointsPerdus[0], 1023);
  EXPECT_EQ(c.Score, 999999);  // learning mode
  EXPECT_FALSE(c.Provinces[p].HorsJeu);
  EXPECT_EQ(c.ProvincesRestantes, 110);
  EXPECT_FALSE(c.Clignotement[p]);
  EXPECT_FALSE(c.AideUtilisée);
  EXPECT_EQ(c.ElémentClignotant, 0);
  EXPECT_FALSE(E().Bouton_gruge.Visible);
  EXPECT_NE(c.ProvinceCherchée, p);
  EXPECT_EQ(Nombre_sons(c.SonBonneRéponse), 1);
  EXPECT_EQ(Nombre_messages(137), 0);  // nothing was found: no tip yet
}

TEST_F(Réponses, TenWrongAnswersAfterHelpTellThePlayerSo) {
  Jouer_étape(EtapeProvinces, 1, true);
  const int16_t p = c.ProvinceCherchée;
  Répondre_faux();
  E().Bouton_gruge_Click();
  for (int n = 0; n < 9; ++n) Répondre_faux();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, 36));
  EXPECT_FALSE(c.Clignotement[p]);
  EXPECT_FALSE(c.AideUtilisée);
  EXPECT_FALSE(E().Bouton_gruge.Visible);
}

// Learning mode: the tip on the sheets follows the first province found, and only the first.
TEST_F(Réponses, TheLearningModeTipIsShownOnce) {
  Jouer_étape(EtapeProvinces, 1, true);
  Répondre_faux();
  EXPECT_EQ(Nombre_messages(137), 0);
  Répondre_juste();
  ASSERT_EQ(Nombre_messages(137), 1);
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 17));
  Répondre_juste();
  Répondre_juste();
  EXPECT_EQ(Nombre_messages(137), 1);
}

// ---- The draw ----

// The item just asked is not asked again while another one is left: the one before it in table
// order takes its place, or the second one when the first was drawn.
TEST_F(Réponses, TheDrawNeverRepeatsTheLastQuestionWhileAnotherIsLeft) {
  struct Cas {
    std::vector<int16_t> enJeu;
    int16_t précédente;
    double rnd;
    int16_t attendue;
  };
  const Cas cas[] = {
      {{5, 9}, 5, 0.1, 9},            // two left, the first drawn again: the other one
      {{5, 9}, 9, 0.9, 5},            // two left, the second drawn again: the other one
      {{5}, 5, 0.5, 5},               // one left, the question just passed: asked again
      {{3, 5, 9, 12}, 9, 0.6, 5},     // the third drawn again: the second
      {{3, 5, 9, 12}, 3, 0.1, 5},     // the first drawn again: the second
      {{3, 5, 9, 12}, 12, 0.3, 5},    // no repeat: the draw stands
      {{3, 5, 9, 12}, 0, 0.9999999, 12},  // the top of the range stays on the last one
  };
  Jouer_étape(EtapeProvinces, 3);
  for (const Cas& k : cas) {
    for (int16_t i = 1; i <= kNbProvinces; ++i) c.Provinces[i].HorsJeu = true;
    for (int16_t i : k.enJeu) c.Provinces[i].HorsJeu = false;
    c.ProvincesRestantes = static_cast<int16_t>(k.enJeu.size());
    c.ProvinceCherchée = k.précédente;
    t.aléa.valeurs = {k.rnd};
    t.aléa.suivant = 0;
    Question_suivante(prog);
    EXPECT_EQ(c.ProvinceCherchée, k.attendue) << k.précédente << " " << k.rnd;
    EXPECT_EQ(E().Texte_à_chercher.Caption, c.Provinces[k.attendue].Nom);
  }
}

TEST_F(Réponses, TheRepeatGuardWorksOnTownsAndRegionsToo) {
  Jouer_étape(EtapeVilles, 2);
  const int16_t ville = c.VilleCherchée;
  t.aléa.valeurs = {(Rang(c.Villes, ville) - 0.5) / 330};
  t.aléa.suivant = 0;
  Question_suivante(prog);
  EXPECT_NE(c.VilleCherchée, ville);
  EXPECT_EQ(c.ProvinceCherchée, c.Villes[c.VilleCherchée].NuméroProvince);

  Jouer_étape(EtapeRégions, 2);
  const int16_t région = c.RégionCherchée;
  t.aléa.valeurs = {(région - 0.5) / 20};
  t.aléa.suivant = 0;
  Question_suivante(prog);
  EXPECT_EQ(c.RégionCherchée, région == 1 ? 2 : région - 1);
  EXPECT_EQ(prog.spéciaux.TailleListeClics, c.Régions[c.RégionCherchée].ProvincesAPlacer);
}

// The hint of each level in the provinces stage; at level 3 the box shows nothing left over from a
// flag of an earlier game.
TEST_F(Réponses, TheProvincesStageHintByLevel) {
  Jouer_étape(EtapeProvinces, 2);
  EXPECT_EQ(E().Image_recherchée.Picture(), E().Drapeau(c.ProvinceCherchée).Picture());
  Jouer_étape(EtapeProvinces, 3);
  EXPECT_TRUE(E().Image_recherchée.Picture().Vide());
  EXPECT_EQ(E().Texte_à_chercher.Caption, c.Provinces[c.ProvinceCherchée].Nom);
  Jouer_étape(EtapeProvinces, 1);
  const forms::Control& pays = E().Pays(c.ProvinceCherchée);
  EXPECT_EQ(E().Image_recherchée.Picture(), pays.Picture());
  EXPECT_EQ(E().Image_recherchée.Width, pays.Width);
  EXPECT_EQ(E().Image_recherchée.Left, (c.LargeurCadre - pays.Width) / 2);
  EXPECT_EQ(E().Image_recherchée.Top, (c.HauteurCadre - pays.Height) / 2);
}

// ---- Clicks ----

// The map pixel comes from the map box's place on the screen when the click comes: after the
// window has moved, the rectangle kept by the last layout no longer holds.
TEST_F(Réponses, AClickAfterTheWindowMovedStillFindsItsProvince) {
  Jouer_étape(EtapeProvinces, 4);
  t.shell.rectangles["Carte"] = {400, 230, 1006, 1154};
  const int16_t p = c.ProvinceCherchée;
  Cliquer_province(p);
  EXPECT_TRUE(c.Provinces[p].HorsJeu);
  EXPECT_EQ(c.Erreurs, 0);
}

TEST_F(Réponses, ClicksWithoutAProvinceOrWithoutAGameAreDropped) {
  // No game: nothing happens, and the game does not count as begun.
  Cliquer(Point_ville(c.Villes[20]));
  EXPECT_TRUE(t.shell.sons.empty());
  EXPECT_TRUE(c.PartieNonEntamée);

  Jouer_étape(EtapeProvinces, 3);
  Point mer{-1, -1};
  for (int y = 0; y < 662 && mer.x < 0; y += 7)
    for (int x = 0; x < 602 && mer.x < 0; x += 7)
      if (Province_au_point(prog, x, y) == 0 && Sous({x, y}) && Est(Sous({x, y}), "image_région")) mer = {x, y};
  ASSERT_GE(mer.x, 0) << "no pixel outside the provinces";
  Cliquer(mer);
  EXPECT_TRUE(t.shell.sons.empty());
  EXPECT_EQ(c.Erreurs, 0);
  EXPECT_TRUE(c.PartieNonEntamée);

  Répondre_faux();
  EXPECT_FALSE(c.PartieNonEntamée);  // the first answer starts the game
}

// A capital's marker answers with its province outside the towns stage.
TEST_F(Réponses, ACapitalMarkerAnswersForItsProvince) {
  Jouer_étape(EtapeProvinces, 1);
  const int16_t p = c.ProvinceCherchée;
  const Point q = Point_repère(p);
  EXPECT_TRUE(Est(Sous(q), "RondPref"));
  Cliquer(q);
  EXPECT_TRUE(c.Provinces[p].HorsJeu);
}

TEST_F(Réponses, NoSoundWhileTheSoundIsOff) {
  E().MenuSon_Click();
  ASSERT_FALSE(c.Son);
  Jouer_étape(EtapeProvinces, 1);
  Répondre_faux();
  Répondre_juste();
  EXPECT_TRUE(t.shell.sons.empty());
  E().MenuSon_Click();
  Répondre_juste();
  EXPECT_EQ(Nombre_sons(c.SonBonneRéponse), 1);
}

// Setup editing: each click takes the province out of the setup or back in.
TEST_F(Réponses, SetupEditingTogglesTheProvince) {
  c.Etape = EtapeDéfinitionParamétrage;
  Initialiser_étape(prog);
  Cliquer_province(30);
  EXPECT_TRUE(c.Provinces[30].HorsJeu);
  EXPECT_TRUE(E().Inv(30).Visible);
  Cliquer_province(30);
  EXPECT_FALSE(c.Provinces[30].HorsJeu);
  EXPECT_TRUE(E().Pays(30).Visible);
  EXPECT_EQ(Nombre_sons(c.SonBonneRéponse), 2);
  EXPECT_TRUE(c.PartieNonEntamée);
}

// Revision: every click opens the sheet of the province, its ring a target meanwhile.
TEST_F(Réponses, RevisionOpensTheSheetOfEveryProvinceClicked) {
  E().Menu_révision_Click();
  EXPECT_EQ(c.Etape, EtapeRévision);
  EXPECT_EQ(c.Niveau, 1);
  EXPECT_TRUE(c.CartePleineLargeur);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, 138));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 17));
  for (int16_t p : {4, 57, 110}) {
    Cliquer_province(p);
    ASSERT_FALSE(c.Provisoire.fichesOuvertes.empty());
    EXPECT_EQ(c.Provisoire.fichesOuvertes.back().province, p);
    EXPECT_EQ(c.Provisoire.fichesOuvertes.back().anneau, E().Rondcible.Picture().chemin);
    EXPECT_EQ(E().rond(p).Picture(), E().RondPref(0).Picture());
  }
  EXPECT_EQ(Nombre_sons(c.SonFiche), 3);
  EXPECT_TRUE(c.PartieNonEntamée);
}

// A small screen: the map scrolls, and a click still answers with the pixel under the cursor.
class PetitEcran : public Réponses {
  void Avant_chargement() override {
    t.affichage.largeur = 800;
    t.affichage.hauteur = 600;
    t.affichage.zone = {0, 0, 800, 560};
  }
};

TEST_F(PetitEcran, AClickOnAScrolledMapAndHelpThatScrollsToTheProvince) {
  ASSERT_TRUE(E().barre_v.Visible);
  // The province lowest on the map is asked, then sought with help.
  int16_t basse = 1;
  for (int16_t i = 1; i <= kNbProvinces; ++i)
    if (c.Villes[i].Y > c.Villes[basse].Y) basse = i;
  Tirages({{basse, 110}});
  Jouer_étape(EtapeProvinces, 1, true);
  ASSERT_EQ(c.ProvinceCherchée, basse);
  Répondre_faux();
  E().Bouton_gruge_Click();
  EXPECT_GT(E().barre_v.Value(), 0);
  const forms::Control& pays = E().Pays(basse);
  EXPECT_GE(pays.Top + pays.Height, 0);
  EXPECT_LE(pays.Top, E().Carte.Height);

  // Found with help after scrolling: charged, as any answer found with help.
  Cliquer_province(basse);
  EXPECT_EQ(c.Provinces[basse].PointsPerdus[0], 1023);
}

}  // namespace
}  // namespace orvane
