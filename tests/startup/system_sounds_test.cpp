#include "startup/system_sounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry_store.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {
namespace fs = std::filesystem;

// Counts the writes that reach the store.
class MagasinEspion : public MagasinRegistre {
 public:
  using MagasinRegistre::MagasinRegistre;
  int écritures = 0;
  RésultatRegistre Ecrire(int32_t h, std::string_view n, std::string_view v) override {
    ++écritures;
    return MagasinRegistre::Ecrire(h, n, v);
  }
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

  magasin_->écritures = 0;
  Rétablir_sons_système(prog_);
  EXPECT_EQ(magasin_->écritures, 2) << "only the sound that was blanked is written back, and its copy cleared";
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

TEST_F(SonsSystèmeTest, NoSchemeAtAllWritesNothing) {
  Couper_sons_système(prog_);
  Rétablir_sons_système(prog_);
  EXPECT_EQ(magasin_->écritures, 0);
  EXPECT_EQ(Sons(), (std::vector<std::optional<std::string>>(4, std::nullopt)));
  EXPECT_FALSE(fs::exists(magasin_->Fichier()));
}

}  // namespace
}  // namespace orvane
