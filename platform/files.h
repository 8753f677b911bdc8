#pragma once
// Files and folders as the game needs them: whole-file reads, atomic replacement, and the
// process's current folder (where the bare names of setup files are opened).
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace orvane::fichiers {

// Every open here waits on nothing: a FIFO, a device or a folder is "not readable" (or not
// writable), never a wait, and only a regular file is read or written.

// A descriptor on the regular file at chemin, opened with drapeaux (and mode when it creates it)
// without waiting, its state in st; -1 when nothing or no regular file stands there. The caller
// closes it.
int OuvrirRégulier(const std::string& chemin, int drapeaux, struct ::stat& st, unsigned mode = 0);

// The whole content, or nothing when the file cannot be read.
std::optional<std::string> Lire(const std::string& chemin);
// The same, or nothing when the file is longer than tailleMax bytes: told by its size before
// anything is read, so an oversized file costs no memory.
std::optional<std::string> Lire(const std::string& chemin, std::size_t tailleMax);
// The same, with the state of the very file that was opened in st (all zero when nothing could be
// opened; a mode that is not a regular file's when something else stands there).
std::optional<std::string> Lire(const std::string& chemin, std::size_t tailleMax, struct ::stat& st);
// Replaces the file atomically: a temporary file in the same folder, flushed, then renamed over
// the old one, so that a failed write keeps the old content. The new file keeps the old one's
// mode; a file that did not exist gets the umask's. False on any failure.
bool Remplacer(const std::string& chemin, std::string_view contenu);
// Creates a new file with its whole content, never over an existing one: the file appears complete
// or not at all. False when it exists already or on any failure.
bool CréerExclusif(const std::string& chemin, std::string_view contenu);
// A name that leads to a file of the folder it is joined to and nowhere else: not empty, no "/",
// no control character, not "." or "..", no longer than the system allows.
bool NomSimple(std::string_view nom);
// Up to length bytes from offset: fewer (maybe none) where the file ends; nothing when the file
// cannot be read. Never creates the file.
std::optional<std::string> LireA(const std::string& chemin, std::size_t position, std::size_t longueur);
// The same on an open descriptor: up to longueur bytes, fewer where the file ends.
std::optional<std::string> LireA(int fd, std::size_t position, std::size_t longueur);
// Writes contenu at position on an open descriptor, growing the file as needed.
bool EcrireA(int fd, std::size_t position, std::string_view contenu);
bool Existe(const std::string& chemin);       // a regular file
bool DossierExiste(const std::string& chemin);
bool Supprimer(const std::string& chemin);
// Renames a file, replacing whatever file vers names.
bool Renommer(const std::string& de, const std::string& vers);
// Two questions, since a file may be closed to this user without anyone having protected it: an
// installed game's folder and its files belong to root.
// Whether the game must leave the file as it is: no write permission bit, or this user may not
// write it. Every rewrite asks it first, since the rename would replace the file all the same.
// False for a file that does not exist.
bool ProtégéEnEcriture(const std::string& chemin);
// Whether the player protected the file: no write permission bit at all, whoever asks (root, who
// writes through the bits, included). The statistics export asks it to tell a file of the
// installation, which it writes to the saves folder instead, from one the player made read-only,
// which it leaves alone.
bool SansDroitDEcriture(const std::string& chemin);
// Both paths name the same existing file (through links or other spellings).
bool MêmeFichier(const std::string& a, const std::string& b);
bool CréerDossier(const std::string& chemin);
std::string DossierCourant();
bool ChangerDossier(const std::string& chemin);
// The folder of the running executable, without a trailing separator ("/" for the root).
std::string DossierExécutable();
// The player's home folder ($HOME, else the account's), "/" when there is none.
std::string DossierPersonnel();
// A path that names its folder whatever the current folder is.
inline bool Absolu(std::string_view chemin) { return !chemin.empty() && chemin.front() == '/'; }
// The per-user configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::string DossierConfiguration();

// What tells the game's temporaries from the player's files: a temporary is named
// "." <name> kMarqueTemporaire <six letters or digits>, beside the file it is to replace.
inline constexpr std::string_view kMarqueTemporaire = ".orvane-tmp-";
// The room a temporary's name takes beyond the name of the file it is to replace: a name the
// system allows must leave it.
inline constexpr std::size_t kPlaceTemporaire = 1 + kMarqueTemporaire.size() + 6;

// Removes from dossier the hidden temporary files that a rewrite killed half way left behind: only
// those named as above whose name nomDuJeu accepts, only regular files of this user, only those
// untouched for âge, so that a temporary another running copy is writing is left alone. The number
// removed.
int SupprimerTemporairesAbandonnés(const std::string& dossier, const std::function<bool(std::string_view)>& nomDuJeu,
                                   std::chrono::seconds âge);
// The same for the files of the user propriétaire (a user id) in place of this process's user.
int SupprimerTemporairesAbandonnés(const std::string& dossier, const std::function<bool(std::string_view)>& nomDuJeu,
                                   std::chrono::seconds âge, unsigned propriétaire);

// An exclusive lock between programs, held on a lock file of its own (created when missing):
// a file that is replaced by a rename cannot carry its own lock. Released when destroyed, and
// its file removed then, so that none is left beside the player's files. A link or anything but a
// regular file in place of the lock file makes it Impossible.
class Verrou {
 public:
  enum class Etat { Tenu, Impossible, Occupé };  // Impossible: the lock file cannot be opened
  Verrou(const std::string& fichierVerrou, std::chrono::milliseconds attente);
  ~Verrou();
  Verrou(const Verrou&) = delete;
  Verrou& operator=(const Verrou&) = delete;
  Etat état() const { return état_; }
  bool Tenu() const { return état_ == Etat::Tenu; }

 private:
  std::string chemin_;
  int fd_ = -1;
  Etat état_ = Etat::Impossible;
};

// An exclusive lock between programs on longueur bytes from début of the file open on fd, tried
// until attente has passed. It belongs to that open file (other descriptors of this process are
// refused it too) and goes when the descriptor is closed. Impossible: the file takes no lock.
Verrou::Etat VerrouillerPlage(int fd, std::size_t début, std::size_t longueur, std::chrono::milliseconds attente);

}  // namespace orvane::fichiers

namespace orvane {

// dossier and fichier joined with "/", without doubling a "/" that ends dossier.
std::string Chemin(std::string_view dossier, std::string_view fichier);

}  // namespace orvane
