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
  // Opened without waiting, then decoded as it is read: the bytes of a picture are never held
  // whole beside its pixels.
  struct stat st {};
  const int fd = fichiers::OuvrirRégulier(chemin, O_RDONLY, st);
  if (fd < 0) return {};
  QFile f;
  if (static_cast<std::size_t>(st.st_size) > png::kTailleMax ||
      !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  QImageReader lecteur(&f, "PNG");
  const QSize taille = lecteur.size();
  if (!taille.isValid() || !png::Dessinable(static_cast<uint32_t>(taille.width()), static_cast<uint32_t>(taille.height())))
    return {};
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
