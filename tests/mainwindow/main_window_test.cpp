// The main window's start-up, its handlers with a body of their own, and the start of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/main_window_fixture.h"
#include "mainwindow/graphismes.h"
#include "mainwindow/patience.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "startup/registry.h"
#include "startup/start.h"
#include "startup/system_sounds.h"

namespace orvane::test {
namespace {

using FenêtrePrincipaleChargéeTest = FenêtrePrincipaleTest;

// The fixture has already loaded the main window on a 1024 x 768 screen, so these checks read the
// state that load leaves before any game starts.
TEST_F(FenêtrePrincipaleChargéeTest, LoadingLeavesTheMapWithNoGame) {
  EXPECT_EQ(C().Etape, EtapeAucune);
  EXPECT_EQ(C().Niveau, NiveauAucun);
  EXPECT_TRUE(C().PartieNonEntamée);
  EXPECT_FALSE(C().PartieTerminée);
  EXPECT_EQ(C().LargeurEcran, 1024);
  EXPECT_EQ(C().HauteurEcran, 768);
  EXPECT_EQ(E().Top, 0);
  EXPECT_EQ(C().HauteurCadre, 188);
  EXPECT_EQ(C().LargeurCadre, 200);
  // The random generator is seeded exactly once by the load.
  EXPECT_EQ(t.aléa.randomizes, 1);
  // Only the map picture shows: no outline, ring, marker, region or panel.
  EXPECT_TRUE(E().image_région(0).Visible);
  // Provinces run from 1 to kNbProvinces; the towns above kNbProvinces have only a plain town
  // marker, checked separately below.
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    ASSERT_FALSE(E().Pays(i).Visible || E().Inv(i).Visible || E().rond(i).Visible) << i;
    ASSERT_FALSE(E().RondPref(i).Visible || E().RondPref(i).Enabled) << i;
  }
  for (int16_t k = kNbProvinces + 1; k <= kNbVilles; ++k) ASSERT_FALSE(E().RondVille(k).Visible) << k;
  for (int16_t r = 1; r <= kNbRégions; ++r) ASSERT_FALSE(E().Région(r).Visible) << r;
  for (forms::Control* c : {&E().que_faire, &E().Boîte_score, &E().Boîte_restants, &E().Elément_recherché,
                            &E().Texte_à_chercher, &E().Bouton_gruge, &E().LBL_param(1), &E().BTN(1)})
    EXPECT_FALSE(c->Visible) << c->Name();
  // The whole load runs under the hourglass.
  ASSERT_FALSE(t.shell.pointeurs.empty());
  // The first pointer set is the hourglass (11) and the last the default (0), and the application
  // pointer is back at 0 once the load ends.
  EXPECT_EQ(t.shell.pointeurs.front(), 11);
  EXPECT_EQ(t.shell.pointeurs.back(), 0);
  EXPECT_EQ(prog.app.MousePointer, 0);
}

// Each marker array keeps element 0 plus one element per town of its kind: 1 + kNbProvinces
// capital markers, so index 110 exists there and 111 only among the plain town markers.
TEST_F(FenêtrePrincipaleChargéeTest, LoadingCreatesEveryElementFromThePictureStore) {
  // Markers only at the indexes of their kind; a ring for every town.
  EXPECT_EQ(E().RondPref.Count(), 1u + kNbProvinces);
  EXPECT_EQ(E().RondVille.Count(), 1u + kNbVilles - kNbProvinces);
  EXPECT_TRUE(E().RondPref.Existe(110));
  EXPECT_FALSE(E().RondPref.Existe(111));
  EXPECT_TRUE(E().RondVille.Existe(111));
  EXPECT_EQ(E().rond.UBound(), kNbVilles);
  EXPECT_EQ(E().Pays.UBound(), kNbProvinces);
  EXPECT_EQ(E().DrapeauRégion.UBound(), kNbRégions);

  // The window's elements show the very pictures held by the loaded picture store, so the store
  // must be loaded and still present here.
  const Graphismes* g = prog.app.Chargée<Graphismes>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(E().Pays(37).Picture(), g->Pays(37).Picture());
  EXPECT_EQ(E().Inv(37).Picture(), g->Inv(37).Picture());
  EXPECT_EQ(E().Région(20).Picture(), g->Région(20).Picture());
  EXPECT_EQ(E().Drapeau(110).Picture(), g->Drapeau(110).Picture());
  EXPECT_EQ(E().DrapeauRégion(1).Picture(), g->DrapeauRégion(1).Picture());
  // Region flag files carry a two-digit number, as 07 for region 7, while town flags use the
  // number as it stands.
  EXPECT_NE(g->Drapeau(110).Picture().chemin.find("drapeau_110.png"), std::string::npos);
  EXPECT_NE(g->DrapeauRégion(7).Picture().chemin.find("drapeau_region_07.png"), std::string::npos);

  // Markers at their towns, each ring centred on its marker and behind it.
  for (int16_t k : {1, 110, 111, 330}) {
    // A capital uses the prefecture marker, any other town the plain one; both sit at the town's
    // coordinates.
    const DonnéesVille& v = C().Villes[k];
    const forms::Control& repère = v.Capitale ? E().RondPref(k) : E().RondVille(k);
    EXPECT_EQ(repère.Left, v.X);
    EXPECT_EQ(repère.Top, v.Y);
    // The ring is centred on its marker: a 20 wide ring on a 7 wide marker starts (20 - 7) / 2 = 6
    // pixels to its left.
    EXPECT_EQ(E().rond(k).Left, v.X - (E().rond(k).Width - repère.Width) / 2);
    const auto& enfants = E().Carte.Enfants();
    // An earlier place in the map's child order means drawn behind, so the ring must come before
    // its marker.
    EXPECT_LT(std::find(enfants.begin(), enfants.end(), &E().rond(k)),
              std::find(enfants.begin(), enfants.end(), &repère));
  }

  // Sound and info paths are built from the program folder, here the test folder.
  EXPECT_EQ(C().SonErreur, t.Fichier("carte_er.wav"));
  EXPECT_EQ(C().SonSélection, t.Fichier("carte_es.wav"));
  EXPECT_EQ(C().SonFiche, t.Fichier("carte_hl.wav"));
  ASSERT_GE(C().CheminsInfo.size(), 2u);
  EXPECT_EQ(C().CheminsInfo[1], Chemin(t.dossier.chemin(), C().FichiersInfo[1]));
  EXPECT_EQ(C().FichierAideApplication, Chemin(t.dossier.chemin(), C().FichiersAide[1]));
  EXPECT_EQ(E().HelpContextID, 10);
}

TEST_F(FenêtrePrincipaleChargéeTest, CaptionsComeFromTheMessageTable) {
  EXPECT_EQ(E().Caption, Message(110));
  // The caption keeps a trailing space after message 110.
  EXPECT_EQ(E().Caption.back(), ' ');
  EXPECT_EQ(E().Menu_langue.Caption, Message(116));
  EXPECT_EQ(E().score_expert.Caption, Message(141));
  // The revision menu reuses the caption of the revise menu rather than a message of its own.
  EXPECT_EQ(E().Menu_révision.Caption, E().Menu_réviser.Caption);
  EXPECT_EQ(E().MenuCouleurSousPréfectures.Caption, Message(184));
  EXPECT_EQ(E().BoutonPasse.ToolTipText, Message(142));
  EXPECT_EQ(E().MenuSon.Caption, Message(170));
  EXPECT_EQ(E().MenuCarnetier.Caption, "Editer les fiches d'information");
}

TEST_F(FenêtrePrincipaleChargéeTest, SoundMenuTogglesTheSoundAndItsCaption) {
  // Sound starts on, so the first click mutes it and the caption offers to turn it back on.
  E().MenuSon.ClickEvent();
  EXPECT_FALSE(C().Son);
  EXPECT_EQ(E().MenuSon.Caption, "Mettre le son");
  E().MenuSon.ClickEvent();
  EXPECT_TRUE(C().Son);
  EXPECT_EQ(E().MenuSon.Caption, "Couper le son");
}

TEST_F(FenêtrePrincipaleChargéeTest, BlinkTimerFlipsThePhaseAndShowsOnlyFlaggedProvinces) {
  // The phase starts false; each tick flips it, and each flagged province takes the new phase as
  // its visibility.
  E().Clignotant.Tick();  // nothing flagged: only the phase moves
  EXPECT_TRUE(C().PhaseClignotement);
  for (int16_t i = 1; i <= kNbProvinces; ++i) ASSERT_FALSE(E().Pays(i).Visible);

  C().Clignotement[5] = true;
  // Province 6 is not flagged, so the timer never touches it and it stays visible through both
  // ticks.
  E().Pays(6).Visible = true;
  E().Clignotant.Tick();
  EXPECT_FALSE(C().PhaseClignotement);
  EXPECT_FALSE(E().Pays(5).Visible);
  EXPECT_TRUE(E().Pays(6).Visible);
  E().Clignotant.Tick();
  EXPECT_TRUE(E().Pays(5).Visible);
  EXPECT_TRUE(E().Pays(6).Visible);
  EXPECT_EQ(E().Clignotant.Interval, 500);
  EXPECT_TRUE(E().Clignotant.Enabled);
}

TEST_F(FenêtrePrincipaleChargéeTest, SetupOkNeedsAProvinceWithARegionInPlay) {
  // Every province out of play but 9, which has region 0, so nothing in play counts and OK refuses
  // with message 121.
  for (int i = 1; i <= kNbProvinces; ++i) C().Provinces[i].HorsJeu = true;
  C().Provinces[9].HorsJeu = false;
  C().Provinces[9].NuméroRégion = 0;  // in play, but in no region
  E().BTN(1).ClickEvent();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(121));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleExclamation);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(46));

  // Accepted: the setup goes on to its own question, answered No.
  C().Provinces[9].NuméroRégion = 3;
  // The answer is queued before the click that asks its question.
  t.shell.Répondre(RéponseNon);
  E().BTN(1).ClickEvent();
  ASSERT_EQ(t.shell.messages.size(), 2u);
  EXPECT_NE(t.shell.DernierMessage().texte, Message(121));
}

