// The ends that come from outside: each one runs in a copy of this program of its own, which the
// test starts again with the case to play, and looks at from outside as the session would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files.h"
#include "toolkit/fin_imposee.h"
#include "tests/toolkit/outils.h"

namespace orvane::toolkit::test {
namespace {

constexpr char kCas[] = "ORVANE_TEST_FIN_IMPOSEE";

}  // namespace

// In the copy started by the test (main calls it before the tests, and ends with what it gives;
// nothing elsewhere): the guard armed, then,
// from inside a modal loop (a box open), the end the case names. "F" is added to the journal
// before the end, "R" if the modal loop ever returns to the game; it does, at the latest after
// a long while, so that an end that does not come fails rather than hangs.
std::optional<int> Fin_imposée_jouée() {
  if (!std::getenv(kCas)) return std::nullopt;
  const std::string cas = std::getenv(kCas);
  const std::string fin = cas.substr(0, cas.find(':'));
  const std::string journal = cas.substr(cas.find(':') + 1);
  auto noter = [&](const char* quoi) { std::ofstream(journal, std::ios::app) << quoi; };
  {
    const FinImposée garde([&] { noter("F"); });
    QEventLoop principale;
    QTimer::singleShot(0, [&] {
      QEventLoop modale;
      QTimer::singleShot(0, [&] {
        if (fin == "exit") std::exit(1);
        if (fin == "normale") modale.quit();
        else ::raise(std::stoi(fin));
      });
      QTimer::singleShot(std::chrono::seconds(30), [&] { modale.quit(); });
      modale.exec();
      if (fin != "normale") noter("R");
      principale.quit();
    });
    principale.exec();
  }
  return 0;
}

namespace {

struct Cas {
  const char* nom;
  std::string fin;
  bool signalé;  // ended by a signal, else by exit()
  int statut;    // the signal or the exit status
  const char* journal;
};

class FinsImposees : public ::testing::TestWithParam<Cas> {};

// Each end from outside does what must be done before it once, never returns into the game that
// it interrupted, and ends as it would have without the game's care: by that signal, or with the
// status Qt gave. A normal end does nothing more.
TEST_P(FinsImposees, RunsItsLastWordOnceThenEndsAsAskedWithoutReturningToTheGame) {
  const Cas& c = GetParam();
  const std::string journal = (std::filesystem::temp_directory_path() /
                               ("orvane-fin-" + std::to_string(::getpid()) + "-" + c.nom)).string();
  std::filesystem::remove(journal);
  const std::string environnement = std::string(kCas) + "=" + c.fin + ":" + journal;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::putenv(const_cast<char*>(environnement.c_str()));
    ::execl("/proc/self/exe", "/proc/self/exe", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  int statut = 0;
  ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
  QDir(DossierDuProcessus::Chemin(pid)).removeRecursively();
  const std::string noté = fichiers::Lire(journal).value_or("");
  std::filesystem::remove(journal);
  if (c.signalé) {
    ASSERT_TRUE(WIFSIGNALED(statut)) << "exit status " << WEXITSTATUS(statut);
    EXPECT_EQ(WTERMSIG(statut), c.statut);
  } else {
    ASSERT_TRUE(WIFEXITED(statut)) << "signal " << WTERMSIG(statut);
    EXPECT_EQ(WEXITSTATUS(statut), c.statut);
  }
  EXPECT_EQ(noté, c.journal);
}

INSTANTIATE_TEST_SUITE_P(Fins, FinsImposees,
                         ::testing::Values(Cas{"SIGTERM", std::to_string(SIGTERM), true, SIGTERM, "F"},
                                           Cas{"SIGHUP", std::to_string(SIGHUP), true, SIGHUP, "F"},
                                           Cas{"SIGINT", std::to_string(SIGINT), true, SIGINT, "F"},
                                           Cas{"AffichagePerdu", "exit", false, 1, "F"},
                                           Cas{"Normale", "normale", false, 0, ""}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace orvane::toolkit::test
