// The real program, played from outside as a player would: started on a desktop of its own,
// driven by the mouse and the keyboard, checked by what shows on the screen and what lands on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "joueur.h"
#include "platform/files.h"
#include "platform/text.h"
#include "play/setup_file.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

TEST_F(Joueur, FirstRunOnACleanHomeShowsTheMainWindowAndQuitsFromTheTitleBar) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  // The window with its frame lies on the screen, close button included.
  EXPECT_TRUE(QRect(QPoint(0, 0), bureau->Taille()).contains(principale.cadre)) << principale.cadre.x() << ","
                                                                                 << principale.cadre.y();
  // The notice, then the information file made where the game keeps it.
  EXPECT_NE(std::find(annonces.begin(), annonces.end(), installation->Message(124)), annonces.end())
      << "pas d'annonce au premier lancement";
  EXPECT_NE(std::find(annonces.begin(), annonces.end(), installation->Message(102)), annonces.end())
      << "la création du fichier d'information n'est pas annoncée";
  EXPECT_TRUE(fs::exists(installation->Sauvegardes() + "/ORVANE.INF"));
  // The settings in the player's store.
  EXPECT_EQ(installation->Réglage("version"), installation->Texte(1000));
  EXPECT_EQ(installation->Réglage("répertoire"), installation->Sauvegardes());
  EXPECT_EQ(installation->Réglage("fichier de lancement"), FichierScores());
  EXPECT_EQ(installation->Réglage("langue"), "1");

  // Nothing to confirm without a game: the title bar closes the program.
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
  // Nothing was ranked.
  EXPECT_FALSE(fs::exists(FichierScores()));
}

TEST_F(Joueur, ANewGameAnsweredRightAndWrongByClickingTheMap) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  NouvellePartie(principale, "Zoé Lefèvre");
  const Pays pays(installation->Programme());

  Vue v = Regarder(*bureau, pays, principale);
  const int première = v.demandée;
  ASSERT_NE(première, 0) << "aucune province n'est demandée";

  // A wrong answer: the same province is still asked, the one clicked is not shown as found.
  const int fausse = première % kProvinces + 1;
  v = Répondre(*bureau, pays, principale, v, fausse);
  EXPECT_EQ(v.demandée, première);
  EXPECT_FALSE(pays.Affichée(v.écran, v.origine, fausse));

  // The right one: shown on the map as found, and another province is asked.
  v = Répondre(*bureau, pays, principale, v, première);
  EXPECT_TRUE(Affichée(*bureau, pays, v, première));
  EXPECT_NE(v.demandée, première);
  EXPECT_NE(v.demandée, 0);

  // Two more found in a row.
  for (int k = 0; k < 2; ++k) {
    const int p = v.demandée;
    ASSERT_NE(p, 0);
    v = Répondre(*bureau, pays, principale, v, p);
    EXPECT_TRUE(Affichée(*bureau, pays, v, p));
    EXPECT_NE(v.demandée, p);
  }
}

TEST_F(Joueur, AGameAbandonedForANewOneIsRankedAndWrittenToTheScoresFile) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));

  // A new game while one is under way.
  ASSERT_NO_FATAL_FAILURE(NouvellePartieEnCours(principale));
  // The new game is then offered; the player changes their mind.
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());

  const auto octets = fichiers::Lire(FichierScores());
  ASSERT_TRUE(octets) << "ORVANE.SCO n'est pas écrit";
  // The name as the file holds it, in its code page.
  EXPECT_NE(octets->find("Zo\xE9 Lef\xE8vre"), std::string::npos);
  const auto contenu = Décoder_paramétrage(*octets);
  ASSERT_TRUE(contenu);
  const int niveau = 1;  // the level the dialog offers a first player
  ASSERT_EQ(contenu->scores.NbMeilleursScores[niveau], 1);
  EXPECT_EQ(contenu->scores.MeilleursScores[niveau][1].Nom, "Zoé Lefèvre");
  // One province found of the first stage, less the whole game.
  EXPECT_EQ(contenu->scores.MeilleursScores[niveau][1].Points, -999999 + 3 * (999999 / (10 * 110 + 6 * 330)));

  // Quitting from the title bar with no game under way asks nothing.
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

