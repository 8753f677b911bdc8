// The drive, folder and file lists on screen: they show the model's rows and report the player's
// choice to it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "platform/dossiers.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"

namespace orvane::toolkit {
namespace {

using forms::Control;
using forms::Genre;

class ListesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier.isValid());
    racine = dossier.path();
    for (const char* d : {"b", "Alpha", ".cache", "été"}) QDir(racine).mkdir(QString::fromUtf8(d));
    for (const char* n : {"x.SCO", "y.sco", "z.txt", "ORVANE.SCO.bak"}) {
      QFile f(racine + '/' + QString::fromUtf8(n));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  QTemporaryDir dossier;
  QString racine;
};

TEST_F(ListesTest, SelectionWritesBackAndRunsTheHandlers) {
  forms::Application app;
  BoucleQt boucle(app);
  auto& f = app.Obtenir<test::Forme<1>>();
  Control& lecteur = f.Ajouter(Genre::DriveListBox, "Lecteur");
  lecteur.Move(0, 200, 150, 24);
  Control& rép = f.Ajouter(Genre::DirListBox, "Repertoire");
  rép.Move(0, 0, 150, 190);
  rép.SetPath(racine.toStdString());
  Control& fichier = f.Ajouter(Genre::FileListBox, "Fichier");
  fichier.Move(160, 0, 150, 190);
  fichier.SetPath(racine.toStdString());
  fichier.SetPattern("*.SCO");
  std::vector<std::string> journal;
  rép.Change = [&] {
    journal.push_back("dossier " + rép.Path());
    fichier.SetPath(rép.Path());
  };
  rép.Click = [&] { journal.push_back("clic dossier " + std::to_string(rép.ListIndex)); };
  fichier.Click = [&] { journal.push_back("clic " + fichier.FileName()); };
  fichier.DblClick = [&] { journal.push_back("double " + fichier.FileName()); };
  lecteur.Change = [&] { rép.SetPath(lecteur.Drive()); };
  boucle.shell().Montrer(f, false);

  auto* lf = dynamic_cast<QListWidget*>(boucle.rendu().Widget(fichier));
  auto* ld = dynamic_cast<QListWidget*>(boucle.rendu().Widget(rép));
  ASSERT_TRUE(lf && ld);
  ASSERT_EQ(lf->count(), 2);
  EXPECT_EQ(lf->item(1)->text(), "y.sco");
  EXPECT_EQ(lf->currentRow(), -1);
  // The folder list: every folder above, the folder itself (index -1), then its sub-folders.
  const int nbAncêtres = static_cast<int>(dossiers::Ancêtres(racine.toStdString()).size());
  ASSERT_EQ(ld->count(), nbAncêtres + 3);
  EXPECT_EQ(ld->currentRow(), nbAncêtres - 1);
  EXPECT_EQ(ld->item(0)->text(), "/");
  EXPECT_EQ(ld->item(nbAncêtres - 1)->text().trimmed(), racine.section('/', -1));
  EXPECT_EQ(ld->item(nbAncêtres)->text().trimmed(), "Alpha");

  lf->setCurrentRow(1);  // as a click does
  EXPECT_EQ(fichier.FileName(), "y.sco");
  EXPECT_EQ(fichier.ListIndex, 1);
  emit lf->itemDoubleClicked(lf->item(1));
  ASSERT_TRUE(test::Attendre([&] { return journal.size() == 2; }));

  // A double click on a sub-folder moves into it; the file list follows through the handler.
  ld->setCurrentRow(nbAncêtres + 2);
  EXPECT_EQ(rép.ListIndex, 2);
  emit ld->itemActivated(ld->item(nbAncêtres + 2));
  ASSERT_TRUE(test::Attendre([&] { return journal.size() == 4; }));
  EXPECT_EQ(journal, (std::vector<std::string>{"clic y.sco", "double y.sco", "clic dossier 2",
                                               "dossier " + (racine + QString::fromUtf8("/été")).toStdString()}));
  EXPECT_EQ(rép.ListIndex, -1);
  EXPECT_EQ(ld->count(), nbAncêtres + 1);
  EXPECT_EQ(ld->currentRow(), nbAncêtres);
  EXPECT_EQ(lf->count(), 0);
  EXPECT_EQ(fichier.FileName(), "");  // the choice went with the folder

  // A double click on a folder above moves up.
  emit ld->itemActivated(ld->item(nbAncêtres - 1));
  ASSERT_TRUE(test::Attendre([&] { return rép.Path() == racine.toStdString(); }));

  // The program chooses a file by name.
  fichier.SetFileName("x.SCO");
  boucle.rendu().Synchroniser();
  EXPECT_EQ(lf->currentRow(), 0);

  // A file created since shows after a refresh of the window.
  QFile(racine + "/neuf.SCO").open(QIODevice::WriteOnly);
  boucle.shell().Rafraîchir(f);
  EXPECT_EQ(lf->count(), 3);
  EXPECT_EQ(lf->currentRow(), 1);

  // Drives: choosing one runs Change with Drive set.
  auto* cb = dynamic_cast<QComboBox*>(boucle.rendu().Widget(lecteur));
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->itemText(0), "/");
  EXPECT_EQ(lecteur.Drive(), cb->currentText().toStdString());  // the drive of the current folder
  ASSERT_GE(cb->count(), 2) << "the home folder is a drive";
  lecteur.SetDrive("/");
  boucle.rendu().Synchroniser();
  emit cb->activated(1);
  EXPECT_EQ(lecteur.Drive(), cb->itemText(1).toStdString());
  EXPECT_EQ(rép.Path(), lecteur.Drive());
  emit cb->activated(0);
  EXPECT_EQ(lecteur.Drive(), "/");
  EXPECT_EQ(rép.Path(), "/");
  EXPECT_EQ(ld->currentRow(), 0);
}

