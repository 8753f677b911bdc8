#include "mainwindow/graphismes.h"

#include <cstdio>

#include "state/programme.h"
#include "platform/files.h"

namespace orvane {
namespace {

std::string Nom_numéroté(const char* préfixe, int chiffres, int n) {
  char tampon[48];
  std::snprintf(tampon, sizeof tampon, "%s%0*d.png", préfixe, chiffres, n);
  return tampon;
}

// Elements 1..n of a picture array, each with the picture of its number.
void Remplir(Programme& prog, forms::ControlArray& tableau, int n, const char* préfixe, int chiffres) {
  for (int16_t i = 1; i <= n; ++i) {
    forms::Control& c = tableau.Load(i);
    c.SetPicture(Image_programme(prog, Nom_numéroté(préfixe, chiffres, i)));
  }
}

}  // namespace

forms::Picture Image_programme(const Programme& prog, const std::string& fichier) {
  return forms::Picture::Charger(Chemin(Chemin(prog.communs.DossierProgramme, "images"), fichier));
}

Graphismes::Graphismes(forms::Application& app, Programme& prog)
    : forms::Form(app, "Graphismes"),
      Pays(AjouterTableau(forms::Genre::Image, "Pays", {0})),
      Inv(AjouterTableau(forms::Genre::Image, "Inv", {0})),
      Région(AjouterTableau(forms::Genre::Image, "Région", {0})),
      Drapeau(AjouterTableau(forms::Genre::Image, "Drapeau", {0})),
      DrapeauRégion(AjouterTableau(forms::Genre::Image, "DrapeauRégion", {0})) {
  // One language's pictures ship with the program: indexes 1..110 and 1..20 of the first block.
  Remplir(prog, Pays, kNbProvinces, "pays_", 3);
  Remplir(prog, Inv, kNbProvinces, "inv_", 3);
  Remplir(prog, Région, kNbRégions, "region_", 2);
  Remplir(prog, Drapeau, kNbProvinces, "drapeau_", 3);
  Remplir(prog, DrapeauRégion, kNbRégions, "drapeau_region_", 2);
}

}  // namespace orvane
