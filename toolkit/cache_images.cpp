#include "toolkit/cache_images.h"

#include "platform/png.h"

namespace orvane::toolkit {

QImage LireImage(const std::string& chemin) {
  const auto octets = png::Lire(chemin);
  if (!octets) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(octets->data()), static_cast<int>(octets->size()), "PNG");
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