// Entering a folder that is its parent's only sub-folder leaves the same names on screen, with one
// more of them now above the sub-folders: the highlight and the double-clicks follow what is shown.
TEST_F(ListesTest, AfterEnteringAnOnlySubFolderTheRowsShownAreTheRowsOpened) {
  ASSERT_TRUE(QDir(racine).mkpath("seul/unique"));
  const std::string seul = (racine + "/seul").toStdString(), unique = seul + "/unique";
  forms::Application app;
  BoucleQt boucle(app);
  auto& f = app.Obtenir<test::Forme<1>>();
  Control& rép = f.Ajouter(Genre::DirListBox, "Repertoire");
  rép.Move(0, 0, 200, 400);
  rép.SetPath(seul);
  boucle.shell().Montrer(f, false);
  auto* ld = dynamic_cast<QListWidget*>(boucle.rendu().Widget(rép));
  ASSERT_NE(ld, nullptr);
  const int rangSeul = static_cast<int>(dossiers::Ancêtres(seul).size()) - 1;
  auto montrée = [&] { return ld->currentItem() ? ld->currentItem()->text().trimmed().toStdString() : ""; };
  // Into "unique" by a double click on its row, from "seul".
  auto entrer = [&] {
    rép.SetPath(seul);
    boucle.rendu().Synchroniser();
    ASSERT_EQ(ld->count(), rangSeul + 2);
    ld->setCurrentRow(rangSeul + 1);
    emit ld->itemActivated(ld->item(rangSeul + 1));
    ASSERT_TRUE(test::Attendre([&] { return rép.Path() == unique; }));
    EXPECT_EQ(ld->currentRow(), rangSeul + 1);
    EXPECT_EQ(montrée(), "unique");
  };
  struct Cas {
    int rang;  // from the row of "seul"
    std::string ouvert;
  };
  for (const Cas& k : {Cas{0, seul}, Cas{-1, racine.toStdString()}, Cas{-rangSeul, "/"}}) {
    SCOPED_TRACE(k.ouvert);
    ASSERT_NO_FATAL_FAILURE(entrer());
    const int ligne = rangSeul + k.rang;
    ld->setCurrentRow(ligne);
    EXPECT_EQ(rép.ListAt(rép.ListIndex), k.ouvert) << "the highlight picks what it shows";
    emit ld->itemActivated(ld->item(ligne));
    EXPECT_TRUE(test::Attendre([&] { return rép.Path() == k.ouvert; })) << rép.Path();
    boucle.rendu().Synchroniser();
    EXPECT_EQ(montrée(), k.ouvert == "/" ? k.ouvert : k.ouvert.substr(k.ouvert.rfind('/') + 1));
  }
}

}  // namespace
}  // namespace orvane::toolkit
