// Saving a game, resuming it once, and the resume refused with the game in memory untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/engine_fixture.h"
#include "support/fichier_cao.h"
#include "play/file_dialog.h"
#include "play/saved_game.h"
#include "play/setup_file.h"
#include "startup/registry.h"

namespace orvane::test {
namespace {

namespace fs = std::filesystem;

class PartieSauvée : public Moteur {
 protected:
  void Avant_chargement() override {
    prog.spéciaux.Version = prog.chaînes.Texte(1000);
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
  }

  // The player names the file in the dialog, or picks it, and clicks OK.
  void Nommer(const std::string& nom) {
    t.shell.actionsModales["Sélection_partie"] = [nom](forms::Form& f) {
      auto& d = static_cast<Sélection_partie&>(f);
      d.Nom_fichier.Text = nom;
      d.Bouton_OK_Click();
    };
  }
  void Choisir(const std::string& nom) {
    t.shell.actionsModales["Sélection_partie"] = [nom](forms::Form& f) {
      auto& d = static_cast<Sélection_partie&>(f);
      d.Fichier.SetFileName(nom);
      d.Bouton_OK_Click();
    };
  }

  std::set<int> Restantes() const {
    std::set<int> r;
    for (int i = 1; i <= kNbProvinces; ++i)
      if (!c.Provinces[i].HorsJeu) r.insert(i);
    return r;
  }
};

// A second program, started afresh, for the resume.
struct AutreProgramme : PartieSauvée {
  void TestBody() override {}
  void Démarrer() { SetUp(); }
  using PartieSauvée::c;
  using PartieSauvée::Choisir;
  using PartieSauvée::Jouer_juste;
  using PartieSauvée::partiesClassées;
  using PartieSauvée::prog;
  using PartieSauvée::Restantes;
  using PartieSauvée::t;
};

TEST_F(PartieSauvée, AGameSavedMidStageResumesInANewProgramAndFinishes) {
  c.OrdreEtapes = {0, 1, 3, 0, 0};
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  Nouvelle_partie(NiveauMoyen);
  for (int k = 0; k < 5; ++k) Répondre_juste();
  Répondre_faux();
  Répondre_faux();
  ASSERT_EQ(c.Erreurs, 2);
  const std::set<int> restantes = Restantes();
  Nommer("partie");
  E().Fichier_enregistrer_Click();

  // The question pending is charged as given up (1 + 2 already, 4 + ... + 512 now).
  const int32_t score = 999999 - 1023;
  EXPECT_EQ(c.Score, score);
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_TRUE(c.PartieTerminée);
  const std::string fichier = t.Fichier("partie.CAO");
  ASSERT_TRUE(fichiers::Existe(fichier));
  EXPECT_EQ(fs::file_size(fichier), 245378u);
  const auto provinces = c.Provinces;
  const auto villes = c.Villes;
  const auto régions = c.Régions;

  AutreProgramme autre;
  autre.Démarrer();
  // The setup went by its bare name: it follows the saves folder.
  fs::copy_file(fichier, autre.t.Fichier("partie.CAO"));
  fs::copy_file(t.Fichier("ORVANE.SCO"), autre.t.Fichier("ORVANE.SCO"));
  autre.Choisir("partie.CAO");
  autre.prog.app.Chargée<Ecran_principal>()->Fichier_lire_Click();

  Communs& c2 = autre.c;
  EXPECT_EQ(c2.Etape, EtapeProvinces);
  EXPECT_EQ(c2.Score, score);
  EXPECT_EQ(c2.Joueur, "Joueur");
  EXPECT_EQ(c2.Niveau, NiveauMoyen);
  EXPECT_EQ(c2.OrdreEtapes, (std::array<int16_t, 5>{0, 1, 3, 0, 0}));
  EXPECT_EQ(autre.Restantes(), restantes);
  EXPECT_EQ(c2.ProvincesRestantes, static_cast<int16_t>(restantes.size()));
  for (int i = 1; i <= kNbProvinces; ++i) {
    EXPECT_EQ(c2.Provinces[i].PointsPerdus, provinces[i].PointsPerdus) << i;
    EXPECT_EQ(c2.Provinces[i].TrouvéeEtape, provinces[i].TrouvéeEtape) << i;
  }
  for (int v = 1; v <= kNbVilles; ++v) EXPECT_EQ(c2.Villes[v].PointsPerdus, villes[v].PointsPerdus) << v;
  for (int r = 1; r <= kNbRégions; ++r) EXPECT_EQ(c2.Régions[r].PointsPerdus, régions[r].PointsPerdus) << r;
  EXPECT_FALSE(c2.PartieNonEntamée);
  EXPECT_NE(c2.ProvinceCherchée, 0);
  EXPECT_FALSE(fichiers::Existe(autre.t.Fichier("partie.CAO")));

  autre.Jouer_juste();
  ASSERT_EQ(autre.partiesClassées.size(), 1u);
  EXPECT_EQ(autre.partiesClassées[0].score, score);
  EXPECT_EQ(c2.MeilleursScores[NiveauMoyen][1].Points, score);
}

// On a fresh install the default setup has no file yet: the game saved then must still resume.
TEST_F(PartieSauvée, AGameSavedBeforeAnyRankingResumesWithTheDefaultSetup) {
  ASSERT_FALSE(fichiers::Existe(t.Fichier("ORVANE.SCO")));
  Nouvelle_partie(NiveauFacile);
  Répondre_juste();
  Nommer("premier");
  E().Fichier_enregistrer_Click();
  ASSERT_TRUE(fichiers::Existe(t.Fichier("premier.CAO")));
  EXPECT_TRUE(fichiers::Existe(t.Fichier("ORVANE.SCO")));

  Choisir("premier.CAO");
  E().Fichier_lire_Click();
  EXPECT_EQ(c.Etape, EtapeProvinces);
  EXPECT_FALSE(fichiers::Existe(t.Fichier("premier.CAO")));
}

TEST_F(PartieSauvée, SavingWithNoGameRunningDoesNothingAndAnExhaustedScoreStopsTheGame) {
  E().Fichier_enregistrer_Click();
  EXPECT_EQ(t.shell.NombreMontrées("Sélection_partie"), 0);

  Jouer_étape(EtapeProvinces, NiveauMoyen);
  Répondre_faux();
  c.Score = 500;  // the rest of the question costs more
  E().Fichier_enregistrer_Click();
  EXPECT_EQ(t.shell.NombreMontrées("Sélection_partie"), 0);
  EXPECT_EQ(Nombre_messages(34), 1);
  EXPECT_EQ(partiesClassées.size(), 1u);
}

TEST_F(PartieSauvée, TheWriterStoresABareNameOrRefusesAPathItCannotHold) {
  Jouer_étape(EtapeDrapeaux, NiveauFacile);
  ASSERT_TRUE(Ecrire_partie(prog, t.Fichier("a.CAO")));
  auto lu = Décoder_partie(*fichiers::Lire(t.Fichier("a.CAO")), prog.spéciaux.Version, 1);
  ASSERT_EQ(lu.état, LecturePartie::Acceptée);
  EXPECT_EQ(lu.contenu.fichierParamétrage, "ORVANE.SCO");
  EXPECT_EQ(fs::file_size(t.Fichier("a.CAO")), 231298u);
  // A second save never goes over the first.
  EXPECT_FALSE(Ecrire_partie(prog, t.Fichier("a.CAO")));

  for (const std::string& chemin : {std::string("/maison/Жюль/ORVANE.SCO"), "/" + std::string(130, 'x') + "/ORVANE.SCO"}) {
    SCOPED_TRACE(chemin);
    c.FichierParamétrage = chemin;
    Oublier();
    EXPECT_FALSE(Ecrire_partie(prog, t.Fichier("b.CAO")));
    EXPECT_FALSE(fichiers::Existe(t.Fichier("b.CAO")));
    ASSERT_EQ(t.shell.messages.size(), 1u);
    EXPECT_NE(t.shell.messages[0].texte.find(chemin), std::string::npos);
  }
  c.FichierParamétrage = t.Fichier("ORVANE.SCO");
  Oublier();
  EXPECT_FALSE(Ecrire_partie(prog, t.Fichier("absent/c.CAO")));
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, 119));
}

