#pragma once
// Contact sheets of everything drawn, to look at it in one glance.
#include <string>
#include <vector>

#include "images/drapeaux.h"
#include "images/interface.h"

namespace orvane::outils {

bool Ecrire_planches(const Armorial& armorial, const std::vector<Image_nommée>& images,
                     const std::string& dossier);

}  // namespace orvane::outils
