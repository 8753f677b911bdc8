// The update notice on the smallest screen the game is played on, with a hundred titles to name.
#include "joueur.h"
#include "platform/registry_store.h"
#include "support/serveur_http.h"

namespace orvane::e2e {
namespace {

constexpr int kDernièresVersions = 3;

TEST_F(Joueur, TheUpdateNoticeOfAHundredTitlesLiesOnAnEightHundredBySixHundredScreen) {
  bureau.reset();
  bureau = std::make_unique<Bureau>(800, 600);
  ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
  // A first run behind the player, quit from the title bar.
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  bureau->FermerParLaBarreDeTitre(principale);
  ASSERT_EQ(jeu->Attendre(10), 0);
  {
    // Since then other titles of the series have filled the store, one of them an older copy
    // whose title would turn the notice's lines around; the last notice is long ago.
    MagasinRegistre magasin(installation->Magasin());
    int32_t h = 0;
    ASSERT_EQ(magasin.Créer(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual", h), RésultatRegistre::Succès);
    ASSERT_EQ(magasin.Ecrire(h, "date", "01/01/2000"), RésultatRegistre::Succès);
    magasin.Fermer(h);
    ASSERT_EQ(magasin.Créer(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual\\Updates", h),
              RésultatRegistre::Succès);
    for (int i = 1; i <= 99; ++i)
      ASSERT_EQ(magasin.Ecrire(h, "Les provinces du pays " + std::to_string(i), "9.00"), RésultatRegistre::Succès);
    ASSERT_EQ(magasin.Ecrire(h, "ABCDEF : \u202EJeu", "99.9"), RésultatRegistre::Succès);
    magasin.Fermer(h);
  }
  jeu = std::make_unique<Jeu>(*bureau, *installation);
  const auto avis = bureau->Attendre(installation->Message(124), 60);
  ASSERT_TRUE(avis) << "l'avis des mises à jour ne s'affiche pas : " << bureau->Noms();
  Garder(bureau->Capture(), "avis_800x600");
  EXPECT_TRUE(QRect(0, 0, 800, 600).contains(avis->cadre))
      << avis->cadre.x() << "," << avis->cadre.y() << " " << avis->cadre.width() << "x" << avis->cadre.height();
  // It names what the screen has room for: taller than its heading alone.
  EXPECT_GT(avis->cadre.height(), 300);
  bureau->Touches({"Return"});
  EXPECT_TRUE(bureau->AttendreDisparition(installation->Message(124)));
}

// Asked for from the menu, over the main window: its height counts the frame the window manager
// gives the windows on screen, not a guess.
TEST_F(Joueur, TheUpdateNoticeAskedForFromTheMenuLiesOnAnEightHundredBySixHundredScreen) {
  test::ServeurHttp serveur;
  // One line each: a title more or less is finer than the frame.
  std::string page = "<html>";
  for (int i = 1; i <= 100; ++i)
    page += "<!--Jeu " + std::to_string(i) + "#2.00#01/01/2026#Pays " + std::to_string(i) + "-->\n";
  serveur.Servir("/jeux/listejeux.htm", test::ServeurHttp::Page(page + "</html>"));
  bureau.reset();
  bureau = std::make_unique<Bureau>(800, 600);
  ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  {
    MagasinRegistre magasin(installation->Magasin());
    int32_t h = 0;
    ASSERT_EQ(magasin.Créer(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual\\Orvane", h),
              RésultatRegistre::Succès);
    ASSERT_EQ(magasin.Ecrire(h, "site", serveur.Adresse()), RésultatRegistre::Succès);
    magasin.Fermer(h);
  }
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  bureau->Menu(principale, kMenuFichier, kDernièresVersions);
  const auto avis = bureau->Attendre(installation->Message(124), 60);
  ASSERT_TRUE(avis) << "l'avis des mises à jour ne s'affiche pas : " << bureau->Noms();
  Garder(bureau->Capture(), "avis_menu_800x600");
  EXPECT_EQ(serveur.Requêtes(), 1);
  EXPECT_TRUE(QRect(0, 0, 800, 600).contains(avis->cadre))
      << avis->cadre.x() << "," << avis->cadre.y() << " " << avis->cadre.width() << "x" << avis->cadre.height();
  EXPECT_GT(avis->cadre.height(), 300);
  bureau->Touches({"Return"});
  EXPECT_TRUE(bureau->AttendreDisparition(installation->Message(124)));
}

}  // namespace
}  // namespace orvane::e2e
