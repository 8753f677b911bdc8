#pragma once
// Sounds played without waiting, one at a time; silent where there is no audio device.
#include <QObject>
#include <map>
#include <memory>
#include <string>

class QSoundEffect;

namespace orvane::toolkit {

class Sons {
 public:
  Sons();
  ~Sons();
  // A missing file, a bad file or no device: nothing is heard, nothing is reported.
  void Jouer(const std::string& fichier);

 private:
  std::map<std::string, std::unique_ptr<QSoundEffect>> effets_;
};

}  // namespace orvane::toolkit
