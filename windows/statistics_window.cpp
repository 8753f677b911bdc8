/*
 * Shows the points lost per province, region or town in one table of label rows beside a scroll
 * bar, in three views built on demand. Construire unloads the previous view's extra rows, hides
 * the other layout, ranks the items into Classement, loads one row per item and sets up the bar;
 * Peindre then writes the captions through the view's painter. Scrolling never moves the rows: the
 * bar's value is the number of items skipped, and the visible rows are repainted. Disposition
 * rebuilds a view's description on each call from VueStatistiques, which Peindre reads, doing
 * nothing while it is 0.
 */
#include "windows/statistics_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "startup/message_table.h"
#include "state/programme.h"
#include "platform/files.h"
#include "startup/title_hooks.h"
#include "windows/statistics_export.h"
#include "windows/statistics_ranking.h"

namespace orvane {
namespace {

using forms::Genre;
using forms::Px;

// Design size in twips, turned into pixels by Px.
constexpr int kLargeurDessin = 7305;
constexpr int kHauteurDessin = 7125;
// The table: rows of 252 twips from the top of the scroll bar, as many as fit beside it.
constexpr int kHautTable = 1800;
constexpr int kHauteurLigne = 252;
constexpr int kHauteurBarre = 4575;

// VueAucune stands for no view yet; the other values are the codes that Construire and Disposition
// take.
enum : uint8_t { VueAucune = 0, VueProvinces = 1, VueRégions = 2, VueVilles = 3 };

// The table was laid out for the small font of the classic dialogs.
constexpr double kTaillePolice = 8;

forms::Control& Etiquette(forms::Form& f, const std::string& nom, int left, int top, int width, int height) {
  forms::Control& c = f.Ajouter(Genre::Label, nom);
  c.FontSize = kTaillePolice;
  c.Move(Px(left), Px(top), Px(width), Px(height));
  c.Alignment = 2;
  return c;
}

// Each column starts with its row 1 only, hidden at the top of the table; Construire loads rows 2
// and up and shows the ones that fit.
forms::ControlArray& Colonne(forms::Form& f, const std::string& nom, int left, int width) {
  forms::ControlArray& a = f.AjouterTableau(Genre::Label, nom, {1});
  forms::Control& c = a(1);
  c.FontSize = kTaillePolice;
  c.Move(Px(left), Px(kHautTable), Px(width), Px(kHauteurLigne));
  c.Visible = false;
  return a;
}

// Every button sits on the same line, 615 twips square; only its left edge differs.
forms::Control& Bouton(forms::Form& f, const std::string& nom, int left) {
  forms::Control& c = f.Ajouter(Genre::CommandButton, nom);
  c.Move(Px(left), Px(6480), Px(615), Px(615));
  return c;
}

// Rows touch: the top of row k is 252 twips below row k - 1, rounded to the pixel as the heights.
void Placer(forms::Control& c, int16_t k) {
  // Row 2 starts at 2052 twips, row 18 at 6084.
  const int haut = kHautTable + (k - 1) * kHauteurLigne;
  c.Top = Px(haut);
  c.Height = Px(haut + kHauteurLigne) - Px(haut);
}

// With the bar 4575 twips tall, 18 rows show: 18 × 252 = 4536 fits, 19 × 252 = 4788 does not.
bool Tient(int16_t k) { return kHautTable + k * kHauteurLigne <= kHautTable + kHauteurBarre; }

// Found there: green at no cost. Never found: the stage's colour while the item is in play.
void Cellule(forms::Control& c, int32_t points, bool trouvée, bool horsJeu, int32_t couleurEtape) {
  c.Caption = std::to_string(points);
  // A cell found at some cost keeps the normal colour; only 0 points turns it green.
  if (trouvée)
    c.BackColor = points == 0 ? CouleurPremierCoup : CouleurNormale;
  else
    c.BackColor = horsJeu ? CouleurNormale : couleurEtape;
}

}  // namespace

// What tells the three views apart: the layout's controls, the button that shows the view, its
// count of items, ranking and painter.
struct Stats::Vue {
  // The headers and columns of the view; EntêteColonne1 belongs to all three views.
  std::vector<forms::Control*> entêtes;
  std::vector<forms::ControlArray*> colonnes;
  forms::Control* bouton;
  // Which count member gives the number of rows, read through prog.communs.
  int16_t EtatPartie::*nombre;
  void (*classer)(Programme&);
  void (Stats::*peindre)(int16_t);
};

Stats::Stats(forms::Application& app, Programme& p)
    : forms::Form(app, "Stats"),
      prog(p),
      Baratin(Ajouter(Genre::Label, "Baratin")),
      EntêteColonne1(Etiquette(*this, "EntêteColonne1", 120, 1356, 2232, 456)),
      EntêteVilles(Etiquette(*this, "EntêteVilles", 2400, 1356, 1152, 456)),
      EntêteDrapeaux(Etiquette(*this, "EntêteDrapeaux", 3600, 1356, 1152, 456)),
      EntêteProvinces(Etiquette(*this, "EntêteProvinces", 4800, 1356, 1152, 456)),
      EntêtePerteColonne1(Etiquette(*this, "EntêtePerteColonne1", 2400, 1356, 1152, 456)),
      NomProvince(Colonne(*this, "NomProvince", 120, 2412)),
      PerteVilles(Colonne(*this, "PerteVilles", 2640, 1032)),
      PerteDrapeaux(Colonne(*this, "PerteDrapeaux", 3720, 1032)),
      PerteProvinces(Colonne(*this, "PerteProvinces", 4800, 1032)),
      NomColonne1(Colonne(*this, "NomColonne1", 120, 2412)),
      PerteColonne1(Colonne(*this, "PerteColonne1", 2640, 1032)),
      BarreVerticale(Ajouter(Genre::VScrollBar, "BarreVerticale")),
      BoutonSauvegarde(Bouton(*this, "BoutonSauvegarde", 120)),
      BoutonProvinces(Bouton(*this, "BoutonProvinces", 1680)),
      BoutonRégions(Bouton(*this, "BoutonRégions", 2400)),
      BoutonVilles(Bouton(*this, "BoutonVilles", 3120)),
      Command1(Bouton(*this, "Command1", 4800)) {
  Width = Px(kLargeurDessin);
  Height = Px(kHauteurDessin);
  Baratin.Move(Px(120), Px(120), Px(6972), Px(1092));
  Baratin.FontSize = kTaillePolice;
  BarreVerticale.Move(Px(5880), Px(kHautTable), Px(255), Px(kHauteurBarre));
  BarreVerticale.Visible = false;
  BarreVerticale.Min = 0;
  // Form_Load replaces the regions and provinces tooltips with messages; the towns one stays as
  // set here.
  BoutonRégions.ToolTipText = "Régions";
  BoutonVilles.ToolTipText = "Villes";
  Command1.Cancel = true;

  // Tab order of every control; row 1 of each column stands for its whole array.
  const std::pair<forms::Control*, int> tabulation[] = {
      {&EntêteVilles, 0}, {&EntêteDrapeaux, 1}, {&EntêteProvinces, 2}, {&NomProvince(1), 3},
      {&BarreVerticale, 4}, {&Baratin, 5}, {&PerteColonne1(1), 6}, {&PerteDrapeaux(1), 7},
      {&PerteProvinces(1), 8}, {&BoutonSauvegarde, 9}, {&Command1, 10}, {&NomColonne1(1), 11},
      {&PerteVilles(1), 12}, {&BoutonRégions, 13}, {&EntêteColonne1, 14}, {&BoutonProvinces, 15},
      {&BoutonVilles, 16}, {&EntêtePerteColonne1, 17}};
  for (const auto& [c, rang] : tabulation) c->TabIndex = rang;

  // Moving the bar repaints the rows; each view button rebuilds the table.
  forms::Relier(BarreVerticale.Change, *this, &Stats::BarreVerticale_Change);
  forms::Relier(BoutonProvinces.Click, *this, &Stats::BoutonProvinces_Click);
  forms::Relier(BoutonRégions.Click, *this, &Stats::BoutonRégions_Click);
  forms::Relier(BoutonSauvegarde.Click, *this, &Stats::BoutonSauvegarde_Click);
  forms::Relier(BoutonVilles.Click, *this, &Stats::BoutonVilles_Click);
  forms::Relier(Command1.Click, *this, &Stats::Command1_Click);
}

void Stats::Form_Load() {
  const Communs& c = prog.communs;
  // As tall as the main window, but never so short that the buttons fall off the bottom.
  Height = std::max(Px(c.HauteurFenêtrePrincipale), Px(kHauteurDessin));
  // Centred on the screen, using the final height.
  Top = (c.HauteurEcran - Height) / 2;
  Left = (c.LargeurEcran - Width) / 2;

  const std::pair<forms::Control*, const char*> images[] = {
      {&BoutonSauvegarde, "stats_1.png"}, {&BoutonProvinces, "stats_2.png"}, {&BoutonRégions, "stats_3.png"},
      {&BoutonVilles, "stats_4.png"}, {&Command1, "stats_5.png"}};
  for (const auto& [bouton, nom] : images)
    bouton->SetPicture(forms::Picture::Charger(Chemin(Chemin(c.DossierProgramme, "images"), nom)));

  Caption = Message(prog, 167);
  BoutonRégions.ToolTipText = Message(prog, 149);
  BoutonProvinces.ToolTipText = Message(prog, 72);
  Baratin.Caption = Message(prog, 166);
  // No view yet, so the first Construire has no rows to unload.
  VueStatistiques = VueAucune;
  BoutonProvinces_Click();
}

Stats::Vue Stats::Disposition(uint8_t vue) {
  const std::vector<forms::Control*> colonneUnique{&EntêteColonne1, &EntêtePerteColonne1};
  // Any code other than 1 and 2 gives the towns view, VueAucune included; callers check for
  // VueAucune before asking for the view on show.
  switch (vue) {
    case VueProvinces:
      return {{&EntêteColonne1, &EntêteVilles, &EntêteDrapeaux, &EntêteProvinces},
              {&NomProvince, &PerteVilles, &PerteDrapeaux, &PerteProvinces},
              &BoutonProvinces,
              &EtatPartie::NbProvinces,
              &Trier_provinces_par_pertes,
              &Stats::AfficherPertesProvinces};
    case VueRégions:
      return {colonneUnique,         {&NomColonne1, &PerteColonne1}, &BoutonRégions, &EtatPartie::NbRégions,
              &Trier_régions_par_pertes, &Stats::AfficherPertesRégions};
    default:
      return {colonneUnique,        {&NomColonne1, &PerteColonne1}, &BoutonVilles, &EtatPartie::NbVilles,
              &Trier_villes_par_pertes, &Stats::AfficherPertesVilles};
  }
}

void Stats::Construire(uint8_t code) {
  const Vue vue = Disposition(code);
  BarreVerticale.Visible = false;
  // Rows 2 and up of the old view are unloaded using the old view's count; row 1 of each column
  // stays for reuse.
  if (VueStatistiques != VueAucune) {
    const Vue ancienne = Disposition(VueStatistiques);
    const int16_t m = prog.communs.*ancienne.nombre;
    for (forms::ControlArray* a : ancienne.colonnes)
      for (int16_t k = 2; k <= m; ++k) a->Unload(k);
  }
  // Regions and towns share one layout; the provinces have their own.
  const Vue autre = Disposition(code == VueProvinces ? VueRégions : VueProvinces);
  // Both layouts share the left of the table (EntêteVilles and EntêtePerteColonne1 both start at
  // 2400), so the other layout is hidden; EntêteColonne1 is hidden here too and shown again below.
  for (forms::Control* e : autre.entêtes) e->Visible = false;
  for (forms::ControlArray* a : autre.colonnes) (*a)(1).Visible = false;
  VueStatistiques = code;

  switch (code) {
    case VueProvinces:
      EntêteProvinces.Caption = Message(prog, 163);
      EntêteVilles.Caption = Message(prog, 165);
      EntêteDrapeaux.Caption = Message(prog, 164);
      EntêteColonne1.Caption = Message(prog, 162);
      break;
    case VueRégions:
      EntêteColonne1.Caption = Message(prog, 149);
      EntêtePerteColonne1.Caption = Message(prog, 169);
      break;
    default:
      EntêteColonne1.Caption = "Ville";
      EntêtePerteColonne1.Caption = Message(prog, 169);
      break;
  }
  for (forms::Control* e : vue.entêtes) e->Visible = true;
  // Against the table's right edge.
  BarreVerticale.Left = (*vue.colonnes.back())(1).Right();

  // The painters read Classement, which the other views and the export overwrite, so the ranking
  // is redone on every build, before painting.
  vue.classer(prog);
  const int16_t n = prog.communs.*vue.nombre;
  bool barre = false;
  for (int16_t k = 1; k <= n; ++k) {
    const bool tient = Tient(k);
    for (forms::ControlArray* a : vue.colonnes) {
      // Row 1 is reused and keeps its place; later rows are loaded and placed under it, and only
      // the first 18 are visible.
      forms::Control& cellule = k == 1 ? (*a)(1) : a->Load(k);
      if (k > 1) Placer(cellule, k);
      cellule.Visible = tient;
    }
    // At the first row that does not fit, the bar is set up once. Its maximum lets the last item
    // reach the bottom row: with 25 items, k is 19 and Max is 7, and scrolled to 7 the rows show
    // items 8 to 25.
    if (!tient && !barre) {
      barre = true;
      BarreVerticale.Visible = true;
      BarreVerticale.Max = n - k + 1;
      BarreVerticale.SmallChange = 1;
      BarreVerticale.LargeChange = 3;
    }
  }
  BarreVerticale.SetValue(0);
  Peindre(0);

  // Only the button of the view on show is disabled.
  for (forms::Control* b : {&BoutonProvinces, &BoutonRégions, &BoutonVilles}) b->Enabled = b != vue.bouton;
}

void Stats::Peindre(int16_t premier) {
  // The view on show picks the painter; before the first view nothing is painted.
  if (VueStatistiques != VueAucune) (this->*Disposition(VueStatistiques).peindre)(premier);
}

void Stats::AfficherPertesProvinces(int16_t premier) {
  const Communs& c = prog.communs;
  // Rows k = 1..NbProvinces - premier are written, so with premier at the bar's maximum exactly
  // the visible rows are written; at 0 every row is, hidden ones too.
  for (int16_t k = 1; k <= c.NbProvinces - premier; ++k) {
    const int16_t i = c.Classement[premier + k];
    const DonnéesProvince& p = c.Provinces[i];
    NomProvince(k).Caption = p.Nom;
    // The towns cell takes its colour from Couleur_jeu_villes, which is given the province; the
    // other stages use Couleur_jeu.
    Cellule(PerteVilles(k), p.PointsPerdus[EtapeVilles], p.TrouvéeEtape[EtapeVilles], p.Eliminée,
            Couleur_jeu_villes(prog, EtapeVilles, i));
    Cellule(PerteDrapeaux(k), p.PointsPerdus[EtapeDrapeaux], p.TrouvéeEtape[EtapeDrapeaux], p.Eliminée,
            Couleur_jeu(prog, EtapeDrapeaux));
    Cellule(PerteProvinces(k), p.PointsPerdus[EtapeProvinces], p.TrouvéeEtape[EtapeProvinces], p.Eliminée,
            Couleur_jeu(prog, EtapeProvinces));
  }
}

void Stats::AfficherPertesRégions(int16_t premier) {
  const Communs& c = prog.communs;
  for (int16_t k = 1; k <= c.NbRégions - premier; ++k) {
    const int16_t i = c.Classement[premier + k];
    const DonnéesRégion& r = c.Régions[i];
    NomColonne1(k).Caption = r.Nom;
    // Out of play comes from Région_éliminée rather than from the row's Eliminée field.
    Cellule(PerteColonne1(k), r.PointsPerdus, r.Trouvée, Région_éliminée(prog, i), Couleur_jeu(prog, EtapeRégions));
  }
}

void Stats::AfficherPertesVilles(int16_t premier) {
  const Communs& c = prog.communs;
  for (int16_t k = 1; k <= c.NbVilles - premier; ++k) {
    const int16_t i = c.Classement[premier + k];
    const DonnéesVille& v = c.Villes[i];
    NomColonne1(k).Caption = Libellé_ville(prog, i);
    const int16_t p = v.NuméroProvince;
    // A town whose province number is out of range counts as in play here.
    const bool horsJeu = p >= 0 && p <= kNbProvinces && c.Provinces[p].Eliminée;
    Cellule(PerteColonne1(k), v.PointsPerdus, v.Trouvée, horsJeu, Couleur_jeu(prog, EtapeVilles));
  }
}

// The bar's value is the count of items scrolled past.
void Stats::BarreVerticale_Change() { Peindre(static_cast<int16_t>(BarreVerticale.Value())); }

void Stats::BoutonProvinces_Click() { Construire(VueProvinces); }
void Stats::BoutonRégions_Click() { Construire(VueRégions); }
void Stats::BoutonVilles_Click() { Construire(VueVilles); }

void Stats::BoutonSauvegarde_Click() {
  const std::string chemin = Enregistrer_statistiques(prog);
  // The export ranked all three tables: a later scroll must paint the rows from their own again.
  if (VueStatistiques != VueAucune) Disposition(VueStatistiques).classer(prog);
  // On failure Enregistrer_statistiques has already told the player, so no message is shown here.
  if (!chemin.empty()) prog.shell().MsgBox(Message(prog, 168) + chemin, StyleInformation, Message(prog, 167));
}

// Unloading closes the window; FermetureDemandée goes through here too.
void Stats::Command1_Click() { app().Unload(*this); }

void Stats::FermetureDemandée() { Command1_Click(); }

}  // namespace orvane
