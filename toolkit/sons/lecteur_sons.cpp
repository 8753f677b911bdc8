// The sound module: Qt Multimedia's sound effects, one per file, one playing at a time.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <memory>

#include "toolkit/lecteur_sons.h"

namespace orvane::toolkit {
namespace {

class LecteurQt : public LecteurSons {
 public:
  void Jouer(const std::string& fichier) override {
    try {
      if (QMediaDevices::audioOutputs().isEmpty()) return;
      auto& effet = effets_[fichier];
      if (!effet) {
        effet = std::make_unique<QSoundEffect>();
        effet->setSource(QUrl::fromLocalFile(QString::fromStdString(fichier)));
      }
      if (effet->status() == QSoundEffect::Error) return;
      // A new sound cuts the one playing, as the system's own sound call does.
      for (auto& [nom, e] : effets_)
        if (e->isPlaying()) e->stop();
      effet->play();
    } catch (...) {
      // The game goes on in silence.
    }
  }

 private:
  std::map<std::string, std::unique_ptr<QSoundEffect>> effets_;
};

}  // namespace
}  // namespace orvane::toolkit

extern "C" Q_DECL_EXPORT orvane::toolkit::LecteurSons* orvane_lecteur_sons() { return new orvane::toolkit::LecteurQt; }
