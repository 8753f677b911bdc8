#pragma once
// A program with its main window loaded over the shipped resources, and a player who answers by
// clicking map pixels: the click goes to the front-most control under the cursor, as the renderer
// delivers it, with the cursor and the map box's screen rectangle set in the test shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "mainwindow/ecran_principal.h"
#include "play/file_dialog.h"
#include "play/new_game_dialog.h"
#include "platform/files.h"
#include "play/map_click.h"
#include "play/question_cycle.h"
#include "play/stage_start.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/start.h"
#include "windows/best_scores_window.h"
#include "windows/information_sheet.h"
#include "support/programme_de_test.h"

namespace orvane::test {

class Moteur : public testing::Test {
 protected:
  // Where the renderer reports the map box on the screen.
  static constexpr Rectangle kCadre{110, 60, 716, 984};

  void SetUp() override {
    ASSERT_TRUE(fichiers::Existe(t.Fichier("orvane.pts"))) << "the hit-test table is missing from the resources";
    ASSERT_TRUE(t.ChargerChaînes());
    ASSERT_TRUE(prog.chaînes.Contient(2001)) << "the geography rows are missing from the resources";
    Charger_textes(prog);
    ASSERT_TRUE(Charger_points(prog));
    t.shell.rectangles["Carte"] = kCadre;
    c.DossierSauvegarde = c.DossierInfo = t.dossier.chemin();
    c.FichierParamétrage = t.Fichier("ORVANE.SCO");
    t.aléa.valeurs = {0.37, 0.91, 0.05, 0.62, 0.18, 0.77, 0.5, 0.29, 0.84, 0.11};
    // The player of the new-game dialog, and the end of every game as the best-scores window sees it.
    t.shell.actionsModales["nouvelle_partie"] = [this](forms::Form& f) { Répondre_nouvelle_partie(f); };
    t.shell.actionsModales["Affichage_scores"] = [this](forms::Form& f) {
      partiesClassées.push_back({c.Score, c.Etape});
      static_cast<Affichage_scores&>(f).Command1_Click();
    };
    // The player reads each sheet and closes it with OK.
    t.shell.actionsModales["Pompe"] = [this](forms::Form& f) {
      auto& fiche = static_cast<Pompe&>(f);
      const forms::Control& anneau = E().rond(c.ProvinceFiche);
      fichesVues.push_back({fiche.LBL_Pays.Caption, anneau.Picture().chemin, anneau.Visible});
      fiche.BTN_OK_Click();
    };
    Avant_chargement();
    prog.app.Obtenir<Ecran_principal>(prog);
    Oublier();
  }
  // A test may change the screen here, before the window lays itself out.
  virtual void Avant_chargement() {}

  Ecran_principal& E() { return EcranPrincipal(prog); }

  // Forgets what the shell recorded so far.
  void Oublier() {
    t.shell.messages.clear();
    t.shell.sons.clear();
  }

  // A new game through the menu, the dialog answering with this level.
  void Nouvelle_partie(int16_t niveau, bool apprentissage = false) {
    choix.annulée = false;
    choix.niveau = niveau;
    choix.apprentissage = apprentissage;
    E().fichier_nouveau_Click();
  }

  void Répondre_nouvelle_partie(forms::Form& f) {
    auto& d = static_cast<nouvelle_partie&>(f);
    if (choix.annulée) {
      d.Bouton_annuler_Click();
      return;
    }
    d.boîte_nom_joueur.Text = choix.joueur;
    forms::Control* niveaux[] = {&d.niveau_facile, &d.niveau_facile, &d.niveau_moyen, &d.niveau_difficile,
                                 &d.niveau_expert};
    (choix.apprentissage ? d.Niveau_apprentissage : *niveaux[std::clamp<int>(choix.niveau, 1, 4)]).SetValue(1);
    d.bouton_sortie_Click();
  }

  // The player names the file in the file dialog, or picks it, and clicks OK.
  void Nommer(const std::string& nom) {
    t.shell.actionsModales["Sélection_partie"] = [nom](forms::Form& f) {
      auto& d = static_cast<Sélection_partie&>(f);
      d.Nom_fichier.Text = nom;
      d.Bouton_OK_Click();
    };
  }
  void Choisir(const std::string& nom) {
    t.shell.actionsModales["Sélection_partie"] = [nom](forms::Form& f) {
      auto& d = static_cast<Sélection_partie&>(f);
      d.Fichier.SetFileName(nom);
      d.Bouton_OK_Click();
    };
  }

