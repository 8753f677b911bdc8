// Saving a game, resuming it once, and the resume refused with the game in memory untouched.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "support/borne_memoire.h"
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

  std::set<int> Restantes() const {
    std::set<int> r;
    for (int i = 1; i <= kNbProvinces; ++i)
      if (!c.Provinces[i].HorsJeu) r.insert(i);
    return r;
  }

  // Plays right answers to the end of the game; what was asked, in order (the town in the towns
  // stage, else the province).
  std::vector<int> Jouer_en_notant() {
    std::vector<int> demandés;
    for (int garde = 0; c.Etape != EtapeAucune && garde < 2000; ++garde) {
      demandés.push_back(c.Etape == EtapeVilles ? c.VilleCherchée : c.ProvinceCherchée);
      Répondre_juste();
    }
    EXPECT_EQ(c.Etape, EtapeAucune) << "the game did not end";
    std::sort(demandés.begin(), demandés.end());
    return demandés;
  }

  // A setup file of one stage with every province out of play but these.
  std::string Paramétrage_de(const std::string& nom, int16_t etape, const std::set<int>& enJeu) {
    std::vector<int> éliminées;
    for (int i = 1; i <= kNbProvinces; ++i)
      if (!enJeu.count(i)) éliminées.push_back(i);
    const std::string chemin = t.Fichier(nom);
    EcrireOctets(chemin, OctetsSco::Paramétrage({etape, 0, 0, 0}, éliminées));
    return chemin;
  }

  // The saved game of that stage, played with that setup file, its statistics blank.
  ContenuPartie Partie_de(int16_t etape, const std::string& paramétrage) {
    ContenuPartie p = PartieExemple(etape);
    p.version = prog.spéciaux.Version;
    p.fichierParamétrage = paramétrage;
    p.horsJeu.assign(p.horsJeu.size(), false);
    for (auto& trouvées : p.trouvéesProvinces) trouvées.fill(false);
    return p;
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
  Ecrire_registre(autre.prog, kCléProgramme, "fichier de lancement", autre.t.Fichier("ORVANE.SCO"));
  autre.Choisir("partie.CAO");
  autre.prog.app.Chargée<Ecran_principal>()->Fichier_lire_Click();

  Communs& c2 = autre.c;
  EXPECT_EQ(c2.Etape, EtapeProvinces);
  // Read beside the saved game, and kept as the full path, as the start-up file is.
  EXPECT_EQ(c2.FichierParamétrage, autre.t.Fichier("ORVANE.SCO"));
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
  // The setup panel knows it for the start-up file.
  autre.prog.app.Chargée<Ecran_principal>()->Menu_affiche_paramètres_Click();
  EXPECT_EQ(autre.prog.app.Chargée<Ecran_principal>()->BTN_Démarrage.Value(), 1);
}

// Saving into another folder may make it the saves folder (Oui to the folder question): the game
// still comes back with the setup it was played with and ranks there, whether or not that folder
// holds a setup file of its own, which stays as it was.
TEST_F(PartieSauvée, AGameSavedIntoAnotherFolderResumesAndRanksWithItsOwnSetup) {
  c.OrdreEtapes = {0, 1, 0, 0, 0};
  const std::string principal = t.Fichier("ORVANE.SCO");
  const std::string ailleurs = t.Fichier("ailleurs");
  for (const bool sonPropreFichier : {true, false}) {
    SCOPED_TRACE(sonPropreFichier ? "with a setup file of its own" : "without a setup file");
    ASSERT_TRUE(Enregistrement_paramétrage(prog, false));
    fs::create_directory(ailleurs);
    if (sonPropreFichier)
      EcrireOctets(ailleurs + "/ORVANE.SCO", OctetsSco::Paramétrage({1, 0, 0, 0}, {7}).Score("Autre", 5000, 2));
    const auto autre = fichiers::Lire(ailleurs + "/ORVANE.SCO");

    Nouvelle_partie(NiveauMoyen);
    Répondre_juste();
    t.shell.actionsModales["Sélection_partie"] = [&](forms::Form& f) {
      auto& d = static_cast<Sélection_partie&>(f);
      d.Répertoire.SetPath(ailleurs);
      d.Nom_fichier.Text = "voyage";
      d.Bouton_OK_Click();
    };
    E().Fichier_enregistrer_Click();
    ASSERT_TRUE(fichiers::Existe(ailleurs + "/voyage.CAO"));
    ASSERT_EQ(c.DossierSauvegarde, ailleurs);

    Oublier();
    Choisir("voyage.CAO");
    E().Fichier_lire_Click();
    ASSERT_EQ(c.Etape, EtapeProvinces) << (t.shell.messages.empty() ? "" : t.shell.DernierMessage().texte);
    EXPECT_EQ(c.FichierParamétrage, principal);
    EXPECT_FALSE(c.Provinces[7].Eliminée);
    Jouer_juste();

    const auto lu = Décoder_paramétrage(*fichiers::Lire(principal));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->scores.NbMeilleursScores[NiveauMoyen], 1);
    EXPECT_EQ(lu->scores.MeilleursScores[NiveauMoyen][1].Nom, "Joueur");
    EXPECT_EQ(fichiers::Lire(ailleurs + "/ORVANE.SCO"), autre);
    std::set<std::string> là;
    for (const auto& e : fs::directory_iterator(ailleurs)) là.insert(e.path().filename().string());
    EXPECT_EQ(là, sonPropreFichier ? std::set<std::string>{"ORVANE.SCO"} : std::set<std::string>{});

    // Back to where the game started, for the other case.
    ASSERT_TRUE(fichiers::ChangerDossier(t.dossier.chemin()));
    fs::remove_all(ailleurs);
    c.DossierSauvegarde = t.dossier.chemin();
    c.FichierParamétrage = principal;
    Effacer_meilleurs_scores(prog);
  }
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

