#pragma once
// The display modes an X11 screen offers, through the RandR extension.
#include <vector>

#include "platform/shell.h"

namespace orvane::toolkit {

// The modes of the connected outputs of the default screen, in the server's order, each at the
// screen's depth; empty when the program does not run on X11 or the server lacks RandR.
std::vector<ModeAffichage> ModesX11(int bits);

}  // namespace orvane::toolkit
