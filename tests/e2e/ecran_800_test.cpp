// The smallest screen the game is played on, 800 x 600: every window it shows lies whole within the
// work area, frame, title bar and close box included.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "joueur.h"

namespace orvane::e2e {
namespace {

constexpr int kMenuAPropos = 6;
constexpr int kDossierInformation = 7;
// In the new game's dialog, from its window's corner: the rows just below the box of the option
// "Apprentissage" as laid out (13 pixels tall at (47, 133)), right of its round button.
constexpr QRect kSousApprentissage(47 + 18, 133 + 13, 105 - 18, 2);
// The palette has no title bar: it is the window of its size.
bool EstPalette(const Fenêtre& f) { return f.client.size() == kTaillePalette; }

class Ecran800 : public Joueur {
 protected:
  void SetUp() override {
    Joueur::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    bureau = std::make_unique<Bureau>(800, 600);
    ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
  }

  // Every window on screen now lies within the work area with its frame. One seen out of it is
  // looked at again a moment later: the manager may have been placing it.
  void Mesurer(const std::string& quand) {
    const QRect zone = bureau->ZoneDeTravail();
    for (const Fenêtre& f : bureau->Fenêtres(true)) {
      vues.insert(EstPalette(f) ? "palette" : f.nom);
      if (zone.contains(f.cadre) || signalées.count(f.id)) continue;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (const Fenêtre& g : bureau->Fenêtres(true))
        if (g.id == f.id && !zone.contains(g.cadre)) {
          signalées.insert(g.id);
          Garder(bureau->Capture(), "hors_zone_" + std::to_string(signalées.size()));
          ADD_FAILURE() << quand << " : la fenêtre [" << g.nom << "] déborde de l'écran, son cadre va de ("
                        << g.cadre.left() << ", " << g.cadre.top() << ") à (" << g.cadre.right() + 1 << ", "
                        << g.cadre.bottom() + 1 << ")";
        }
    }
  }

  // A window of that name shows, is measured, and is left by the keys given.
  std::optional<Fenêtre> Voir(const std::string& nom, const std::string& quand, const std::vector<std::string>& touches = {}) {
    const auto f = bureau->Attendre(nom);
    if (!f) {
      Garder(bureau->Capture(), "absente");
      ADD_FAILURE() << quand << " : [" << nom << "] ne s'affiche pas : " << bureau->Noms();
      return f;
    }
    bureau->AttendreActive(nom, 3);
    Mesurer(quand);
    Garder(bureau->Capture(), "ecran_800_" + std::to_string(++captures));
    if (!touches.empty()) {
      bureau->Touches(touches);
      EXPECT_TRUE(bureau->AttendreDisparition([&](const Fenêtre& g) { return g.id == f->id; })) << quand;
    }
    return f;
  }

  std::set<std::string> vues;
  std::set<unsigned long> signalées;
  int captures = 0;
};

// Each case starts the game afresh and looks at a few of its windows: all of them in one case would
// take too long for a busy machine.

// The wait window and the boxes of a first start, then the main window.
TEST_F(Ecran800, TheStartsWindowsLieWithinTheWorkArea) {
  pendantLeDémarrage = [this] { Mesurer("au démarrage"); };
  const Fenêtre principale = Démarrer();
  pendantLeDémarrage = nullptr;
  ASSERT_NE(principale.id, 0u);
  Mesurer("la fenêtre principale");

  const std::string patience = installation->Message(91);
  EXPECT_TRUE(std::any_of(vues.begin(), vues.end(), [&](const std::string& n) { return n.rfind(patience, 0) == 0; }))
      << "la fenêtre d'attente n'a pas été vue";
  for (const std::string& nom : {TitrePrincipal(), installation->Message(124), installation->Message(102)})
    EXPECT_TRUE(vues.count(nom)) << "[" << nom << "] n'a pas été vue";
}

TEST_F(Ecran800, TheWindowsOfTheMenusLieWithinTheWorkArea) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);