// The setup as a game saved into another folder notes it: every path the save accepts, the resume
// reads back as it was; one the resume would refuse, the save refuses at once, says why and what
// to do, and writes nothing. Saved beside its setup file, the game notes the bare name and goes.
TEST_F(PartieSauvée, EverySetupPathTheSaveAcceptsIsReadBackAndTheOthersAreRefusedSayingWhy) {
  struct Cas {
    std::string dossier;  // under the test's folder, the saves folder when empty
    std::string nom;
    std::string pourquoi;  // empty: accepted
  };
  // Setup paths of 126 and 127 characters.
  const std::size_t place = 126 - t.dossier.chemin().size() - std::string("//ORVANE.SCO").size();
  ASSERT_LT(place, 126u);
  const Cas cas[] = {
      {"Côtes d'Orvane, 5 € l'œuf, Ÿ", "ORVANE.SCO", ""},
      {std::string(place, 'l'), "ORVANE.SCO", ""},
      {std::string(place + 1, 'l'), "ORVANE.SCO", "compte 127 caractères"},
      {"a\tb", "ORVANE.SCO", "une tabulation"},
      {"a\u0081b", "ORVANE.SCO", "un caractère de contrôle (U+0081)"},
      {"a\u008Db", "ORVANE.SCO", "un caractère de contrôle (U+008D)"},
      {"a\u008Fb", "ORVANE.SCO", "un caractère de contrôle (U+008F)"},
      {"a\u0090b", "ORVANE.SCO", "un caractère de contrôle (U+0090)"},
      {"a\u009Db", "ORVANE.SCO", "un caractère de contrôle (U+009D)"},
      {"ligne\nsuite", "ORVANE.SCO", "un caractère de contrôle (U+000A)"},
      {"Жюль", "ORVANE.SCO", "le caractère « Ж »"},
      // A character not drawn, or drawn as a blank, is named by its code.
      {"a\u202Fb", "ORVANE.SCO", "un caractère invisible (U+202F)"},
      {"a\u3000b", "ORVANE.SCO", "un caractère invisible (U+3000)"},
      // Beside the saved game: only the bare name is noted, and it is that name that cannot be.
      {"", "a\tb.SCO", "une tabulation"},
  };
  Jouer_étape(EtapeDrapeaux, NiveauFacile);
  const std::string partie = t.Fichier("x.CAO");
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.dossier + "/" + k.nom);
    const std::string dossier = k.dossier.empty() ? t.dossier.chemin() : t.Fichier(k.dossier);
    fs::create_directories(dossier);
    const std::string paramétrage = dossier + "/" + k.nom;
    c.FichierParamétrage = paramétrage;
    Oublier();
    const bool écrit = Ecrire_partie(prog, partie);
    if (k.pourquoi.empty()) {
      ASSERT_TRUE(écrit) << t.shell.DernierMessage().texte;
      ASSERT_TRUE(Charger_partie(prog, partie)) << t.shell.DernierMessage().texte;
      EXPECT_EQ(c.FichierParamétrage, paramétrage);
      fs::remove(partie);
      continue;
    }
    EXPECT_FALSE(écrit);
    EXPECT_FALSE(fs::exists(partie));
    EXPECT_FALSE(fs::exists(paramétrage));
    ASSERT_EQ(t.shell.messages.size(), 1u);
    const std::string& texte = t.shell.messages[0].texte;
    EXPECT_EQ(texte.rfind(Message(prog, 134) + partie + " ! ", 0), 0u) << texte;
    EXPECT_NE(texte.find(k.pourquoi), std::string::npos) << texte;
    if (k.dossier.empty()) {
      EXPECT_NE(texte.find("renommez-le"), std::string::npos) << texte;
      continue;
    }
    // What the message offers: the game saved beside its setup file.
    EXPECT_NE(texte.find("Enregistrez la partie dans le dossier de ce fichier, " + dossier + " :"), std::string::npos)
        << texte;
    ASSERT_TRUE(Ecrire_partie(prog, dossier + "/x.CAO")) << t.shell.DernierMessage().texte;
    ASSERT_TRUE(Charger_partie(prog, dossier + "/x.CAO")) << t.shell.DernierMessage().texte;
    EXPECT_EQ(c.FichierParamétrage, paramétrage);
  }
}

