// orvane_generer_images <resources-folder> [--planche <folder>]
// Draws the flags, the small pictures of the windows and the icon into <resources-folder>/images,
// and synthesizes the six sounds into <resources-folder>. Everything comes from fixed seeds, so
// that a second run writes the same bytes. --planche also writes contact sheets of everything
// into <folder>, to look at them.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "images/drapeaux.h"
#include "images/interface.h"
#include "images/planche.h"
#include "images/sons.h"
#include "platform/files.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: orvane_generer_images <resources-folder> [--planche <folder>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane;
  using namespace orvane::outils;
  if (argc != 2 && argc != 4) return Usage();
  const std::string ressources = argv[1];
  std::string planche;
  if (argc == 4) {
    if (std::string(argv[2]) != "--planche") return Usage();
    planche = argv[3];
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  if (!fichiers::DossierExiste(ressources)) {
    std::fprintf(stderr, "orvane_generer_images: no folder %s\n", ressources.c_str());
    return 1;
  }
  const std::string images = ressources + "/images";
  if (!fichiers::DossierExiste(images) && !fichiers::CréerDossier(images)) {
    std::fprintf(stderr, "orvane_generer_images: cannot create %s\n", images.c_str());
    return 1;
  }

  const Armorial armorial = Composer_armorial();
  if (!Ecrire_drapeaux(armorial, images)) {
    std::fprintf(stderr, "orvane_generer_images: cannot write the flags into %s\n", images.c_str());
    return 1;
  }
  const std::vector<Image_nommée> pictures = Dessiner_interface();
  for (const Image_nommée& image : pictures) {
    if (!Enregistrer_png(image.image, images + "/" + image.nom)) {
      std::fprintf(stderr, "orvane_generer_images: cannot write %s\n", image.nom.c_str());
      return 1;
    }
  }
  if (!Ecrire_sons(ressources)) {
    std::fprintf(stderr, "orvane_generer_images: cannot write the sounds into %s\n", ressources.c_str());
    return 1;
  }
  std::printf("%zu province flags, %zu region flags, %zu pictures, 6 sounds\n", armorial.provinces.size(),
              armorial.régions.size(), pictures.size());

  if (!planche.empty()) {
    if (!Ecrire_planches(armorial, pictures, planche)) {
      std::fprintf(stderr, "orvane_generer_images: cannot write the contact sheets into %s\n", planche.c_str());
      return 1;
    }
  }
  return 0;
}
