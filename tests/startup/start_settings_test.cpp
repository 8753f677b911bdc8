// The start of the program with the real settings: a private home, program folder and store per
// test, and the starts a player goes through (first run, same day, 59 and 60 days later, another
// version, an installed program folder that takes no file, a start from another folder).
#include "startup/start_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/ecran_principal.h"
#include "platform/files.h"
#include "platform/text.h"
#include "play/new_game_dialog.h"
#include "startup/folder_dialog.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "startup/start.h"
#include "tests/support/fichier_sco.h"
#include "tests/support/programme_de_test.h"

namespace orvane {
namespace {

constexpr const char* kVersion = "Version 1.00 du 24/02/2007";

// HOME points to a folder of the test's own while it runs.
class MaisonPrivée {
 public:
  MaisonPrivée() {
    if (const char* h = std::getenv("HOME")) ancienne_ = h;
    ::setenv("HOME", dossier.chemin().c_str(), 1);
  }
  ~MaisonPrivée() {
    if (ancienne_) ::setenv("HOME", ancienne_->c_str(), 1);
    else ::unsetenv("HOME");
  }
  test::DossierTemporaire dossier;

 private:
  std::optional<std::string> ancienne_;
};

class ParamètresDémarrageTest : public testing::Test {
 protected:
  // The information file's first creation has a message of its own, not the settings' business.
  void SetUp() override { t.FichierInfoPrésent(); }
  // One launch of the program: a fresh program on the same folders and store.
  Programme& Lancer() {
    lancements.push_back(std::make_unique<Programme>());
    Programme& p = *lancements.back();
    p.services = t.prog.services;
    t.shell.messages.clear();
    t.shell.formes.clear();
    Main(p, t.dossier.chemin());
    return p;
  }
  std::string Valeur(const std::string& clé, const std::string& nom) {
    std::string v = "(absent)";
    Lire_registre(t.prog, clé, nom, v);
    return v;
  }
  void Ecrire(const std::string& clé, const std::string& nom, const std::string& v) {
    Créer_clé(t.prog, clé);
    ASSERT_EQ(Ecrire_registre(t.prog, clé, nom, v), 0);
  }
  std::string Magasin() { return fichiers::Lire(t.registre.Fichier()).value_or(""); }
  // The store without its comment lines.
  std::string Sections() {
    std::string s, ligne;
    for (char ch : Magasin()) {
      ligne += ch;
      if (ch != '\n') continue;
      if (ligne[0] != ';' && !(s.empty() && ligne == "\n")) s += ligne;
      ligne.clear();
    }
    return s;
  }
  int Notices() const {
    int n = 0;
    for (const auto& m : t.shell.messages) n += m.titre == "Publicité gratuite...";
    return n;
  }
  void Jours(int n) { t.horloge.date = DateDuJour(NuméroJour({24, 2, 2007}) + n); }