TEST_F(Joueur, QuittingFromTheTitleBarDuringAGameAsksFirstAndRanksTheGame) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Léa Ménard", principale));

  // No: the game goes on.
  bureau->FermerParLaBarreDeTitre(principale);
  ASSERT_TRUE(bureau->Attendre(installation->Message(33)));
  bureau->Touches({"Escape"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(33)));
  EXPECT_TRUE(jeu->EnCours());
  EXPECT_TRUE(bureau->Attendre(TitrePrincipal(), 1));

  // Yes: ranked, then the program ends.
  bureau->FermerParLaBarreDeTitre(principale);
  ASSERT_TRUE(AbandonClassé());
  bureau->Touches({"Return"});
  EXPECT_EQ(jeu->Attendre(10), 0);
  const auto octets = fichiers::Lire(FichierScores());
  ASSERT_TRUE(octets);
  EXPECT_NE(octets->find("L\xE9" "a M\xE9nard"), std::string::npos);
  const auto contenu = Décoder_paramétrage(*octets);
  ASSERT_TRUE(contenu);
  EXPECT_EQ(contenu->scores.MeilleursScores[1][1].Nom, "Léa Ménard");
}

TEST_F(Joueur, AGameSavedFromTheMenuIsResumedOnceFromItsFile) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
  // A saved game names the scores file it was played with, which a first ranking writes.
  ASSERT_NO_FATAL_FAILURE(NouvellePartieEnCours(principale));
  ASSERT_NO_FATAL_FAILURE(Nommer("Zoé Lefèvre"));
  const Pays pays(installation->Programme());
  const Vue v = Regarder(*bureau, pays, principale);
  ASSERT_NE(Répondre(*bureau, pays, principale, v, v.demandée).demandée, v.demandée);
  const std::string dialogue = installation->Message(89);

  // Saved under a typed name: the game stops, its file lands in the saves folder.
  bureau->Menu(principale, kMenuFichier, kEnregistrer);
  const auto enregistrer = bureau->Attendre(dialogue);
  ASSERT_TRUE(enregistrer) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  bureau->Cliquer(enregistrer->client.topLeft() + kNomFichier);
  bureau->Touches({"ctrl+a"});
  bureau->Taper("voyage");
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  const std::string fichier = installation->Sauvegardes() + "/voyage.CAO";
  const auto octets = fichiers::Lire(fichier);
  ASSERT_TRUE(octets) << "la partie n'est pas enregistrée";
  EXPECT_NE(octets->find("Zo\xE9 Lef\xE8vre"), std::string::npos);
  EXPECT_NE(octets->find(installation->Texte(1000)), std::string::npos) << "sans la version du jeu";

  // Resumed from the list: a province is asked again, and the file is gone.
  bureau->Menu(principale, kMenuFichier, kLire);
  const auto ouvrir = bureau->Attendre(dialogue);
  ASSERT_TRUE(ouvrir) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(dialogue));
  bureau->Cliquer(ouvrir->client.topLeft() + kPremierFichier);
  bureau->Cliquer(ouvrir->client.topLeft() + kOKParties);
  ASSERT_TRUE(bureau->AttendreDisparition(dialogue)) << bureau->Noms();
  EXPECT_FALSE(fs::exists(fichier));
  EXPECT_NE(Regarder(*bureau, pays, principale).demandée, 0) << "la partie ne reprend pas";
}

TEST_F(Joueur, TheStatisticsOpenFromTheBestScoresShownAtARanking) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  const auto scores = AbandonClassé();
  ASSERT_TRUE(scores);
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(50)));
  bureau->Cliquer(scores->client.topLeft() + kBoutonStatistiques);
  const auto stats = bureau->Attendre(installation->Message(167));
  ASSERT_TRUE(stats) << "les statistiques ne s'affichent pas : " << bureau->Noms();
  bureau->FermerParLaBarreDeTitre(*stats);
  EXPECT_TRUE(bureau->AttendreDisparition(installation->Message(167)));
  // Back to the best scores, still there.
  EXPECT_TRUE(bureau->Attendre(installation->Message(50), 1));
}

