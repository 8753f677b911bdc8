// Setup mode on a small screen: its OK and Annuler lie within the main window, the mouse and the
// keyboard reach them, and each leaves the mode keeping or dropping the edits as it should.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "joueur.h"

namespace orvane::e2e {
namespace {

// "Paramétrer le jeu" in the setup menu.
constexpr int kParamétrerLeJeu = 3;
// "Afficher le paramétrage courant", its first.
constexpr int kAfficherLeParamétrage = 0;

class PetitEcran : public Joueur {
 protected:
  void Écran(int largeur, int hauteur) {
    bureau = std::make_unique<Bureau>(largeur, hauteur);
    ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
  }

  // A desktop panel along the bottom of the screen, taking `hauteur` pixels of the work area.
  void Tableau(int hauteur) {
    const QSize taille = bureau->Taille();
    const std::vector<std::string> x = {"DISPLAY=" + bureau->Affichage()};
    const std::string géométrie = std::to_string(taille.width()) + "x" + std::to_string(hauteur) + "+0+" +
                                  std::to_string(taille.height() - hauteur);
    // The panel is a helper, not the game: one that dies at start or maps late on a busy machine is
    // given another chance, and what it said is kept for whoever reads a failure.
    const std::string journal = Jeu::Journal(*installation, "tableau.log");
    std::optional<Fenêtre> fenêtre;
    std::string morts;
    for (int essai = 0; essai < 3 && !fenêtre; ++essai) {
      tableau = std::make_unique<Processus>(
          std::vector<std::string>{"xmessage", "-geometry", géométrie, "-name", "tableau", " "}, x, journal);
      fenêtre = bureau->Attendre("tableau", *tableau, 20);
      if (!fenêtre) {
        const auto fin = tableau->Attendre(0);
        morts += "\n  essai " + std::to_string(essai + 1) + (fin ? " : fini, statut " + std::to_string(*fin) : " : en cours");
      }
    }
    ASSERT_TRUE(fenêtre) << "la fenêtre du tableau de bord ne s'affiche pas :" << morts << "\nfenêtres : "
                         << bureau->Noms() << "\njournal :\n" << fichiers::Lire(journal).value_or("");
    Exécuter({"xprop", "-id", std::to_string(fenêtre->id), "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT",
              "0, 0, 0, " + std::to_string(hauteur)},
             x);
    const int bas = taille.height() - hauteur;
    for (int essai = 0; essai < 30 && bureau->ZoneDeTravail().bottom() + 1 != bas; ++essai)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(bureau->ZoneDeTravail().bottom() + 1, bas)
        << "le gestionnaire de fenêtres ne réserve pas la place du tableau de bord";
  }

  // Starts the game; the map's corner is found while it shows alone, and a province chosen in the
  // middle of what the small window shows of it.
  void Commencer() {
    principale = Démarrer();
    ASSERT_NE(principale.id, 0u);
    pays = std::make_unique<Pays>(installation->Programme());
    // Looked for in the map box alone: on a small screen most of the map lies outside it.
    const QRect boîte(principale.client.topLeft(), principale.client.size() - QSize(230 + 16, 5 + 16));
    std::optional<QPoint> o;
    for (int essai = 0; essai < 20 && !o; ++essai) {
      if (essai) std::this_thread::sleep_for(std::chrono::milliseconds(150));
      o = pays->OrigineCarte(bureau->Capture().copy(boîte));
    }
    ASSERT_TRUE(o) << "la carte n'est pas à l'écran";
    origine = boîte.topLeft() + *o;
    province = 0;
    for (int p = 1; p <= kProvinces && !province; ++p) {
      const QPoint point = pays->Point(p);
      if (point.x() > 120 && point.x() < 260 && point.y() > 120 && point.y() < 260) province = p;
    }
    ASSERT_NE(province, 0);
  }

  // The panel ends with OK and Annuler 5 pixels above the window's bottom edge, its column 230
  // pixels left of its right edge.
  QRect Bouton(int j) const {
    const QPoint coin(principale.client.right() + 1 - 230 + (j == 1 ? 10 : 120), principale.client.bottom() + 1 - 5 - 28);
    return QRect(coin, QSize(90, 28));
  }

  // Whether the province shows in play (its picture over the map) within a few seconds.
  bool EnJeu(bool attendu) {
    QImage écran;
    for (int essai = 0; essai < 25; ++essai) {
      if (essai) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      écran = bureau->Capture();
      if (pays->Affichée(écran, origine, province) == attendu) return true;
    }
    Garder(écran, std::string("parametrage_") + (attendu ? "en_jeu" : "hors_jeu"));
    return false;
  }