TEST(DossierDuCheminTest, GivesTheFolderOfAPathAndTheSavesFolderForABareName) {
  ProgrammeDeTest t(false);
  t.prog.communs.DossierSauvegarde = "/maison/jeux";
  const std::pair<std::string, std::string> cas[] = {
      {"/maison/a/b.SCO", "/maison/a"}, {"/b.SCO", "/"}, {"ORVANE.SCO", "/maison/jeux"}, {"/a/", "/a"}};
  for (const auto& [chemin, dossier] : cas) EXPECT_EQ(Dossier_du_chemin(t.prog, chemin), dossier) << chemin;
}

// Each refused file leaves the game in memory as it was and stays on disk.
TEST_F(PartieSauvée, ARefusedResumeKeepsTheFileAndTheGameInMemory) {
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  const std::string autreVersion = OctetsSco::Paramétrage({1, 4, 2, 3}, {}, "Version 2.00 du 01/01/2010");
  EcrireOctets(t.Fichier("VIEUX.SCO"), autreVersion);
  EcrireOctets(t.Fichier("notes.txt"), std::string(14850, 'n'));

  auto partie = [&](const std::string& paramétrage) {
    ContenuPartie p = PartieExemple(EtapeProvinces);
    p.version = prog.spéciaux.Version;
    p.fichierParamétrage = paramétrage;
    return OctetsCao(p);
  };
  std::string version = partie("ORVANE.SCO");
  version[14] = '9';
  const std::pair<const char*, std::string> cas[] = {
      {"cut", partie("ORVANE.SCO").substr(0, 5000)},
      {"another version", version},
      {"a file that is not a setup", partie(t.Fichier("notes.txt"))},
      {"a setup of another version", partie("VIEUX.SCO")},
      {"a relative path", partie("../ORVANE.SCO")},
      {"a missing setup by name", partie("ABSENT.SCO")},
      {"a missing setup by path", partie(t.Fichier("ABSENT.SCO"))},
      {"a dot name", partie("..")},
  };

  Jouer_étape(EtapeProvinces, NiveauDifficile);
  Répondre_juste();
  const Communs avant = c;
  for (const auto& [nom, octets] : cas) {
    SCOPED_TRACE(nom);
    EcrireOctets(t.Fichier("x.CAO"), octets);
    Oublier();
    EXPECT_FALSE(Charger_partie(prog, t.Fichier("x.CAO")));
    EXPECT_EQ(t.shell.messages.size(), 1u);
    EXPECT_EQ(fichiers::Lire(t.Fichier("x.CAO")), octets);
    EXPECT_EQ(c.Etape, avant.Etape);
    EXPECT_EQ(c.Score, avant.Score);
    EXPECT_EQ(c.Joueur, avant.Joueur);
    EXPECT_EQ(c.Niveau, avant.Niveau);
    EXPECT_EQ(c.FichierParamétrage, avant.FichierParamétrage);
    EXPECT_EQ(c.OrdreEtapes, avant.OrdreEtapes);
    EXPECT_EQ(c.ProvincesRestantes, avant.ProvincesRestantes);
    EXPECT_EQ(c.ProvinceCherchée, avant.ProvinceCherchée);
    for (int i = 1; i <= kNbProvinces; ++i) ASSERT_EQ(c.Provinces[i].HorsJeu, avant.Provinces[i].HorsJeu);
  }
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 19));
}

