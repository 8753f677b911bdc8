#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

namespace orvane::fichiers {
namespace fs = std::filesystem;

int OuvrirRégulier(const std::string& chemin, int drapeaux, struct stat& st, unsigned mode) {
  const int fd = ::open(chemin.c_str(), drapeaux | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// Reads from position on into taille bytes at dest until they are full or the file ends: the
// number of bytes read, or nothing when the file cannot be read.
std::optional<std::size_t> Remplir(int fd, std::size_t position, char* dest, std::size_t taille) {
  std::size_t lu = 0;
  while (lu < taille) {
    const ssize_t n = ::pread(fd, dest + lu, taille - lu, static_cast<off_t>(position + lu));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    lu += static_cast<std::size_t>(n);
  }
  return lu;
}

// At most tailleMax bytes from the start to the end; nothing when there are more.
std::optional<std::string> LireJusquÀ(int fd, std::size_t tailleAnnoncée, std::size_t tailleMax) {
  std::string contenu(std::min(tailleAnnoncée, tailleMax) + 1, '\0');
  std::size_t lu = 0;
  for (;;) {
    const std::optional<std::size_t> n = Remplir(fd, lu, contenu.data() + lu, contenu.size() - lu);
    if (!n) return std::nullopt;
    lu += *n;
    if (lu < contenu.size()) break;             // the file ended first
    if (lu > tailleMax) return std::nullopt;  // grown past the bound while read
    contenu.resize(std::min(tailleMax, std::max<std::size_t>(2 * lu, 4096)) + 1);
  }
  contenu.resize(lu);
  return contenu;
}

}  // namespace

std::optional<std::string> Lire(const std::string& chemin) {
  return Lire(chemin, std::numeric_limits<std::size_t>::max() - 1);
}

std::optional<std::string> Lire(const std::string& chemin, std::size_t tailleMax) {
  struct stat st {};
  return Lire(chemin, tailleMax, st);
}

std::optional<std::string> Lire(const std::string& chemin, std::size_t tailleMax, struct stat& st) {
  st = {};
  const int fd = OuvrirRégulier(chemin, O_RDONLY, st);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> contenu;
  if (static_cast<std::uintmax_t>(st.st_size) <= tailleMax)
    contenu = LireJusquÀ(fd, static_cast<std::size_t>(st.st_size), tailleMax);
  ::close(fd);
  return contenu;
}

std::optional<std::string> LireA(int fd, std::size_t position, std::size_t longueur) {
  std::string octets(longueur, '\0');
  const std::optional<std::size_t> lu = Remplir(fd, position, octets.data(), octets.size());
  if (!lu) return std::nullopt;
  octets.resize(*lu);
  return octets;
}

std::optional<std::string> LireA(const std::string& chemin, std::size_t position, std::size_t longueur) {
  struct stat st {};
  const int fd = OuvrirRégulier(chemin, O_RDONLY, st);
  if (fd < 0) return std::nullopt;
  const auto taille = static_cast<std::size_t>(st.st_size);
  auto octets = LireA(fd, position, position < taille ? std::min(longueur, taille - position) : 0);
  ::close(fd);
  return octets;
}

bool EcrireA(int fd, std::size_t position, std::string_view contenu) {
  std::size_t écrits = 0;
  while (écrits < contenu.size()) {
    const ssize_t n =
        ::pwrite(fd, contenu.data() + écrits, contenu.size() - écrits, static_cast<off_t>(position + écrits));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    écrits += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// A new file of a free name made from modèle, whose last six characters are replaced: created
// exclusively, never through a link, with the mode the umask gives a new file.
int CréerTemporaire(std::string& modèle) {
  static constexpr char kLettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> compteur{0};
  std::minstd_rand tirage(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                          static_cast<unsigned>(::getpid()) * 2654435761u ^ compteur++);
  for (int essai = 0; essai < 100; ++essai) {
    for (std::size_t k = modèle.size() - 6; k < modèle.size(); ++k)
      modèle[k] = kLettres[tirage() % (sizeof kLettres - 1)];
    const int fd = ::open(modèle.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A complete copy of contenu in a temporary file beside chemin, flushed to the disk, with the mode
// of the file it is to replace (the store holds the player's name: a private file stays private);
// its name, or nothing on failure.
std::optional<std::string> Copie_temporaire(const std::string& chemin, std::string_view contenu) {
  const fs::path cible(chemin);
  const fs::path dossier = cible.has_parent_path() ? cible.parent_path() : fs::path(".");
  std::string modèle =
      (dossier / ("." + cible.filename().string() + std::string(kMarqueTemporaire) + "XXXXXX")).string();
  const int fd = CréerTemporaire(modèle);
  if (fd < 0) return std::nullopt;
  struct stat ancien {};
  bool ok = (::stat(chemin.c_str(), &ancien) != 0 || !S_ISREG(ancien.st_mode) ||
             ::fchmod(fd, ancien.st_mode & 0777) == 0) &&
            EcrireA(fd, 0, contenu) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(modèle.c_str());
    return std::nullopt;
  }
  return modèle;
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
  // link() never replaces an existing name, nor follows a link standing there.
  bool ok = ::link(copie->c_str(), chemin.c_str()) == 0;
  if (!ok && errno != EEXIST && errno != ENOENT) {
    // A file system without hard links: an exclusive create, removed again if the write fails.
    const int f = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (f >= 0) {
      ok = EcrireA(f, 0, contenu) && ::fsync(f) == 0;
      ok = (::close(f) == 0) && ok;
      if (!ok) ::unlink(chemin.c_str());
    }
  }
  ::unlink(copie->c_str());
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

bool SansDroitDEcriture(const std::string& chemin) {
  struct stat st {};
  return ::stat(chemin.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool ProtégéEnEcriture(const std::string& chemin) {
  return SansDroitDEcriture(chemin) || (::access(chemin.c_str(), F_OK) == 0 && ::access(chemin.c_str(), W_OK) != 0);
}

int SupprimerTemporairesAbandonnés(const std::string& dossier, const std::function<bool(std::string_view)>& nomDuJeu,
                                   std::chrono::seconds âge) {
  return SupprimerTemporairesAbandonnés(dossier, nomDuJeu, âge, ::geteuid());
}

int SupprimerTemporairesAbandonnés(const std::string& dossier, const std::function<bool(std::string_view)>& nomDuJeu,
                                   std::chrono::seconds âge, unsigned propriétaire) {
  int supprimés = 0;
  std::error_code ec;
  const auto limite = std::chrono::system_clock::now() - âge;
  for (fs::directory_iterator it(dossier, fs::directory_options::skip_permission_denied, ec), fin; !ec && it != fin;
       it.increment(ec)) {
    const std::string nom = it->path().filename().string();
    // "." name, the mark and six letters or digits, as the temporaries are made: a file of the
    // player's shaped otherwise (".ORVANE.SCO.backup") is none of the game's.
    const std::size_t suffixe = kMarqueTemporaire.size() + 6;
    if (nom.size() < suffixe + 2 || nom[0] != '.' ||
        std::string_view(nom).substr(nom.size() - suffixe, kMarqueTemporaire.size()) != kMarqueTemporaire)
      continue;
    if (!std::all_of(nom.end() - 6, nom.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    if (!nomDuJeu(std::string_view(nom).substr(1, nom.size() - suffixe - 1))) continue;
    struct stat st {};
    const std::string chemin = it->path().string();
    if (::lstat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != propriétaire) continue;
    if (std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec) > limite) continue;
    if (::unlink(chemin.c_str()) == 0) ++supprimés;
  }
  return supprimés;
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

namespace {

// Tries to take a lock until it is taken or limite has passed. prendre makes one try without
// waiting and leaves errno as the lock call set it.
Verrou::Etat Prendre_avant(const std::function<bool()>& prendre, std::chrono::steady_clock::time_point limite) {
  while (!prendre()) {
    const bool occupé = errno == EWOULDBLOCK || errno == EAGAIN || errno == EACCES;
    if (!occupé && errno != EINTR) return Verrou::Etat::Impossible;
    if (std::chrono::steady_clock::now() > limite) return Verrou::Etat::Occupé;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return Verrou::Etat::Tenu;
}

}  // namespace

Verrou::Verrou(const std::string& fichierVerrou, std::chrono::milliseconds attente) : chemin_(fichierVerrou) {
  const auto limite = std::chrono::steady_clock::now() + attente;
  for (;;) {
    // Never through a link: a link planted there would have the file made wherever it points.
    struct stat st {};
    fd_ = OuvrirRégulier(fichierVerrou, O_RDWR | O_CREAT | O_NOFOLLOW, st, 0666);
    if (fd_ < 0) {
      état_ = Etat::Impossible;
      return;
    }
    état_ = Prendre_avant([this] { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }, limite);
    if (état_ != Etat::Tenu) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    // The holder before us removes the file as it lets go: a lock taken on a removed file
    // guards nothing, so take it again on the one now in its place.
    struct stat tenu {}, présent {};
    if (::fstat(fd_, &tenu) == 0 && ::stat(fichierVerrou.c_str(), &présent) == 0 && tenu.st_dev == présent.st_dev &&
        tenu.st_ino == présent.st_ino)
      return;
    ::close(fd_);
    fd_ = -1;
  }
}

Verrou::~Verrou() {
  if (fd_ < 0) return;
  // Removed while still held, so that nobody takes a lock on it that the next one would miss.
  ::unlink(chemin_.c_str());
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

Verrou::Etat VerrouillerPlage(int fd, std::size_t début, std::size_t longueur, std::chrono::milliseconds attente) {
  struct flock verrou {};
  verrou.l_type = F_WRLCK;
  verrou.l_whence = SEEK_SET;
  verrou.l_start = static_cast<off_t>(début);
  verrou.l_len = static_cast<off_t>(longueur);
  return Prendre_avant([&] { return ::fcntl(fd, F_OFD_SETLK, &verrou) == 0; },
                       std::chrono::steady_clock::now() + attente);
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
