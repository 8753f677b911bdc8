// Writes of the scores file while another copy of the game works on it: the test plays the other copy,
// which holds the file's lock while it writes, or saves a setup of its own under the file's name.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "joueur.h"
#include "platform/files.h"
#include "play/setup_file.h"

namespace orvane::e2e {
namespace {

constexpr int kMenuScores = 2;
constexpr int kRemiseAZéro = 5;

class Ecrivains : public Joueur {
 protected:
  // The end asked from the menu, each box titled `boîte` closed as it shows: whether one did, and the
  // program's exit status once it has ended.
  std::optional<int> Quitter(const Fenêtre& principale, const std::string& boîte, bool* montrée) {
    bureau->Menu(principale, kMenuFichier, kQuitter);
    using Horloge = std::chrono::steady_clock;
    const auto fin = Horloge::now() + std::chrono::seconds(30);
    *montrée = false;
    while (Horloge::now() < fin && jeu->EnCours()) {
      if (const auto f = bureau->Attendre(boîte, 0.5)) {
        *montrée = true;
        bureau->FermerParLaBarreDeTitre(*f);
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    }
    return jeu->Attendre(1);
  }
};

// While a game is under way, another copy saves a setup of its own (another stage order, its own best
// score) as ORVANE.SCO. The game's ranking leaves that file as it is and says so; the end names the
// score, which only this copy's setup could hold, as lost.
TEST_F(Ecrivains, ARankingLeavesAFileAnotherCopyFilledWithAnotherSetup) {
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
TEST_F(Ecrivains, AResetMadeWhileAnotherCopyWritesStandsAfterItsWrite) {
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
