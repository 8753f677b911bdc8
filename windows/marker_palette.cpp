/*
 * A small window of 40 colour swatches in 8 columns of 5 rows, each with its colour's name as
 * tooltip. A click on a swatch gives its picture to one kind of town marker on the main window,
 * chosen by prog.spéciaux.ChoixCouleurRepère, then closes the palette. The close image closes it
 * without change.
 */
#include "windows/marker_palette.h"

#include <cstdio>

#include "mainwindow/ecran_principal.h"
#include "mainwindow/graphismes.h"
#include "mainwindow/town_markers.h"
#include "platform/form_helpers.h"
#include "startup/start.h"
#include "state/programme.h"

namespace orvane {

// Entry 0 is empty so swatch k takes name k directly, for k in 1..40.
const char* const kNomsCouleurs[41] = {
    "",
    "Noir", "Marron", "Vert olive", "Vert foncé", "Bleu-vert foncé", "Bleu foncé", "Indigo", "Gris - 80%",
    "Rouge foncé", "Orange", "Marron clair", "Vert", "Bleu vert", "Bleu", "Bleu gris", "Gris 50%",
    "Rouge", "Orange clair", "Citron vert", "Vert marin", "Vert d'eau", "Bleu clair", "Violet", "Gris - 40%",
    "Rose", "Or", "Jaune", "Vert brillant", "Turquoise", "Bleu ciel", "Prune", "Gris - 25%",
    "Rose saumon", "Brun", "Jaune clair", "Vert clair", "Turquoise clair", "Bleu moyen", "Lavande", "Blanc",
};

Palette::Palette(forms::Application& app, Programme& prog)
    : forms::Form(app, "Palette"),
      prog(prog),
      BoutonFermeture(Ajouter(forms::Genre::Image, "BoutonFermeture")),
      ChoixCouleur(AjouterTableau(forms::Genre::Image, "ChoixCouleur",
                                  {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                   21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40})) {
  Width = 132;
  Height = 99;
  BorderStyle = 1;
  // The dialogs' face, on which the swatches were drawn.
  BackColor = forms::couleur::FaceBouton;

  BoutonFermeture.Move(112, 0);
  BoutonFermeture.SetPicture(Image_programme(prog, "palette_fermer.png"));
  BoutonFermeture.Click = [this] { BoutonFermeture_Click(); };
  for (int16_t k = 1; k <= 40; ++k) {
    forms::Control& pastille = ChoixCouleur(k);
    // Swatch k = 10 lands at column 1, row 1, at (24, 40); k = 40 at column 7, row 4, at (120,
    // 88).
    const int colonne = (k - 1) % 8, rangée = (k - 1) / 8;
    pastille.Move(8 + 16 * colonne, 24 + 16 * rangée);
    char nom[32];
    // Images are numbered from 0: swatch 1 loads palette_00.png.
    std::snprintf(nom, sizeof nom, "palette_%02d.png", k - 1);
    pastille.SetPicture(Image_programme(prog, nom));
    pastille.ToolTipText = kNomsCouleurs[k];
  }
  ChoixCouleur.Click = [this](int16_t k) { ChoixCouleur_Click(k); };
}

void Palette::Form_Load() {
  const Communs& c = prog.communs;
  Left = Demi_écart(c.LargeurEcran, Width);
  Top = Demi_écart(c.HauteurEcran, Height);
}

void Palette::ChoixCouleur_Click(int16_t index) {
  const Communs& c = prog.communs;
  const forms::Picture p = ChoixCouleur(index).Picture();
  Ecran_principal& e = EcranPrincipal(prog);
  // Hidden markers take the colour too, and show it when they show again.
  switch (prog.spéciaux.ChoixCouleurRepère) {
    case 1:
      for (int16_t t = 1; t <= kNbVilles; ++t)
        if (!c.Villes[t].Capitale && e.RondVille.Existe(t)) e.RondVille(t).SetPicture(p);
      e.RondVille(0).SetPicture(p);
      break;
    case 2:
      e.RondPref(0).SetPicture(p);
      for (int16_t t = 1; t <= kNbVilles; ++t)
        if (c.Villes[t].Capitale && e.RondPref.Existe(t)) e.RondPref(t).SetPicture(p);
      break;
    // Any other choice changes no marker; the palette just closes.
    default:
      break;
  }
  app().Unload(*this);
}

void Palette::BoutonFermeture_Click() { app().Unload(*this); }

void Montrer_palette(Programme& prog) {
  // As with the sheet: shown modally, then unloaded when still loaded.
  Palette& palette = prog.app.Obtenir<Palette>(prog);
  prog.shell().Montrer(palette, true);
  if (prog.app.EstChargée(&palette)) prog.app.Unload(palette);
}

}  // namespace orvane
