#include "startup/system_sounds.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry_store.h"
#include "state/programme.h"
#include "state/settings.h"
#include "startup/registry.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {
namespace fs = std::filesystem;

// Counts the writes that reach the store, and the names of the values written.
class MagasinEspion : public MagasinRegistre {
 public:
  using MagasinRegistre::MagasinRegistre;
  int écritures = 0;
  std::vector<std::string> noms;
  RésultatRegistre Ecrire(int32_t h, std::string_view n, std::string_view v) override {
    ++écritures;
    noms.emplace_back(n);
    return MagasinRegistre::Ecrire(h, n, v);
  }
};

// Another copy of the game, in a process of its own on the same store: it starts (silences the
// sounds) or ends (gives them back) when told, and may be killed.
class AutreCopie {
 public:
  explicit AutreCopie(const std::string& magasin) {
    if (::pipe(ordres_) != 0 || ::pipe(faits_) != 0) return;
    pid_ = ::fork();
    if (pid_ != 0) return;
    MagasinRegistre registre(magasin);
    Programme prog;
    prog.services.registre = &registre;
    char ordre = 0;
    while (::read(ordres_[0], &ordre, 1) == 1) {
      if (ordre == 'd') Couper_sons_système(prog);
      if (ordre == 'f') Rétablir_sons_système(prog);
      if (::write(faits_[1], &ordre, 1) != 1) break;
    }
    ::_exit(0);
  }
  ~AutreCopie() {
    Tuer();
    for (int fd : {ordres_[0], ordres_[1], faits_[0], faits_[1]})
      if (fd >= 0) ::close(fd);
  }
  void Démarrer() { Ordre('d'); }
  void Finir() { Ordre('f'); }
  void Tuer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  void Ordre(char c) {
    ASSERT_GT(pid_, 0);
    ASSERT_EQ(::write(ordres_[1], &c, 1), 1);
    char fait = 0;
    ASSERT_EQ(::read(faits_[0], &fait, 1), 1);
  }
  int ordres_[2] = {-1, -1}, faits_[2] = {-1, -1};
  pid_t pid_ = -1;
};

const std::string kSchéma = "HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\";
const std::vector<std::string> kÉvénements = {"SystemExclamation", "SystemAsterisk", "SystemHand", "SystemQuestion"};

class SonsSystèmeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    magasin_ = std::make_unique<MagasinEspion>(dossier_ + "/registre.txt");
    prog_.services.registre = magasin_.get();
  }

  static std::string Clé(int k) { return kSchéma + kÉvénements[static_cast<std::size_t>(k)] + "\\.current"; }
  // The sound of each event: a text, or nothing for a key that does not exist.
  void Semer(const std::vector<std::optional<std::string>>& sons) {
    for (int k = 0; k < 4; ++k) {
      if (!sons[static_cast<std::size_t>(k)]) continue;
      ASSERT_EQ(Créer_clé(prog_, Clé(k)), 0);
      ASSERT_EQ(Ecrire_registre(prog_, Clé(k), "", *sons[static_cast<std::size_t>(k)]), 0);
    }
    magasin_->écritures = 0;
  }
  // What each key's default value holds now, straight from the store.
  std::vector<std::optional<std::string>> Sons() {
    std::vector<std::optional<std::string>> r;
    for (int k = 0; k < 4; ++k) {
      const int32_t h = Ouvrir_clé(prog_, Clé(k));
      std::string v;
      if (h == -1) {
        r.push_back(std::nullopt);
        continue;
      }
      r.push_back(magasin_->Lire(h, "", v) == RésultatRegistre::Succès ? std::optional(v) : std::nullopt);
      Fermer_clé(prog_, h);
    }
    return r;
  }

  test::DossierTemporaire temporaire_;
  const std::string dossier_ = temporaire_.chemin();
  std::unique_ptr<MagasinEspion> magasin_;
  Programme prog_;
};

