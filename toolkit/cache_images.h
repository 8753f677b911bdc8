#pragma once
// Pictures read once per file and shared by every form.
#include <QImage>
#include <QPixmap>
#include <functional>
#include <future>
#include <string>
#include <unordered_map>

namespace orvane::toolkit {

// The picture of a file, read within a bound from a regular file only, so that nothing hands Qt's
// loader a FIFO or a device; a null image when it cannot be read so or is damaged. Safe off the
// GUI thread.
QImage LireImage(const std::string& chemin);

class CacheImages {
 public:
  // A null pixmap when the file cannot be read; the first time, SurIllisible is told.
  const QPixmap& Pixmap(const std::string& chemin);
  // Told of a picture that could not be read when it was first needed. It is called from a paint:
  // what it does must wait until the paint is over.
  void SurIllisible(std::function<void(const std::string& chemin)> f) { illisible_ = std::move(f); }
  // Starts decoding a large picture on another thread, so that the first paint finds it ready.
  void Précharger(const std::string& chemin);
  void Vider();

 private:
  std::unordered_map<std::string, QPixmap> cache_;
  std::unordered_map<std::string, std::future<QImage>> enCours_;
  std::function<void(const std::string&)> illisible_;
};

}  // namespace orvane::toolkit
