// The renderer's reads of the program folder's files: pictures and help are read within a bound,
// from regular files only, so that a FIFO, a device or a huge file in their place neither hangs
// the game nor fills its memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "platform/files.h"
#include "support/images_png.h"
#include "tests/toolkit/outils.h"
#include "toolkit/aide.h"
#include "toolkit/boucle.h"
#include "toolkit/cache_images.h"

namespace orvane::toolkit {
namespace {

namespace fs = std::filesystem;

// Runs lire on a thread of its own and says whether it came back within a few seconds: a read
// that waits for ever fails the test instead of hanging it.
bool RevientÀTemps(std::function<void()> lire) {
  auto fini = std::make_shared<std::promise<void>>();
  std::future<void> f = fini->get_future();
  std::thread([fini, lire = std::move(lire)] {
    lire();
    fini->set_value();
  }).detach();
  return f.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// Everything that may stand where a file is expected, in a folder of the test's own.
struct Impostures {
  Impostures() {
    const std::string bon = test::Image(QStringLiteral("ressources_bon"), 30, 20, Qt::red);
    const auto octets = fichiers::Lire(bon);
    EXPECT_TRUE(octets);
    dossier = (fs::path(test::DossierTests().toStdString()) / "impostures").string();
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    EXPECT_TRUE(fichiers::Remplacer(Chemin("bon.png"), *octets));
    EXPECT_EQ(::mkfifo(Chemin("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Chemin("zero"));
    // A sound start and 3 GB of holes after it.
    EXPECT_TRUE(fichiers::Remplacer(Chemin("creux"), *octets));
    fs::resize_file(Chemin("creux"), std::uintmax_t{3} << 30);
    std::string abîmé = *octets;
    abîmé[abîmé.size() / 2] = static_cast<char>(abîmé[abîmé.size() / 2] ^ 0x01);
    EXPECT_TRUE(fichiers::Remplacer(Chemin("abime.png"), abîmé));
    // Every CRC sound, a row filter no decoder knows inside the compressed data.
    EXPECT_TRUE(fichiers::Remplacer(Chemin("filtre.png"), orvane::test::FiltreInconnu(*octets)));
    // The same size, and far more data than its rows, in a few kilobytes.
    EXPECT_TRUE(fichiers::Remplacer(
        Chemin("gonflee.png"),
        orvane::test::AvecDonnées(*octets, orvane::test::Zlib(orvane::test::RangéesNulles(30, 20) + std::string(8 << 20, '\0')))));
  }
  ~Impostures() { fs::remove_all(dossier); }
  std::string Chemin(const std::string& nom) const { return dossier + "/" + nom; }
  std::string dossier;
};

TEST(CacheImages, APictureIsReadFromARegularFileWithinItsBoundOnly) {
  Impostures f;
  for (const char* nom : {"bon.png", "fifo", "zero", "creux", "abime.png", "filtre.png", "gonflee.png", "absent.png"}) {
    SCOPED_TRACE(nom);
    QImage lue;
    ASSERT_TRUE(RevientÀTemps([&f, nom, &lue] { lue = LireImage(f.Chemin(nom)); }));
    if (std::string(nom) == "bon.png")
      EXPECT_EQ(lue.size(), QSize(30, 20));
    else
      EXPECT_TRUE(lue.isNull());
  }
  // The cache reads its pictures so, ahead of time or when first drawn.
  CacheImages cache;
  cache.Précharger(f.Chemin("bon.png"));
  cache.Précharger(f.Chemin("creux"));
  EXPECT_EQ(cache.Pixmap(f.Chemin("bon.png")).size(), QSize(30, 20));
  EXPECT_TRUE(cache.Pixmap(f.Chemin("creux")).isNull());
  EXPECT_TRUE(cache.Pixmap(f.Chemin("abime.png")).isNull());
}

// A picture the start-up check took, damaged since, is found so when first drawn: the renderer
// tells the program once, after the paint, and never draws a blank in silence.
TEST(CacheImages, APictureThatCannotBeDrawnWhenFirstNeededIsToldOnce) {
  Impostures f;
  forms::Application app;
  BoucleQt boucle(app);
  std::vector<std::string> illisibles;
  boucle.rendu().SurImageIllisible([&](const std::string& chemin) { illisibles.push_back(chemin); });
  auto& forme = app.Obtenir<test::Forme<1>>();
  forms::Control& carte = forme.Ajouter(forms::Genre::PictureBox, "Carte");
  carte.Move(0, 0, 200, 200);
  forms::Control& bonne = forme.Ajouter(forms::Genre::Image, "bonne", &carte);
  bonne.SetPicture(forms::Picture{f.Chemin("bon.png"), 30, 20});
  bonne.Visible = true;
  forms::Control& image = forme.Ajouter(forms::Genre::Image, "image", &carte);
  image.SetPicture(forms::Picture{f.Chemin("filtre.png"), 30, 20});
  image.Move(50, 50);
  image.Visible = true;
  boucle.shell().Montrer(forme, false);
  ASSERT_TRUE(test::Attendre([&] { return !illisibles.empty(); }));
  // Painted again, the picture is not told of again.
  boucle.rendu().Fenêtre(forme)->repaint();
  test::Pomper(50);
  EXPECT_EQ(illisibles, std::vector<std::string>{f.Chemin("filtre.png")});
  app.Unload(forme);
}

// What Qt's own decoder says of the pictures the check is tried on: each legal encoding is drawn
// without a word of warning, each of the others is not drawn at all or drawn with a warning; the
// renderer's reading, the check and the decode, draws exactly the legal ones.
TEST(CacheImages, QtsDecoderDrawsEachLegalEncodingAndRefusesTheOthersAsTheRendererDoes) {
  static QStringList avertissements;
  const QtMessageHandler précédent =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avertissements << m; });
  const std::string chemin = (fs::path(test::DossierTests().toStdString()) / "encodage.png").string();
  const auto Dire = [&](const orvane::test::PngDeTest& c) {
    avertissements.clear();
    const QImage qt = QImage::fromData(QByteArray::fromStdString(c.octets), "PNG");
    EXPECT_TRUE(fichiers::Remplacer(chemin, c.octets));
    return std::pair{qt, LireImage(chemin)};
  };
  for (const orvane::test::PngDeTest& c : orvane::test::PngValables()) {
    SCOPED_TRACE(c.quoi);
    const auto [qt, rendu] = Dire(c);
    EXPECT_EQ(qt.size(), QSize(c.largeur, c.hauteur));
    EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(rendu.size(), qt.size());
  }
  for (const orvane::test::PngDeTest& c : orvane::test::PngRefusésParLeDécodeur()) {
    SCOPED_TRACE(c.quoi);
    const auto [qt, rendu] = Dire(c);
    EXPECT_TRUE(qt.isNull());
    EXPECT_TRUE(rendu.isNull());
  }
  // Drawn by Qt, with a warning, most of them opaque: the renderer draws none.
  for (const orvane::test::PngDeTest& c : orvane::test::PngÀTransparenceÉcartée()) {
    SCOPED_TRACE(c.quoi);
    const auto [qt, rendu] = Dire(c);
    EXPECT_EQ(qt.size(), QSize(10, 10));
    EXPECT_FALSE(avertissements.isEmpty());
    EXPECT_TRUE(rendu.isNull());
  }
  qInstallMessageHandler(précédent);
  fs::remove(chemin);
}

TEST(FichierAide, TheHelpIsReadFromARegularFileWithinItsBoundOnly) {
  Impostures f;
  ASSERT_TRUE(fichiers::Remplacer(f.Chemin("ORVANE.HLP"), "@@ 1 Sommaire\n<p>Bienvenue</p>\n@@ 2 Jouer\n<p>Cliquez.</p>\n"));
  const auto lues = LireFichierAide(f.Chemin("ORVANE.HLP"));
  ASSERT_TRUE(lues);
  ASSERT_EQ(lues->size(), 2u);
  EXPECT_EQ((*lues)[1].titre, QStringLiteral("Jouer"));
  for (const char* nom : {"fifo", "zero", "creux", "absent"}) {
    SCOPED_TRACE(nom);
    bool lu = true;
    ASSERT_TRUE(RevientÀTemps([&f, nom, &lu] { lu = LireFichierAide(f.Chemin(nom)).has_value(); }));
    EXPECT_FALSE(lu);
  }
}

// F1 on a help file that is there but cannot be read so says so, a missing one says it is
// missing, and the game goes on.
TEST(FichierAide, F1OnAFifoOrAHugeFileSaysSoWithoutWaiting) {
  Impostures f;
  forms::Application app;
  BoucleQt boucle(app);
  for (const char* nom : {"fifo", "zero", "creux", "absent"}) {
    SCOPED_TRACE(nom);
    QString texte;
    test::QuandUneBoîteS_ouvre([&texte](QMessageBox& b) {
      texte = b.text();
      b.accept();
    });
    boucle.shell().Aide(f.Chemin(nom), 1);
    const QString attendu = std::string(nom) == "absent" ? QStringLiteral("Le fichier d'aide est introuvable :\n")
                                                          : QStringLiteral("Le fichier d'aide ne peut pas être lu :\n");
    // The box breaks a path too wide for it into lines; how wide depends on where the tests write.
    EXPECT_EQ(texte.remove(u'\n'), QString(attendu + QString::fromStdString(f.Chemin(nom))).remove(u'\n'));
    EXPECT_TRUE(boucle.shell().Visionneuse() == nullptr || !boucle.shell().Visionneuse()->isVisible());
  }
}

}  // namespace
}  // namespace orvane::toolkit
