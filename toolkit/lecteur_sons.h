#pragma once
// The sound player lives in a module beside the program (liborvane_sons.so): Qt Multimedia and the
// audio libraries under it are loaded with the first sound, not at start-up.
#include <string>

namespace orvane::toolkit {

class LecteurSons {
 public:
  virtual ~LecteurSons() = default;
  // A bad file or no device: nothing is heard, nothing is reported.
  virtual void Jouer(const std::string& fichier) = 0;
};

}  // namespace orvane::toolkit

// What the module gives: a player of its own, which the program keeps until it ends.
extern "C" orvane::toolkit::LecteurSons* orvane_lecteur_sons();
