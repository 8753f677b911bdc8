// The files the game meets in the player's folders, as the player leaves them: a FIFO where the
// game makes its test file or keeps its settings, a list the player protected against writing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "joueur.h"
#include "platform/files.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

// A FIFO named as the game's test file in the saves folder: the start removes it as it would any
// file of that name, instead of waiting on it for ever with no window.
TEST_F(Joueur, AFifoNamedAsTheTestFileDoesNotHangTheStart) {
  std::set<std::string> fifos;
  for (const std::string& dossier : {installation->Sauvegardes(), installation->Home()}) fifos.insert(dossier + "/~zut.tmp");
  for (const std::string& f : fifos) ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0) << f;
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(installation->Sauvegardes() + "/~zut.tmp")));
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

// A FIFO in place of the settings store: read as an unreadable store at once, the game plays
// without its settings, and the FIFO is never replaced.
TEST_F(Joueur, AFifoInPlaceOfTheSettingsStoreDoesNotHangTheStart) {
  fs::create_directories(fs::path(installation->Magasin()).parent_path());
  ASSERT_EQ(::mkfifo(installation->Magasin().c_str(), 0600), 0);
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  EXPECT_TRUE(fs::is_fifo(installation->Magasin()));
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

// The provinces list the player made read-only: the game says it cannot write it, announces no
// list, and the file keeps its content and its mode.
TEST_F(Joueur, AReadOnlyProvincesListIsRefusedWithTheWriteFailureMessage) {
  const std::string liste = installation->Sauvegardes() + "/ORVANE.TXT";
  ASSERT_TRUE(fichiers::Remplacer(liste, "à garder\r\n"));
  fs::permissions(liste, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Fenêtre principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  bureau->Menu(principale, kMenuRéviser, 0);
  const auto erreur = bureau->Attendre(installation->Message(46));
  ASSERT_TRUE(erreur) << "le refus n'est pas dit : " << bureau->Noms();
  EXPECT_FALSE(bureau->Attendre(installation->Message(62), 0.5)) << "une liste est annoncée";
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(46)));
  EXPECT_EQ(fichiers::Lire(liste), "à garder\r\n");
  EXPECT_EQ(fs::status(liste).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  bureau->FermerParLaBarreDeTitre(principale);
  EXPECT_EQ(jeu->Attendre(10), 0);
}

}  // namespace
}  // namespace orvane::e2e
