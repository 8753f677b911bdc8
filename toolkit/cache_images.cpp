#include "toolkit/cache_images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>

#include "platform/png.h"

namespace orvane::toolkit {

QImage LireImage(const std::string& chemin) {
  // Opened without waiting, then decoded as it is read: the bytes of a picture are never held
  // whole beside its pixels.
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  QFile f;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > png::kTailleMax ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  QImageReader lecteur(&f, "PNG");
  const QSize taille = lecteur.size();
  if (!taille.isValid() || taille.width() > static_cast<int>(png::kCôtéMax) ||
      taille.height() > static_cast<int>(png::kCôtéMax) ||
      static_cast<uint64_t>(taille.width()) * static_cast<uint64_t>(taille.height()) > png::kPixelsMax)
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
