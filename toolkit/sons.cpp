#include "toolkit/sons.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "toolkit/lecteur_sons.h"

namespace orvane::toolkit {

Sons::Sons() = default;
Sons::~Sons() = default;

namespace {
// Far above the game's own sounds (a few tens of kilobytes): the player loads a sound whole.
constexpr qint64 kTailleMaxSon = 8 << 20;
}  // namespace

void Sons::Jouer(const std::string& fichier) {
  // A FIFO, a device or a huge file in a sound's place is not played: it would wait or swell.
  const QFileInfo info(QString::fromStdString(fichier));
  if (!info.isFile() || info.size() > kTailleMaxSon) return;
  if (!chargé_) {
    chargé_ = true;
    // Kept loaded to the end: the player's sounds belong to it.
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane_sons"));
    if (auto créer = reinterpret_cast<LecteurSons* (*)()>(module.resolve("orvane_lecteur_sons")))
      lecteur_.reset(créer());
  }
  if (lecteur_) lecteur_->Jouer(fichier);
}

}  // namespace orvane::toolkit