TEST_F(SonsSystèmeTest, FourSoundsSilencedThenGivenBackExactly) {
  const std::vector<std::optional<std::string>> avant = {
      "/usr/share/sounds/exclamation.wav", "C:\\Windows\\Media\\chord.wav", "%SystemRoot%\\media\\critique.wav",
      "/home/zoé/sons/question é.wav"};
  Semer(avant);
  Couper_sons_système(prog_);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>(4, std::string())));
  EXPECT_EQ(prog_.communs.SonSystemExclamation, *avant[0]);
  EXPECT_EQ(prog_.communs.SonSystemAsterisk, *avant[1]);
  EXPECT_EQ(prog_.communs.SonSystemHand, *avant[2]);
  EXPECT_EQ(prog_.communs.SonSystemQuestion, *avant[3]);
  Rétablir_sons_système(prog_);
  EXPECT_EQ(Sons(), avant);
}

// A sound the game could not read is never blanked and never rewritten: a missing key stays
// missing, a too-long path keeps playing, and an empty sound is not written back at the close.
TEST_F(SonsSystèmeTest, SoundsThatCannotBeSavedAreLeftAlone) {
  const std::string long256(256, 'w');
  const std::vector<std::optional<std::string>> avant = {"ding.wav", "", std::nullopt, long256};
  Semer(avant);
  Couper_sons_système(prog_);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"", "", std::nullopt, long256}));
  EXPECT_EQ(prog_.communs.SonSystemQuestion, "");

  magasin_->noms.clear();
  Rétablir_sons_système(prog_);
  std::erase(magasin_->noms, "copies en cours");
  EXPECT_EQ(magasin_->noms, (std::vector<std::string>{"", "son coupé SystemExclamation"}))
      << "only the sound that was blanked is written back, and its copy cleared";
  EXPECT_EQ(Sons(), avant);
}

// A game killed while it runs never gives the sounds back: the next start finds them blank, takes
// them from the copies the killed game kept, and the close after it gives back the real sounds.
TEST_F(SonsSystèmeTest, AGameKilledWhileItRunsLosesNoSound) {
  const std::vector<std::optional<std::string>> avant = {"ding.wav", "", std::nullopt, "/home/zoé/question.wav"};
  Semer(avant);
  Couper_sons_système(prog_);
  // Killed here: nothing written back.
  Programme suivant;
  suivant.services.registre = magasin_.get();
  Couper_sons_système(suivant);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"", "", std::nullopt, ""}));
  EXPECT_EQ(suivant.communs.SonSystemExclamation, "ding.wav");
  EXPECT_EQ(suivant.communs.SonSystemQuestion, "/home/zoé/question.wav");
  Rétablir_sons_système(suivant);
  EXPECT_EQ(Sons(), avant);
  // Once given back the copies are spent: a later start with other sounds does not bring them back.
  Semer({"autre.wav", "", std::nullopt, "autre question.wav"});
  Programme troisième;
  troisième.services.registre = magasin_.get();
  Couper_sons_système(troisième);
  EXPECT_EQ(troisième.communs.SonSystemExclamation, "autre.wav");
  Rétablir_sons_système(troisième);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"autre.wav", "", std::nullopt, "autre question.wav"}));
}

// After a killed game the player may set a sound again before the next start: the copy the killed
// game kept must not replace it, neither at that start nor at its close.
TEST_F(SonsSystèmeTest, ASoundSetAfterAKilledGameIsThePlayersChoice) {
  Semer({"ding.wav", "chord.wav", std::nullopt, "question.wav"});
  Couper_sons_système(prog_);
  // Killed here; the player then sets the first sound again, and leaves the others blank.
  Semer({"nouveau ding.wav", "", std::nullopt, ""});
  Programme suivant;
  suivant.services.registre = magasin_.get();
  Couper_sons_système(suivant);
  EXPECT_EQ(suivant.communs.SonSystemExclamation, "nouveau ding.wav");
  EXPECT_EQ(suivant.communs.SonSystemAsterisk, "chord.wav") << "a sound still blank takes its kept copy";
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"", "", std::nullopt, ""}));
  Rétablir_sons_système(suivant);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"nouveau ding.wav", "chord.wav", std::nullopt, "question.wav"}));
}

