// Setup mode: the stage-order grid, the panel in modes 6 and 7, the ways out of mode 7, and a setup
// saved, used at the next start and keeping its scores apart.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/engine_fixture.h"
#include "support/fichier_sco.h"
#include "play/file_dialog.h"
#include "play/setup_file.h"
#include "play/saved_game.h"
#include "play/setup_mode.h"
#include "startup/registry.h"

namespace orvane::test {
namespace {

class ModeParamétrage : public Moteur {
 protected:
  void Avant_chargement() override {
    prog.spéciaux.Version = prog.chaînes.Texte(1000);
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
  }
  // The box of a stage (1 provinces, 2 towns, 3 flags, 4 regions) at a position.
  forms::Control& Case(int position, int16_t étape) {
    int ligne = 1;
    while (kEtapeDeLigne[ligne] != étape) ++ligne;
    return E().Bouton(static_cast<int16_t>((position - 1) * 4 + ligne));
  }
  void Cliquer_case(int16_t k) { E().Bouton(k).SetValue(E().Bouton(k).Value() ? 0 : 1); }
  std::array<int16_t, 5> Grille() {
    std::array<int16_t, 5> ordre{};
    for (int p = 1; p <= 4; ++p)
      for (int16_t e = 1; e <= 4; ++e)
        if (Case(p, e).Value()) ordre[p] = e;
    return ordre;
  }
  std::string Registre() {
    std::string v = "<absente>";
    Lire_registre(prog, kCléProgramme, "fichier de lancement", v);
    return v;
  }
  void Dialogue(std::function<void(Sélection_partie&)> action) {
    t.shell.actionsModales["Sélection_partie"] = [action](forms::Form& f) { action(static_cast<Sélection_partie&>(f)); };
  }
};

struct CasGrille {
  std::array<int16_t, 5> avant;
  int16_t boîte;
  std::array<int16_t, 5> après;
  int message;  // 0 for none
};

TEST_F(ModeParamétrage, TheGridKeepsOneStagePerPositionWithoutGaps) {
  const CasGrille cas[] = {
      {{0, 1, 4, 2, 3}, 9, {0, 1, 4, 2, 3}, 47},  // provinces again in third place
      {{0, 1, 4, 2, 3}, 7, {0, 1, 2, 0, 0}, 0},   // towns moved up to second place
      {{0, 1, 0, 0, 0}, 10, {0, 1, 0, 0, 0}, 45}, // third place before the second
      {{0, 1, 4, 2, 3}, 1, {0, 1, 4, 2, 3}, 48},  // the first place never empties
      {{0, 1, 4, 2, 3}, 6, {0, 1, 0, 0, 0}, 0},   // second place emptied: the later ones follow
      {{0, 3, 1, 0, 0}, 2, {0, 4, 1, 0, 0}, 0},   // regions in place of flags at the first place
  };
  for (const CasGrille& k : cas) {
    SCOPED_TRACE(k.boîte);
    c.OrdreEtapes = k.avant;
    E().menu_définir_Click();
    Oublier();
    Cliquer_case(k.boîte);
    EXPECT_EQ(Grille(), k.après);
    ASSERT_EQ(t.shell.messages.size(), k.message ? 1u : 0u);
    if (k.message) {
      EXPECT_EQ(t.shell.messages[0].texte, Message(prog, k.message));
    }
    E().BTN_Click(2);
  }
}

TEST_F(ModeParamétrage, ThePanelShowsTheSetupReadOnlyInMode6AndForEditingInMode7) {
  E().Menu_affiche_paramètres_Click();
  EXPECT_EQ(c.Etape, EtapeAffichageParamétrage);
  for (int16_t k : {1, 6, 11, 16}) EXPECT_EQ(E().Bouton(k).Value(), 1) << k;
  EXPECT_FALSE(E().Bouton(1).Enabled);
  EXPECT_FALSE(E().BTN(1).Visible);
  EXPECT_TRUE(E().menu_fichier.Enabled);
  EXPECT_EQ(E().LBL_param(2).Caption, Message(prog, 70));
  EXPECT_EQ(E().LBL_param(3).Caption, Message(prog, 71) + "\n" + c.FichierParamétrage);
  EXPECT_EQ(E().HelpContextID, 65);

  E().menu_définir_Click();
  EXPECT_EQ(c.Etape, EtapeDéfinitionParamétrage);
  EXPECT_TRUE(E().Bouton(1).Enabled);
  EXPECT_TRUE(E().BTN(1).Visible && E().BTN(2).Visible);
  EXPECT_FALSE(E().menu_fichier.Enabled || E().menu_scores.Enabled || E().menu_paramétrer.Enabled);
  // A click on the map takes a province out of play.
  const int16_t p = 40;
  Cliquer_province(p);
  EXPECT_TRUE(c.Provinces[p].HorsJeu);
  EXPECT_FALSE(c.Provinces[p].Eliminée);
}

TEST_F(ModeParamétrage, OkWithoutAFileOfItsOwnWritesTheTemporarySetup) {
  c.NbMeilleursScores[2] = 1;
  c.MeilleursScores[2][1] = {"Lou", 4242};
  // No to the question: the panel stays, and Annuler gives back the order the grid took.
  E().menu_définir_Click();
  E().BTN_Sauvegarde.SetValue(0);
  Cliquer_case(7);
  t.shell.Répondre(RéponseNon);
  E().BTN_Click(1);
  EXPECT_EQ(c.Etape, EtapeDéfinitionParamétrage);
  EXPECT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 1, 2, 0, 0}));
  E().BTN_Click(2);
  EXPECT_EQ(c.OrdreEtapes, (std::array<int16_t, 5>{0, 1, 4, 2, 3}));
  EXPECT_EQ(c.Etape, EtapeAucune);

  // Only the order changed: the scores go along.
  E().menu_définir_Click();
  E().BTN_Sauvegarde.SetValue(0);
  Cliquer_case(7);
  E().BTN_Click(1);
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  auto lu = Décoder_paramétrage(*fichiers::Lire(t.Fichier(kParamétrageTemporaire)));
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->ordre, (std::array<int16_t, 5>{0, 1, 2, 0, 0}));
  EXPECT_EQ(lu->scores.NbMeilleursScores[2], 1);

  // A province out of play: a new set of scores.
  E().menu_définir_Click();
  Cliquer_province(40);
  E().BTN_Click(1);
  EXPECT_TRUE(c.Provinces[40].Eliminée);
  EXPECT_EQ(c.NbMeilleursScores[2], 0);
  lu = Décoder_paramétrage(*fichiers::Lire(t.Fichier(kParamétrageTemporaire)));
  ASSERT_TRUE(lu);
  EXPECT_TRUE(lu->éliminées[40]);
  EXPECT_EQ(lu->scores.NbMeilleursScores[2], 0);
}

