#include "mainwindow/town_markers.h"
#include "mainwindow/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "mainwindow/ecran_principal.h"
#include "platform/form_helpers.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/map_display.h"
#include "state/programme.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

forms::Control& Carte_de(Ecran_principal& e, int k) {
  return e.image_région.Existe(static_cast<int16_t>(k)) ? e.image_région(static_cast<int16_t>(k)) : e.image_région(0);
}

// A page of the bar: what is left of the map when it is short, else nine tenths of the view.
int Grand_pas(int carte, int vue) { return carte < 1.5 * vue ? carte - vue : static_cast<int>(0.9 * vue); }

int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

void Déplacer(forms::Control& c, int dx, int dy) {
  c.Left += dx;
  c.Top += dy;
}

// The main window's frame around its client area: both side borders together, and the bottom one.
struct Cadre {
  int côtés = 0, bas = 0;
};

Cadre Cadre_fenêtre(Programme& prog, Ecran_principal& e) {
  const Rectangle f = prog.shell().RectangleÉcran(e);
  if (f.Right <= f.Left) return {};
  const int hautClient = prog.communs.CadreCarte.Top - e.Carte.Top;
  return {std::max(0, f.Right - f.Left - e.Width), std::max(0, f.Bottom - (hautClient + e.Height))};
}

// Below its heading, the setup panel as designed where the window leaves room for it. On a shorter
// window its rows close up, so that OK and Annuler keep within the window: the gaps between rows
// first, then the instructions, whose text the toolkit ends with "…" and shows whole in its tip;
// past that, OK and Annuler alone go up over the rows above them. The setup shown, not edited,
// hides OK and Annuler: the rows above need no room for them.
void Ajuster_panneau_paramétrage(Ecran_principal& e, bool avecBoutons) {
  constexpr int kEcartMinimal = 2;
  const auto& rangées = e.RangéesParamétrage;
  if (rangées.empty()) return;
  const forms::Control& consignes = e.LBL_param(2);
  auto haut = [](const auto& r) {
    int h = r.front().haut;
    for (const auto& p : r) h = std::min(h, p.haut);
    return h;
  };
  auto bas = [](const auto& r) {
    int b = r.front().haut + r.front().hauteur;
    for (const auto& p : r) b = std::max(b, p.haut + p.hauteur);
    return b;
  };

  // Below the panel the window keeps the margin the map box keeps above it.
  const int tête = e.LBL_param(1).Top;
  const std::size_t montrées = avecBoutons ? rangées.size() : rangées.size() - 1;
  int reste = std::max(0, bas(rangées[montrées - 1]) - (e.Height - e.Carte.Top - tête));

  // What each gap can give, summed down the panel.
  std::vector<int> cumul(rangées.size(), 0);
  for (std::size_t i = 1; i < montrées; ++i)
    cumul[i] = cumul[i - 1] + std::max(0, haut(rangées[i]) - bas(rangées[i - 1]) - kEcartMinimal);
  for (std::size_t i = montrées; i < rangées.size(); ++i) cumul[i] = cumul[i - 1];
  const int parEcarts = std::min(reste, cumul.back());
  reste -= parEcarts;
  std::size_t iConsignes = 0;
  int parConsignes = 0;
  for (std::size_t i = 0; i < rangées.size(); ++i)
    for (const auto& p : rangées[i])
      if (p.c == &consignes) {
        iConsignes = i;
        // One line of it stays, as high as the heading.
        parConsignes = std::min(reste, std::max(0, p.hauteur - rangées.front().front().hauteur));
      }
  reste -= parConsignes;

  for (std::size_t i = 0; i < rangées.size(); ++i) {
    // Each row rises by its share of the gaps above it, those below the instructions by what the
    // instructions gave too.
    int monte = cumul.back() > 0 ? parEcarts * cumul[i] / cumul.back() : 0;
    if (i > iConsignes) monte += parConsignes;
    if (i + 1 == rangées.size()) monte += reste;
    for (const auto& p : rangées[i]) {
      p.c->Top = tête + p.haut - monte;
      p.c->Height = p.c == &consignes ? p.hauteur - parConsignes : p.hauteur;
    }
  }
}

}  // namespace

void Lire_cadre_carte(Programme& prog) {
  prog.communs.CadreCarte = prog.shell().RectangleÉcran(EcranPrincipal(prog).Carte);
}

Point Point_carte_sous_curseur(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  // The map box is measured now: the rectangle kept by the last layout is stale once the window
  // has moved.
  const Point curseur = prog.shell().PositionCurseur();
  const Rectangle cadre = prog.shell().RectangleÉcran(e.Carte);
  return {curseur.x - cadre.Left + e.barre_h.Value(), curseur.y - cadre.Top + e.barre_v.Value()};
}

