#pragma once
// A fresh program for one test: the test doubles as services, a temporary program folder holding
// links to the committed resources, and its own registry store.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/registry_store.h"
#include "startup/message_table.h"
#include "startup/registry.h"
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

// A folder that takes no file while this lives: read-only, and, for a user who writes anyway
// (root), blocked by a folder standing where the game's test file would go.
class DossierFermé {
 public:
  explicit DossierFermé(std::string dossier) : dossier_(std::move(dossier)) {
    std::error_code ec;
    std::filesystem::create_directory(dossier_ + "/~zut.tmp", ec);
    std::filesystem::permissions(dossier_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 ec);
  }
  ~DossierFermé() {
    std::error_code ec;
    std::filesystem::permissions(dossier_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove(dossier_ + "/~zut.tmp", ec);
  }
  DossierFermé(const DossierFermé&) = delete;
  DossierFermé& operator=(const DossierFermé&) = delete;

 private:
  std::string dossier_;
};

// The game's resources the tests read. A run as another user, who may not enter the source tree,
// points them at a copy of its own (ORVANE_TESTS_RESSOURCES).
inline const char* const kDossierRessources = [] {
  const char* copie = std::getenv("ORVANE_TESTS_RESSOURCES");
#ifdef ORVANE_RESOURCES_DIR
  return copie && *copie ? copie : ORVANE_RESOURCES_DIR;
#else
  return copie && *copie ? copie : "resources";
#endif
}();

// The start-up makes the saves folder the current folder: the test's own comes back at the end.
class GardeDossierCourant {
 public:
  GardeDossierCourant() : chemin_(std::filesystem::current_path()) {}
  ~GardeDossierCourant() {
    std::error_code ec;
    std::filesystem::current_path(chemin_, ec);
  }
  GardeDossierCourant(const GardeDossierCourant&) = delete;
  GardeDossierCourant& operator=(const GardeDossierCourant&) = delete;

 private:
  std::filesystem::path chemin_;
};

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
  // The information file of an earlier start, so that loading the main window shows no message
  // about making one.
  void FichierInfoPrésent() const { std::ofstream(Fichier("ORVANE.INF")); }

  // The settings an earlier start of this version left today, with the program folder for
  // everything: the next start is an ordinary one, with no notice and no dialog.
  void DéjàInstallé() {
    ChargerChaînes();
    const std::string& version = prog.chaînes.Texte(1000);
    Créer_clé(prog, kCléProgramme);
    Ecrire_registre(prog, kCléSérie, "date", DateCourte(horloge.date));
    for (const auto& [nom, valeur] : {std::pair<std::string, std::string>{"version", version},
                                      {"langue", "1"},
                                      {"joueur", ""},
                                      {"répertoire", dossier.chemin()},
                                      {"fichier de lancement", Fichier("ORVANE.SCO")},
                                      {"répertoire information", dossier.chemin()}})
      Ecrire_registre(prog, kCléProgramme, nom, valeur);
  }

  GardeDossierCourant dossierCourant;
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
