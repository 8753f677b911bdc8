// Drive, folder and file lists backed by the real file system.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"
#include "toolkit/dossiers.h"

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

TEST_F(ListesTest, ListingsOfTheFileSystem) {
  EXPECT_EQ(NormaliserDossier(""), "/");
  EXPECT_EQ(NormaliserDossier("/home/x/"), "/home/x");
  EXPECT_EQ(NormaliserDossier("/home/x/../y"), "/home/y");
  EXPECT_EQ(Ancêtres("/"), QStringList{"/"});
  EXPECT_EQ(Ancêtres("/a/b"), (QStringList{"/", "/a", "/a/b"}));
  EXPECT_EQ(SousDossiers(racine), (QStringList{racine + "/Alpha", racine + "/b", racine + QString::fromUtf8("/été")}));
  EXPECT_EQ(FichiersCorrespondants(racine, "*.SCO"), (QStringList{"x.SCO", "y.sco"}));
  EXPECT_EQ(FichiersCorrespondants(racine, "*.*").size(), 4);
  EXPECT_EQ(FichiersCorrespondants(racine, "*.txt;*.bak"), (QStringList{"ORVANE.SCO.bak", "z.txt"}));
  EXPECT_TRUE(SousDossiers(racine + "/absent").isEmpty());
  EXPECT_TRUE(Lecteurs().contains("/"));
}

TEST_F(ListesTest, SelectionWritesBackAndRunsTheHandlers) {
  forms::Application app;
  BoucleQt boucle(app);
  auto& f = app.Obtenir<test::Forme<1>>();
  Control& lecteur = f.Ajouter(Genre::DriveListBox, "Lecteur");
  lecteur.Move(0, 200, 150, 24);
  Control& rép = f.Ajouter(Genre::DirListBox, "Repertoire");
  rép.Move(0, 0, 150, 190);
  rép.Path = racine.toStdString();
  Control& fichier = f.Ajouter(Genre::FileListBox, "Fichier");
  fichier.Move(160, 0, 150, 190);
  fichier.Path = racine.toStdString();
  fichier.Pattern = "*.SCO";
  std::vector<std::string> journal;
  rép.Change = [&] {
    journal.push_back("dossier " + rép.Path);
    fichier.Path = rép.Path;
  };
  rép.Click = [&] { journal.push_back("clic dossier " + std::to_string(rép.ListIndex)); };
  fichier.Click = [&] { journal.push_back("clic " + fichier.FileName); };
  fichier.DblClick = [&] { journal.push_back("double " + fichier.FileName); };
  lecteur.Change = [&] { rép.Path = lecteur.Drive; };
  boucle.shell().Montrer(f, false);

  auto* lf = dynamic_cast<QListWidget*>(boucle.rendu().Widget(fichier));
  auto* ld = dynamic_cast<QListWidget*>(boucle.rendu().Widget(rép));
  ASSERT_TRUE(lf && ld);
  EXPECT_EQ(fichier.List, (std::vector<std::string>{"x.SCO", "y.sco"}));
  EXPECT_EQ(fichier.ListIndex, -1);
  // The folder list: every folder above, the folder itself (index -1), then its sub-folders.
  const int nbAncêtres = static_cast<int>(Ancêtres(racine).size());
  ASSERT_EQ(ld->count(), nbAncêtres + 3);
  EXPECT_EQ(ld->currentRow(), nbAncêtres - 1);
  EXPECT_EQ(ld->item(nbAncêtres)->text().trimmed(), "Alpha");
  EXPECT_EQ(rép.List.size(), 3u);
  EXPECT_EQ(rép.List[2], (racine + QString::fromUtf8("/été")).toStdString());

  lf->setCurrentRow(1);  // as a click does
  EXPECT_EQ(fichier.FileName, "y.sco");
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
  EXPECT_TRUE(fichier.List.empty());
  EXPECT_EQ(fichier.FileName, "");  // the selection went with the folder

  // The program chooses a file by name in the first folder.
  fichier.Path = racine.toStdString();
  fichier.FileName = "x.SCO";
  boucle.rendu().Synchroniser();
  EXPECT_EQ(fichier.ListIndex, 0);
  EXPECT_EQ(lf->currentRow(), 0);

  // A file created since shows after a refresh.
  QFile(racine + "/neuf.SCO").open(QIODevice::WriteOnly);
  boucle.shell().Rafraîchir(f);
  EXPECT_EQ(fichier.List.size(), 3u);

  // Drives: choosing one runs Change with Drive set.
  auto* cb = dynamic_cast<QComboBox*>(boucle.rendu().Widget(lecteur));
  ASSERT_NE(cb, nullptr);
  ASSERT_GE(cb->count(), 1);
  EXPECT_EQ(cb->itemText(0), "/");
  EXPECT_EQ(lecteur.Drive, cb->currentText().toStdString());  // the drive of the current folder
  lecteur.Drive = "/";
  boucle.rendu().Synchroniser();
  if (cb->count() > 1) {
    emit cb->activated(1);
    EXPECT_EQ(lecteur.Drive, cb->itemText(1).toStdString());
    EXPECT_EQ(rép.Path, lecteur.Drive);
  }
  emit cb->activated(0);
  EXPECT_EQ(lecteur.Drive, "/");
  EXPECT_EQ(rép.Path, "/");
  EXPECT_EQ(ld->currentRow(), 0);
}

}  // namespace
}  // namespace orvane::toolkit