// A file that tells no size and reads on far past the longest saved game, as one that grows while
// it is read: the resume stops there instead of taking it whole into memory.
TEST_F(PartieSauvée, TheResumeReadsNoFurtherThanTheLongestSavedGame) {
  // Pages of alternate access, each listed apart in the mappings' report (about 1 KB a page).
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), pages = 8000;
  void* zone = ::mmap(nullptr, pages * page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(zone, MAP_FAILED);
  const auto libérer = [&](void* z) { ::munmap(z, pages * page); };
  const std::unique_ptr<void, decltype(libérer)> garde(zone, libérer);
  for (std::size_t k = 1; k < pages; k += 2) ::mprotect(static_cast<char*>(zone) + k * page, page, PROT_NONE);
  const std::string rapport = "/proc/self/smaps";
  ASSERT_EQ(fs::file_size(rapport), 0u);
  {
    const BorneMémoire borne(std::size_t{4} << 20);
    ASSERT_TRUE(borne.Posée());
    EXPECT_FALSE(Charger_partie(prog, rapport));
  }
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].titre, Message(prog, 28));
  EXPECT_GT(fichiers::Lire(rapport)->size(), std::size_t{4} << 20);
}

// A game saved beside its setup notes the bare name, which is read beside the saved game wherever
// the saves folder has gone since: the setup the game was played with gets its score.
TEST_F(PartieSauvée, ABareSetupNameIsReadBesideTheSavedGameWhereverTheSavesFolderIs) {
  const std::string x = t.Fichier("X"), y = t.Fichier("Y");
  fs::create_directory(x);
  fs::create_directory(y);
  // The saves folder's own setup would take the game too, on another province.
  const std::string autre = OctetsSco::Paramétrage({1, 0, 0, 0}, {7}).Score("Autre", 5000, NiveauMoyen);
  EcrireOctets(y + "/ORVANE.SCO", autre);
  c.OrdreEtapes = {0, 1, 0, 0, 0};
  c.FichierParamétrage = x + "/ORVANE.SCO";
  ASSERT_TRUE(Enregistrement_paramétrage(prog, true));
  Nouvelle_partie(NiveauMoyen);
  Répondre_juste();
  auto dialogue = [&](bool ouvrir) {
    t.shell.actionsModales["Sélection_partie"] = [&x, ouvrir](forms::Form& f) {
      auto& d = static_cast<Sélection_partie&>(f);
      d.Répertoire.SetPath(x);
      if (ouvrir)
        d.Fichier.SetFileName("partie.CAO");
      else
        d.Nom_fichier.Text = "partie";
      d.Bouton_OK_Click();
    };
  };
  dialogue(false);
  E().Fichier_enregistrer_Click();
  const auto lu = Décoder_partie(*fichiers::Lire(x + "/partie.CAO"), prog.spéciaux.Version, 1);
  ASSERT_EQ(lu.état, LecturePartie::Acceptée);
  ASSERT_EQ(lu.contenu.fichierParamétrage, "ORVANE.SCO");

  // The saves folder moves on; the saved game's folder is not taken for it on the resume.
  c.FichierParamétrage = y + "/ORVANE.SCO";
  c.DossierSauvegarde = y;
  ASSERT_TRUE(fichiers::ChangerDossier(y));
  t.shell.Répondre(RéponseNon);
  dialogue(true);
  E().Fichier_lire_Click();
  ASSERT_EQ(c.Etape, EtapeProvinces) << (t.shell.messages.empty() ? "" : t.shell.DernierMessage().texte);
  EXPECT_EQ(c.FichierParamétrage, x + "/ORVANE.SCO");
  EXPECT_EQ(c.DossierSauvegarde, y);
  EXPECT_FALSE(c.Provinces[7].Eliminée);
  Jouer_juste();

  const auto scores = Décoder_paramétrage(*fichiers::Lire(x + "/ORVANE.SCO"));
  ASSERT_TRUE(scores);
  ASSERT_EQ(scores->scores.NbMeilleursScores[NiveauMoyen], 1);
  EXPECT_EQ(scores->scores.MeilleursScores[NiveauMoyen][1].Nom, "Joueur");
  EXPECT_EQ(fichiers::Lire(y + "/ORVANE.SCO"), autre);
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

  auto partie = [&](const std::string& paramétrage, std::function<void(ContenuPartie&)> modifier = {}) {
    ContenuPartie p = PartieExemple(EtapeProvinces);
    p.version = prog.spéciaux.Version;
    p.fichierParamétrage = paramétrage;
    if (modifier) modifier(p);
    return OctetsCao(p);
  };
  // Nothing left to find: the game would wait for ever on "000" to place.
  auto toutTrouvé = [&](int16_t etape, const std::string& paramétrage = "ORVANE.SCO") {
    return partie(paramétrage, [etape](ContenuPartie& p) {
      p.etape = etape;
      p.horsJeu.assign(static_cast<std::size_t>(Nombre_états(etape)) + 1, true);
    });
  };
  const std::string deux = Paramétrage_de("DEUX.SCO", EtapeProvinces, {12, 57});
  const std::string aucune = Paramétrage_de("AUCUNE.SCO", EtapeDrapeaux, {});
  std::string version = partie("ORVANE.SCO");
  version[14] = '9';
  const std::pair<const char*, std::string> cas[] = {
      {"cut", partie("ORVANE.SCO").substr(0, 5000)},
      {"another version", version},
      {"a player's name of 126 letters", partie("ORVANE.SCO", [](ContenuPartie& p) { p.joueur = std::string(126, 'n'); })},
      {"a player's name of nothing but control characters",
       partie("ORVANE.SCO", [](ContenuPartie& p) { p.joueur = "\x1b\u00AD \r\n\t"; })},
      {"best scores out of order", partie(kParamétrageTemporaire, [](ContenuPartie& p) {
         p.ordre = {0, 1, 0, 0, 0};
         p.scores = {{"Zoé", 100, 1}, {"Léo", 200, 1}};
       })},
      {"every province found", toutTrouvé(EtapeProvinces)},
      {"every town found", toutTrouvé(EtapeVilles)},
      {"every region found", toutTrouvé(EtapeRégions)},
      {"the provinces left all out of play", partie(deux, [](ContenuPartie& p) {
         p.horsJeu.assign(p.horsJeu.size(), false);
         p.horsJeu[12] = p.horsJeu[57] = true;
       })},
      {"flags with every province out of play", partie(aucune, [](ContenuPartie& p) {
         p.etape = EtapeDrapeaux;
         p.horsJeu.assign(1, false);
       })},
      {"a relative path", partie("../ORVANE.SCO")},
      {"a dot name", partie("..")},
      {"a file that is not a setup", partie(t.Fichier("notes.txt"))},
      {"a setup of another version", partie("VIEUX.SCO")},
      {"a missing setup by name", partie("ABSENT.SCO")},
      {"a missing setup by path", partie(t.Fichier("ABSENT.SCO"))},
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

// A game saved by the earlier release, its player and a best score named with a pasted soft hyphen
// or a byte code page 1252 leaves undefined: it resumes with the names read without it, and the
// next save holds them so.
TEST_F(PartieSauvée, AGameFromTheEarlierReleaseResumesWithItsNamesWithoutTheirInvisibleByte) {
  auto partie = [&](const std::string& marie) {
    ContenuPartie p = PartieExemple(EtapeProvinces, true);
    p.version = prog.spéciaux.Version;
    p.joueur = p.scores[1].Nom = marie;
    p.scores[1].Points = 850000;
    return p;
  };
  // The names laid in as bytes: "#" stands for the byte of the case.
  const std::string modèle = OctetsCao(partie("Marie#Claire"));
  for (const char octet : kOctetsPerdusDesNoms) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(octet)));
    std::string octets = modèle;
    for (std::size_t i = octets.find("Marie#Claire"); i != std::string::npos; i = octets.find("Marie#Claire", i))
      octets[i + 5] = octet;
    EcrireOctets(t.Fichier("x.CAO"), octets);
    Oublier();
    ASSERT_TRUE(Charger_partie(prog, t.Fichier("x.CAO"))) << t.shell.DernierMessage().texte;
    EXPECT_EQ(c.Joueur, "MarieClaire");
    ASSERT_EQ(c.NbMeilleursScores[1], 2);
    EXPECT_EQ(c.MeilleursScores[1][2].Nom, "MarieClaire");
    fs::remove(t.Fichier("y.CAO"));
    ASSERT_TRUE(Ecrire_partie(prog, t.Fichier("y.CAO"))) << t.shell.DernierMessage().texte;
    EXPECT_TRUE(fichiers::Lire(t.Fichier("y.CAO")) == OctetsCao(partie("MarieClaire"))) << "not saved as expected";
  }
}

