#pragma once
// The player's side of the end-to-end tests: a game started on a desktop of its own, and what the
// player does and looks at, shared by every file of tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jeu.h"
#include "platform/files.h"
#include "play/setup_file.h"

namespace orvane::e2e {

// Menus of the main window, in the order of its menu bar, and the items used here.
constexpr int kMenuFichier = 0;
constexpr int kNouvellePartie = 0;
constexpr int kEnregistrer = 1;
constexpr int kLire = 2;
constexpr int kQuitter = 4;
constexpr int kMenuParamétrer = 1;
constexpr int kCouleurCapitales = 5;
constexpr int kCouleurAutresVilles = 6;
constexpr int kEditerFiches = 8;
constexpr int kMenuRéviser = 3;
constexpr int kRévision = 2;
// In the saved games' dialog, from its window's corner: the name box, the first file of its list,
// its OK button.
constexpr QPoint kNomFichier(231, 223);
constexpr QPoint kPremierFichier(200, 48);
constexpr QPoint kOKParties(49, 282);
// The middle of the new game's name box, from its window's corner.
constexpr QPoint kNomJoueur(144, 68);
// The middle of the best scores' statistics button, from its window's corner.
constexpr QPoint kBoutonStatistiques(548, 266);
// The middle of the folder dialog's OK button, from its window's corner.
constexpr QPoint kOKDossiers(145, 322);
// The palette: its size with its thin edge, the middle of its cross and of swatch k (1 to 40, eight a row), from its
// window's corner.
constexpr QSize kTaillePalette(134, 101);
constexpr QPoint kFermerPalette(1 + 121, 1 + 9);
constexpr QPoint Pastille(int k) { return {1 + 8 + 16 * ((k - 1) % 8) + 3, 1 + 24 + 16 * ((k - 1) / 8) + 3}; }

// What the player sees of the game under way: where the map is and which province is asked.
struct Vue {
  QImage écran;
  QPoint origine;
  int demandée = 0;
};

// Keeps a screen the test looked at, to look at it afterwards: ORVANE_E2E_CAPTURES=<folder>.
inline void Garder(const QImage& écran, const std::string& nom) {
  if (const char* d = std::getenv("ORVANE_E2E_CAPTURES"))
    écran.save(QString::fromStdString(std::string(d) + "/" + nom + ".png"));
}

class Joueur : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string manquant;
    if (!OutilsPrésents(&manquant)) GTEST_SKIP() << manquant << " est absent : scripts/deps.sh l'installe";
    bureau = std::make_unique<Bureau>(1024, 768);
    ASSERT_TRUE(bureau->Prêt()) << bureau->Panne();
    installation = std::make_unique<Installation>(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // Starts the game and waits for its main window, answering as offered each box a start shows
  // before it: on a first run the notice, the information file made and, when the program folder
  // takes no file, the saves folder asked for (the home, proposed as the game starts from there).
  Fenêtre Démarrer() {
    jeu = std::make_unique<Jeu>(*bureau, *installation);
    annonces.clear();
    const std::string principal = TitrePrincipal();
    const std::vector<std::string> boîtes = {installation->Message(118), installation->Message(124),
                                             installation->Message(102), installation->Message(145)};
    using Horloge = std::chrono::steady_clock;
    const auto fin = Horloge::now() + std::chrono::seconds(60);
    unsigned long répondue = 0;
    auto quand = Horloge::now();
    while (Horloge::now() < fin && jeu->EnCours()) {
      const Fenêtre active = bureau->Active();
      if (pendantLeDémarrage) pendantLeDémarrage();
      if (active.nom == principal)
        if (auto f = bureau->Attendre(principal, 1)) return *f;
      // A box still there a while after its answer missed the key: answered again.
      const bool nouvelle = active.id != répondue || Horloge::now() - quand > std::chrono::seconds(3);
      if (nouvelle && std::find(boîtes.begin(), boîtes.end(), active.nom) != boîtes.end()) {
        if (active.id != répondue) annonces.push_back(active.nom);
        // The folder dialog leaves the keyboard to its folder list: its OK button is clicked.
        const auto dialogue = active.nom == installation->Message(145) ? bureau->Attendre(active.nom, 1) : std::nullopt;
        if (dialogue)
          bureau->Cliquer(dialogue->client.topLeft() + kOKDossiers);
        else
          bureau->Touches({"Return"});
        répondue = active.id;
        quand = Horloge::now();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Garder(bureau->Capture(), "demarrage");
    ADD_FAILURE() << "la fenêtre principale ne s'affiche pas : " << bureau->Noms() << ", active : ["
                  << bureau->Active().nom << "]";
    return {};
  }

  // A first run behind the player, quit from the title bar: the next start shows no box of its own.
  void PremierLancement() {
    const Fenêtre principale = Démarrer();
    ASSERT_NE(principale.id, 0u);
    bureau->FermerParLaBarreDeTitre(principale);
    ASSERT_EQ(jeu->Attendre(10), 0);
  }

  // The saved games' dialog opened from the menu (kEnregistrer or kLire), once it is active.
  std::optional<Fenêtre> DialogueParties(const Fenêtre& principale, int article) {
    bureau->Menu(principale, kMenuFichier, article);
    auto dialogue = bureau->Attendre(installation->Message(89));
    if (!dialogue || !bureau->AttendreActive(installation->Message(89))) {
      ADD_FAILURE() << "le dialogue des parties ne s'ouvre pas : " << bureau->Noms();
      return std::nullopt;
    }
    return dialogue;
  }

  // The name typed in the dialog of saved games or setups, and Return.
  void NommerPartie(const Fenêtre& dialogue, const std::string& nom) {
    bureau->Cliquer(dialogue.client.topLeft() + kNomFichier);
    bureau->Touches({"ctrl+a"});
    bureau->Taper(nom);
    bureau->Touches({"Return"});
  }

  // Where the ranked scores land.
  std::string FichierScores() const { return installation->Sauvegardes() + "/ORVANE.SCO"; }

  std::string TitrePrincipal() const { return installation->Message(110); }
  // The scores file as the game left it, decoded; nothing when it is missing or unreadable.
  std::optional<ContenuParamétrage> ScoresEcrits() const {
    const auto octets = fichiers::Lire(FichierScores());
    return octets ? Décoder_paramétrage(*octets) : std::nullopt;
  }

  // A new game from the menu, the name typed in the dialog, the level left as offered.
  void NouvellePartie(const Fenêtre& principale, const std::string& nom) {
    bureau->Menu(principale, kMenuFichier, kNouvellePartie);
    Nommer(nom);
  }
  // The name typed in the new game's dialog. Typing reaches the name box only while no player is
  // known; after a game the keyboard is on OK, which keeps the last name.
  void Nommer(const std::string& nom) {
    ASSERT_TRUE(bureau->Attendre(installation->Message(56))) << "le dialogue de nouvelle partie ne s'ouvre pas";
    ASSERT_TRUE(bureau->AttendreActive(installation->Message(56)));
    bureau->Touches({"ctrl+a"});
    bureau->Taper(nom);
    bureau->Touches({"Return"});
    ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(56)));
  }

  // A game begun under the player's name, its first province found.
  void UneProvinceTrouvée(const std::string& nom, Fenêtre& principale);
  // The abandonment confirmed: ranked in the top ten (below zero: a game given up early is worth
  // less than nothing), then the best scores shown.
  std::optional<Fenêtre> AbandonClassé() {
    if (!bureau->Attendre(installation->Message(33))) {
      ADD_FAILURE() << "l'abandon n'est pas demandé";
      return std::nullopt;
    }
    bureau->Touches({"Return"});
    if (!bureau->Attendre(installation->Message(42))) {
      ADD_FAILURE() << "le score n'est pas classé : " << bureau->Noms();
      return std::nullopt;
    }
    bureau->Touches({"Return"});
    auto scores = bureau->Attendre(installation->Message(50));
    if (!scores) ADD_FAILURE() << "les meilleurs scores ne s'affichent pas";
    return scores;
  }

  // The game started, a game begun under the name the new game's dialog proposes (taken by OK), its
  // first province found, then given up for a new one: ranked, the best scores, once they have the
  // keyboard, looked at by `regarder`, closed, and the new game offered after them declined.
  void ClasséSousLeNomProposé(Fenêtre& principale, const std::function<void(const Fenêtre&)>& regarder);

  // The game started, then revision chosen from the menu; the main window narrows to the map.
  void DémarrerEnRévision(const Pays& pays, Fenêtre& principale, Vue& v);

  // A new game asked for during one: the one under way ranked, the best scores closed.
  void NouvellePartieEnCours(const Fenêtre& principale) {
    bureau->Menu(principale, kMenuFichier, kNouvellePartie);
    const auto scores = AbandonClassé();
    ASSERT_TRUE(scores);
    bureau->FermerParLaBarreDeTitre(*scores);
    ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(50)));
  }
  // A new game asked for during one while another copy of the game holds the scores file (the test
  // holds its lock in autreCopie) for longer than the game waits: the one under way ranked, the
  // player gives up waiting, is told the score is kept, and closes the best scores.
  void NouvellePartiePendantQueLAutreCopieEcrit(const Fenêtre& principale) {
    autreCopie = std::make_unique<fichiers::Verrou>(FichierScores() + ".verrou", std::chrono::milliseconds(0));
    ASSERT_TRUE(autreCopie->Tenu());
    NouvellePartieNonEnregistrée(principale, [&](const Fenêtre& question) {
      const std::string erreur = installation->Message(46);
      bureau->Touches({"Escape"});
      const auto gardé = bureau->Attendre([&](const Fenêtre& f) { return f.nom == erreur && f.id != question.id; });
      ASSERT_TRUE(gardé) << "l'écriture refusée n'est pas annoncée : " << bureau->Noms();
      Garder(bureau->Capture(), "score_garde");
      bureau->Touches({"Return"});
    });
  }
  // A new game asked for during one whose score the game cannot write: the one under way ranked, the
  // first box that says so, once it has the keyboard, left to `répondre`, the best scores closed.
  void NouvellePartieNonEnregistrée(const Fenêtre& principale, const std::function<void(const Fenêtre&)>& répondre) {
    bureau->Menu(principale, kMenuFichier, kNouvellePartie);
    ASSERT_TRUE(bureau->Attendre(installation->Message(33)));
    bureau->Touches({"Return"});
    ASSERT_TRUE(bureau->Attendre(installation->Message(42))) << bureau->Noms();
    bureau->Touches({"Return"});
    const std::string erreur = installation->Message(46);
    const auto boîte = bureau->Attendre(erreur, 30);
    ASSERT_TRUE(boîte) << "l'écriture refusée n'est pas annoncée : " << bureau->Noms();
    ASSERT_TRUE(bureau->AttendreActive(erreur));
    ASSERT_NO_FATAL_FAILURE(répondre(*boîte));
    const auto scores = bureau->Attendre(installation->Message(50));
    ASSERT_TRUE(scores) << bureau->Noms();
    bureau->FermerParLaBarreDeTitre(*scores);
    ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(50)));
  }
  // A setup file as another copy writes it: stage order `ordre`, one score at the first level.
  std::string ParamétrageDeLAutreCopie(const std::array<int16_t, 5>& ordre, const std::string& nom, int32_t points) const {
    ContenuParamétrage autre;
    autre.version = installation->Texte(1000);
    autre.ordre = ordre;
    autre.scores.NbMeilleursScores[1] = 1;
    autre.scores.MeilleursScores[1][1] = {nom, points};
    return Encoder_paramétrage(autre, true);
  }
  // The other copy's write ends: its score, Anna's at the first level, is the file's, its lock let go;
  // or the file it wrote is `octets`.
  void LAutreCopieAEcrit(const std::string& octets = {}) {
    ASSERT_TRUE(fichiers::Remplacer(FichierScores(),
                                    octets.empty() ? ParamétrageDeLAutreCopie({0, 1, 4, 2, 3}, "Anna", 4242) : octets));
    autreCopie.reset();
  }
  // The names of the file's scores at the first level, best first.
  std::vector<std::string> NomsEcrits() const {
    std::vector<std::string> noms;
    const auto contenu = ScoresEcrits();
    EXPECT_TRUE(contenu) << FichierScores();
    for (int r = 1; contenu && r <= contenu->scores.NbMeilleursScores[1]; ++r) {
      EXPECT_TRUE(r == 1 || contenu->scores.MeilleursScores[1][r - 1].Points >= contenu->scores.MeilleursScores[1][r].Points);
      noms.push_back(contenu->scores.MeilleursScores[1][r].Nom);
    }
    return noms;
  }

  // In the new game's dialog, once it shows, the name typed over the last player's, and the first
  // province found. The name box is clicked first: knowing the last player, the dialog gives the
  // keyboard to its OK button.
  void UnePartieDePlus(const std::string& nom, const Fenêtre& principale);

  // The new game the game offers after a ranking, declined.
  void NouvellePartieDéclinée() {
    ASSERT_TRUE(bureau->Attendre(installation->Message(56)));
    ASSERT_TRUE(bureau->AttendreActive(installation->Message(56)));
    bureau->Touches({"Escape"});
    ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(56)));
  }

  std::unique_ptr<Bureau> bureau;
  std::unique_ptr<Installation> installation;
  std::unique_ptr<Jeu> jeu;
  // The boxes the last start showed before its main window, by title.
  std::vector<std::string> annonces;
  // Looks at the screen at each step of a start, the wait window and the boxes before the main one.
  std::function<void()> pendantLeDémarrage;
  // The lock of the scores file as another copy of the game holds it while it writes.
  std::unique_ptr<fichiers::Verrou> autreCopie;
};