// Two copies of the game at once: whichever ends first leaves the sounds silent, since the other
// still shows its boxes; the last one gives them back. A copy killed while it ran holds nothing.
TEST_F(SonsSystèmeTest, TheSoundsComeBackWhenTheLastCopyEnds) {
  const std::vector<std::optional<std::string>> avant = {"ding.wav", "", std::nullopt, "/home/zoé/question.wav"};
  const std::vector<std::optional<std::string>> muets = {"", "", std::nullopt, ""};
  enum class Fin { NousDabord, LAutreDabord, LAutreTué };
  for (Fin fin : {Fin::NousDabord, Fin::LAutreDabord, Fin::LAutreTué}) {
    SCOPED_TRACE(static_cast<int>(fin));
    Semer(avant);
    Programme nous;
    nous.services.registre = magasin_.get();
    Couper_sons_système(nous);
    AutreCopie autre(magasin_->Fichier());
    autre.Démarrer();
    EXPECT_EQ(Sons(), muets);
    switch (fin) {
      case Fin::NousDabord:
        Rétablir_sons_système(nous);
        EXPECT_EQ(Sons(), muets) << "the other copy still runs";
        autre.Finir();
        break;
      case Fin::LAutreDabord:
        autre.Finir();
        EXPECT_EQ(Sons(), muets) << "this copy still runs";
        Rétablir_sons_système(nous);
        break;
      case Fin::LAutreTué:
        autre.Tuer();
        Rétablir_sons_système(nous);
        break;
    }
    EXPECT_EQ(Sons(), avant);
  }
}

// A sound the player sets while the game runs is the player's: the close leaves it, and the copy
// kept of the former sound goes, so that no later start brings that one back.
TEST_F(SonsSystèmeTest, ASoundSetWhileTheGameRunsStaysAtTheClose) {
  Semer({"ding.wav", "chord.wav", std::nullopt, "question.wav"});
  Couper_sons_système(prog_);
  ASSERT_EQ(Ecrire_registre(prog_, Clé(0), "", "mien.wav"), 0);
  Rétablir_sons_système(prog_);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"mien.wav", "chord.wav", std::nullopt, "question.wav"}));
  std::string copie = "?";
  EXPECT_EQ(Lire_registre(prog_, kCléProgramme, "son coupé SystemExclamation", copie), 0);
  EXPECT_EQ(copie, "");
  // The player then silences it: the next game leaves it silent.
  ASSERT_EQ(Ecrire_registre(prog_, Clé(0), "", ""), 0);
  Programme suivant;
  suivant.services.registre = magasin_.get();
  Couper_sons_système(suivant);
  Rétablir_sons_système(suivant);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>{"", "chord.wav", std::nullopt, "question.wav"}));
}

// The list of copies running stays locked (another copy stuck while it starts): this copy cannot
// be listed, so it blanks nothing, and the other copy's end cannot give back sounds under it.
TEST_F(SonsSystèmeTest, ACopyThatCannotBeListedBlanksNothing) {
  const std::vector<std::optional<std::string>> avant = {"ding.wav", "", std::nullopt, "question.wav"};
  Semer(avant);
  {
    const fichiers::Verrou pris(magasin_->Fichier() + ".copies.verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(pris.Tenu());
    Couper_sons_système(prog_);
  }
  EXPECT_EQ(Sons(), avant);
  EXPECT_EQ(prog_.communs.SonSystemExclamation, "");
  Rétablir_sons_système(prog_);
  EXPECT_EQ(Sons(), avant);
  // Nor does it take the sounds another copy holds silent: they come back when that copy ends.
  AutreCopie autre(magasin_->Fichier());
  autre.Démarrer();
  Programme nous;
  nous.services.registre = magasin_.get();
  {
    const fichiers::Verrou pris(magasin_->Fichier() + ".copies.verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(pris.Tenu());
    Couper_sons_système(nous);
  }
  EXPECT_EQ(nous.communs.SonSystemExclamation, "");
  autre.Finir();
  EXPECT_EQ(Sons(), avant);
  Rétablir_sons_système(nous);
  EXPECT_EQ(Sons(), avant);
}

TEST_F(SonsSystèmeTest, NoSchemeAtAllWritesNothing) {
  Couper_sons_système(prog_);
  Rétablir_sons_système(prog_);
  EXPECT_EQ(magasin_->écritures, 0);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>(4, std::nullopt)));
  EXPECT_FALSE(fs::exists(magasin_->Fichier()));
}

}  // namespace
}  // namespace orvane
