// The dialogs' lists and keys as a player meets them: the folder list shows, highlights and opens
// the same folder, and Escape leaves a dialog as its cancel button does.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "joueur.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

// The information folder's item of the setup menu.
constexpr int kDossierInformation = 7;
// In the folder dialog, from its window's corner: the folder list, and the middle of the button
// that makes a sub-folder.
constexpr QRect kListeDossiers(0, 70, 129, 126);
constexpr QPoint kNouveauDossier(20, 284);

// The band of the folder list drawn in the highlight's colour: most of a row's width in one vivid
// colour, where the other rows are white or grey.
std::optional<QRect> Surlignée(const QImage& écran, const QRect& liste) {
  int haut = -1, bas = -1;
  for (int y = liste.top() + 2; y < liste.bottom() - 1; ++y) {
    int vives = 0, total = 0;
    for (int x = liste.left() + 2; x < liste.right() - 18; ++x, ++total) {
      const QColor c = écran.pixelColor(x, y);
      vives += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
    }
    if (vives * 2 > total) {
      if (haut < 0) haut = y;
      bas = y;
    }
  }
  if (haut < 0) return std::nullopt;
  return QRect(liste.left(), haut, liste.width(), bas - haut + 1);
}

// The highlighted band once it stands at `haut` (any place when none is given), looked at again for
// a few seconds: the list redraws after the double click.
std::optional<QRect> SurlignéeÀ(const Bureau& bureau, const QRect& liste, std::optional<int> haut,
                                const std::string& nom) {
  std::optional<QRect> s;
  QImage écran;
  for (int essai = 0; essai < 20; ++essai) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    écran = bureau.Capture();
    s = Surlignée(écran, liste);
    if (s && (!haut || std::abs(s->top() - *haut) <= 1)) break;
  }
  Garder(écran, nom);
  return s;
}

TEST_F(Joueur, TheFolderListHighlightsAndOpensTheRowsItShowsAroundAnOnlySubFolder) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  const std::string titre = installation->Message(145);
  bureau->Menu(principale, kMenuParamétrer, kDossierInformation);
  const auto d = bureau->Attendre(titre);
  ASSERT_TRUE(d) << "le choix du dossier ne s'ouvre pas : " << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(titre));
  const QPoint coin = d->client.topLeft();
  // Made from the dialog, each entered as it is made: "unique" is the only sub-folder of "zseul".
  for (const char* nom : {"zseul", "unique"}) {
    bureau->Cliquer(coin + kNouveauDossier);
    bureau->Taper(nom);
    bureau->Touches({"Return"});
  }
  const std::string seul = installation->Sauvegardes() + "/zseul", unique = seul + "/unique";
  ASSERT_TRUE(fs::is_directory(unique)) << "les dossiers ne sont pas créés";
  const QRect liste = kListeDossiers.translated(coin);
  const auto dansUnique = SurlignéeÀ(*bureau, liste, std::nullopt, "dossiers_unique");
  ASSERT_TRUE(dansUnique) << "aucun dossier n'est surligné";
  const int pas = dansUnique->height();
  ASSERT_GE(dansUnique->top() - pas, liste.top()) << "la ligne de « zseul » n'est pas visible";

  // Up to "zseul" by its row: the same names stay, the highlight moves up with the folder.
  bureau->DoubleCliquer(QPoint(liste.left() + 40, dansUnique->center().y() - pas));
  const auto dansSeul = SurlignéeÀ(*bureau, liste, dansUnique->top() - pas, "dossiers_seul");
  ASSERT_TRUE(dansSeul);
  EXPECT_EQ(dansSeul->top(), dansUnique->top() - pas) << "le surlignage n'est pas sur le dossier ouvert";

  // Down again into its only sub-folder by its row.
  bureau->DoubleCliquer(QPoint(liste.left() + 40, dansUnique->center().y()));
  const auto deNouveau = SurlignéeÀ(*bureau, liste, dansUnique->top(), "dossiers_unique_2");
  ASSERT_TRUE(deNouveau);
  EXPECT_EQ(deNouveau->top(), dansUnique->top()) << "le surlignage n'est pas sur le dossier ouvert";

  // OK records the folder the list shows as open.
  bureau->Cliquer(coin + kOKDossiers);
  ASSERT_TRUE(bureau->AttendreDisparition(titre)) << bureau->Noms();
  EXPECT_EQ(installation->Réglage("répertoire information"), unique);
}

TEST_F(Joueur, EscapeClosesTheSavedGamesDialogAsItsCancelButtonDoes) {
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  const std::string titre = installation->Message(89);
  bureau->Menu(principale, kMenuFichier, kLire);
  ASSERT_TRUE(bureau->Attendre(titre)) << "la liste des parties ne s'ouvre pas : " << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(titre));
  bureau->Touches({"Escape"});
  EXPECT_TRUE(bureau->AttendreDisparition(titre)) << "Échap laisse la liste ouverte";
  // Nothing was read: the game's window takes the keyboard again, a new game can begin.
  EXPECT_TRUE(bureau->AttendreActive(TitrePrincipal()));
  ASSERT_NO_FATAL_FAILURE(NouvellePartie(principale, "Aurélie"));
  EXPECT_TRUE(jeu->EnCours());
}

// The screens players have: the main window's frame lies whole on each, its bottom edge included.
TEST_F(Joueur, TheMainWindowLiesOnTheScreenAtEachSize) {
  for (const QSize taille : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
    const std::string nom = std::to_string(taille.width()) + "x" + std::to_string(taille.height());
    SCOPED_TRACE(nom);
    jeu.reset();
    // Each size a first run on a desktop of its own.
    installation.reset();
    bureau.reset();
    bureau = std::make_unique<Bureau>(taille.width(), taille.height());
    ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
    installation = std::make_unique<Installation>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const Fenêtre principale = Démarrer();
    ASSERT_NE(principale.id, 0u);
    Garder(bureau->Capture(), "principale_" + nom);
    EXPECT_TRUE(QRect(QPoint(0, 0), taille).contains(principale.cadre))
        << principale.cadre.x() << "," << principale.cadre.y() << " " << principale.cadre.width() << "x"
        << principale.cadre.height();
  }
}

TEST_F(Joueur, BackFromTheStatisticsEnterClosesTheBestScores) {
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(UneProvinceTrouvée("Zoé Lefèvre", principale));
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  ASSERT_TRUE(AbandonClassé());
  const std::string scores = installation->Message(50), stats = installation->Message(167);
  ASSERT_TRUE(bureau->AttendreActive(scores));
  // The statistics from the keyboard: their button keeps it, as it does after a click.
  bureau->Touches({"Tab", "space"});
  ASSERT_TRUE(bureau->AttendreActive(stats)) << bureau->Noms();
  bureau->Touches({"Escape"});
  ASSERT_TRUE(bureau->AttendreDisparition(stats));
  ASSERT_TRUE(bureau->AttendreActive(scores));
  bureau->Touches({"Return"});
  EXPECT_TRUE(bureau->AttendreDisparition(scores)) << "Entrée ne ferme pas les scores";
  EXPECT_FALSE(bureau->Attendre(stats, 1)) << "Entrée rouvre les statistiques";
}

}  // namespace
}  // namespace orvane::e2e
