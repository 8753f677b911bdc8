// Players' names in the best scores: the name the window shows is the name the scores file holds,
// whether the earlier release wrote it with an invisible byte or the player typed a character the
// file cannot hold.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "joueur.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "play/setup_file.h"
#include "support/fichier_sco.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kMenuScores = 2;
constexpr int kScoresFacile = 1;

// The name of rank r (1 to 10) in the best scores, from the window's corner, as laid out.
QRect NomDuRang(const Fenêtre& scores, int r) {
  static constexpr int kHauts[] = {825, 1275, 1740, 2190, 2655, 3105, 3555, 4020, 4470, 4935};
  return QRect(scores.client.topLeft() + QPoint(405 / 15, kHauts[r - 1] / 15), QSize(5520 / 15, 420 / 15));
}

// Whether two ranks show the same name, and a name at all (a row left blank shows black only).
::testing::AssertionResult MêmeNomÀLEcran(const QImage& écran, const Fenêtre& scores, int a, int b) {
  const QImage ia = écran.copy(NomDuRang(scores, a)), ib = écran.copy(NomDuRang(scores, b));
  bool écrit = false;
  for (int y = 0; y < ia.height() && !écrit; ++y)
    for (int x = 0; x < ia.width() && !écrit; ++x) écrit = qRed(ia.pixel(x, y)) > 128 && qGreen(ia.pixel(x, y)) > 128;
  if (!écrit) return ::testing::AssertionFailure() << "le rang " << a << " ne montre aucun nom";
  if (ia != ib) return ::testing::AssertionFailure() << "les rangs " << a << " et " << b << " montrent deux noms";
  return ::testing::AssertionSuccess();
}

// The same, looked at again a few times: a capture may come before the window is painted.
::testing::AssertionResult MêmeNom(const Bureau& bureau, const Fenêtre& scores, int a, int b,
                                   const std::string& vue) {
  ::testing::AssertionResult r = ::testing::AssertionFailure();
  for (int essai = 0; essai < 15 && !r; ++essai) {
    if (essai) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const QImage écran = bureau.Capture();
    Garder(écran, vue);
    r = MêmeNomÀLEcran(écran, scores, a, b);
  }
  return r;
}

// The last player's name as the store keeps it, which the new game's dialog proposes at the next start.
void NomProposé(const Installation& installation, const std::string& nom) {
  MagasinRegistre magasin(installation.Magasin());
  int32_t h = 0;
  ASSERT_EQ(magasin.Ouvrir(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual\\Orvane", h),
            RésultatRegistre::Succès);
  ASSERT_EQ(magasin.Ecrire(h, "joueur", nom), RésultatRegistre::Succès);
  magasin.Fermer(h);
}

// The scores file of the earlier release, with a soft hyphen pasted into one name, lies in the
// saves folder before the first start. It is read, not set aside: the window shows that name
// without it, as the same name written plainly two ranks below. Then a name holding a narrow
// no-break space, which the file holds as "?", is ranked and shows as the file holds it.
TEST_F(Joueur, TheBestScoresShowEachNameAsTheirFileHoldsIt) {
  const std::string ancien = test::OctetsSco::Paramétrage({1, 4, 2, 3}, {}, installation->Texte(1000))
                                 .Score("Marie\xAD" "Claire", 900000, 1)
                                 .Score("Zo\xE9", 850000, 1)
                                 .Score("MarieClaire", 800000, 1)
                                 .Score("L\xE9o", 700000, 1)
                                 .Score("Marie?Claire", 600000, 1);
  ASSERT_TRUE(fichiers::Remplacer(FichierScores(), ancien));
  Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  EXPECT_FALSE(fs::exists(FichierScores() + ".illisible")) << "le fichier des scores est mis de côté";
  EXPECT_TRUE(fichiers::Lire(FichierScores()) == ancien) << "le fichier des scores est changé";

  bureau->Menu(principale, kMenuScores, kScoresFacile);
  const auto scores = bureau->Attendre(installation->Message(50));
  ASSERT_TRUE(scores) << bureau->Noms();
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(50)));
  EXPECT_TRUE(MêmeNom(*bureau, *scores, 1, 3, "scores_anciens"));
  bureau->FermerParLaBarreDeTitre(*scores);
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(50)));
  bureau->FermerParLaBarreDeTitre(principale);
  ASSERT_EQ(jeu->Attendre(10), 0);

  // The name an earlier copy kept as it was typed is the one the dialog proposes at the next start
  // (typing that character is not something the test's keyboard does reliably).
  ASSERT_NO_FATAL_FAILURE(NomProposé(*installation, "Marie\u202F" "Claire"));
  // A game under that name, taken by OK, abandoned: ranked sixth, below zero.
  ASSERT_NO_FATAL_FAILURE(ClasséSousLeNomProposé(principale, [&](const Fenêtre& classés) {
    EXPECT_TRUE(MêmeNom(*bureau, classés, 6, 5, "scores_classes"));
  }));

  // Written back: the soft hyphen gone, the typed name as shown.
  const auto écrit = ScoresEcrits();
  ASSERT_TRUE(écrit);
  ASSERT_EQ(écrit->scores.NbMeilleursScores[1], 6);
  EXPECT_EQ(écrit->scores.MeilleursScores[1][1].Nom, "MarieClaire");
  EXPECT_EQ(écrit->scores.MeilleursScores[1][6].Nom, "Marie?Claire");
  EXPECT_EQ(installation->Réglage("joueur"), "Marie?Claire");
}

// A name pasted with its accent apart (an "e", then the combining acute U+0301, as some systems copy
// it) is ranked as the same name typed whole: the window shows it as the "Renée" the scores file
// already held above it, and the file and the store hold "Renée". The name reaches the dialog's box
// as the store proposes it: the test's keyboard types a combining mark on a borrowed key, which the
// game may read before the borrowing is known to it.
TEST_F(Joueur, ANamePastedWithItsAccentApartIsRankedWithTheAccent) {
  const std::string avant =
      test::OctetsSco::Paramétrage({1, 4, 2, 3}, {}, installation->Texte(1000)).Score("Ren\xE9" "e", 900000, 1);
  ASSERT_TRUE(fichiers::Remplacer(FichierScores(), avant));
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  ASSERT_NO_FATAL_FAILURE(NomProposé(*installation, "Rene\u0301" "e"));
  Fenêtre principale;
  ASSERT_NO_FATAL_FAILURE(ClasséSousLeNomProposé(principale, [&](const Fenêtre& classés) {
    EXPECT_TRUE(MêmeNom(*bureau, classés, 2, 1, "scores_accent_colle"));
  }));
  EXPECT_EQ(NomsEcrits(), (std::vector<std::string>{"Renée", "Renée"}));
  EXPECT_EQ(installation->Réglage("joueur"), "Renée");
}

}  // namespace
}  // namespace orvane::e2e