// The palette has no title bar, hence no name of its own: it is the window of its size.
bool EstPalette(const Fenêtre& f) { return f.client.size() == kTaillePalette; }

// How many of the markers fully in `zone` show that colour.
struct Compte {
  int vus = 0, colorés = 0;
};
Compte Colorés(const Vue& v, const std::vector<QPoint>& repères, const QRect& zone, QRgb couleur) {
  Compte c;
  for (QPoint r : repères) {
    if (!zone.contains(Pays::Repère(v.origine + r))) continue;
    ++c.vus;
    if (Pays::CouleurRepère(v.écran, v.origine, r) == couleur) ++c.colorés;
  }
  return c;
}

// The game started in revision: the map alone, every province's picture and every town's marker
// over it.
class EnRévision : public Joueur {
 protected:
  void SetUp() override {
    Joueur::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    pays_ = std::make_unique<Pays>(installation->Programme());
    ASSERT_NO_FATAL_FAILURE(DémarrerEnRévision(*pays_, principale, v));
  }

  std::unique_ptr<Pays> pays_;
  Fenêtre principale;
  // Where the map lies, and the screen last looked at.
  Vue v;
};

TEST_F(EnRévision, ThePaletteRecoloursOneKindOfMarkerAndClosesByItsCrossOrASwatch) {
  const Pays& pays = *pays_;
  const std::string images = installation->Programme() + "/images/";
  const QRgb capitale = Pays::CouleurRepère(images + "rondpref.png");
  const QRgb ville = Pays::CouleurRepère(images + "rondville.png");
  // Swatch k is picture k - 1; neither colour is a marker's at first.
  const QRgb rose = Pays::CouleurRepère(images + "palette_24.png");
  const QRgb vert = Pays::CouleurRepère(images + "palette_27.png");
  ASSERT_EQ(std::set<QRgb>({capitale, ville, rose, vert}).size(), 4u);
  const auto magasin = fichiers::Lire(installation->Magasin());
  ASSERT_TRUE(magasin);

  // The map as the player sees it, clear of the window's edges and bars.
  const QRect carte = QRect(v.origine, QSize(602, 662)) & principale.client.adjusted(0, 0, -20, -20);
  const auto marqueurs = [&](QRgb couleurCapitales, QRgb couleurVilles) {
    v.écran = bureau->Capture();
    const Compte c = Colorés(v, pays.Capitales(), carte, couleurCapitales);
    const Compte a = Colorés(v, pays.AutresVilles(), carte, couleurVilles);
    // The pointer or a tooltip may hide a few.
    EXPECT_GT(c.vus, 50);
    EXPECT_GE(c.colorés * 10, c.vus * 9) << c.colorés << " capitales sur " << c.vus;
    EXPECT_GT(a.vus, 100);
    EXPECT_GE(a.colorés * 10, a.vus * 9) << a.colorés << " autres villes sur " << a.vus;
  };
  ASSERT_NO_FATAL_FAILURE(marqueurs(capitale, ville));

  // Opened, it stands without a title bar in the middle of the screen.
  const auto ouvrir = [&](int rang) {
    bureau->Menu(principale, kMenuParamétrer, rang);
    const auto palette = bureau->Attendre(EstPalette);
    if (!palette) {
      Garder(bureau->Capture(), "palette");
      ADD_FAILURE() << "la palette ne s'affiche pas : " << bureau->Noms();
    }
    return palette;
  };
  auto palette = ouvrir(kCouleurCapitales);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->cadre, palette->client) << "la palette a un cadre";
  EXPECT_LE((palette->client.center() - QRect(QPoint(), bureau->Taille()).center()).manhattanLength(), 4);

  // Its cross closes it, and no marker changes.
  bureau->Cliquer(palette->client.topLeft() + kFermerPalette);
  ASSERT_TRUE(bureau->AttendreDisparition(EstPalette)) << "la croix ne ferme pas la palette";
  ASSERT_NO_FATAL_FAILURE(marqueurs(capitale, ville));

  // A swatch chosen for the capitals closes it and recolours them alone.
  palette = ouvrir(kCouleurCapitales);
  ASSERT_TRUE(palette);
  bureau->Cliquer(palette->client.topLeft() + Pastille(25));
  ASSERT_TRUE(bureau->AttendreDisparition(EstPalette)) << "la pastille ne ferme pas la palette";
  ASSERT_NO_FATAL_FAILURE(marqueurs(rose, ville));

  // Then one for the other towns, which the capitals keep theirs through.
  palette = ouvrir(kCouleurAutresVilles);
  ASSERT_TRUE(palette);
  bureau->Cliquer(palette->client.topLeft() + Pastille(28));
  ASSERT_TRUE(bureau->AttendreDisparition(EstPalette));
  ASSERT_NO_FATAL_FAILURE(marqueurs(rose, vert));

  // The colours last as long as the program: nothing of them is written.
  EXPECT_EQ(fichiers::Lire(installation->Magasin()), magasin);
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