void Disposer_carte(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  Communs& c = prog.communs;
  forms::Control& carte = e.Carte;
  forms::Control& bh = e.barre_h;
  forms::Control& bv = e.barre_v;
  const int mW = e.image_région(0).Width;
  const int mH = e.image_région(0).Height;

  carte.Top = 5;
  carte.Width = c.CartePleineLargeur ? c.LargeurEcran - 30 : c.LargeurEcran - e.que_faire.Width - 30;
  prog.shell().Rafraîchir(e);
  const Rectangle zone = prog.services.affichage->ZoneDeTravail();
  c.CadreCarte = zone;
  c.BasZoneDeTravail = c.CadreCarte.Bottom;
  Lire_cadre_carte(prog);
  carte.Left = 10;
  // The window's frame must fit the work area too: its borders narrow the box, its bottom edge
  // and the margin below the box shorten it.
  const Cadre cadre = Cadre_fenêtre(prog, e);
  // The map taking the whole width hides the panel: no room is kept for it.
  const int panneau = c.CartePleineLargeur ? 0 : e.que_faire.Width;
  const int largeurMax = zone.Right - zone.Left - cadre.côtés - carte.Left - bv.Width - 30 - panneau;
  carte.Width = std::min(carte.Width, largeurMax + bv.Width);
  carte.Height = c.BasZoneDeTravail - c.CadreCarte.Top - carte.Top - cadre.bas;

  const bool barreH = carte.Width < mW;
  if (!barreH) {
    carte.Width = mW + 4;
    bh.Visible = false;
  } else {
    carte.Height -= bh.Height;
    bh.Width = carte.Width;
    bh.Top = carte.Top + (carte.Height > mH ? mH : carte.Height);
    bh.Left = carte.Left;
    bh.Visible = true;
  }
  if (carte.Height >= mH) {
    carte.Height = mH;  // no margin below the map
    bv.Visible = false;
    carte.Width = std::min(carte.Width, largeurMax);
    if (barreH) bh.Width = carte.Width;
  } else {
    carte.Width -= bv.Width;
    if (barreH) bh.Width = carte.Width;
    bv.Top = carte.Top;
    bv.Left = carte.Left + carte.Width;
    bv.Height = carte.Height;
    bv.Max = mH - carte.Height + 4;
    bv.Min = 0;
    bv.LargeChange = Grand_pas(mH, carte.Height);
    bv.SmallChange = bv.LargeChange;
    bv.Visible = true;
  }
  if (barreH) {
    bh.Max = mW - carte.Width + 4;
    bh.Min = 0;
    bh.LargeChange = Grand_pas(mW, carte.Width);
    bh.SmallChange = bh.LargeChange / 5;
  }

  // The window's bottom edge lies the box's top margin below the box (and its bar). The form's
  // height is that of its client area, whose top lies the same margin above the box.
  int hauteur = carte.Top + carte.Height + carte.Top;
  if (barreH) hauteur += bh.Height;
  e.Height = hauteur;
  e.Width = carte.Left + carte.Width + bv.Width + 30 + panneau;
  c.HauteurFenêtrePrincipale = forms::Twips(e.Height);
  Ajuster_panneau_paramétrage(e, c.Etape != EtapeAffichageParamétrage);
}

void Disposer_panneau(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  Communs& c = prog.communs;
  c.CartePleineLargeur = false;
  Disposer_carte(prog);

  const int x0 = e.Carte.Right() + e.barre_v.Width + 10;
  e.que_faire.Move(x0, e.Carte.Top);
  const int d = x0 - e.Boîte_score.Left;
  e.Boîte_score.Left = x0;
  e.Elément_recherché.Move(e.que_faire.Left, e.que_faire.Bottom() + 10);
  e.Texte_à_chercher.Move(e.Elément_recherché.Left, e.Elément_recherché.Bottom() + 10);
  e.Boîte_restants.Move(e.Boîte_score.Left, e.Texte_à_chercher.Bottom() + 10);
  e.Bouton_gruge.Move(e.Boîte_restants.Right() + 5, e.Boîte_restants.Bottom() - e.Bouton_gruge.Height);
  e.BoutonPasse.Move(e.Bouton_gruge.Left, e.Bouton_gruge.Top);
  e.BoutonPasse.ZOrder(0);
  e.Boîte_restants.ZOrder(0);
  for (int16_t j = 1; j <= 3; ++j) {
    forms::Control& r = e.Reste(j);
    r.Top = e.Boîte_restants.Top + 20;
    r.Left += d;
    r.ZOrder(0);
  }
  e.Boîte_score.Top = e.Boîte_restants.Bottom() + 10;
  e.Boîte_score.ZOrder(0);
  for (int16_t j = 0; j <= 6; ++j) {
    forms::Control& chiffre = e.Digit(j);
    chiffre.Top = e.Boîte_score.Top + 20;
    chiffre.Left += d;
    chiffre.ZOrder(0);
  }
  e.BoîteProvinces.Top = e.Boîte_restants.Top;
  e.BoîteProvinces.Left += d;
  e.NombreProvinces.Top = e.BoîteProvinces.Top + 25;
  e.NombreProvinces.Left += d;
  e.NombreProvinces.Visible = e.BoîteProvinces.Visible = e.EtiquetteProvinces.Visible = false;

  // The setup panel moves as a block, its heading at the box's top right.
  const int dy = e.Carte.Top - e.LBL_param(1).Top;
  const int dx = e.Carte.Right() + e.barre_v.Width - e.LBL_param(1).Left;
  for (int16_t j = 1; j <= 13; ++j) Déplacer(e.LBL_param(j), dx, dy);
  for (int16_t j = 1; j <= 16; ++j) Déplacer(e.Bouton(j), dx, dy);
  for (int16_t j = 1; j <= 2; ++j) Déplacer(e.BTN(j), dx, dy);
  Déplacer(e.BTN_Sauvegarde, dx, dy);
  Déplacer(e.BTN_Démarrage, dx, dy);

  if (e.barre_h.Value() != 0) {
    e.barre_h.SetValue(0);
    Défiler_horizontalement(prog);
  }
  if (e.barre_v.Value() != 0) {
    e.barre_v.SetValue(0);
    Défiler_verticalement(prog);
  }
  Après_disposition(prog);
}

