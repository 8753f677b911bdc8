#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

namespace orvane::fichiers {
namespace fs = std::filesystem;

std::optional<std::string> Lire(const std::string& chemin) {
  return Lire(chemin, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> Lire(const std::string& chemin, std::size_t tailleMax) {
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec)) return std::nullopt;
  const auto taille = fs::file_size(chemin, ec);
  if (ec || taille > tailleMax) return std::nullopt;
  std::ifstream in(chemin, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contenu(static_cast<std::size_t>(taille), '\0');
  in.read(contenu.data(), static_cast<std::streamsize>(taille));
  contenu.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  // A file that grew since its size was taken: read the rest, within the bound.
  char tampon[4096];
  while (in.read(tampon, sizeof tampon) || in.gcount() > 0) {
    if (contenu.size() + static_cast<std::size_t>(in.gcount()) > tailleMax) return std::nullopt;
    contenu.append(tampon, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return contenu;
}

std::optional<std::string> LireA(const std::string& chemin, std::size_t position, std::size_t longueur) {
  std::error_code ec;
  if (!fs::is_regular_file(chemin, ec)) return std::nullopt;
  std::ifstream in(chemin, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto taille = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
  if (!in) return std::nullopt;
  if (position >= taille) return std::string();
  std::string octets(std::min(longueur, taille - position), '\0');
  in.seekg(static_cast<std::streamoff>(position));
  in.read(octets.data(), static_cast<std::streamsize>(octets.size()));
  if (!in) return std::nullopt;
  return octets;
}

namespace {
bool ToutEcrire(int fd, std::string_view contenu) {
  const char* p = contenu.data();
  std::size_t reste = contenu.size();
  while (reste > 0) {
    const ssize_t n = ::write(fd, p, reste);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    reste -= static_cast<std::size_t>(n);
  }
  return true;
}

// A complete copy of contenu in a temporary file beside chemin, flushed to the disk; its name, or
// nothing on failure.
std::optional<std::string> Copie_temporaire(const std::string& chemin, std::string_view contenu) {
  const fs::path cible(chemin);
  const fs::path dossier = cible.has_parent_path() ? cible.parent_path() : fs::path(".");
  std::string modele = (dossier / ("." + cible.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(modele.data());
  if (fd < 0) return std::nullopt;
  bool ok = ToutEcrire(fd, contenu) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(modele.c_str());
    return std::nullopt;
  }
  ::chmod(modele.c_str(), 0644);
  return modele;
}

}  // namespace

bool Remplacer(const std::string& chemin, std::string_view contenu) {
  const auto copie = Copie_temporaire(chemin, contenu);
  if (!copie) return false;
  const bool ok = ::rename(copie->c_str(), chemin.c_str()) == 0;
  if (!ok) ::unlink(copie->c_str());
  return ok;
}

bool CréerExclusif(const std::string& chemin, std::string_view contenu) {
  const auto copie = Copie_temporaire(chemin, contenu);
  if (!copie) return false;
  // link() never replaces an existing name.
  bool ok = ::link(copie->c_str(), chemin.c_str()) == 0;
  if (!ok && errno != EEXIST && errno != ENOENT) {
    // A file system without hard links: an exclusive create, removed again if the write fails.
    const int f = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (f >= 0) {
      ok = ToutEcrire(f, contenu) && ::fsync(f) == 0;
      ok = (::close(f) == 0) && ok;
      if (!ok) ::unlink(chemin.c_str());
    }
  }
  ::unlink(copie->c_str());
  return ok;
}

bool EcrireA(const std::string& chemin, std::size_t position, std::string_view contenu, bool créer) {
  const int fd = ::open(chemin.c_str(), créer ? O_WRONLY | O_CREAT : O_WRONLY, 0644);
  if (fd < 0) return false;
  bool ok = ::lseek(fd, static_cast<off_t>(position), SEEK_SET) >= 0 && ToutEcrire(fd, contenu);
  ok = (::close(fd) == 0) && ok;
  return ok;
}

bool NomSimple(std::string_view nom) {
  if (nom.empty() || nom.size() > NAME_MAX || nom == "." || nom == "..") return false;
  for (char ch : nom) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '/' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool Existe(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::is_regular_file(chemin, ec);
}

bool DossierExiste(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::is_directory(chemin, ec);
}

bool Supprimer(const std::string& chemin) { return ::unlink(chemin.c_str()) == 0; }

bool Renommer(const std::string& de, const std::string& vers) {
  std::error_code ec;
  fs::rename(de, vers, ec);
  return !ec;
}

bool ProtégéEnEcriture(const std::string& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(chemin.c_str(), W_OK) != 0;
}

bool MêmeFichier(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

bool CréerDossier(const std::string& chemin) {
  std::error_code ec;
  fs::create_directories(chemin, ec);
  return DossierExiste(chemin);
}

std::string DossierCourant() {
  std::error_code ec;
  auto p = fs::current_path(ec);
  return ec ? std::string("/") : p.string();
}

bool ChangerDossier(const std::string& chemin) { return ::chdir(chemin.c_str()) == 0; }

std::string DossierExécutable() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return DossierCourant();
  std::string exe(buf, static_cast<std::size_t>(n));
  const auto i = exe.rfind('/');
  if (i == std::string::npos) return DossierCourant();
  return i == 0 ? std::string("/") : exe.substr(0, i);
}

std::string DossierPersonnel() {
  if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
  return "/";
}

std::string DossierConfiguration() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') return x;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config";
  return "/tmp";
}

Verrou::Verrou(const std::string& fichierVerrou, std::chrono::milliseconds attente) : chemin_(fichierVerrou) {
  const auto limite = std::chrono::steady_clock::now() + attente;
  for (;;) {
    fd_ = ::open(fichierVerrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > limite) {
        état_ = errno == EWOULDBLOCK || errno == EINTR ? Etat::Occupé : Etat::Impossible;
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The holder before us removes the file as it lets go: a lock taken on a removed file
    // guards nothing, so take it again on the one now in its place.
    struct stat tenu {}, présent {};
    if (::fstat(fd_, &tenu) == 0 && ::stat(fichierVerrou.c_str(), &présent) == 0 && tenu.st_dev == présent.st_dev &&
        tenu.st_ino == présent.st_ino)
      break;
    ::close(fd_);
    fd_ = -1;
  }
  état_ = Etat::Tenu;
}

Verrou::~Verrou() {
  if (fd_ < 0) return;
  // Removed while still held, so that nobody takes a lock on it that the next one would miss.
  ::unlink(chemin_.c_str());
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

}  // namespace orvane::fichiers

namespace orvane {

std::string Chemin(std::string_view dossier, std::string_view fichier) {
  std::string r(dossier);
  if (r.empty() || r.back() != '/') r += '/';
  r += fichier;
  return r;
}

}  // namespace orvane
