// The test desktop itself. Once ready, a window mapped at once shows, however busy the machine.
// A busy machine may let a long while pass between a key's press and its release, and the key
// must not repeat meanwhile (a second Return closes the box the first opened).
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "bureau.h"
#include "platform/files.h"

namespace orvane::e2e {
namespace {

namespace fs = std::filesystem;

int Compter(const std::string& texte, const std::string& quoi) {
  int n = 0;
  for (auto i = texte.find(quoi); i != std::string::npos; i = texte.find(quoi, i + 1)) ++n;
  return n;
}

TEST(Bureau, AKeyHeldLongIsPressedOnce) {
  std::string manquant;
  if (!OutilsPrésents(&manquant)) GTEST_SKIP() << manquant << " est absent : scripts/deps.sh l'installe";
  // Removed however the test ends.
  const struct Dossier {
    fs::path chemin = fs::temp_directory_path() / ("orvane-e2e-touche-" + std::to_string(::getpid()));
    ~Dossier() {
      std::error_code e;
      fs::remove_all(chemin, e);
    }
  } temporaire;
  const fs::path& dossier = temporaire.chemin;
  fs::create_directories(dossier);
  const std::string journal = (dossier / "xev.log").string();
  {
    Bureau bureau(640, 480);
    ASSERT_TRUE(bureau.Prêt()) << bureau.Panne();
    const std::vector<std::string> x = {"DISPLAY=" + bureau.Affichage()};
    // xev tells each key event its window receives. Its window has no class: it is found by name.
    Processus xev({"xev", "-geometry", "300x200+100+100", "-name", "touches"}, x, journal);
    unsigned long id = 0;
    for (int essai = 0; essai < 300 && !id; ++essai) {
      for (const Fenêtre& f : bureau.Fenêtres())
        if (f.nom == "touches") id = f.id;
      if (!id) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(id, 0u) << "la fenêtre d'essai ne s'affiche pas : " << bureau.Noms();
    Exécuter({"xdotool", "windowfocus", "--sync", std::to_string(id)}, x);
    Exécuter({"xdotool", "keydown", "Return"}, x);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Exécuter({"xdotool", "keyup", "Return"}, x);
    std::string vu;
    for (int essai = 0; essai < 100 && Compter(vu, "KeyRelease") == 0; ++essai) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      vu = fichiers::Lire(journal).value_or("");
    }
    ASSERT_GT(Compter(vu, "KeyRelease"), 0) << "la fenêtre d'essai ne voit pas la touche :\n" << vu;
    EXPECT_EQ(Compter(vu, "KeyPress"), 1) << "la touche tenue se répète";
  }
}

constexpr int kSansBureau = 2, kSurvivants = 3;

// Whether a process this one started, or adopted, still runs a few seconds on; those that have
// ended are reaped.
bool Survivants() {
  for (int essai = 0; essai < 50; ++essai) {
    int statut = 0;
    pid_t r;
    while ((r = ::waitpid(-1, &statut, WNOHANG)) > 0) {
    }
    if (r < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// Desktops made side by side, which loads the machine: on each, a window mapped as soon as it is
// ready shows. Each desktop lives in a process of its own.
TEST(Bureau, AWindowMappedAsSoonAsTheDesktopIsReadyShows) {
  std::string manquant;
  if (!OutilsPrésents(&manquant)) GTEST_SKIP() << manquant << " est absent : scripts/deps.sh l'installe";
  constexpr int kCôteÀCôte = 6, kTours = 3;
  int perdues = 0;
  for (int tour = 0; tour < kTours; ++tour) {
    std::vector<pid_t> enfants;
    for (int k = 0; k < kCôteÀCôte; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        // What the desktop started and left behind comes back to this process once orphaned.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        const int vue = [] {
          Bureau bureau(640, 480);
          if (!bureau.Prêt()) return kSansBureau;
          Processus fenêtre({"xmessage", "-name", "fenetre", " "}, {"DISPLAY=" + bureau.Affichage()}, "");
          return bureau.Attendre("fenetre", 30) ? 0 : 1;
        }();
        ::_exit(Survivants() ? kSurvivants : vue);
      }
      ASSERT_GT(pid, 0);
      enfants.push_back(pid);
    }
    for (pid_t pid : enfants) {
      int statut = 0;
      ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
      ASSERT_TRUE(WIFEXITED(statut)) << "statut " << statut;
      ASSERT_NE(WEXITSTATUS(statut), kSansBureau) << "un bureau ne démarre pas";
      ASSERT_NE(WEXITSTATUS(statut), kSurvivants) << "un bureau fermé laisse des processus derrière lui";
      perdues += WEXITSTATUS(statut) != 0;
    }
  }
  EXPECT_EQ(perdues, 0) << "fenêtres jamais montrées sur " << kCôteÀCôte * kTours;
}

}  // namespace
}  // namespace orvane::e2e