// A planted slip in the resume (a province found whole left in play, an eliminated one brought
// back) shows as a question asked again or one never asked, and as the statistics.
TEST_F(PartieSauvée, ResumingTheTownsStageAsksOnlyTheTownsLeftInTheProvincesInPlay) {
  const std::set<int> enJeu = {12, 31, 57, 88};
  const int16_t toutes = 12, une = 57, éliminée = 40;
  std::map<int, std::vector<int>> villes;
  for (int v = 1; v <= kNbVilles; ++v) villes[c.Villes[v].NuméroProvince].push_back(v);
  ContenuPartie p = Partie_de(EtapeVilles, Paramétrage_de("VILLES.SCO", EtapeVilles, enJeu));
  for (int v : villes[toutes]) p.horsJeu[static_cast<std::size_t>(v)] = true;
  p.horsJeu[static_cast<std::size_t>(villes[une].back())] = true;
  // The towns of an eliminated province stay out whatever the file says.
  for (int v : villes[éliminée]) p.horsJeu[static_cast<std::size_t>(v)] = false;
  EcrireOctets(t.Fichier("v.CAO"), OctetsCao(p));

  Choisir("v.CAO");
  E().Fichier_lire_Click();
  ASSERT_EQ(c.Etape, EtapeVilles);
  EXPECT_TRUE(c.Provinces[toutes].HorsJeu);
  EXPECT_FALSE(c.Provinces[une].HorsJeu);
  EXPECT_EQ(c.Provinces[une].VillesAPlacer, static_cast<int16_t>(villes[une].size() - 1));
  EXPECT_TRUE(c.Provinces[éliminée].Eliminée);

  std::vector<int> attendus;
  for (int i : enJeu)
    if (i != toutes)
      for (int v : villes[i])
        if (!p.horsJeu[static_cast<std::size_t>(v)]) attendus.push_back(v);
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(c.VillesRestantes, static_cast<int16_t>(attendus.size()));
  EXPECT_EQ(Jouer_en_notant(), attendus);
  // Its last towns found, the province counts as found in this stage.
  EXPECT_TRUE(c.Provinces[une].TrouvéeEtape[EtapeVilles]);
  EXPECT_EQ(partiesClassées.size(), 1u);
}

