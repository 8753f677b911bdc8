#include "mainwindow/graphismes.h"

#include <cstdio>
#include <iterator>

#include "platform/files.h"
#include "platform/png.h"
#include "play/setup_file.h"
#include "startup/message_table.h"
#include "startup/system_sounds.h"
#include "state/programme.h"

namespace orvane {
namespace {

std::string Nom_numéroté(const char* préfixe, int chiffres, int n) {
  char tampon[48];
  std::snprintf(tampon, sizeof tampon, "%s%0*d.png", préfixe, chiffres, n);
  return tampon;
}

// The numbered pictures of the store: prefix, digits, count.
struct Série {
  const char* préfixe;
  int chiffres;
  int nombre;
};
constexpr Série kSéries[] = {
    {"pays_", 3, kNbProvinces}, {"inv_", 3, kNbProvinces}, {"region_", 2, kNbRégions},
    {"drapeau_", 3, kNbProvinces}, {"drapeau_region_", 2, kNbRégions},
};
constexpr std::size_t kImagesDuMagasin = 3 * kNbProvinces + 2 * kNbRégions;

}  // namespace

// The pictures the windows load one by one, before the numbered ones of the store in
// Images_du_jeu, and after them the marker palette's swatches.
constexpr const char* kImagesSimples[] = {
    "patience.png",        "carte.png",        "rondjaune.png",    "rondnoir.png",       "rondrouge.png",
    "rondcible.png",       "rondpref.png",     "rondville.png",    "ampoule.png",        "ampoule_allumee.png",
    "bouton_passe.png",    "statistiques.png", "nouveau_dossier.png", "palette_fermer.png", "edition_1.png",
    "edition_2.png",       "edition_3.png",    "edition_4.png",    "edition_5.png",      "stats_1.png",
    "stats_2.png",         "stats_3.png",      "stats_4.png",      "stats_5.png"};
// The marker palette's swatches, palette_00 to palette_39.
constexpr int kPastilles = 40;

std::vector<std::string> Images_du_jeu() {
  std::vector<std::string> noms(std::begin(kImagesSimples), std::end(kImagesSimples));
  for (const Série& s : kSéries)
    for (int i = 1; i <= s.nombre; ++i) noms.push_back(Nom_numéroté(s.préfixe, s.chiffres, i));
  for (int i = 0; i < kPastilles; ++i) noms.push_back(Nom_numéroté("palette_", 2, i));
  return noms;
}

namespace {

void Dire_image_illisible(Programme& prog, const std::string& chemin) {
  prog.shell().MsgBox("L'image " + chemin + " est absente ou endommagée ; il est impossible de jouer avec cette version du jeu !",
                      StyleCritique, Message(prog, 46));
}

}  // namespace

bool Inflée_au_départ(std::size_t rang) {
  return rang < std::size(kImagesSimples) || rang >= std::size(kImagesSimples) + kImagesDuMagasin;
}

bool Vérifier_images(Programme& prog) {
  std::vector<forms::Picture>& lues = prog.spéciaux.ImagesVérifiées;
  lues.clear();
  const std::vector<std::string> noms = Images_du_jeu();
  for (std::size_t i = 0; i < noms.size(); ++i) {
    const std::string& nom = noms[i];
    // The store's numbered pictures, nine tenths of the pixels of the game, show only once a game
    // is under way: their chunks are checked now, their data is inflated when they are first
    // drawn, which tells the player as the start would. The others show from the start.
    lues.push_back(Image_programme(prog, nom, Inflée_au_départ(i)));
    if (!lues.back().Vide()) continue;
    lues.clear();
    Dire_image_illisible(prog, Chemin(Chemin(prog.communs.DossierProgramme, "images"), nom));
    return false;
  }
  return true;
}

void Image_illisible(Programme& prog, const std::string& chemin) {
  // The pictures of one paint are told one by one, the later ones while the first message is
  // still open: the game ends on the first.
  if (prog.spéciaux.FinSurImageIllisible) return;
  prog.spéciaux.FinSurImageIllisible = true;
  Dire_image_illisible(prog, chemin);
  Enregistrer_scores_non_écrits_avant_la_fin(prog);
  Rétablir_sons_système(prog);
  prog.app.Fin();
}

forms::Picture Image_programme(const Programme& prog, const std::string& fichier, bool inflater) {
  const std::string chemin = Chemin(Chemin(prog.communs.DossierProgramme, "images"), fichier);
  const auto d = png::Lire(chemin, inflater);
  if (!d) return {};
  return forms::Picture{chemin, d->largeur, d->hauteur};
}

Graphismes::Graphismes(forms::Application& app, Programme& prog)
    : forms::Form(app, "Graphismes"),
      Pays(AjouterTableau(forms::Genre::Image, "Pays", {0})),
      Inv(AjouterTableau(forms::Genre::Image, "Inv", {0})),
      Région(AjouterTableau(forms::Genre::Image, "Région", {0})),
      Drapeau(AjouterTableau(forms::Genre::Image, "Drapeau", {0})),
      DrapeauRégion(AjouterTableau(forms::Genre::Image, "DrapeauRégion", {0})) {
  // One language's pictures ship with the program: indexes 1..110 and 1..20 of the first block,
  // taken from the start-up check when it read them all, else read now.
  std::vector<forms::Picture> lues = std::move(prog.spéciaux.ImagesVérifiées);
  prog.spéciaux.ImagesVérifiées.clear();
  std::size_t rang = std::size(kImagesSimples);
  if (lues.size() != Images_du_jeu().size()) lues.clear();
  forms::ControlArray* tableaux[] = {&Pays, &Inv, &Région, &Drapeau, &DrapeauRégion};
  for (std::size_t k = 0; k < std::size(kSéries); ++k) {
    const Série& s = kSéries[k];
    for (int16_t i = 1; i <= s.nombre; ++i, ++rang)
      tableaux[k]->Load(i).SetPicture(lues.empty() ? Image_programme(prog, Nom_numéroté(s.préfixe, s.chiffres, i))
                                                   : lues[rang]);
  }
}

}  // namespace orvane
