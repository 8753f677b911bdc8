#pragma once
// The small pictures of the windows: rings and town markers, the help bulb, the pass button, the
// wait window's picture, the buttons of the statistics window and of the information editor, the
// marker palette, the program's icon.
#include <QImage>

#include <string>
#include <vector>

namespace orvane::outils {

struct Image_nommée {
  std::string nom;  // file name in the images folder
  QImage image;
};

std::vector<Image_nommée> Dessiner_interface();

}  // namespace orvane::outils
