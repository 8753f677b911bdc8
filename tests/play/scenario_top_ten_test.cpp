// Whole games from the menu "Nouvelle partie" to the top-ten window, with the setup-and-scores
// file read at start-up and rewritten at the end.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/fichier_sco.h"
#include "platform/registry_store.h"
#include "play/new_game_dialog.h"
#include "startup/registry.h"
#include "windows/best_scores_window.h"

namespace orvane {
namespace {

using test::OctetsSco;

class TopTenTest : public test::Moteur {
 protected:
  // The saves folder, the registry and the program's version, as the start-up leaves them; the
  // main window then loads the start-up file of the saves folder.
  void Avant_chargement() override {
    magasin = std::make_unique<MagasinRegistre>(t.configuration / "registre.txt");
    prog.services.registre = magasin.get();
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
    prog.spéciaux.Version = prog.chaînes.Texte(1000);
    c.DossierSauvegarde = sauvegardes.chemin();
    c.FichierParamétrage = Défaut();
    if (!fichierDeLancement.empty()) test::EcrireOctets(Défaut(), fichierDeLancement);

    // The player types a name, picks a level and clicks OK.
    t.shell.actionsModales["nouvelle_partie"] = [this](forms::Form& f) {
      auto& d = static_cast<nouvelle_partie&>(f);
      d.Form_Activate();
      d.boîte_nom_joueur.Text = nom;
      d.Trouver(option)->SetValue(1);
      d.bouton_sortie.ClickEvent();
      ampouleAllumée = E().Bouton_gruge.Picture() == E().Ampoule_allumée.Picture();
    };
    // The player reads the top ten and closes it.
    t.shell.actionsModales["Affichage_scores"] = [this](forms::Form& f) {
      auto& a = static_cast<Affichage_scores&>(f);
      étiquette = a.Etiquette.Caption;
      lignes.clear();
      for (int16_t r = 1; r <= 10; ++r) lignes.push_back(a.nomjoueur(r).Caption + "|" + a.valeurscore(r).Caption);
      statistiques = a.BoutonStatistiques.Visible;
      partieTerminéeAvant = c.PartieTerminée;
      a.Command1.ClickEvent();
    };
  }

  std::string Défaut() const { return sauvegardes / "ORVANE.SCO"; }
  std::string Registre(std::string_view nom) {
    std::string v = "<absente>";
    Lire_registre(prog, kCléProgramme, nom, v);
    return v;
  }

  void Commencer(std::string joueur, std::string niveau) {
    nom = std::move(joueur);
    option = std::move(niveau);
    E().fichier_nouveau_Click();
    ASSERT_EQ(t.shell.NombreMontrées("nouvelle_partie"), 1) << "the menu shows the new-game dialog";
    ASSERT_NE(c.Etape, EtapeAucune);
  }