  // "Paramétrer le jeu" from the menu, which only works once the mode has been left: the map shows
  // the provinces in play.
  void Paramétrer(bool enJeu, const std::string& quand) {
    bureau->Menu(principale, kMenuParamétrer, kParamétrerLeJeu);
    ASSERT_TRUE(EnJeu(enJeu)) << quand << " : la province " << province << (enJeu ? " n'est pas" : " est")
                              << " en jeu";
  }

  // A click on the map takes the province out of play, or puts it back.
  void Basculer(bool enJeu) {
    bureau->Cliquer(origine + pays->Point(province));
    ASSERT_TRUE(EnJeu(enJeu)) << "le clic sur la province " << province << " ne la bascule pas";
  }

  // The frame around the button as drawn now.
  QImage Bord(int j) const {
    const QImage écran = bureau->Capture();
    QImage bord = écran.copy(Bouton(j));
    for (int y = 3; y < bord.height() - 3; ++y)
      for (int x = 3; x < bord.width() - 3; ++x) bord.setPixel(x, y, 0);
    return bord;
  }

  // Presses `touche` until button j shows the keyboard's frame, as a player looking at it would.
  bool Atteindre(int j, const std::string& touche) {
    const QImage repos = Bord(j);
    for (int appui = 0; appui < 24; ++appui) {
      bureau->Touches({touche});
      for (int essai = 0; essai < 10; ++essai) {
        if (Bord(j) != repos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    Garder(bureau->Capture(), "parametrage_clavier_" + std::to_string(j));
    return false;
  }

  // OK with the province out of play: the setup saved under a new name, the file holds it so, and
  // the mode opened again shows it so.
  void GardéSous(const std::string& nom) {
    const auto dialogue = bureau->Attendre(installation->Message(87));
    if (!dialogue || !bureau->AttendreActive(installation->Message(87))) {
      Garder(bureau->Capture(), "parametrage_ok");
      FAIL() << "OK ne propose pas d'enregistrer le paramétrage : " << bureau->Noms();
    }
    bureau->Cliquer(dialogue->client.topLeft() + kNomFichier);
    bureau->Touches({"ctrl+a"});
    bureau->Taper(nom);
    bureau->Touches({"Return"});
    ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(87))) << bureau->Noms();
    const auto octets = fichiers::Lire(installation->Sauvegardes() + "/" + nom + ".SCO");
    ASSERT_TRUE(octets) << nom << ".SCO n'est pas écrit";
    const auto écrit = Décoder_paramétrage(*octets);
    ASSERT_TRUE(écrit);
    EXPECT_TRUE(écrit->éliminées[static_cast<std::size_t>(province)]);
    ASSERT_NO_FATAL_FAILURE(Paramétrer(false, "après OK"));
  }

  // Annuler, then OK, clicked.
  void ALaSouris(const std::string& nom) {
    ASSERT_NO_FATAL_FAILURE(Paramétrer(true, "le paramétrage ouvert"));
    Garder(bureau->Capture(), "parametrage_" + nom);
    // Annuler drops the province taken out of play.
    ASSERT_NO_FATAL_FAILURE(Basculer(false));
    bureau->Cliquer(Bouton(2).center());
    ASSERT_NO_FATAL_FAILURE(Paramétrer(true, "après Annuler"));
    // OK keeps it.
    ASSERT_NO_FATAL_FAILURE(Basculer(false));
    bureau->Cliquer(Bouton(1).center());
    ASSERT_NO_FATAL_FAILURE(GardéSous(nom));
  }

  std::unique_ptr<Processus> tableau;
  Fenêtre principale;
  std::unique_ptr<Pays> pays;
  QPoint origine;
  int province = 0;
};

TEST_F(PetitEcran, OKAndAnnulerTakeTheMouseAt640x480) {
  ASSERT_NO_FATAL_FAILURE(Écran(640, 480));
  ASSERT_NO_FATAL_FAILURE(Commencer());
  ASSERT_NO_FATAL_FAILURE(ALaSouris("souris"));
}

TEST_F(PetitEcran, TheKeyboardReachesOKAndAnnulerAt640x480) {
  ASSERT_NO_FATAL_FAILURE(Écran(640, 480));
  ASSERT_NO_FATAL_FAILURE(Commencer());
  ASSERT_NO_FATAL_FAILURE(Paramétrer(true, "le paramétrage ouvert"));

  // Back from the last control, Annuler first; Space presses it.
  ASSERT_NO_FATAL_FAILURE(Basculer(false));
  ASSERT_TRUE(Atteindre(2, "shift+Tab")) << "le clavier n'atteint pas Annuler";
  bureau->Touches({"space"});
  ASSERT_NO_FATAL_FAILURE(Paramétrer(true, "après Espace sur Annuler"));

  // Escape is Annuler.
  ASSERT_NO_FATAL_FAILURE(Basculer(false));
  bureau->Touches({"Escape"});
  ASSERT_NO_FATAL_FAILURE(Paramétrer(true, "après Échap"));

  // OK comes just before Annuler; Return presses it.
  ASSERT_NO_FATAL_FAILURE(Basculer(false));
  ASSERT_TRUE(Atteindre(1, "shift+Tab")) << "le clavier n'atteint pas OK";
  bureau->Touches({"Return"});
  ASSERT_NO_FATAL_FAILURE(GardéSous("clavier"));
}

// A desktop panel along the bottom of an 800 x 600 screen takes 70 pixels of the work area.
TEST_F(PetitEcran, OKAndAnnulerStayAboveADesktopPanel) {
  ASSERT_NO_FATAL_FAILURE(Écran(800, 600));
  ASSERT_NO_FATAL_FAILURE(Tableau(70));
  ASSERT_NO_FATAL_FAILURE(Commencer());
  EXPECT_LE(principale.cadre.bottom() + 1, 530);
  ASSERT_NO_FATAL_FAILURE(ALaSouris("tableau"));
}

// "Afficher le paramétrage courant" has no OK nor Annuler: on a 640 x 480 screen above a desktop
// panel, its instructions, which end with how to leave the mode, show whole, as they do once the
// panel is gone and the mode shown again in a taller window.
TEST_F(PetitEcran, TheSetupShownTellsWholeHowToLeaveItAboveADesktopPanel) {
  ASSERT_NO_FATAL_FAILURE(Écran(640, 480));
  ASSERT_NO_FATAL_FAILURE(Tableau(70));
  ASSERT_NO_FATAL_FAILURE(Commencer());
  // The panel's column below its heading, once the window shows the mode and stays still.
  const auto Colonne = [&](const std::string& vue) {
    bureau->Menu(principale, kMenuParamétrer, kAfficherLeParamétrage);
    QImage avant, vu;
    for (int essai = 0; essai < 25 && (vu.isNull() || vu != avant); ++essai) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      avant = vu;
      const auto f = bureau->Attendre(TitrePrincipal());
      if (!f) continue;
      principale = *f;
      vu = bureau->Capture().copy(QRect(principale.client.right() + 1 - 230, principale.client.top() + 27, 210, 150));
    }
    Garder(bureau->Capture(), "parametrage_affiche_" + vue);
    return vu;
  };
  const QImage auDessus = Colonne("tableau");
  tableau.reset();
  for (int essai = 0; essai < 30 && bureau->ZoneDeTravail().bottom() + 1 != 480; ++essai)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(bureau->ZoneDeTravail().bottom() + 1, 480) << "le tableau de bord parti, sa place reste réservée";
  const QImage seul = Colonne("seul");
  ASSERT_FALSE(seul.isNull());
  ASSERT_FALSE(auDessus.isNull());
  // The instructions are the tallest block of text lines in the column (blocks lie 6 blank rows or
  // more apart): from its first line to its last, wherever each window puts it.
  const auto Consignes = [](const QImage& i) {
    const auto Blanche = [&](int y) {
      for (int x = 0; x < i.width(); ++x)
        if (qGray(i.pixel(x, y)) < 100) return false;
      return true;
    };
    QRect plus;
    for (int y = 0, début = -1, blanches = 0; y <= i.height(); ++y) {
      const bool blanche = y == i.height() || Blanche(y);
      if (!blanche && début < 0) début = y;
      blanches = blanche ? blanches + 1 : 0;
      if (début >= 0 && (blanches == 6 || y == i.height())) {
        const int fin = y + 1 - blanches;
        if (fin - début > plus.height()) plus = QRect(0, début, i.width(), fin - début);
        début = -1;
      }
    }
    return i.copy(plus);
  };
  const QImage attendues = Consignes(seul);
  ASSERT_GT(attendues.height(), 40) << "les consignes ne se voient pas";
  EXPECT_TRUE(Consignes(auDessus) == attendues)
      << "au-dessus du tableau de bord, les consignes ne se lisent pas en entier";
}

}  // namespace
}  // namespace orvane::e2e
