// What the game reads at start beside the player's settings: a store other titles filled beyond
// reason, pictures damaged or replaced by what is no file. The start goes on or stops with its
// message; it is never killed by a signal and never hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "joueur.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "support/images_png.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

class Ressources : public Joueur {};

// Other titles of the series wrote 32,762 titles into the store: the list keeps what it has room
// for, and the notice they bring lies on the screen, its OK button included.
TEST_F(Ressources, AStoreFullOfTitlesStillStartsAndItsNoticeFitsTheScreen) {
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  {
    // The last notice long ago, so that this start shows it.
    MagasinRegistre magasin(installation->Magasin());
    int32_t h = 0;
    ASSERT_EQ(magasin.Créer(MagasinRegistre::HKEY_CURRENT_USER, "Software\\Brisqual", h), RésultatRegistre::Succès);
    ASSERT_EQ(magasin.Ecrire(h, "date", "01/01/2000"), RésultatRegistre::Succès);
    magasin.Fermer(h);
  }
  auto texte = fichiers::Lire(installation->Magasin());
  ASSERT_TRUE(texte);
  const std::string section = "[HKEY_CURRENT_USER\\Software\\Brisqual\\Updates]\n";
  const std::size_t où = texte->find(section);
  ASSERT_NE(où, std::string::npos) << *texte;
  std::string titres;
  for (int i = 1; i <= 32762; ++i) titres += "Jeu de la série n° " + std::to_string(i) + "=1.00\n";
  texte->insert(où + section.size(), titres);
  ASSERT_TRUE(fichiers::Remplacer(installation->Magasin(), *texte));

  jeu = std::make_unique<Jeu>(*bureau, *installation);
  const auto annonce = bureau->Attendre(installation->Message(124), 60);
  Garder(bureau->Capture(), "annonce_pleine");
  ASSERT_TRUE(annonce) << "l'annonce ne s'affiche pas : " << bureau->Noms() << " ; fin du jeu : "
                       << jeu->Attendre(0).value_or(-1);
  EXPECT_TRUE(QRect(QPoint(0, 0), bureau->Taille()).contains(annonce->cadre))
      << annonce->cadre.x() << "," << annonce->cadre.y() << " " << annonce->cadre.width() << " x "
      << annonce->cadre.height();
  bureau->Touches({"Return"});
  const auto principale = bureau->Attendre(TitrePrincipal(), 60);
  ASSERT_TRUE(principale) << "la fenêtre principale ne s'affiche pas : " << bureau->Noms();
  bureau->FermerParLaBarreDeTitre(*principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

// A picture of the program folder that cannot be drawn stops the start with the picture message
// (titled "Erreur"), before any window, whatever stands in its place; the program then ends by
// itself.
TEST_F(Ressources, APictureThatCannotBeDrawnStopsTheStartWithItsMessage) {
  if (std::getenv("ORVANE_E2E_PROGRAMME")) GTEST_SKIP() << "le programme installé se joue tel qu'il est livré";
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  struct Cas {
    const char* quoi;
    const char* image;
    void (*abîmer)(const std::string& chemin);
  } cas[] = {
      {"a sound header over a damaged body", "drapeau_001.png",
       [](const std::string& c) {
         std::string o = fichiers::Lire(c).value_or("");
         ASSERT_GT(o.size(), 100u);
         o[o.size() / 2] = static_cast<char>(o[o.size() / 2] ^ 0x08);
         ASSERT_TRUE(fichiers::Remplacer(c, o));
       }},
      // The map's compressed data damaged, every CRC made anew: a check of the chunks alone took it,
      // and the main window opened with a blank map and no word.
      {"a row filter no decoder knows under sound CRCs", "carte.png",
       [](const std::string& c) {
         const auto o = fichiers::Lire(c);
         ASSERT_TRUE(o);
         ASSERT_TRUE(fichiers::Remplacer(c, test::FiltreInconnu(*o, png::TailleBrute(602, 331, 8, 2, false))));
       }},
      // Every chunk sound: the decoder refuses a second palette, in a picture shown only in a game.
      {"two palettes", "drapeau_003.png",
       [](const std::string& c) {
         const auto o = fichiers::Lire(c);
         ASSERT_TRUE(o);
         ASSERT_TRUE(fichiers::Remplacer(c, test::AvecDeuxPalettes(*o)));
       }},
      {"a FIFO nobody writes to", "rondjaune.png",
       [](const std::string& c) {
         fs::remove(c);
         ASSERT_EQ(::mkfifo(c.c_str(), 0644), 0);
       }},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    const std::string image = installation->Fichier(std::string("images/") + x.image);
    const auto livrée = fichiers::Lire(image);
    ASSERT_TRUE(livrée);
    ASSERT_NO_FATAL_FAILURE(x.abîmer(image));
    jeu = std::make_unique<Jeu>(*bureau, *installation);
    const auto message = bureau->Attendre(installation->Message(46), 30);
    if (!message) Garder(bureau->Capture(), std::string("image_") + x.image);
    ASSERT_TRUE(message) << "le message de l'image ne s'affiche pas : " << bureau->Noms();
    EXPECT_FALSE(bureau->Attendre(TitrePrincipal(), 0.5)) << "la fenêtre principale s'affiche";
    bureau->Touches({"Return"});
    const auto fin = jeu->Attendre(10);
    ASSERT_TRUE(fin) << "le jeu ne s'arrête pas";
    EXPECT_LT(*fin, 128) << "arrêté par un signal";
    fs::remove(image);
    ASSERT_TRUE(fichiers::Remplacer(image, *livrée));
  }
}

// Pictures their writer flushed after each row, as some tools do: legal, though with narrow rows
// their data is longer than the rows themselves. The game starts with them and shows its map.
TEST_F(Ressources, PicturesFlushedAfterEachRowDoNotStopTheStart) {
  if (std::getenv("ORVANE_E2E_PROGRAMME")) GTEST_SKIP() << "le programme installé se joue tel qu'il est livré";
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  // The hint button's bulb, checked whole at the start; a province's outline, whose data is
  // inflated only when it is drawn.
  for (const auto& [nom, vidage] : {std::pair{"ampoule.png", Z_SYNC_FLUSH}, std::pair{"pays_050.png", Z_FULL_FLUSH}}) {
    const std::string image = installation->Fichier(std::string("images/") + nom);
    const auto d = png::Lire(image);
    ASSERT_TRUE(d) << nom;
    ASSERT_TRUE(fichiers::Remplacer(
        image, test::PngVidéParRangée(static_cast<uint32_t>(d->largeur), static_cast<uint32_t>(d->hauteur), vidage)));
  }
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  EXPECT_TRUE(annonces.empty()) << annonces.front();
  const QImage écran = bureau->Capture();
  Garder(écran, "videe_par_rangee");
  EXPECT_TRUE(Pays(installation->Programme()).OrigineCarte(écran)) << "la carte ne se voit pas";
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

}  // namespace
}  // namespace orvane::e2e
