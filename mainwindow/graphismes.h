#pragma once
// The picture store: every picture of the provinces and regions, per language, and the flags.
// It is loaded like a window but never shown.
#include <string>
#include <vector>

#include "platform/forms.h"

namespace orvane {

struct Programme;

class Graphismes : public forms::Form {
 public:
  Graphismes(forms::Application& app, Programme& prog);

  forms::ControlArray& Pays;
  forms::ControlArray& Inv;
  forms::ControlArray& Région;
  forms::ControlArray& Drapeau;
  forms::ControlArray& DrapeauRégion;
};

}  // namespace orvane

namespace orvane {
// A picture shipped in the program folder's "images" folder, read and checked; empty when missing,
// damaged in its chunks or too large to draw. Its data is inflated with inflater only: the windows
// that load it rely on the start-up check for that, and on the draw for a file changed since.
forms::Picture Image_programme(const Programme& prog, const std::string& fichier, bool inflater = false);
// The names of every picture the windows load from there.
std::vector<std::string> Images_du_jeu();
// Those the start-up check inflates whole: all but the store's numbered pictures, whose data is
// checked when they are first drawn.
bool Inflée_au_départ(std::size_t rangDansImagesDuJeu);
// False once the player has been told of the first picture that is missing or damaged: the game
// cannot start without it.
bool Vérifier_images(Programme& prog);
// A picture that passed the start-up check could not be drawn when first needed (its file changed
// since): the player is told as at the start, and the program ends rather than show it blank.
// Only the first picture is told; the program ends once.
void Image_illisible(Programme& prog, const std::string& chemin);
}  // namespace orvane
