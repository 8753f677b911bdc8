#pragma once
// A fresh program for one test: the test doubles as services, a temporary program folder holding
// links to the committed resources, and its own registry store.
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/registry_store.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "test_shell.h"

namespace orvane::test {

// A temporary folder, removed with everything in it at the end.
class DossierTemporaire {
 public:
  DossierTemporaire() {
    static std::atomic<int> compteur{0};
    namespace fs = std::filesystem;
    chemin_ = (fs::temp_directory_path() /
               ("orvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(compteur++)))
                  .string();
    std::error_code ec;
    fs::remove_all(chemin_, ec);
    fs::create_directories(chemin_);
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::string& chemin() const { return chemin_; }
  std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

 private:
  std::string chemin_;
};

#ifdef ORVANE_RESOURCES_DIR
inline constexpr const char* kDossierRessources = ORVANE_RESOURCES_DIR;
#else
inline constexpr const char* kDossierRessources = "resources";
#endif

class ProgrammeDeTest {
 public:
  // avecRessources: the program folder links every committed resource; otherwise it starts empty
  // and the test puts its own fixtures there.
  explicit ProgrammeDeTest(bool avecRessources = true) {
    prog.services.shell = &shell;
    prog.services.affichage = &affichage;
    prog.services.aléa = &aléa;
    prog.services.horloge = &horloge;
    prog.communs.DossierProgramme = dossier.chemin();
    prog.services.registre = &registre;
    if (avecRessources) LierRessources();
  }

  // Loads the program folder's string table, as the program does at start-up.
  bool ChargerChaînes(std::string* erreur = nullptr) {
    return prog.chaînes.Charger(prog.communs.DossierProgramme, erreur);
  }
  // The string table and the message table of Langue, as the settings load them.
  bool ChargerMessages(std::string* erreur = nullptr) {
    if (!ChargerChaînes(erreur)) return false;
    Charger_textes(prog);
    return true;
  }

  std::string Fichier(const std::string& nom) const { return dossier / nom; }

  DossierTemporaire dossier;
  DossierTemporaire configuration;  // the user's configuration folder
  MagasinRegistre registre{configuration / "registre.txt"};
  ShellDeTest shell;
  AffichageDeTest affichage;
  AléaDeTest aléa;
  HorlogeDeTest horloge;
  Programme prog;

 private:
  void LierRessources() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kDossierRessources, ec)) {
      std::error_code ec2;
      fs::create_symlink(e.path(), fs::path(dossier.chemin()) / e.path().filename(), ec2);
    }
  }
};

}  // namespace orvane::test
