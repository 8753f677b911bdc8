// Rankings when two copies of the game share one scores file: the test plays the other copy, which
// holds the file's lock while it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "joueur.h"
#include "platform/files.h"
#include "play/setup_file.h"

namespace orvane::e2e {
namespace {

// "Paramétrer le jeu" in the setup menu.
constexpr int kParamétrerLeJeu = 3;
// "Remise à zéro" in the scores menu.
constexpr int kMenuScores = 2;
constexpr int kRemiseAZéro = 5;

class Classement : public Joueur {
 protected:
  // The end of the game as asked from the menu: the box of `boîte` closed from its title bar when
  // it shows, the program's exit status once it has ended.
  std::optional<int> Quitter(const Fenêtre& principale, const std::string& boîte, bool* montrée) {
    bureau->Menu(principale, kMenuFichier, kQuitter);
    using Horloge = std::chrono::steady_clock;
    const auto fin = Horloge::now() + std::chrono::seconds(30);
    *montrée = false;
    while (Horloge::now() < fin && jeu->EnCours()) {
      // Closed again while it stays: a close may miss a box that is still being drawn.
      if (const auto f = bureau->Attendre(boîte, 0.5)) {
        if (!*montrée) Garder(bureau->Capture(), "quitter_boite");
        *montrée = true;
        bureau->FermerParLaBarreDeTitre(*f);
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    }
    return jeu->Attendre(1);
  }
};

// The other copy was slow to write: the player gave up waiting for it, then played again. The file
// ends with the other copy's score and both of the player's, best first.
TEST_F(Joueur, AScoreRefusedWhileAnotherCopyWritesJoinsTheFileAtTheNextRanking) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());

  // Played again, and ranked.
  ASSERT_NO_FATAL_FAILURE(UnePartieDePlus("Basile", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieEnCours(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());

  const auto contenu = ScoresEcrits();
  ASSERT_TRUE(contenu);
  const int niveau = 1;  // the level the dialog offers a first player
  ASSERT_EQ(contenu->scores.NbMeilleursScores[niveau], 3);
  // Best first; the player's two games may not score alike.
  const auto& tenus = contenu->scores.MeilleursScores[niveau];
  std::multiset<std::string> noms;
  for (int r = 1; r <= 3; ++r) noms.insert(tenus[r].Nom);
  EXPECT_EQ(noms, (std::multiset<std::string>{"Anna", "Boris", "Basile"}));
  EXPECT_EQ(tenus[1].Nom, "Anna");
  EXPECT_GE(tenus[2].Points, tenus[3].Points) << tenus[2].Nom << " avant " << tenus[3].Nom;
}

// The player gave up waiting for the other copy, which has done since, then quits: the score goes
// into the file before the game ends, after the other copy's.
TEST_F(Joueur, AScoreRefusedWhileAnotherCopyWritesIsWrittenAsTheGameQuits) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());

  bureau->Menu(principale, kMenuFichier, kQuitter);
  const auto fin = jeu->Attendre(20);
  if (!fin) Garder(bureau->Capture(), "quitter_apres_refus");
  ASSERT_EQ(fin, 0) << bureau->Noms();
  EXPECT_EQ(NomsEcrits(), (std::vector<std::string>{"Anna", "Boris"}));
}

// The scores file protected: the score ranked is refused and kept, the file's lock let go while the
// box says so. As the box advises, the setup is saved with its scores under a new name: the score
// is there, and the end calls nothing lost.
TEST_F(Classement, AScoreSavedWithItsSetupUnderANewNameIsNotToldLostAtTheEnd) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_TRUE(fichiers::Remplacer(FichierScores(), ParamétrageDeLAutreCopie({0, 1, 4, 2, 3}, "Anna", 4242)));
  ASSERT_EQ(::chmod(FichierScores().c_str(), 0444), 0);
  ASSERT_NO_FATAL_FAILURE(NouvellePartieNonEnregistrée(principale, [&](const Fenêtre&) {
    // Another copy may rank while the box waits for the player.
    EXPECT_TRUE(fichiers::Verrou(FichierScores() + ".verrou", std::chrono::milliseconds(0)).Tenu())
        << "le verrou des scores reste pris pendant que la boîte attend le joueur";
    bureau->Touches({"Return"});
  }));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());

  // Paramétrer, OK: the setup not saved, the dialog asks for a name. OK lies 467 pixels below the
  // map box's top, the panel's column 230 pixels left of the window's right edge.
  const QPoint carte = Regarder(*bureau, Pays(installation->Programme()), principale).origine;
  const QPoint ok(principale.client.right() + 1 - 230 + 10 + 45, carte.y() + 467 + 14);
  bureau->Menu(principale, kMenuParamétrer, kParamétrerLeJeu);
  const std::string enregistrer = installation->Message(87);
  std::optional<Fenêtre> dialogue;
  for (int essai = 0; essai < 10 && !dialogue; ++essai) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    bureau->Cliquer(ok);
    dialogue = bureau->Attendre(enregistrer, 2);
  }
  if (!dialogue) Garder(bureau->Capture(), "parametrage_ok_protege");
  ASSERT_TRUE(dialogue) << "OK (" << ok.x() << ", " << ok.y() << ") ne propose pas d'enregistrer le paramétrage : "
                        << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(enregistrer));
  NommerPartie(*dialogue, "NOUVEAU");
  ASSERT_TRUE(bureau->AttendreDisparition(enregistrer)) << bureau->Noms();

  bool perdu = false;
  const auto fin = Quitter(principale, installation->Message(46), &perdu);
  ::chmod(FichierScores().c_str(), 0644);
  EXPECT_FALSE(perdu) << "le score enregistré sous le nouveau nom est dit perdu";
  EXPECT_EQ(fin, 0);
  const auto octets = fichiers::Lire(installation->Sauvegardes() + "/NOUVEAU.SCO");
  const auto nouveau = octets ? Décoder_paramétrage(*octets) : std::nullopt;
  ASSERT_TRUE(nouveau) << "NOUVEAU.SCO n'est pas écrit";
  ASSERT_EQ(nouveau->scores.NbMeilleursScores[1], 2);
  EXPECT_EQ(nouveau->scores.MeilleursScores[1][1].Nom, "Anna");
  EXPECT_EQ(nouveau->scores.MeilleursScores[1][2].Nom, "Boris");
  EXPECT_EQ(NomsEcrits(), std::vector<std::string>{"Anna"});
}

