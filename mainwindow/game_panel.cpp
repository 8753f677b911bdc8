/*
 * Updates the game side panel and hides screen areas around a change of mode, all through the main
 * window reached with EcranPrincipal. The flag and outline procedures place a picture in the hint
 * box at Image_recherchée, using the frame size held in Communs. The remaining count and the score
 * are split into one character per text cell. Afficher_panneau_jeu chooses which panel parts show
 * from the current Etape, Niveau and Apprentissage. The Masquer procedures hide the map items, the
 * game panel and the setup panel, and the last of them also re-enables the top menus.
 */
#include "mainwindow/game_panel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mainwindow/ecran_principal.h"
#include "startup/message_table.h"
#include "state/programme.h"

namespace orvane {
namespace {

// Shows a control and brings it in front of its siblings.
void Devant(forms::Control& c) {
  c.Visible = true;
  c.ZOrder(0);
}

// Fits a picture into the hint box, keeping its proportions, and centres it.
void Montrer_image_ajustée(Programme& prog, const forms::Control& source) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  // Uses the picture's own size when the control has a picture, and the control's size otherwise.
  double h = source.Picture().Vide() ? source.Height : source.Picture().height;
  double w = source.Picture().Vide() ? source.Width : source.Picture().width;
  const double H = c.HauteurCadre;
  const double W = c.LargeurCadre;
  // The height is fitted first and then the width, each scaled to keep the proportions. Example: a
  // 300×150 picture in a 200×188 frame keeps its height, then its width exceeds 200, so h =
  // round(200 / 300 × 150) = 100 and w = 200. It is then placed at left 0 and top 44.
  if (h > H) {
    w = std::nearbyint(H / h * w);  // halves to even
    h = H;
  }
  if (w > W) {
    h = std::nearbyint(W / w * h);
    w = W;
  }
  forms::Control& image = e.Image_recherchée;
  image.Stretch = true;
  image.SetPicture(source.Picture());
  // A half-pixel place is drawn on the pixel before it.
  image.Move(static_cast<int>(std::floor((W - w) / 2)), static_cast<int>(std::floor((H - h) / 2)),
             static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

void Afficher_drapeau(Programme& prog, int16_t i) {
  Montrer_image_ajustée(prog, EcranPrincipal(prog).Drapeau(i));
}

void Afficher_drapeau_région(Programme& prog, int16_t r) {
  Montrer_image_ajustée(prog, EcranPrincipal(prog).DrapeauRégion(r));
}

void Afficher_reste(Programme& prog, int16_t reste) {
  Ecran_principal& e = EcranPrincipal(prog);
  switch (prog.communs.Etape) {
    case EtapeProvinces: e.Boîte_restants.Caption = Message(prog, 155); break;
    case EtapeVilles: e.Boîte_restants.Caption = Message(prog, 157); break;
    case EtapeDrapeaux: e.Boîte_restants.Caption = "Drapeaux à placer"; break;
    case EtapeRégions: e.Boîte_restants.Caption = Message(prog, 156); break;
    default: break;
  }
  // The value is zero-padded to three digits, with "-" in front when negative. For example, 7
  // becomes "007".
  std::string chiffres = std::to_string(std::abs(static_cast<int>(reste)));
  if (chiffres.size() < 3) chiffres.insert(0, 3 - chiffres.size(), '0');
  const std::string s = (reste < 0 ? "-" : "") + chiffres;
  // Reste(k) takes the character at position 4 − k. With "007", Reste(1), the rightmost cell, gets
  // "7", and Reste(2) and Reste(3) get "0".
  for (int16_t k = 1; k <= 3; ++k) {
    const std::size_t position = static_cast<std::size_t>(4 - k);  // 1-based
    e.Reste(k).Text = position <= s.size() ? s.substr(position - 1, 1) : std::string();
  }
}

void Afficher_score(Programme& prog) {
  const int32_t score = prog.communs.Score;
  char chiffres[24];
  // snprintf writes at least six digits of the absolute value, and Digit(i) takes the i-th
  // character from the end. For example, a score of 1234 gives "001234": Digit(1) gets "4" and
  // Digit(6) gets "0". The sign goes alone in Digit(0), which is empty for zero or positive
  // scores.
  const int n = std::snprintf(chiffres, sizeof chiffres, "%06lld", std::llabs(static_cast<long long>(score)));
  Ecran_principal& écran = EcranPrincipal(prog);
  for (int i = 1; i <= 6; ++i) écran.Digit(static_cast<int16_t>(i)).Text = std::string(1, chiffres[n - i]);
  écran.Digit(0).Text = std::string(score < 0 ? 1 : 0, '-');
}

void Afficher_élément_cherché(Programme& prog, const std::string& nom) {
  EcranPrincipal(prog).Texte_à_chercher.Caption = nom;
}

void Afficher_contour(Programme& prog, int16_t i) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  const forms::Control& pays = e.Pays(i);
  forms::Control& image = e.Image_recherchée;
  image.SetPicture(pays.Picture());
  // The outline shows at its own size, whatever size the last flag left the hint.
  image.Width = pays.Width;
  image.Height = pays.Height;
  image.Left = static_cast<int>(std::floor((c.LargeurCadre - pays.Width) / 2.0));
  image.Top = static_cast<int>(std::floor((c.HauteurCadre - pays.Height) / 2.0));
}

void Effacer_indice(Programme& prog) { EcranPrincipal(prog).Image_recherchée.SetPicture({}); }

void Afficher_provinces_à_choisir(Programme& prog, int16_t n) {
  forms::Control& nombre = EcranPrincipal(prog).NombreProvinces;
  nombre.Text = std::to_string(n);
  nombre.ZOrder(0);
}

void Afficher_bouton_gruge(Programme& prog, bool visible) { EcranPrincipal(prog).Bouton_gruge.Visible = visible; }

void Afficher_bouton_passe(Programme& prog, bool visible) { EcranPrincipal(prog).BoutonPasse.Visible = visible; }

void Allumer_ampoule(Programme& prog) {
  // Returns quietly when the main window is not loaded, unlike the other procedures here, which
  // reach the window through EcranPrincipal.
  if (!prog.app.Chargée<Ecran_principal>()) return;
  Ecran_principal& e = EcranPrincipal(prog);
  e.Bouton_gruge.SetPicture(e.Ampoule_allumée.Picture());
}

void Afficher_panneau_jeu(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  const int16_t etape = c.Etape;
  // These steps are not play, so the question, score and counts are hidden for them.
  const bool horsJeu = etape == EtapeAucune || etape == EtapeRévision || etape == EtapeAffichageParamétrage ||
                       etape == EtapeDéfinitionParamétrage;

  if (horsJeu) {
    e.que_faire.Visible = false;
    e.Boîte_score.Visible = false;
    e.Boîte_restants.Visible = false;
    for (int16_t j = 0; j <= 6; ++j) e.Digit(j).Visible = false;
    for (int16_t j = 1; j <= 3; ++j) e.Reste(j).Visible = false;
  } else {
    Devant(e.que_faire);
    // In learning mode the score box and digits stay hidden, but the counts still show.
    if (!c.Apprentissage) e.Boîte_score.Visible = true;
    e.Boîte_score.ZOrder(0);
    e.Boîte_restants.Visible = true;
    for (int16_t j = 0; j <= 6; ++j) {
      if (c.Apprentissage)
        e.Digit(j).Visible = false;
      else
        Devant(e.Digit(j));
    }
    for (int16_t j = 1; j <= 3; ++j) Devant(e.Reste(j));
  }

  forms::Control& boîte = e.Elément_recherché;
  forms::Control& image = e.Image_recherchée;
  forms::Control& texte = e.Texte_à_chercher;
  const int16_t n = c.Niveau;
  switch (etape) {
    case EtapeAucune:
    case EtapeRévision:
    case EtapeAffichageParamétrage:
    case EtapeDéfinitionParamétrage:
      boîte.Visible = image.Visible = texte.Visible = false;
      break;
    // Niveau 1 to 3 show the hint picture and level 4 hides it. Any other level leaves the box as
    // it was, while the name always shows.
    case EtapeProvinces:
      if (n >= 1 && n <= 3) {
        Devant(boîte);
        Devant(image);
      } else if (n == 4) {
        boîte.Visible = image.Visible = false;
      }
      texte.Visible = true;
      break;
    case EtapeVilles:
      if (n == 1 || n == 2) {
        boîte.Visible = image.Visible = texte.Visible = true;
      } else {
        boîte.Visible = image.Visible = false;
        Devant(texte);
      }
      break;
    case EtapeDrapeaux:
      boîte.Visible = image.Visible = true;
      texte.Visible = false;
      break;
    case EtapeRégions:
      boîte.Visible = image.Visible = texte.Visible = true;
      break;
    default:
      boîte.Visible = image.Visible = false;
      Devant(texte);
      break;
  }

  // The province counter and its box appear only in the regions stage.
  if (etape == EtapeRégions) {
    Devant(e.BoîteProvinces);
    Devant(e.NombreProvinces);
    Devant(e.EtiquetteProvinces);
  } else {
    e.NombreProvinces.Visible = e.BoîteProvinces.Visible = e.EtiquetteProvinces.Visible = false;
  }
}

void Masquer_panneau_jeu(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  // BoutonPasse is not in this list, so its visibility stays as it was.
  for (forms::Control* c : {&e.que_faire, &e.Boîte_score, &e.Elément_recherché, &e.Image_recherchée,
                            &e.Texte_à_chercher, &e.Boîte_restants, &e.BoîteProvinces, &e.EtiquetteProvinces,
                            &e.NombreProvinces, &e.Bouton_gruge})
    c->Visible = false;
  for (int16_t j = 0; j <= 6; ++j) e.Digit(j).Visible = false;
  for (int16_t j = 1; j <= 3; ++j) e.Reste(j).Visible = false;
}

void Masquer_carte(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  const Communs& c = prog.communs;
  // The matching town marker is hidden for each town: RondPref for a capital and RondVille
  // otherwise. Indices start at 1, above the templates at 0.
  for (int16_t t = 1; t <= kNbVilles; ++t) {
    e.rond(t).Visible = false;
    (c.Villes[t].Capitale ? e.RondPref(t) : e.RondVille(t)).Visible = false;
  }
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    e.Inv(i).Visible = false;
    e.Pays(i).Visible = false;
  }
  for (int16_t r = 1; r <= kNbRégions; ++r) e.Région(r).Visible = false;
}

void Masquer_panneau_paramétrage(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  for (int16_t j = 1; j <= 13; ++j) e.LBL_param(j).Visible = false;
  for (int16_t j = 1; j <= 16; ++j) e.Bouton(j).Visible = false;
  e.BTN(2).Visible = false;
  e.BTN_Sauvegarde.Visible = false;
  e.BTN_Démarrage.Visible = false;
  e.BTN(1).Visible = false;
  // The top menus are enabled again on leaving setup.
  for (forms::Control* m : {&e.menu_fichier, &e.menu_scores, &e.Menu_réviser, &e.menu_paramétrer}) m->Enabled = true;
}

}  // namespace orvane