namespace {

// One direction of a scroll: which coordinate and size of the controls it moves, and which map
// coordinate of each item.
struct Axe {
  int forms::Control::*position;
  int forms::Control::*taille;
  int16_t DonnéesProvince::*province;
  int16_t DonnéesVille::*ville;
  int16_t DonnéesRégion::*région;
};

// Hides the map, moves the map picture to minus the bar's value and every item over it by the
// same amount, then shows the map again.
void Défiler(Programme& prog, const Axe& a, int valeur) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  Masquer_carte(prog);
  e.image_région(0).*a.position = -valeur;
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const int x = Carte_de(e, c.Provinces[i].NuméroCarte).*a.position + c.Provinces[i].*a.province;
    e.Pays(i).*a.position = x;
    e.Inv(i).*a.position = x;
  }
  for (int16_t k = 1; k <= kNbVilles; ++k) {
    const DonnéesVille& v = c.Villes[k];
    forms::Control& repère = v.Capitale ? e.RondPref(k) : e.RondVille(k);
    repère.*a.position = Carte_de(e, c.Provinces[v.NuméroProvince].NuméroCarte).*a.position + v.*a.ville;
    e.rond(k).*a.position = repère.*a.position - Demi_écart(e.rond(k).*a.taille, repère.*a.taille);
  }
  for (int16_t r = 1; r <= kNbRégions; ++r)
    e.Région(r).*a.position = Carte_de(e, c.Régions[r].NuméroCarte).*a.position + c.Régions[r].*a.région;
  Afficher_carte(prog);
}

}  // namespace

void Défiler_horizontalement(Programme& prog) {
  static constexpr Axe kHorizontal{&forms::Control::Left, &forms::Control::Width, &DonnéesProvince::X,
                                   &DonnéesVille::X, &DonnéesRégion::X};
  Défiler(prog, kHorizontal, EcranPrincipal(prog).barre_h.Value());
}

void Défiler_verticalement(Programme& prog) {
  static constexpr Axe kVertical{&forms::Control::Top, &forms::Control::Height, &DonnéesProvince::Y,
                                 &DonnéesVille::Y, &DonnéesRégion::Y};
  Défiler(prog, kVertical, EcranPrincipal(prog).barre_v.Value());
}

void Cadrer_sur_pays(Programme& prog, int16_t& i) {
  Ecran_principal& e = EcranPrincipal(prog);
  forms::Control& pays = e.Pays(i);
  const forms::Control& carte = e.image_région(0);
  // The bar's own range bounds the value, whatever the province's place.
  auto régler = [](forms::Control& barre, double v) {
    barre.SetValue(std::clamp(Arrondi(v), barre.Min, barre.Max));
  };

  if (e.barre_v.Visible) {
    const double H = e.Carte.Height;
    const int mH = carte.Height;
    if (pays.Top < -carte.Top) régler(e.barre_v, pays.Top < H / 2 ? 0.0 : pays.Top - H / 2);
    if (pays.Top + pays.Height > H - carte.Top)
      régler(e.barre_v, (mH - pays.Top - pays.Height) < H / 2 ? mH - H : pays.Top + pays.Height - H / 2);
  }
  if (e.barre_h.Visible) {
    const double W = e.Carte.Width;
    const int mW = carte.Width;
    if (pays.Left < -carte.Left) régler(e.barre_h, pays.Left < W / 2 ? 0.0 : pays.Left - W / 2);
    if (pays.Left + pays.Width > W - carte.Left)
      régler(e.barre_h, (mW - pays.Left - pays.Width) < W / 2 ? mW - W : pays.Left + pays.Width - W / 2);
  }
}

}  // namespace orvane
