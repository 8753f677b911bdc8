// The update notice on the smallest screen the game is played on, with a hundred titles to name.
#include <filesystem>
#include <fstream>

#include "joueur.h"

namespace orvane::e2e {
namespace {

TEST_F(Joueur, TheUpdateNoticeOfAHundredTitlesLiesOnAnEightHundredBySixHundredScreen) {
  bureau.reset();
  bureau = std::make_unique<Bureau>(800, 600);
  ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
  // Other titles of the series have filled the store; one of an older copy would turn the notice's
  // lines around.
  std::filesystem::create_directories(std::filesystem::path(installation->Magasin()).parent_path());
  {
    std::ofstream magasin(installation->Magasin());
    magasin << "[HKEY_CURRENT_USER\\Software\\Brisqual\\Updates]\n";
    for (int i = 1; i <= 99; ++i) magasin << "Les provinces du pays " << i << "=9.00\n";
    magasin << "ABCDEF : \u202EJeu=99.9\n";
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

}  // namespace
}  // namespace orvane::e2e