inline Vue Regarder(const Bureau& bureau, const Pays& pays, const Fenêtre& principale) {
  Vue v;
  // A capture taken while the window repaints may miss the map: another one is taken then.
  std::optional<QPoint> origine;
  for (int essai = 0; essai < 20 && !origine; ++essai) {
    if (essai) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    v.écran = bureau.Capture();
    origine = pays.OrigineCarte(v.écran);
  }
  static int n = 0;
  Garder(v.écran, "vue_" + std::to_string(++n));
  EXPECT_TRUE(origine) << "la carte n'est pas à l'écran";
  v.origine = origine.value_or(QPoint());
  // The panel is on the right of the map.
  const QRect panneau(std::max(v.origine.x() + 602, 0), principale.client.top(),
                      principale.client.right() - std::max(v.origine.x() + 602, 0), principale.client.height());
  v.demandée = pays.ProvinceDemandée(v.écran, panneau & v.écran.rect());
  return v;
}

// Clicks a province and looks again once the game has answered: for a right answer, when
// another province is asked; for a wrong one, after a player's pause.
inline Vue Répondre(const Bureau& bureau, const Pays& pays, const Fenêtre& principale, const Vue& avant, int province) {
  bureau.Cliquer(avant.origine + pays.Point(province));
  Vue v;
  for (int essai = 0; essai < 10; ++essai) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    v = Regarder(bureau, pays, principale);
    if (v.demandée != avant.demandée) break;
  }
  return v;
}

