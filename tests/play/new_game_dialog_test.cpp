// The new-game dialog: the player's name and level, handed back in the game's variables.
#include "play/new_game_dialog.h"

#include <gtest/gtest.h>

#include "support/fichier_sco.h"
#include "platform/text.h"
#include "play/setup_file.h"
#include "windows/best_scores_window.h"

namespace orvane {
namespace {

class NouvellePartieTest : public test::ProgrammeSco {
 protected:
  nouvelle_partie& Ouvrir() {
    nouvelle_partie& d = prog.app.Obtenir<nouvelle_partie>(prog);
    d.Form_Activate();
    return d;
  }
  // The one option selected, by name.
  static std::string Choisie(const nouvelle_partie& d) {
    std::string choisie;
    for (const forms::Control* o :
         {&d.Niveau_apprentissage, &d.niveau_facile, &d.niveau_moyen, &d.niveau_difficile, &d.niveau_expert})
      if (o->Value()) choisie += (choisie.empty() ? "" : "+") + o->Name();
    return choisie;
  }
  bool Ouverte() const { return prog.app.Chargée<nouvelle_partie>() != nullptr; }
};

TEST_F(NouvellePartieTest, CaptionsComeFromTheMessagesAndTheWindowIsCentred) {
  nouvelle_partie& d = Ouvrir();
  EXPECT_EQ(d.Caption, M(56));
  EXPECT_EQ(d.Bouton_annuler.Caption, M(80));
  EXPECT_EQ(d.Label1.Caption, M(81));
  EXPECT_EQ(d.Niveau_apprentissage.Caption, M(82));
  EXPECT_EQ(d.niveau_facile.Caption, M(83));
  EXPECT_EQ(d.niveau_moyen.Caption, M(84));
  EXPECT_EQ(d.niveau_difficile.Caption, M(85));
  EXPECT_EQ(d.Frame1.Caption, M(86));
  EXPECT_EQ(d.niveau_expert.Caption, "Expert");
  EXPECT_EQ(d.bouton_sortie.Caption, "OK");
  EXPECT_EQ(d.Width, 4680 / 15);
  EXPECT_EQ(d.Height, 4545 / 15);
  EXPECT_EQ(d.Left, (1024 - 312) / 2);
  EXPECT_EQ(d.Top, (768 - 303) / 2);
  // F1 opens the new-game page from anywhere but the prompt and the expert option.
  for (const auto& c : d.Contrôles())
    EXPECT_EQ(c->HelpContextID, c->Name() == "Label1" || c->Name() == "niveau_expert" ? 0 : 20) << c->Name();
  EXPECT_EQ(d.HelpContextID, 20);
}

struct Préselection {
  const char* cas;
  int16_t niveau;
  bool apprentissage;
  const char* joueur;
  const char* option;
  const char* focus;
  friend void PrintTo(const Préselection& p, std::ostream* os) { *os << p.cas; }
};

class PréselectionTest : public NouvellePartieTest, public testing::WithParamInterface<Préselection> {};

// The dialog proposes the last game's level, never learning mode, and the last player's name with
// the focus on OK; a first game gets "Facile" and the focus in the empty name box.
TEST_P(PréselectionTest, ProposesTheLastLevelAndName) {
  const Préselection& p = GetParam();
  c.Niveau = p.niveau;
  c.Apprentissage = c.ScoreNonEnregistré = p.apprentissage;
  c.Joueur = p.joueur;
  nouvelle_partie& d = Ouvrir();
  EXPECT_EQ(Choisie(d), p.option);
  EXPECT_EQ(d.boîte_nom_joueur.Text, p.joueur);
  ASSERT_NE(d.ActiveControl, nullptr);
  EXPECT_EQ(d.ActiveControl->Name(), p.focus);
}

INSTANTIATE_TEST_SUITE_P(
    Niveaux, PréselectionTest,
    testing::Values(Préselection{"FirstGame", 0, false, "", "niveau_facile", "boîte_nom_joueur"},
                    Préselection{"AfterLearningMode", 1, true, "Zoé", "niveau_facile", "bouton_sortie"},
                    Préselection{"AfterFacile", 1, false, "Zoé", "niveau_facile", "bouton_sortie"},
                    Préselection{"AfterMoyen", 2, false, "Zoé", "niveau_moyen", "bouton_sortie"},
                    Préselection{"AfterDifficile", 3, false, "Zoé", "niveau_difficile", "bouton_sortie"},
                    Préselection{"AfterExpert", 4, false, "", "niveau_expert", "boîte_nom_joueur"},
                    Préselection{"UnknownLevel", 9, false, "Zoé", "niveau_facile", "bouton_sortie"}),
    [](const auto& info) { return std::string(info.param.cas); });

// The name is kept as typed, cut to 20 characters (not bytes: accents take two).
TEST_F(NouvellePartieTest, TheNameIsKeptAsTypedUpToTwentyCharacters) {
  struct Cas {
    std::string tapé, gardé;
  };
  for (const Cas& cas : std::vector<Cas>{
           {"Éléonore-Françoise Duprat", "Éléonore-Françoise D"},  // 25 characters, 28 bytes
           {"ÀÉÈÊËÎÏÔÙÛÜÇàéèêëîïôùûüç", "ÀÉÈÊËÎÏÔÙÛÜÇàéèêëîïô"},   // 24 accented letters
           {"  Zoé", "  Zoé"},
           {"Zoé  ", "Zoé  "},
           {"Jean-Baptiste Lefèvre", "Jean-Baptiste Lefèvr"},
           {"Marie-Thérèse Ducœur", "Marie-Thérèse Ducœur"},  // exactly 20, one outside Latin-1
           // Pasted characters that the saved games and the best scores refuse are dropped.
           {"\u202EZoé\u2067 Lefèvre\u200B\t", "Zoé Lefèvre"},
           // What the files cannot hold is kept as they write it.
           {"Marie\u202FClaire", "Marie?Claire"},
           {"Jean-Baptiste 😀 Lefèvre", "Jean-Baptiste ? Lefè"},
           {"Жюль", "????"},
       }) {
    nouvelle_partie& d = Ouvrir();
    d.boîte_nom_joueur.Text = cas.tapé;
    d.bouton_sortie.ClickEvent();
    EXPECT_EQ(c.Joueur, cas.gardé);
    EXPECT_LE(texte::Len(c.Joueur), 20u);
    EXPECT_EQ(Registre("joueur"), cas.gardé);
    EXPECT_FALSE(Ouverte());
  }
  EXPECT_TRUE(t.shell.messages.empty());
}

// The name ranked, shown with the best scores and written to their file is one and the same, even
// when the file cannot hold what was typed.
TEST_F(NouvellePartieTest, TheBestScoresShowTheNameAsTheirFileHoldsIt) {
  std::string montré;
  t.shell.actionsModales["Affichage_scores"] = [&](forms::Form& f) {
    auto& fenêtre = static_cast<Affichage_scores&>(f);
    montré = fenêtre.nomjoueur(1).Caption;
    fenêtre.Command1.ClickEvent();
  };
  nouvelle_partie& d = Ouvrir();
  d.boîte_nom_joueur.Text = "Marie\u202FClaire";
  d.bouton_sortie.ClickEvent();
  c.Score = 900000;
  Classer_score(prog);
  const auto écrit = Décoder_paramétrage(Lire(Défaut()));
  ASSERT_TRUE(écrit);
  ASSERT_EQ(écrit->scores.NbMeilleursScores[c.Niveau], 1);
  EXPECT_EQ(écrit->scores.MeilleursScores[c.Niveau][1].Nom, "Marie?Claire");
  EXPECT_EQ(montré, "Marie?Claire");
}

TEST_F(NouvellePartieTest, ABlankNameIsRefusedAndTheDialogStays) {
  c.Joueur = "Ancien";
  c.Niveau = 3;
  c.Etape = EtapeAffichageParamétrage;
  for (const char* tapé : {"", " ", "     ", "\u202E \u200F"}) {
    t.shell.messages.clear();
    nouvelle_partie& d = Ouvrir();
    d.boîte_nom_joueur.Text = tapé;
    d.niveau_expert.SetValue(1);
    d.bouton_sortie.ClickEvent();
    ASSERT_EQ(t.shell.messages.size(), 1u) << '"' << tapé << '"';
    EXPECT_EQ(t.shell.messages[0].texte, M(11));
    EXPECT_EQ(t.shell.messages[0].style, StyleExclamation);
    EXPECT_EQ(t.shell.messages[0].titre, M(12));
    EXPECT_TRUE(Ouverte());
    EXPECT_EQ(c.Joueur, "Ancien");
    EXPECT_EQ(c.Niveau, 3);
    EXPECT_EQ(c.Etape, EtapeAffichageParamétrage);
    EXPECT_EQ(Registre("joueur"), "<absente>");
  }
}

TEST_F(NouvellePartieTest, TheOptionChosenSetsTheLevelAndLearningMode) {
  struct Cas {
    const char* option;
    int16_t niveau;
    bool apprentissage;
  };
  for (const Cas& cas :
       {Cas{"Niveau_apprentissage", 1, true}, Cas{"niveau_facile", 1, false}, Cas{"niveau_moyen", 2, false},
        Cas{"niveau_difficile", 3, false}, Cas{"niveau_expert", 4, false}}) {
    // The flags of an earlier learning-mode game do not stick.
    c.Apprentissage = c.ScoreNonEnregistré = !cas.apprentissage;
    c.Niveau = 0;
    nouvelle_partie& d = Ouvrir();
    d.boîte_nom_joueur.Text = "Zoé";
    d.Trouver(cas.option)->SetValue(1);
    ASSERT_EQ(Choisie(d), cas.option);
    d.bouton_sortie.ClickEvent();
    EXPECT_EQ(c.Niveau, cas.niveau) << cas.option;
    EXPECT_EQ(c.Apprentissage, cas.apprentissage) << cas.option;
    EXPECT_EQ(c.ScoreNonEnregistré, cas.apprentissage) << cas.option;
    EXPECT_EQ(c.Etape, EtapeProvinces) << cas.option;  // the default order starts with the provinces
  }
}

TEST_F(NouvellePartieTest, OkStartsWithTheFirstStageOfTheOrder) {
  c.OrdreEtapes = {0, 4, 2, 0, 0};
  nouvelle_partie& d = Ouvrir();
  d.boîte_nom_joueur.Text = "Zoé";
  d.bouton_sortie.ClickEvent();
  EXPECT_EQ(c.Etape, EtapeRégions);
}

// Annuler, or the window closed from its title bar.
class AnnulationTest : public NouvellePartieTest, public testing::WithParamInterface<bool> {};

TEST_P(AnnulationTest, CancelLeavesEverythingButTheStage) {
  c.Joueur = "Ancien";
  c.Niveau = 2;
  c.Apprentissage = c.ScoreNonEnregistré = true;
  c.Etape = EtapeAffichageParamétrage;
  nouvelle_partie& d = Ouvrir();
  d.boîte_nom_joueur.Text = "Nouveau nom";
  d.niveau_expert.SetValue(1);
  if (GetParam())
    d.FermetureDemandée();
  else
    d.Bouton_annuler.ClickEvent();
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_EQ(c.Joueur, "Ancien");
  EXPECT_EQ(c.Niveau, 2);
  EXPECT_TRUE(c.Apprentissage);
  EXPECT_TRUE(c.ScoreNonEnregistré);
  EXPECT_EQ(Registre("joueur"), "<absente>");
  EXPECT_FALSE(Ouverte());
  EXPECT_TRUE(t.shell.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(AnnulerOuTitre, AnnulationTest, testing::Bool());

// Shown modal, as the game shows it: the next showing starts again from the last game's values,
// not from what was left in the boxes.
TEST_F(NouvellePartieTest, EachShowingStartsAfresh) {
  t.shell.actionsModales["nouvelle_partie"] = [](forms::Form& f) {
    auto& d = static_cast<nouvelle_partie&>(f);
    d.boîte_nom_joueur.Text = "Brouillon";
    d.niveau_expert.SetValue(1);
    d.Bouton_annuler.ClickEvent();
  };
  c.Joueur = "Zoé";
  c.Niveau = 2;
  t.shell.Montrer(prog.app.Obtenir<nouvelle_partie>(prog), true);
  ASSERT_FALSE(Ouverte());
  prog.app.Purger();
  nouvelle_partie& d = Ouvrir();
  EXPECT_EQ(d.boîte_nom_joueur.Text, "Zoé");
  EXPECT_EQ(Choisie(d), "niveau_moyen");
}

}  // namespace
}  // namespace orvane