TEST_F(FenêtrePrincipaleChargéeTest, ActivationRemovesTheWaitWindow) {
  // Loading the wait window first lets activation find and unload it.
  prog.app.Obtenir<Patience>(prog);
  E().Form_Activate();
  EXPECT_EQ(prog.app.Chargée<Patience>(), nullptr);
  // A second activation neither reloads the wait window nor closes the main window.
  E().Form_Activate();  // later activations change nothing
  EXPECT_NE(prog.app.Chargée<Ecran_principal>(), nullptr);
}

// Quitting, with the system sounds muted at start-up and given back at the close.
class QuitterTest : public FenêtrePrincipaleTest {
 protected:
  void SetUp() override {
    // The key is written before the base setup and muted after it, so each test starts muted with
    // "ding.wav" as the value to give back.
    magasin = std::make_unique<MagasinRegistre>(t.configuration / "registre.txt");
    prog.services.registre = magasin.get();
    ASSERT_EQ(Créer_clé(prog, kClé), 0);
    ASSERT_EQ(Ecrire_registre(prog, kClé, "", "ding.wav"), 0);
    FenêtrePrincipaleTest::SetUp();
    Couper_sons_système(prog);
    ASSERT_EQ(Son(), "");
  }
  std::string Son() {
    // The value starts at "?" so a read that leaves it untouched is not mistaken for the muted
    // empty value.
    std::string v = "?";
    Lire_registre(prog, kClé, "", v);
    return v;
  }
  void PartieEnCours() {
    // A game underway at level 2, neither new nor finished, so quitting must ask before abandoning
    // it.
    C().Etape = EtapeProvinces;
    C().Niveau = 2;
    C().PartieNonEntamée = false;
    C().PartieTerminée = false;
  }
  // The empty value name passed with this key reads and writes the key's default value, which
  // holds the exclamation sound.
  static constexpr const char* kClé = "HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExclamation\\.current";
  std::unique_ptr<MagasinRegistre> magasin;
};