// Whether the province shows as found on the map within a few seconds, looked at again meanwhile:
// a capture may fall between two paints of the map.
inline bool Affichée(const Bureau& bureau, const Pays& pays, Vue& v, int province) {
  for (int essai = 0; essai < 15; ++essai) {
    if (pays.Affichée(v.écran, v.origine, province)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    v.écran = bureau.Capture();
  }
  Garder(v.écran, "affichee_" + std::to_string(province));
  return false;
}

inline void Joueur::UneProvinceTrouvée(const std::string& nom, Fenêtre& principale) {
  principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  NouvellePartie(principale, nom);
  const Pays pays(installation->Programme());
  const Vue v = Regarder(*bureau, pays, principale);
  ASSERT_NE(v.demandée, 0);
  const Vue après = Répondre(*bureau, pays, principale, v, v.demandée);
  ASSERT_NE(après.demandée, v.demandée);
}

inline void Joueur::ClasséSousLeNomProposé(Fenêtre& principale, const std::function<void(const Fenêtre&)>& regarder) {
  principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  ASSERT_TRUE(bureau->Attendre(installation->Message(56)));
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(56)));
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(56)));
  const Pays pays(installation->Programme());
  const Vue v = Regarder(*bureau, pays, principale);
  ASSERT_NE(v.demandée, 0);
  ASSERT_NE(Répondre(*bureau, pays, principale, v, v.demandée).demandée, v.demandée);
  bureau->Menu(principale, kMenuFichier, kNouvellePartie);
  const auto classés = AbandonClassé();
  ASSERT_TRUE(classés);
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(50)));
  regarder(*classés);
  bureau->FermerParLaBarreDeTitre(*classés);
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(50)));
  ASSERT_NO_FATAL_FAILURE(NouvellePartieDéclinée());
}

