#pragma once
// Another copy of the game working on the information file: a sheet it saves as the editor does,
// and the lock on a slot it is in the middle of saving.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "windows/information_file.h"

namespace orvane::test {

// Reads slot n, then saves f there.
inline EcritureFiche Autre_copie_enregistre(const std::string& chemin, int16_t n, const Fiche& f) {
  std::string lu = Lire_emplacement(chemin, n).value_or(std::string());
  return Ecrire_fiche(chemin, n, f, lu);
}

// The lock on a slot, taken with fcntl directly (not through the game's own code) on a descriptor of
// its own, so that it stands against the game as another program's would.
class EmplacementTenu {
 public:
  // Slot n (from 1) of 650 bytes.
  EmplacementTenu(const std::string& chemin, int n) : fd_(::open(chemin.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = static_cast<off_t>(n - 1) * 650;
    verrou.l_len = 650;
    // Open-file-description locks conflict with every other descriptor's, this process's included.
    tenu_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &verrou) == 0;
  }
  ~EmplacementTenu() { Lâcher(); }
  EmplacementTenu(const EmplacementTenu&) = delete;
  EmplacementTenu& operator=(const EmplacementTenu&) = delete;

  bool Tenu() const { return tenu_; }
  void Lâcher() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    tenu_ = false;
  }

 private:
  int fd_;
  bool tenu_ = false;
};

}  // namespace orvane::test