TEST_F(QuitterTest, QuitWithNoGameClosesEverythingAndGivesTheSoundsBack) {
  // With no game started, quitting asks nothing, unloads every window and restores the system
  // sound.
  E().fichier_quitter.ClickEvent();
  EXPECT_EQ(prog.app.Count(), 0u);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(Son(), "ding.wav");
}

TEST_F(QuitterTest, RefusingToAbandonKeepsTheGameAndTheBlinking) {
  PartieEnCours();
  t.shell.Répondre(RéponseNon);
  // On No the window, the blinking and the step stay as they were, and the sounds stay muted.
  E().fichier_quitter.ClickEvent();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().style, StyleQuestion);
  EXPECT_NE(prog.app.Chargée<Ecran_principal>(), nullptr);
  EXPECT_TRUE(E().Clignotant.Enabled);
  EXPECT_EQ(C().Etape, EtapeProvinces);
  EXPECT_EQ(Son(), "");  // still muted while the game goes on
  // The picture store went with the attempt; the next use loads it again.
  EXPECT_EQ(prog.app.Chargée<Graphismes>(), nullptr);
}

TEST_F(QuitterTest, CloseRequestDuringAGameAsksTheSameQuestionAndEndsOnYes) {
  PartieEnCours();
  t.shell.Répondre(RéponseNon);
  // A refused close makes Unload return false; the question is asked once.
  EXPECT_FALSE(prog.app.Unload(E()));
  EXPECT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(Son(), "");

  t.shell.Répondre(RéponseOui);
  // On Yes the close goes through and the sound is given back.
  EXPECT_TRUE(prog.app.Unload(E()));
  EXPECT_EQ(prog.app.Count(), 0u);  // no hidden window stays loaded
  EXPECT_EQ(Son(), "ding.wav");
}