// Meanwhile the other copy put a setup of its own, with its own scores, in place of the file: the
// end leaves that file as it is and names the waiting score as lost.
TEST_F(Classement, AFileReplacedByAnotherSetupIsLeftAsItIsAtTheEnd) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Boris", principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartiePendantQueLAutreCopieEcrit(principale));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
  const std::string octets = ParamétrageDeLAutreCopie({0, 3, 0, 0, 0}, "Zed", 100);
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit(octets));

  bool perdu = false;
  EXPECT_EQ(Quitter(principale, installation->Message(46), &perdu), 0);
  EXPECT_TRUE(perdu) << "le score qui attendait disparaît sans un mot";
  EXPECT_TRUE(fichiers::Lire(FichierScores()) == octets) << "le fichier de l'autre paramétrage est écrasé";
}

// While a game is under way, another copy saves a setup of its own (another stage order, its own best
// score) as ORVANE.SCO. The game's ranking leaves that file as it is and says so; the end names the
// score, which only this copy's setup could hold, as lost.
TEST_F(Classement, ARankingLeavesAFileAnotherCopyFilledWithAnotherSetup) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Carla", principale));
  const std::string autre = ParamétrageDeLAutreCopie({0, 2, 1, 3, 4}, "Zoe", 8000);
  ASSERT_TRUE(fichiers::Remplacer(FichierScores(), autre));

  ASSERT_NO_FATAL_FAILURE(NouvellePartieNonEnregistrée(principale, [&](const Fenêtre&) {
    Garder(bureau->Capture(), "autre_parametrage");
    bureau->Touches({"Return"});
  }));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
  EXPECT_TRUE(fichiers::Lire(FichierScores()) == autre) << "le paramétrage de l'autre copie est écrasé";

  bool perdu = false;
  EXPECT_EQ(Quitter(principale, installation->Message(46), &perdu), 0);
  EXPECT_TRUE(perdu) << "le score classé disparaît sans un mot";
  EXPECT_TRUE(fichiers::Lire(FichierScores()) == autre) << "le paramétrage de l'autre copie est écrasé à la fin";
}

// The scores reset while another copy ranks into the file: the game waits and asks; once the other
// copy has written and let go, the player tries again, and the reset stands after that write.
TEST_F(Classement, AResetMadeWhileAnotherCopyWritesStandsAfterItsWrite) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  ASSERT_TRUE(fichiers::Remplacer(FichierScores(), ParamétrageDeLAutreCopie({0, 1, 4, 2, 3}, "Boris", 5000)));
  autreCopie = std::make_unique<fichiers::Verrou>(FichierScores() + ".verrou", std::chrono::milliseconds(0));
  ASSERT_TRUE(autreCopie->Tenu());

  bureau->Menu(principale, kMenuScores, kRemiseAZéro);
  ASSERT_TRUE(bureau->Attendre(installation->Message(31))) << "la remise à zéro n'est pas demandée : " << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(31)));
  bureau->Touches({"Return"});
  // The game waits for the other copy a while, then asks whether to wait again.
  const auto question = bureau->Attendre(installation->Message(46), 60);
  if (!question) Garder(bureau->Capture(), "remise_sans_attente");
  ASSERT_TRUE(question) << "la remise à zéro n'attend pas l'autre copie : " << bureau->Noms();
  EXPECT_EQ(NomsEcrits(), std::vector<std::string>{"Boris"}) << "remis à zéro sans le verrou";
  ASSERT_NO_FATAL_FAILURE(LAutreCopieAEcrit());
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(46)));
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(46))) << bureau->Noms();

  // Written once the lock is had: the file ends without scores.
  std::vector<std::string> noms = NomsEcrits();
  for (int essai = 0; essai < 50 && !noms.empty(); ++essai) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    noms = NomsEcrits();
  }
  EXPECT_EQ(noms, std::vector<std::string>{}) << "la remise à zéro ne tient pas après l'écriture de l'autre copie";
  bool boîte = false;
  EXPECT_EQ(Quitter(principale, installation->Message(46), &boîte), 0);
  EXPECT_FALSE(boîte);
  EXPECT_EQ(NomsEcrits(), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvane::e2e