  MaisonPrivée maison;
  test::ProgrammeDeTest t;
  std::vector<std::unique_ptr<Programme>> lancements;
  const std::string P = t.dossier.chemin();
};

TEST_F(ParamètresDémarrageTest, AFirstRunWritesTheSettingsAndShowsTheNoticeBeforeAnyWindow) {
  Programme& p = Lancer();
  EXPECT_EQ(Sections(),
            "[HKEY_CURRENT_USER\\Software\\Brisqual]\n"
            "date=24/02/2007\n\n"
            "[HKEY_CURRENT_USER\\Software\\Brisqual\\Updates]\n"
            "Orvane=1.00\nValdorie=2.05\nBrenois=1.12\nMorveze=3.01\nTessaline=1.30\nSarmandie=1.04\n\n"
            "[HKEY_CURRENT_USER\\Software\\Brisqual\\Orvane]\n"
            "version=" + std::string(kVersion) + "\n"
            "joueur=\nlangue=1\n"
            "répertoire=" + P + "\n"
            "fichier de lancement=" + P + "/ORVANE.SCO\n"
            "répertoire information=" + P + "\n\n");
  // Every title but this one is new here; the bare row has no date.
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(Notices(), 1);
  const std::string& avis = t.shell.messages[0].texte;
  EXPECT_NE(avis.find("La Valdorie et ses cantons : version 2.05 du 14/03/2006\r\n"), std::string::npos) << avis;
  EXPECT_NE(avis.find("\r\nSarmandie : version 1.04\r\n"), std::string::npos) << avis;
  EXPECT_EQ(avis.find("L'Orvane et ses provinces :"), std::string::npos) << avis;
  ASSERT_FALSE(t.shell.formes.empty());
  EXPECT_EQ(t.shell.formes[0].classe, "Patience");
  // Paths are absolute and the saves folder is the current folder, first run included.
  EXPECT_EQ(p.communs.FichierParamétrage, P + "/ORVANE.SCO");
  EXPECT_EQ(p.communs.DossierInfo, P);
  EXPECT_EQ(fichiers::DossierCourant(), P);
  EXPECT_EQ(p.communs.Joueur, "");
}

TEST_F(ParamètresDémarrageTest, ASecondStartTheSameDayWritesNothingAndShowsNoNotice) {
  Lancer();
  const std::string avant = Magasin();
  const auto heure = std::filesystem::last_write_time(t.registre.Fichier());
  Programme& p = Lancer();
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(Magasin(), avant);
  EXPECT_EQ(std::filesystem::last_write_time(t.registre.Fichier()), heure);
  EXPECT_EQ(p.communs.DossierSauvegarde, P);
  EXPECT_EQ(p.communs.FichierParamétrage, P + "/ORVANE.SCO");
}

// The notice comes back once the last one is 60 days old; a date that is none, or one after
// today, is replaced by today's without a notice.
TEST_F(ParamètresDémarrageTest, TheNoticeComesBackAfterSixtyDays) {
  struct Cas {
    const char* date;
    int jours;  // today, counted from 24/02/2007
    int notices;
    const char* après;
  } cas[] = {
      {"24/02/2007", 59, 0, "24/02/2007"},
      {"24/02/2007", 60, 1, "25/04/2007"},
      {"pas une date", 0, 0, "24/02/2007"},
      {"31/02/2007", 0, 0, "24/02/2007"},
      {"01/01/2030", 0, 0, "24/02/2007"},
  };
  Lancer();
  for (const Cas& c : cas) {
    Jours(0);
    Ecrire(kCléSérie, "date", c.date);
    Jours(c.jours);
    Lancer();
    EXPECT_EQ(Notices(), c.notices) << c.date << " + " << c.jours;
    EXPECT_EQ(Valeur(kCléSérie, "date"), c.après) << c.date << " + " << c.jours;
  }
}

TEST_F(ParamètresDémarrageTest, AnotherVersionRewritesVersionAndFoldersAndKeepsLanguageAndPlayer) {
  Lancer();
  Ecrire(kCléProgramme, "version", "Version 0.90 du 01/01/2006");
  Ecrire(kCléProgramme, "joueur", "Zoé");
  Ecrire(kCléProgramme, "répertoire", maison.dossier.chemin());
  Ecrire(kCléProgramme, "répertoire information", maison.dossier.chemin());
  Ecrire(kCléSérie, "date", "01/01/2006");
  Jours(3);
  Programme& p = Lancer();
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(Valeur(kCléProgramme, "version"), kVersion);
  EXPECT_EQ(Valeur(kCléSérie, "date"), "27/02/2007");
  EXPECT_EQ(Valeur(kCléProgramme, "joueur"), "Zoé");
  EXPECT_EQ(Valeur(kCléProgramme, "langue"), "1");
  EXPECT_EQ(Valeur(kCléProgramme, "répertoire"), P);
  EXPECT_EQ(Valeur(kCléProgramme, "répertoire information"), P);
  EXPECT_EQ(p.communs.Joueur, "Zoé");
  EXPECT_EQ(p.communs.DossierSauvegarde, P);
}

TEST_F(ParamètresDémarrageTest, LanguageValuesThatAreNoLanguageGiveLanguageOne) {
  Lancer();
  for (const char* langue : {"0", "abc", "2", "-3", "99999999", "1.4"}) {
    Ecrire(kCléProgramme, "langue", langue);
    Programme& p = Lancer();
    EXPECT_EQ(p.communs.Langue, 1) << langue;
    EXPECT_EQ(p.communs.Messages.at(124), "Publicité gratuite...") << langue;
  }
}

// Installed, the program folder belongs to root: the player chooses a folder, which the dialog
// offers from the home folder, and the notice follows.
TEST_F(ParamètresDémarrageTest, AReadOnlyProgramFolderAsksForTheSavesFolderOnTheFirstRun) {
  const test::DossierFermé fermé(P);
  // Started from the program folder, which takes no file either.
  ASSERT_TRUE(fichiers::ChangerDossier(P));
  std::string ouvertDans;
  t.shell.actionsModales["Paramétrage_répertoires"] = [&](forms::Form& f) {
    auto& d = static_cast<Paramétrage_répertoires&>(f);
    ouvertDans = d.Répertoire.Path();
    d.Bouton_OK_Click();
  };
  Programme& p = Lancer();
  const std::string M = maison.dossier.chemin();
  EXPECT_EQ(ouvertDans, M);
  ASSERT_GE(t.shell.messages.size(), 2u);
  EXPECT_EQ(t.shell.messages[0].texte, p.communs.Messages.at(122));
  EXPECT_EQ(t.shell.messages[0].titre, p.communs.Messages.at(118));
  EXPECT_EQ(t.shell.formes[0].classe, "Paramétrage_répertoires");
  EXPECT_TRUE(t.shell.formes[0].modal);
  EXPECT_EQ(t.shell.messages[1].titre, "Publicité gratuite...");
  EXPECT_EQ(Valeur(kCléProgramme, "répertoire"), M);
  EXPECT_EQ(Valeur(kCléProgramme, "fichier de lancement"), M + "/ORVANE.SCO");
  // The information file cannot go beside the program either.
  EXPECT_EQ(Valeur(kCléProgramme, "répertoire information"), M);
  EXPECT_EQ(p.communs.FichierParamétrage, M + "/ORVANE.SCO");
  EXPECT_EQ(fichiers::DossierCourant(), M);

  // The next start uses that folder without asking.
  Lancer();
  EXPECT_EQ(t.shell.NombreMontrées("Paramétrage_répertoires"), 0);
  EXPECT_TRUE(t.shell.messages.empty());
}

TEST_F(ParamètresDémarrageTest, ASavesFolderThatNoLongerTakesFilesIsAskedForAgain) {
  Lancer();
  test::EcrireOctets(t.Fichier("ORVANE.SCO"), test::OctetsSco::Paramétrage({2, 0, 0, 0}));
  const std::string perdu = maison.dossier / "supprimé";
  Ecrire(kCléProgramme, "répertoire", perdu);
  // The player closes the dialog without a choice: the game goes on in the folder it had.
  Programme& p = Lancer();
  EXPECT_EQ(t.shell.messages.at(0).texte, p.communs.Messages.at(122));
  EXPECT_EQ(t.shell.NombreMontrées("Paramétrage_répertoires"), 1);
  EXPECT_EQ(p.communs.DossierSauvegarde, perdu);
  EXPECT_EQ(p.communs.FichierParamétrage, P + "/ORVANE.SCO");
  EXPECT_EQ(p.communs.OrdreEtapes[1], 2);
  EXPECT_NE(p.app.Chargée<Ecran_principal>(), nullptr);
}

// Started from any folder, the game finds its scores: nothing is read in, or set aside from, the
// folder it was started from.
TEST_F(ParamètresDémarrageTest, AStartFromAnotherFolderFindsItsScores) {
  Lancer();
  test::EcrireOctets(t.Fichier("ORVANE.SCO"), test::OctetsSco::Paramétrage({3, 1, 0, 0}).Score("Zo\xE9", 5000, 1));
  test::DossierTemporaire ailleurs;
  test::EcrireOctets(ailleurs / "ORVANE.SCO", "pas le bon");
  ASSERT_TRUE(fichiers::ChangerDossier(ailleurs.chemin()));
  Programme& p = Lancer();
  EXPECT_TRUE(t.shell.messages.empty());
  ASSERT_EQ(p.communs.NbMeilleursScores[1], 1);
  EXPECT_EQ(p.communs.MeilleursScores[1][1].Nom, "Zoé");
  EXPECT_EQ(p.communs.OrdreEtapes[1], 3);
  EXPECT_EQ(fichiers::DossierCourant(), P);
  for (const auto& d : {P, ailleurs.chemin()})
    for (const auto& e : std::filesystem::directory_iterator(d))
      EXPECT_EQ(e.path().filename().string().find(".SCO."), std::string::npos) << e.path();
}

TEST_F(ParamètresDémarrageTest, ThePlayerNameTypedInTheNewGameDialogComesBackAtTheNextLaunch) {
  Programme& p = Lancer();
  auto& dialogue = p.app.Obtenir<nouvelle_partie>(p);
  dialogue.boîte_nom_joueur.Text = "Anaïs";
  dialogue.bouton_sortie_Click();
  EXPECT_EQ(Lancer().communs.Joueur, "Anaïs");
}

// A stored name whose twenty letters have their accents apart (a file edited or synced elsewhere)
// is cut to twenty letters, not to twenty characters, which would keep only ten of them.
TEST_F(ParamètresDémarrageTest, AStoredNameWithItsAccentsApartKeepsItsTwentyLetters) {
  Lancer();
  std::string collé;
  for (int i = 0; i < 20; ++i) collé += "e\u0301";
  Ecrire(kCléProgramme, "joueur", collé);
  Programme& p = Lancer();
  auto& dialogue = p.app.Obtenir<nouvelle_partie>(p);
  dialogue.bouton_sortie_Click();
  std::string vingt;
  for (int i = 0; i < 20; ++i) vingt += "é";
  EXPECT_EQ(p.communs.Joueur, vingt);
}

// A store that can be neither read nor created: the messages still load and the game starts in
// folders that take files, without asking anything.
TEST_F(ParamètresDémarrageTest, WithoutAStoreTheGameStillStarts) {
  // Its folder would have to be made under a plain file.
  test::EcrireOctets(maison.dossier / "fichier", "");
  MagasinRegistre injoignable(maison.dossier / "fichier/orvane/registre.txt");
  t.prog.services.registre = &injoignable;
  Programme& p = Lancer();
  EXPECT_EQ(p.communs.Messages.at(124), "Publicité gratuite...");
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_EQ(p.communs.DossierSauvegarde, P);
  EXPECT_EQ(p.communs.FichierParamétrage, P + "/ORVANE.SCO");
  EXPECT_NE(p.app.Chargée<Ecran_principal>(), nullptr);
}

// Offered a folder by the file dialog or the setup validation.
TEST_F(ParamètresDémarrageTest, ChangingTheSavesFolder) {
  Programme& p = Lancer();
  test::DossierTemporaire autre;
  struct Cas {
    std::string dossier;
    int réponse;
    bool demandé;
    std::string après;  // saves folder and current folder afterwards
  } cas[] = {
      {P, RéponseOui, false, P},                    // the same folder: nothing
      {texte::UCase(P), RéponseOui, true, P},       // another folder on Linux, which cannot be entered
      {autre.chemin(), RéponseNon, true, P},
      {autre / "absent", RéponseOui, true, P},      // cannot be entered
      {autre.chemin(), RéponseOui, true, autre.chemin()},
  };
  for (const Cas& c : cas) {
    t.shell.messages.clear();
    t.shell.Répondre(c.réponse);
    Changer_dossier(p, c.dossier);
    ASSERT_EQ(!t.shell.messages.empty(), c.demandé) << c.dossier;
    if (c.demandé) {
      EXPECT_EQ(t.shell.messages[0].texte, p.communs.Messages.at(117) + c.dossier);
      EXPECT_EQ(t.shell.messages[0].style, StyleQuestion);
    }
    // A Yes for a folder that cannot be entered is told, and nothing is recorded.
    if (c.réponse == RéponseOui && c.après != c.dossier && c.demandé) {
      ASSERT_EQ(t.shell.messages.size(), 2u) << c.dossier;
      EXPECT_EQ(t.shell.messages[1].texte, p.communs.Messages.at(119));
    }
    EXPECT_EQ(p.communs.DossierSauvegarde, c.après) << c.dossier;
    EXPECT_EQ(Valeur(kCléProgramme, "répertoire"), c.après) << c.dossier;
    EXPECT_EQ(fichiers::DossierCourant(), c.après) << c.dossier;
  }
  // The start-up file stays the one it was.
  EXPECT_EQ(Valeur(kCléProgramme, "fichier de lancement"), P + "/ORVANE.SCO");
}

}  // namespace
}  // namespace orvane