  // A game of that one stage, its first question asked, the shell's records cleared.
  void Jouer_étape(int16_t étape, int16_t niveau, bool apprentissage = false) {
    c.OrdreEtapes = {0, étape, 0, 0, 0};
    Nouvelle_partie(niveau, apprentissage);
    ASSERT_EQ(c.Etape, étape);
    Oublier();
  }

  // The next draws of the question cycle pick the k-th candidate of n, in this order.
  void Tirages(std::initializer_list<std::pair<int, int>> rangs) {
    t.aléa.valeurs.clear();
    t.aléa.suivant = 0;
    for (const auto& [k, n] : rangs) t.aléa.valeurs.push_back((k - 0.5) / n);
  }

  // Rank of an item among the candidates still in play of its table (1-based).
  template <class Table>
  static int Rang(const Table& table, int item) {
    int r = 0;
    for (int i = 1; i <= item; ++i) r += !table[static_cast<std::size_t>(i)].HorsJeu;
    return r;
  }

  // ---- Clicks ----

  static Point Point_ville(const DonnéesVille& v) { return {v.X + 4, v.Y + 4}; }

  // The map pixel (x, y) seen through the box: the cursor goes there and the control the renderer
  // finds under it takes the click. nullptr when nothing but the box is there.
  forms::Control* Sous(Point carte) {
    const int x = carte.x - E().barre_h.Value();
    const int y = carte.y - E().barre_v.Value();
    t.shell.curseur = {t.shell.rectangles["Carte"].Left + x, t.shell.rectangles["Carte"].Top + y};
    if (!En_vue(carte)) return nullptr;
    return E().ControleSous(E().Carte, x, y);
  }
  // The pixel shows in the map box at the current scroll.
  bool En_vue(Point carte) {
    const int x = carte.x - E().barre_h.Value();
    const int y = carte.y - E().barre_v.Value();
    return x >= 0 && y >= 0 && x < E().Carte.Width && y < E().Carte.Height;
  }
  forms::Control* Cliquer(Point carte) {
    forms::Control* cible = Sous(carte);
    if (cible) cible->ClickEvent();
    return cible;
  }

  // The province a click on this control at that pixel answers with: a marker or a ring answers
  // for itself, any other picture passes the pixel to the hit test.
  int16_t Province_répondue(const forms::Control* cible, Point carte) const {
    if (!cible) return -1;
    const std::string& nom = cible->Array() ? cible->Array()->Name() : cible->Name();
    if (nom == "RondPref" || nom == "RondVille") return c.Villes[cible->Index()].NuméroProvince;
    if (nom == "rond") return cible->Index();
    return Province_au_point(prog, carte.x, carte.y);
  }

  // A pixel of province p whose click answers with p: its capital's point when nothing else lies
  // on it, else the nearest such pixel.
  Point Point_province(int16_t p) {
    const Point centre = Point_ville(c.Villes[p]);
    for (int rayon = 0; rayon <= 40; ++rayon)
      for (int dy = -rayon; dy <= rayon; ++dy)
        for (int dx = -rayon; dx <= rayon; ++dx) {
          if (std::max(std::abs(dx), std::abs(dy)) != rayon) continue;
          const Point q{centre.x + dx, centre.y + dy};
          if (Province_au_point(prog, q.x, q.y) == p && Province_répondue(Sous(q), q) == p) return q;
        }
    ADD_FAILURE() << "no pixel answers for province " << p;
    return centre;
  }

  // A pixel where the marker of town t is the front-most control.
  Point Point_repère(int16_t t) {
    const forms::Control& m = c.Villes[t].Capitale ? E().RondPref(t) : E().RondVille(t);
    for (int y = m.Top; y < m.Top + m.Height; ++y)
      for (int x = m.Left; x < m.Left + m.Width; ++x) {
        const Point q{x + E().barre_h.Value(), y + E().barre_v.Value()};
        if (Sous(q) == &m) return q;
      }
    ADD_FAILURE() << "the marker of town " << t << " cannot be clicked";
    return Point_ville(c.Villes[t]);
  }