TEST_F(PartieSauvée, ResumingTheRegionsStageCountsOnlyTheProvincesInPlay) {
  // A region with all its provinces eliminated but one, and that one found: it counts as found.
  std::array<std::vector<int16_t>, kNbRégions + 1> membres;
  for (int16_t i = 1; i <= kNbProvinces; ++i) membres[c.Provinces[i].NuméroRégion].push_back(i);
  int16_t r = 0;
  for (int16_t k = 1; k <= kNbRégions && !r; ++k)
    if (membres[k].size() >= 2) r = k;
  ASSERT_NE(r, 0);
  ContenuPartie p = PartieExemple(EtapeRégions, true);
  p.version = prog.spéciaux.Version;
  p.horsJeu.assign(kNbProvinces + 1, false);
  for (int16_t i : membres[r]) {
    c.Provinces[i].Eliminée = i != membres[r].back();
    p.horsJeu[static_cast<std::size_t>(i)] = true;
  }
  EcrireOctets(t.Fichier("r.CAO"), OctetsCao(p));
  ASSERT_TRUE(Charger_partie(prog, t.Fichier("r.CAO")));
  EXPECT_TRUE(c.Régions[r].HorsJeu);
  EXPECT_EQ(c.RégionsRestantes, kNbRégions - 1);
  EXPECT_EQ(c.ProvincesRestantes, kNbProvinces - static_cast<int>(membres[r].size()));
  EXPECT_EQ(c.FichierParamétrage, kParamétrageTemporaire);
  EXPECT_EQ(c.OrdreEtapes, p.ordre);
  EXPECT_EQ(c.NbMeilleursScores[1], 2);
  EXPECT_EQ(c.MeilleursScores[4][1].Nom, "Léo");
}

}  // namespace
}  // namespace orvane::test
