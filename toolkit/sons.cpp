#include "toolkit/sons.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace orvane::toolkit {

Sons::Sons() = default;
Sons::~Sons() = default;

void Sons::Jouer(const std::string& fichier) {
  try {
    const QString chemin = QString::fromStdString(fichier);
    if (!QFileInfo(chemin).isFile()) return;
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    auto& effet = effets_[fichier];
    if (!effet) {
      effet = std::make_unique<QSoundEffect>();
      effet->setSource(QUrl::fromLocalFile(chemin));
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

}  // namespace orvane::toolkit