  void Cliquer_province(int16_t p) { Cliquer(Point_province(p)); }

  // ---- Answers ----

  // Clicks what the question asks: the province, the town's marker (its province at levels 1 and 2
  // would do as well), or every province of the region still to place.
  void Répondre_juste() {
    switch (c.Etape) {
      case EtapeVilles:
        Cliquer(Point_repère(c.VilleCherchée));
        break;
      case EtapeRégions: {
        const DonnéesRégion r = c.Régions[c.RégionCherchée];
        for (int16_t j = 1; j <= r.TotalProvinces; ++j) {
          const int16_t p = r.ProvincesRégion[j];
          if (!c.Provinces[p].HorsJeu && !c.Provinces[p].Eliminée) Cliquer_province(p);
        }
        break;
      }
      default:
        Cliquer_province(c.ProvinceCherchée);
        break;
    }
  }

  // A province in play other than the one asked (in the towns stage, than the asked town's),
  // one in view when the map scrolls; one not found yet when there is one.
  int16_t Autre_province() {
    int16_t trouvée = 0;
    for (int16_t p = 1; p <= kNbProvinces; ++p) {
      if (p == c.ProvinceCherchée || c.Provinces[p].Eliminée || !En_vue(Point_ville(c.Villes[p]))) continue;
      if (!c.Provinces[p].HorsJeu) return p;
      if (!trouvée) trouvée = p;
    }
    return trouvée;
  }

  // A town whose marker can be clicked and whose click is wrong: at levels 3 and 4 any town but
  // the one asked, at levels 1 and 2 a town of another province; one not found yet when there is.
  int16_t Autre_ville() {
    int16_t trouvée = 0;
    for (int16_t v = 1; v <= kNbVilles; ++v) {
      const DonnéesVille& ville = c.Villes[v];
      if (v == c.VilleCherchée || c.Provinces[ville.NuméroProvince].Eliminée) continue;
      if (c.Niveau <= NiveauMoyen && ville.NuméroProvince == c.ProvinceCherchée) continue;
      const forms::Control& m = ville.Capitale ? E().RondPref(v) : E().RondVille(v);
      if (!m.Visible || !m.Enabled || !En_vue(Point_ville(ville))) continue;
      if (!ville.HorsJeu) return v;
      if (!trouvée) trouvée = v;
    }
    return trouvée;
  }

  // One wrong answer in the first three stages.
  void Répondre_faux() {
    if (c.Etape == EtapeVilles)
      Cliquer(Point_repère(Autre_ville()));
    else
      Cliquer_province(Autre_province());
  }

  // Plays right answers until the game is over.
  void Jouer_juste() {
    for (int garde = 0; c.Etape != EtapeAucune && garde < 2000; ++garde) Répondre_juste();
    ASSERT_EQ(c.Etape, EtapeAucune) << "the game did not end";
  }

  // ---- What the player saw ----

  int Nombre_messages(int k) const {
    const std::string& texte = Message(prog, k);
    return static_cast<int>(std::count_if(t.shell.messages.begin(), t.shell.messages.end(),
                                          [&](const auto& m) { return m.texte == texte; }));
  }
  int Nombre_sons(const std::string& son) const {
    return static_cast<int>(std::count(t.shell.sons.begin(), t.shell.sons.end(), son));
  }
  std::string Chiffres_score() {
    std::string s = E().Digit(0).Text;
    for (int16_t i = 6; i >= 1; --i) s += E().Digit(i).Text;
    return s;
  }

  ProgrammeDeTest t;
  Programme& prog = t.prog;
  Communs& c = prog.communs;

  // What the new-game dialog answers.
  struct {
    bool annulée = false;
    std::string joueur = "Joueur";
    int16_t niveau = 1;
    bool apprentissage = false;
  } choix;
  // Every game that reached the ranking: its score and the mode word then.
  struct PartieClassée {
    int32_t score = 0;
    int16_t etape = 0;
  };
  std::vector<PartieClassée> partiesClassées;
  // Every information sheet shown: the province it names, and its ring while it was open.
  struct FicheVue {
    std::string pays;
    std::string anneau;
    bool anneauVisible = false;
  };
  std::vector<FicheVue> fichesVues;
};

}  // namespace orvane::test
