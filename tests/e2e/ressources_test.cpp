// What the game reads at start beside the player's settings: a store other titles filled beyond
// reason, pictures damaged or replaced by what is no file. The start goes on or stops with its
// message; it is never killed by a signal and never hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "joueur.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "support/images_png.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

// The sound the desktop plays with a critical box, which the game mutes while it runs.
constexpr const char* kSonCritique = "AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current";

// The picture with 32 bytes turned over in the middle of its largest IDAT chunk, that chunk's CRC
// made anew: the same size and every chunk sound, but data no decoder inflates.
void Retourner(const std::string& chemin) {
  std::string o = fichiers::Lire(chemin).value_or("");
  std::size_t données = 0, longueur = 0;
  for (std::size_t p = test::kSignaturePng.size(); p + 12 <= o.size();) {
    const auto octet = [&](std::size_t i) { return std::size_t{static_cast<unsigned char>(o[p + i])}; };
    const std::size_t n = octet(0) << 24 | octet(1) << 16 | octet(2) << 8 | octet(3);
    if (o.compare(p + 4, 4, "IDAT") == 0 && n > longueur) données = p + 8, longueur = n;
    p += 12 + n;
  }
  ASSERT_GE(longueur, 64u) << chemin;
  for (std::size_t i = données + longueur / 2 - 16; i < données + longueur / 2 + 16; ++i)
    o[i] = static_cast<char>(o[i] ^ 0x5A);
  const uint32_t crc = png::Crc(std::string_view(o).substr(données - 4, longueur + 4));
  o.replace(données + longueur, 4, test::GrosBoutiste(crc));
  ASSERT_TRUE(fichiers::Remplacer(chemin, o));
}

class Ressources : public Joueur {
 protected:
  void PoserSonCritique(const std::string& valeur) {
    MagasinRegistre magasin(installation->Magasin());
    int32_t h = 0;
    ASSERT_EQ(magasin.Créer(MagasinRegistre::HKEY_CURRENT_USER, kSonCritique, h), RésultatRegistre::Succès);
    ASSERT_EQ(magasin.Ecrire(h, "", valeur), RésultatRegistre::Succès);
    magasin.Fermer(h);
  }
  std::string SonCritique() const {
    MagasinRegistre magasin(installation->Magasin());
    int32_t h = 0;
    std::string valeur = "(absent)";
    if (magasin.Ouvrir(MagasinRegistre::HKEY_CURRENT_USER, kSonCritique, h) == RésultatRegistre::Succès) {
      magasin.Lire(h, "", valeur);
      magasin.Fermer(h);
    }
    return valeur;
  }

  // The boxes of that title on screen once they have all had time to come.
  int Boîtes(const std::string& titre) const {
    if (!bureau->Attendre(titre, 30)) return 0;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto f = bureau->Fenêtres();
    return static_cast<int>(std::count_if(f.begin(), f.end(), [&](const Fenêtre& x) { return x.nom == titre; }));
  }