// "~tmp.~co" cannot be written (a folder stands in its place): nothing changed on disk, so the
// setup in use, saved in its own file, must not be taken for one whose last write failed.
TEST_F(ModeParamétrage, AFailedTemporarySetupWriteLeavesTheSetupInUseAsSaved) {
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
  const std::string avant = c.FichierParamétrage;
  std::filesystem::create_directory(t.Fichier(kParamétrageTemporaire));
  E().menu_définir_Click();
  E().BTN_Sauvegarde.SetValue(0);
  Cliquer_case(7);
  Oublier();
  E().BTN_Click(1);
  ASSERT_EQ(t.shell.messages.size(), 2u);  // the question, then the failure
  EXPECT_EQ(t.shell.messages[1].titre, Message(prog, 46));
  EXPECT_EQ(c.Etape, EtapeDéfinitionParamétrage);
  EXPECT_EQ(c.FichierParamétrage, avant);
  EXPECT_FALSE(c.ParamétrageModifié);
  E().BTN_Click(2);

  // Unchanged and already the start-up file: OK asks for no new file.
  E().menu_définir_Click();
  E().BTN_Click(1);
  EXPECT_EQ(t.shell.NombreMontrées("Sélection_partie"), 0);
  EXPECT_EQ(c.Etape, EtapeAucune);
}

TEST_F(ModeParamétrage, OkOnAChangedSetupAsksForANewFileAndAnyOtherWayOutOfTheDialogKeepsThePanel) {
  E().menu_définir_Click();
  Cliquer_province(40);
  // The dialog closed from its title bar: nothing saved, the panel stays with its edits.
  E().BTN_Click(1);
  EXPECT_EQ(t.shell.NombreMontrées("Sélection_partie"), 1);
  EXPECT_EQ(c.ModeDialogue, ModeEnregistrer);
  EXPECT_EQ(c.Etape, EtapeDéfinitionParamétrage);
  EXPECT_TRUE(c.Provinces[40].HorsJeu);

  Dialogue([](Sélection_partie& d) { d.Bouton_annuler_Click(); });
  E().BTN_Click(1);
  EXPECT_EQ(c.Etape, EtapeDéfinitionParamétrage);
}

TEST_F(ModeParamétrage, AFailedSetupSaveCommitsNothing) {
  c.NbMeilleursScores[1] = 1;
  c.MeilleursScores[1][1] = {"Lou", 4242};
  const std::string avant = c.FichierParamétrage;
  E().menu_définir_Click();
  Cliquer_province(40);
  bool ouverte = false;
  Dialogue([&](Sélection_partie& d) {
    // A folder that goes away while the dialog shows it.
    const std::string disparu = t.Fichier("disparu");
    std::filesystem::create_directory(disparu);
    d.Fichier.SetPath(disparu);
    std::filesystem::remove(disparu);
    d.Nom_fichier.Text = "neuf";
    d.Bouton_OK_Click();
    ouverte = prog.app.EstChargée(&d);
  });
  E().BTN_Click(1);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 46));
  EXPECT_EQ(c.FichierParamétrage, avant);
  EXPECT_FALSE(c.Provinces[40].Eliminée);
  EXPECT_EQ(c.NbMeilleursScores[1], 1);
}