TEST_F(EnRévision, ASheetShowsItsProvinceAndClosesFromItsTitleBar) {
  const Pays& pays = *pays_;
  const std::string informations = installation->Sauvegardes() + "/ORVANE.INF";
  const auto avant = std::make_pair(fichiers::Lire(informations), fichiers::Lire(installation->Magasin()));
  ASSERT_TRUE(avant.first && avant.second);
  const std::string titre = installation->Message(114);

  // Two provinces the player can click, far apart on the map.
  const QRect visible = principale.client.adjusted(0, 0, -20, -20);
  std::vector<int> cliquables;
  for (int p = 1; p <= kProvinces; ++p)
    if (visible.contains(v.origine + pays.Point(p))) cliquables.push_back(p);
  ASSERT_GE(cliquables.size(), 2u);

  // The sheet of the province clicked: its title, and the province's own flag in it.
  const auto fiche = [&](int province) -> std::optional<Fenêtre> {
    bureau->Cliquer(v.origine + pays.Point(province));
    const auto f = bureau->Attendre(titre);
    if (!f) {
      ADD_FAILURE() << "la fiche ne s'ouvre pas : " << bureau->Noms();
      return f;
    }
    bool drapeau = false;
    for (int essai = 0; essai < 10 && !drapeau; ++essai) {
      if (essai) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      drapeau = pays.DrapeauMontré(bureau->Capture(), f->client, province);
    }
    EXPECT_TRUE(drapeau) << "la fiche ne montre pas le drapeau de la province " << province;
    return f;
  };
  const int première = cliquables.front(), seconde = cliquables.back();
  const auto f = fiche(première);
  ASSERT_TRUE(f);
  // Beside its province, not over the spot clicked.
  EXPECT_FALSE(f->cadre.contains(v.origine + pays.Point(première)));

  // Closed from its title bar as by its OK: the main window stays, and revision goes on.
  bureau->FermerParLaBarreDeTitre(*f);
  ASSERT_TRUE(bureau->AttendreDisparition(titre)) << "la fiche ne se ferme pas";
  EXPECT_TRUE(jeu->EnCours());
  EXPECT_TRUE(bureau->Attendre(TitrePrincipal(), 1));
  const auto g = fiche(seconde);
  ASSERT_TRUE(g);
  ASSERT_TRUE(bureau->AttendreActive(titre));
  bureau->Touches({"Return"});
  const bool fermée = bureau->AttendreDisparition(titre);
  if (!fermée) Garder(bureau->Capture(), "fiche");
  ASSERT_TRUE(fermée) << "la touche Entrée ne ferme pas la fiche";

  // Reading sheets writes nothing; revision is no game, so quitting asks nothing and ranks nothing.
  EXPECT_EQ(std::make_pair(fichiers::Lire(informations), fichiers::Lire(installation->Magasin())), avant);
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
  EXPECT_FALSE(fs::exists(FichierScores()));
}

}  // namespace
}  // namespace orvane::e2e