inline void Joueur::UnePartieDePlus(const std::string& nom, const Fenêtre& principale) {
  const auto dialogue = bureau->Attendre(installation->Message(56));
  ASSERT_TRUE(dialogue);
  ASSERT_TRUE(bureau->AttendreActive(installation->Message(56)));
  bureau->Cliquer(dialogue->client.topLeft() + kNomJoueur);
  ASSERT_NO_FATAL_FAILURE(Nommer(nom));
  const Pays pays(installation->Programme());
  const Vue v = Regarder(*bureau, pays, principale);
  ASSERT_NE(Répondre(*bureau, pays, principale, v, v.demandée).demandée, v.demandée);
}

// Revision from the menu of the game just started, its box answered: the map alone, every province's picture and every
// town's marker over it. It stays where it was, hidden now under the pictures: `v` tells where.
inline void Joueur::DémarrerEnRévision(const Pays& pays, Fenêtre& principale, Vue& v) {
  principale = Démarrer();
  ASSERT_NE(principale.id, 0u);
  v = Regarder(*bureau, pays, principale);
  bureau->Menu(principale, kMenuRéviser, kRévision);
  const bool annoncée = bureau->Attendre(installation->Message(17)).has_value();
  if (!annoncée) Garder(bureau->Capture(), "revision");
  ASSERT_TRUE(annoncée) << "la révision ne s'annonce pas : " << bureau->Noms();
  bureau->Touches({"Return"});
  ASSERT_TRUE(bureau->AttendreDisparition(installation->Message(17)));
  int affichées = 0;
  for (int essai = 0; essai < 20 && affichées < kProvinces / 2; ++essai) {
    if (essai) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    v.écran = bureau->Capture();
    affichées = 0;
    for (int p = 1; p <= kProvinces; ++p) affichées += pays.Affichée(v.écran, v.origine, p);
  }
  Garder(v.écran, "revision");
  ASSERT_GE(affichées, kProvinces / 2) << "la carte de révision n'est pas à l'écran";
  const auto f = bureau->Attendre(TitrePrincipal());
  ASSERT_TRUE(f);
  principale = *f;
}

}  // namespace orvane::e2e