  test::DossierTemporaire sauvegardes;
  std::unique_ptr<MagasinRegistre> magasin;
  std::string fichierDeLancement;
  std::string nom, option;
  bool ampouleAllumée = false;
  std::string étiquette;
  std::vector<std::string> lignes;
  bool statistiques = false;
  bool partieTerminéeAvant = true;
};

// The first game of a player with no setup file: the default setup, every answer right, the
// score of 999999 at the top of "Niveau difficile", and the default file written with it.
TEST_F(TopTenTest, AGameFromTheNewGameMenuToTheTopTenWindow) {
  EXPECT_EQ(Registre("fichier de lancement"), Défaut());
  ASSERT_NO_FATAL_FAILURE(Commencer("Zoé Lefèvre", "niveau_difficile"));
  EXPECT_EQ(c.Joueur, "Zoé Lefèvre");
  EXPECT_EQ(c.Niveau, NiveauDifficile);
  EXPECT_FALSE(c.ScoreNonEnregistré);
  EXPECT_EQ(c.Etape, EtapeProvinces);
  EXPECT_TRUE(ampouleAllumée);
  EXPECT_EQ(Registre("joueur"), "Zoé Lefèvre");

  Jouer_juste();
  EXPECT_EQ(c.Score, 999999);
  EXPECT_EQ(Nombre_messages(39), 1);
  EXPECT_EQ(t.shell.NombreMontrées("Affichage_scores"), 1);
  EXPECT_EQ(étiquette, Message(prog, 54));
  EXPECT_EQ(lignes, (std::vector<std::string>{"Zoé Lefèvre|999999", "|", "|", "|", "|", "|", "|", "|", "|", "|"}));
  EXPECT_TRUE(statistiques);
  EXPECT_FALSE(partieTerminéeAvant);
  EXPECT_TRUE(c.PartieTerminée);
  EXPECT_EQ(prog.app.Chargée<Affichage_scores>(), nullptr);

  const std::string f = fichiers::Lire(Défaut()).value_or("");
  EXPECT_EQ(f.size(), 117u * 128 + 2 + 11 + 4 + 2);
  EXPECT_EQ(f, std::string(OctetsSco::Paramétrage().Score("Zo\xE9 Lef\xE8vre", 999999, 3)));
}

// A start-up file with its own order, provinces out of play and seven scores at "Moyen": the new
// score ranks after the equal one, and the file is rewritten with the same setup, eight scores at
// that level and the other levels untouched.
class SeptScoresTest : public TopTenTest {
 protected:
  void Avant_chargement() override {
    std::vector<int> horsJeu;
    for (int i = 11; i <= 110; ++i) horsJeu.push_back(i);
    fichierDeLancement = Avec(OctetsSco::Paramétrage({3, 1, 0, 0}, horsJeu), kSept);
    TopTenTest::Avant_chargement();
  }
  struct Classé {
    const char* nom;  // code page 1252
    int32_t points;
    int16_t niveau;
  };
  static OctetsSco Avec(OctetsSco f, const std::vector<Classé>& scores) {
    for (const Classé& s : scores) f.Score(s.nom, s.points, s.niveau);
    return f;
  }
  const std::vector<Classé> kSept{{"Ana", 990000, 1},
                                  {"Bob", -3, 1},
                                  {"Ana", 999999, 2},
                                  {"Bob", 999995, 2},
                                  {"C\xE9line", 999992, 2},
                                  {"D\xE9"
                                   "d\xE9",
                                   999990, 2},
                                  {"\xC8ve", 500000, 2},
                                  {"Fanfan", 1, 2},
                                  {"Ga\xEBlle", -7, 2},
                                  {"\xC9lodie", 800000, 4}};
};

TEST_F(SeptScoresTest, ANewScoreRanksAmongSevenAndTheFileKeepsItsSetup) {
  ASSERT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 3, 1, 0, 0}));
  ASSERT_EQ(c.NbMeilleursScores[2], 7);
  ASSERT_NO_FATAL_FAILURE(Commencer("Zoé", "niveau_moyen"));
  ASSERT_EQ(c.Etape, EtapeDrapeaux);
  // Three wrong answers on the first flag: 1 + 2 + 4 points.
  for (int k = 0; k < 3; ++k) Répondre_faux();
  Jouer_juste();
  ASSERT_EQ(c.Score, 999992);

  EXPECT_EQ(Nombre_messages(39), 1);
  EXPECT_EQ(étiquette, Message(prog, 53));
  EXPECT_EQ(lignes, (std::vector<std::string>{"Ana|999999", "Bob|999995", "Céline|999992", "Zoé|999992", "Dédé|999990",
                                              "Ève|500000", "Fanfan|1", "Gaëlle|-7", "|", "|"}));
  std::vector<int> horsJeu;
  for (int i = 11; i <= 110; ++i) horsJeu.push_back(i);
  std::vector<Classé> huit = kSept;
  huit.insert(huit.begin() + 5, Classé{"Zo\xE9", 999992, 2});
  EXPECT_EQ(fichiers::Lire(Défaut()).value_or(""),
            std::string(Avec(OctetsSco::Paramétrage({3, 1, 0, 0}, horsJeu), huit)));
}

}  // namespace
}  // namespace orvane
