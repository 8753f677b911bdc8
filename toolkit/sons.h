#pragma once
// Sounds played without waiting, one at a time; silent where there is no audio device.
#include <memory>
#include <string>

namespace orvane::toolkit {

class LecteurSons;

class Sons {
 public:
  Sons();
  ~Sons();
  // A missing file, a bad file, no device or no sound module: nothing is heard, nothing is
  // reported.
  void Jouer(const std::string& fichier);

 private:
  std::unique_ptr<LecteurSons> lecteur_;
  bool chargé_ = false;
};

}  // namespace orvane::toolkit