  bureau->Menu(principale, kMenuAPropos, 0);
  Voir(installation->Message(17), "à propos", {"Return"});

  bureau->Menu(principale, kMenuParamétrer, kCouleurCapitales);
  const auto palette = bureau->Attendre(EstPalette);
  EXPECT_TRUE(palette) << "la palette ne s'affiche pas";
  if (palette) {
    Mesurer("la palette");
    bureau->Cliquer(palette->client.topLeft() + kFermerPalette);
    EXPECT_TRUE(bureau->AttendreDisparition(EstPalette));
  }

  bureau->Menu(principale, kMenuParamétrer, kDossierInformation);
  Voir(installation->Message(145), "le choix du dossier", {"Escape"});
  bureau->Menu(principale, kMenuParamétrer, kEditerFiches);
  if (const auto éditeur = Voir(installation->Message(179), "l'éditeur de fiches")) {
    bureau->FermerParLaBarreDeTitre(*éditeur);
    EXPECT_TRUE(bureau->AttendreDisparition(installation->Message(179)));
  }
  bureau->Menu(principale, kMenuFichier, kLire);
  Voir(installation->Message(89), "la liste des parties", {"Escape"});
}

// A game begun, then given up for a new one: the ranking's boxes, the best scores and their
// statistics.
TEST_F(Ecran800, TheWindowsOfAGameGivenUpLieWithinTheWorkArea) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);

  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  if (const auto dialogue = Voir(installation->Message(56), "la nouvelle partie")) {
    // "Apprentissage" whole: the feet of its "pp" and "g" show below the option's box as laid out.
    const QRect sous = kSousApprentissage.translated(dialogue->client.topLeft());
    const QImage écran = bureau->Capture();
    int pieds = 0;
    for (int y = sous.top(); y <= sous.bottom(); ++y)
      for (int x = sous.left(); x <= sous.right(); ++x) {
        const QColor c = écran.pixelColor(x, y);
        pieds += std::max({c.red(), c.green(), c.blue()}) < 110;
      }
    EXPECT_GT(pieds, 0) << "le bas de « Apprentissage » est coupé";
  }
  ASSERT_NO_FATAL_FAILURE(Nommer("Zoé Lefèvre"));
  // Any answer begins the game: the middle of the map is clicked, right or wrong.
  bureau->Cliquer(principale.client.topLeft() + QPoint(250, 250));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  Voir(installation->Message(33), "l'abandon", {"Return"});
  // Ranked, above zero or below.
  const auto classement = bureau->Attendre(
      [&](const Fenêtre& f) { return f.nom == installation->Message(40) || f.nom == installation->Message(42); });
  ASSERT_TRUE(classement) << "le score n'est pas classé : " << bureau->Noms();
  Voir(classement->nom, "le classement", {"Return"});
  const auto scores = Voir(installation->Message(50), "les meilleurs scores");
  ASSERT_TRUE(scores);
  bureau->Cliquer(scores->client.topLeft() + kBoutonStatistiques);
  Voir(installation->Message(167), "les statistiques", {"Escape"});
  bureau->FermerParLaBarreDeTitre(*scores);
  Voir(installation->Message(56), "la partie suivante", {"Escape"});
}

TEST_F(Ecran800, TheHelpViewerLiesWithinTheWorkArea) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  ASSERT_TRUE(bureau->AttendreActive(TitrePrincipal()));
  bureau->Touches({"F1"});
  const auto aide = bureau->Attendre([](const Fenêtre& f) { return f.nom.rfind("Aide - ", 0) == 0; });
  ASSERT_TRUE(aide) << "l'aide ne s'affiche pas : " << bureau->Noms();
  Mesurer("l'aide");
  Garder(bureau->Capture(), "ecran_800_aide");
}

}  // namespace
}  // namespace orvane::e2e