  // The box answered, the game ends as it ends any day: by itself, without a word of a crash.
  void FinPropre() {
    bureau->Touches({"Return"});
    const auto fin = jeu->Attendre(15);
    ASSERT_TRUE(fin) << "le jeu ne s'arrête pas : " << bureau->Noms();
    EXPECT_EQ(*fin, 0);
    const std::string journal = fichiers::Lire(Jeu::Journal(*installation)).value_or("");
    EXPECT_EQ(journal.find("double free"), std::string::npos) << journal;
  }
};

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
      // Every chunk sound: the map's true colours given the transparency of a grey picture, which
      // the decoder set aside, drawing the map opaque without a word.
      {"a transparency of the wrong length", "carte.png",
       [](const std::string& c) {
         const auto o = fichiers::Lire(c);
         ASSERT_TRUE(o);
         ASSERT_TRUE(fichiers::Remplacer(c, test::AprèsLEntête(*o, test::BlocPng("tRNS", std::string(2, '\0')))));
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

// The pictures of the store have only their chunks checked at the start; those of the editor are
// checked whole, but may be damaged since. Many of them found damaged in one paint are told as
// one: a single box, and the game ends once its OK is pressed.
TEST_F(Ressources, PicturesFoundDamagedWhenDrawnAreToldOnceAndTheGameEndsCleanly) {
  if (std::getenv("ORVANE_E2E_PROGRAMME")) GTEST_SKIP() << "le programme installé se joue tel qu'il est livré";
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  std::vector<std::string> magasin, éditeur;
  for (int i = 1; i <= kProvinces; ++i) {
    char nom[16];
    std::snprintf(nom, sizeof nom, "%03d.png", i);
    magasin.push_back(std::string("pays_") + nom);
    magasin.push_back(std::string("inv_") + nom);
  }
  for (int i = 1; i <= 5; ++i) éditeur.push_back("edition_" + std::to_string(i) + ".png");
  struct Cas {
    const char* quoi;
    const std::vector<std::string>& images;
    bool pendantLeJeu;
    std::function<void(const Fenêtre&)> montrer;
  } cas[] = {
      // A game's start draws every province.
      {"the store's pictures, at the start of a game", magasin, false,
       [this](const Fenêtre& principale) { NouvellePartie(principale, "Zoe"); }},
      {"the editor's buttons, damaged while the game runs", éditeur, true,
       [this](const Fenêtre& principale) { bureau->Menu(principale, kMenuParamétrer, kEditerFiches); }},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.quoi);
    ASSERT_NO_FATAL_FAILURE(PoserSonCritique("critique.wav"));
    std::vector<std::pair<std::string, std::string>> livrées;
    const auto abîmer = [&] {
      for (const std::string& nom : x.images) {
        const std::string chemin = installation->Fichier("images/" + nom);
        livrées.emplace_back(chemin, fichiers::Lire(chemin).value_or(""));
        ASSERT_NO_FATAL_FAILURE(Retourner(chemin));
      }
    };
    if (!x.pendantLeJeu) {
      ASSERT_NO_FATAL_FAILURE(abîmer());
    }
    const Fenêtre principale = Démarrer();
    ASSERT_NE(principale.id, 0u);
    if (x.pendantLeJeu) {
      ASSERT_NO_FATAL_FAILURE(abîmer());
    }
    x.montrer(principale);
    const int boîtes = Boîtes(installation->Message(46));
    Garder(bureau->Capture(), "images_abimees");
    EXPECT_EQ(boîtes, 1) << bureau->Noms();
    // Over the game's window, centred on it.
    if (const auto boîte = bureau->Attendre(installation->Message(46), 1)) {
      EXPECT_LE((boîte->cadre.center() - principale.cadre.center()).manhattanLength(), 2)
          << boîte->cadre.center().x() << "," << boîte->cadre.center().y();
    }
    ASSERT_NO_FATAL_FAILURE(FinPropre());
    EXPECT_EQ(SonCritique(), "critique.wav");
    for (const auto& [chemin, octets] : livrées) ASSERT_TRUE(fichiers::Remplacer(chemin, octets));
  }
}

// The start timed to its main window's paint meets a map that passed the start's check but cannot
// be drawn: the box says it once, and the game ends cleanly, timed or not.
TEST_F(Ressources, TheTimedStartWithAMapDamagedInItsDataSaysItOnceAndEndsCleanly) {
  if (std::getenv("ORVANE_E2E_PROGRAMME")) GTEST_SKIP() << "le programme installé se joue tel qu'il est livré";
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  ASSERT_NO_FATAL_FAILURE(PoserSonCritique("critique.wav"));
  ASSERT_NO_FATAL_FAILURE(Retourner(installation->Fichier("images/carte.png")));
  jeu = std::make_unique<Jeu>(*bureau, *installation, "orvane.log",
                              std::vector<std::string>{"ORVANE_QUITTER_APRES_AFFICHAGE=1"});
  EXPECT_EQ(Boîtes(installation->Message(46)), 1) << bureau->Noms();
  ASSERT_NO_FATAL_FAILURE(FinPropre());
  EXPECT_EQ(SonCritique(), "critique.wav");
}

// A game installed deep in folders of long names names a missing picture by a path of over 1,600
// characters, with no space to break it at: its box breaks its lines and lies within the screen,
// OK button included, on the smallest screen the game plays on and a smaller one too, where its
// text scrolls. Return answers it.
TEST_F(Ressources, ABoxWithALongPathLiesWithinTheScreen) {
  if (std::getenv("ORVANE_E2E_PROGRAMME")) GTEST_SKIP() << "le programme installé se joue tel qu'il est livré";
  ASSERT_NO_FATAL_FAILURE(PremierLancement());
  // Folders of names wider than a box: the program folder is the executable's real folder, and
  // the installation's name for it now leads there.
  std::string dossier;
  while (dossier.size() < 150) dossier += "Parties_de_geographie_de_la_classe_";
  fs::path profond = fs::path(installation->Home()).parent_path();
  for (int i = 1; profond.string().size() < 1600; ++i) profond /= dossier + std::to_string(i);
  fs::create_directories(profond.parent_path());
  fs::rename(installation->Programme(), profond);
  fs::create_directory_symlink(profond, installation->Programme());
  fs::remove(profond / "images" / "rondjaune.png");
  for (const QSize taille : {QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
    SCOPED_TRACE(std::to_string(taille.width()) + " x " + std::to_string(taille.height()));
    jeu.reset();
    bureau = std::make_unique<Bureau>(taille.width(), taille.height());
    ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
    jeu = std::make_unique<Jeu>(*bureau, *installation);
    const auto boîte = bureau->Attendre(installation->Message(46), 30);
    ASSERT_TRUE(boîte) << "le message de l'image ne s'affiche pas : " << bureau->Noms();
    // Placed by the window manager a moment after it shows.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto placée = bureau->Attendre(installation->Message(46), 1);
    ASSERT_TRUE(placée);
    Garder(bureau->Capture(), "chemin_long_" + std::to_string(taille.width()));
    EXPECT_TRUE(QRect(QPoint(0, 0), bureau->Taille()).contains(placée->cadre))
        << placée->cadre.x() << "," << placée->cadre.y() << " " << placée->cadre.width() << " x " << placée->cadre.height();
    ASSERT_NO_FATAL_FAILURE(FinPropre());
  }
}

}  // namespace
}  // namespace orvane::e2e
