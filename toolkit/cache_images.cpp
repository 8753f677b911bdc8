#include "toolkit/cache_images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>

#include "platform/files.h"
#include "platform/png.h"

namespace orvane::toolkit {

QImage LireImage(const std::string& chemin) {
  // Opened without waiting and checked, then decoded as it is read: the check's copy of the bytes
  // is gone before the pixels are made, and the decoder only sees a picture whose data gives
  // exactly its rows, so it never inflates past them.
  struct stat st {};
  const int fd = fichiers::OuvrirRégulier(chemin, O_RDONLY, st);
  if (fd < 0) return {};
  QFile f;
  if (!png::Vérifier(fd) || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  QImageReader lecteur(&f, "PNG");
  return lecteur.read();
}

const QPixmap& CacheImages::Pixmap(const std::string& chemin) {
  auto it = cache_.find(chemin);
  if (it != cache_.end()) return it->second;
  QPixmap px;
  if (auto f = enCours_.find(chemin); f != enCours_.end()) {
    px = QPixmap::fromImage(f->second.get());
    enCours_.erase(f);
  } else {
    px = QPixmap::fromImage(LireImage(chemin));
  }
  // No file is no picture, not one that cannot be read.
  if (px.isNull() && !chemin.empty() && illisible_) illisible_(chemin);
  return cache_.emplace(chemin, std::move(px)).first->second;
}

void CacheImages::Précharger(const std::string& chemin) {
  if (cache_.count(chemin) || enCours_.count(chemin)) return;
  enCours_.emplace(chemin, std::async(std::launch::async, [chemin] { return LireImage(chemin); }));
}

void CacheImages::Vider() {
  cache_.clear();
  enCours_.clear();
}

}  // namespace orvane::toolkit