TEST_F(ModeParamétrage, ASavedSetupIsUsedAtTheNextStartAndKeepsItsScoresApart) {
  E().menu_définir_Click();
  Cliquer_province(40);
  E().BTN_Démarrage.SetValue(1);
  Dialogue([](Sélection_partie& d) {
    d.Nom_fichier.Text = "Sans Arvor";
    d.Bouton_OK_Click();
  });
  E().BTN_Click(1);
  const std::string fichier = t.Fichier("Sans Arvor.SCO");
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_EQ(c.FichierParamétrage, fichier);
  EXPECT_EQ(Registre(), fichier);
  EXPECT_TRUE(c.Provinces[40].Eliminée);
  EXPECT_EQ(c.DossierSauvegarde, t.dossier.chemin());

  // A score of this setup.
  c.NbMeilleursScores[3] = 1;
  c.MeilleursScores[3][1] = {"Lou", 4242};
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));

  // The next start loads the registered file.
  c.Provinces[40].Eliminée = false;
  Effacer_meilleurs_scores(prog);
  c.FichierParamétrage = Registre();
  Charger_fichier_de_lancement(prog);
  EXPECT_TRUE(c.Provinces[40].Eliminée);
  EXPECT_EQ(c.MeilleursScores[3][1].Points, 4242);

  // The default setup has its own scores; the reloaded file brings its own back.
  E().Menu_défaut_Click();
  EXPECT_EQ(c.NbMeilleursScores[3], 0);
  EXPECT_FALSE(c.Provinces[40].Eliminée);
  t.shell.Répondre(RéponseNon);
  Dialogue([](Sélection_partie& d) {
    d.Fichier.SetFileName("Sans Arvor.SCO");
    d.Bouton_OK_Click();
  });
  E().menu_recharger_Click();
  EXPECT_EQ(c.FichierParamétrage, fichier);
  EXPECT_EQ(c.MeilleursScores[3][1].Points, 4242);
  EXPECT_EQ(Registre(), t.Fichier("ORVANE.SCO"));  // No to message 9
}

TEST_F(ModeParamétrage, OkOnAnUnchangedSetupDependsOnItsFile) {
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  Ecrire_registre(prog, kCléProgramme, "fichier de lancement", t.Fichier("AUTRE.SCO"));
  // Its own file, not the start-up one, start-up ticked: registered, nothing written.
  E().menu_définir_Click();
  EXPECT_EQ(E().BTN_Démarrage.Value(), 0);
  E().BTN_Démarrage.SetValue(1);
  E().BTN_Click(1);
  EXPECT_EQ(Registre(), c.FichierParamétrage);
  EXPECT_EQ(t.shell.NombreMontrées("Sélection_partie"), 0);
  EXPECT_EQ(c.DossierSauvegarde, t.dossier.chemin());

  // Now the start-up file: both boxes ticked, OK asks nothing and writes nothing.
  E().menu_définir_Click();
  EXPECT_EQ(E().BTN_Sauvegarde.Value(), 1);
  EXPECT_EQ(E().BTN_Démarrage.Value(), 1);
  Oublier();
  E().BTN_Click(1);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(t.shell.NombreMontrées("Sélection_partie"), 0);

  // Held in "~tmp.~co": the dialog keeps the scores.
  c.FichierParamétrage = kParamétrageTemporaire;
  E().menu_définir_Click();
  E().BTN_Sauvegarde.SetValue(1);
  E().BTN_Click(1);
  EXPECT_EQ(c.ModeDialogue, ModeEnregistrerAvecScores);
}

TEST_F(ModeParamétrage, ClearingTheScoresAsksFirst) {
  c.NbMeilleursScores[1] = 1;
  c.MeilleursScores[1][1] = {"Lou", 4242};
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  const auto avant = fichiers::Lire(c.FichierParamétrage);
  t.shell.Répondre(RéponseNon);
  E().menu_Scoresraz_Click();
  EXPECT_EQ(c.NbMeilleursScores[1], 1);
  EXPECT_EQ(fichiers::Lire(c.FichierParamétrage), avant);
  E().menu_Scoresraz_Click();
  EXPECT_EQ(c.NbMeilleursScores[1], 0);
  EXPECT_EQ(fichiers::Lire(c.FichierParamétrage)->size(), 14850u);
}

}  // namespace
}  // namespace orvane::test