TEST_F(PartieSauvée, ResumingKeepsTheEliminatedProvincesOutAndAsksTheRestOnce) {
  const std::set<int> enJeu = {5, 12, 31, 57, 63, 88, 101};
  const std::set<int> trouvées = {12, 63};
  for (const int16_t etape : {EtapeProvinces, EtapeDrapeaux}) {
    SCOPED_TRACE(etape);
    ContenuPartie p = Partie_de(etape, Paramétrage_de("SEPT.SCO", etape, enJeu));
    // Found before the save; the flags stage starts over and holds no such item.
    for (int i : trouvées)
      if (etape == EtapeProvinces) p.horsJeu[static_cast<std::size_t>(i)] = true;
    EcrireOctets(t.Fichier("p.CAO"), OctetsCao(p));

    Choisir("p.CAO");
    E().Fichier_lire_Click();
    ASSERT_EQ(c.Etape, etape);
    std::vector<int> attendus;
    for (int i = 1; i <= kNbProvinces; ++i) {
      EXPECT_EQ(c.Provinces[i].Eliminée, !enJeu.count(i)) << i;
      EXPECT_TRUE(enJeu.count(i) || c.Provinces[i].HorsJeu) << i;
      if (enJeu.count(i) && (etape == EtapeDrapeaux || !trouvées.count(i))) attendus.push_back(i);
    }
    EXPECT_EQ(c.ProvincesRestantes, static_cast<int16_t>(attendus.size()));
    EXPECT_EQ(Jouer_en_notant(), attendus);
  }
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
