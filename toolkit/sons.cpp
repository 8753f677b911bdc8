#include "toolkit/sons.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "toolkit/lecteur_sons.h"

namespace orvane::toolkit {

Sons::Sons() = default;
Sons::~Sons() = default;

void Sons::Jouer(const std::string& fichier) {
  if (!QFileInfo(QString::fromStdString(fichier)).isFile()) return;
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