// ---------------------------------------------------------------------------------------------
// The start of the program.

TEST(DémarrageTest, MissingHitTestFileEndsTheProgramWithoutAWindow) {
  ProgrammeDeTest t(false);
  namespace fs = std::filesystem;
  // Only the two string files are linked into the folder, so the hit-test file is missing and
  // start-up stops after message 132.
  for (const char* nom : {"textes.str", "geographie.str"})
    fs::create_symlink(fs::path(kDossierRessources) / nom, fs::path(t.dossier.chemin()) / nom);
  // The folder is passed with a trailing slash, yet DossierProgramme is kept without it.
  Main(t.prog, t.dossier.chemin() + "/");
  EXPECT_EQ(t.prog.communs.DossierProgramme, t.dossier.chemin());
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, t.prog.communs.Messages.at(132));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.prog.app.Count(), 0u);
  EXPECT_TRUE(t.shell.formes.empty());
}

TEST(DémarrageTest, StartShowsTheWaitWindowThenTheMainWindowUnderTheHourglass) {
  ProgrammeDeTest t;
  t.affichage.largeur = 800;
  t.affichage.hauteur = 600;
  // The work area ends 30 pixels above the screen's bottom.
  t.affichage.zone = {0, 0, 800, 570};
  Main(t.prog, t.dossier.chemin());
  Programme& prog = t.prog;
  EXPECT_EQ(prog.communs.FinDeLigne, "\r\n");
  EXPECT_TRUE(prog.communs.Son);
  EXPECT_FALSE(prog.communs.ParamétrageModifié);
  // The wait window is shown and refreshed first, then the main window; neither is modal.
  ASSERT_EQ(t.shell.formes.size(), 2u);
  EXPECT_EQ(t.shell.formes[0].classe, "Patience");
  EXPECT_FALSE(t.shell.formes[0].modal);
  EXPECT_EQ(t.shell.formes[1].classe, "Ecran_principal");
  EXPECT_FALSE(t.shell.formes[1].modal);
  ASSERT_FALSE(t.shell.rafraîchissements.empty());
  EXPECT_EQ(t.shell.rafraîchissements.front(), "Patience");
  EXPECT_EQ(t.shell.pointeurs.front(), 11);
  EXPECT_EQ(t.shell.pointeurs.back(), 0);
  // Both windows found by name, in load order.
  EXPECT_EQ(Indice_Patience(prog), 0);
  EXPECT_GT(Indice_écran_principal(prog), 0);
  EXPECT_EQ(&EcranPrincipal(prog), prog.app.Chargée<Ecran_principal>());
  EXPECT_EQ(EcranPrincipal(prog).Caption, prog.communs.Messages.at(110));
  EXPECT_TRUE(EcranPrincipal(prog).barre_h.Visible);
}

TEST(DémarrageTest, LookupsTakeTheLastWindowOfTheNameAndZeroForNone) {
  ProgrammeDeTest t;
  // With no window loaded both lookups give 0 and EcranPrincipal throws std::logic_error.
  EXPECT_EQ(Indice_écran_principal(t.prog), 0);
  EXPECT_EQ(Indice_Patience(t.prog), 0);
  EXPECT_THROW(EcranPrincipal(t.prog), std::logic_error);
}

}  // namespace
}  // namespace orvane::test
