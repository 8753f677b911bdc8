#include "bureau.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace orvane::e2e {
namespace {

using Horloge = std::chrono::steady_clock;

void Pause(double secondes) { std::this_thread::sleep_for(std::chrono::duration<double>(secondes)); }

std::vector<char*> Argv(const std::vector<std::string>& argv) {
  std::vector<char*> v;
  for (const auto& a : argv) v.push_back(const_cast<char*>(a.c_str()));
  v.push_back(nullptr);
  return v;
}

// In the child, just before exec.
[[noreturn]] void Lancer(const std::vector<std::string>& argv, const std::vector<std::string>& environnement) {
  for (const auto& e : environnement) {
    const auto égal = e.find('=');
    if (égal == std::string::npos) ::unsetenv(e.c_str());
    else ::setenv(e.substr(0, égal).c_str(), e.substr(égal + 1).c_str(), 1);
  }
  auto v = Argv(argv);
  ::execvp(v[0], v.data());
  ::_exit(127);
}

// The desktop's tools read and write text in UTF-8 whatever the caller's locale: without it
// `xdotool type` stops at the first accent. C.UTF-8 is there on every Debian.
std::vector<std::string> EnUTF8(std::vector<std::string> environnement) {
  environnement.insert(environnement.begin(), "LC_ALL=C.UTF-8");
  return environnement;
}

bool Sur_le_PATH(const std::string& outil) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "/usr/bin:/bin");
  std::string d;
  while (std::getline(ss, d, ':'))
    if (::access((d + "/" + outil).c_str(), X_OK) == 0) return true;
  return false;
}

int Entier(const std::string& texte, const std::string& clé) {
  const auto i = texte.find(clé);
  return i == std::string::npos ? 0 : std::atoi(texte.c_str() + i + clé.size());
}

}  // namespace

std::string Exécuter(const std::vector<std::string>& argv, const std::vector<std::string>& environnement) {
  int tube[2];
  if (::pipe(tube) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(tube[1], 1);
    const int nul = ::open("/dev/null", O_WRONLY);
    ::dup2(nul, 2);
    ::close(tube[0]);
    ::close(tube[1]);
    Lancer(argv, EnUTF8(environnement));
  }
  ::close(tube[1]);
  std::string sortie;
  char tampon[65536];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) sortie.append(tampon, static_cast<std::size_t>(n));
  ::close(tube[0]);
  int statut = 0;
  if (pid > 0) ::waitpid(pid, &statut, 0);
  return sortie;
}

bool OutilsPrésents(std::string* manquant) {
  for (const char* o : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xmessage", "import", "setxkbmap"})
    if (!Sur_le_PATH(o)) {
      if (manquant) *manquant = o;
      return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------

Processus::Processus(const std::vector<std::string>& argv, const std::vector<std::string>& environnement,
                     const std::string& journal, const std::string& dossier) {
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setpgid(0, 0);
    if (!dossier.empty() && ::chdir(dossier.c_str()) != 0) ::_exit(126);
    const int j = ::open(journal.empty() ? "/dev/null" : journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(j, 1);
    ::dup2(j, 2);
    Lancer(argv, environnement);
  }
}

Processus::~Processus() {
  if (!EnCours()) return;
  ::kill(pid_, SIGTERM);
  if (!Attendre(3)) {
    ::kill(pid_, SIGKILL);
    Attendre(3);
  }
}

std::optional<int> Processus::Attendre(double secondes) {
  const auto fin = Horloge::now() + std::chrono::duration<double>(secondes);
  while (!fin_ && pid_ > 0) {
    int statut = 0;
    const pid_t r = ::waitpid(pid_, &statut, WNOHANG);
    if (r == pid_) fin_ = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    else if (r < 0) fin_ = -1;
    else if (Horloge::now() >= fin) break;
    else Pause(0.02);
  }
  return fin_;
}

bool Processus::EnCours() { return pid_ > 0 && !Attendre(0); }

void Processus::Signaler(int signal) const {
  if (pid_ > 0 && !fin_) ::kill(pid_, signal);
}


// ---------------------------------------------------------------------------------------------

Bureau::Bureau(int largeur, int hauteur) : largeur_(largeur), hauteur_(hauteur) {
  // The server chooses a free display and tells which: tests running side by side never meet. Its
  // keys do not repeat: a busy machine may let a long while pass between a key's press and its
  // release, and a repeated Return would close the box the first one opened.
  int tube[2];
  if (::pipe(tube) != 0) return;
  serveur_ = ::fork();
  if (serveur_ == 0) {
    ::setpgid(0, 0);
    ::close(tube[0]);
    const int nul = ::open("/dev/null", O_WRONLY);
    ::dup2(nul, 1);
    ::dup2(nul, 2);
    Lancer({"Xvfb", "-displayfd", std::to_string(tube[1]), "-screen", "0",
            std::to_string(largeur) + "x" + std::to_string(hauteur) + "x24", "-nolisten", "tcp", "-r"},
           {});
  }
  ::close(tube[1]);
  std::string numéro;
  char c;
  while (::read(tube[0], &c, 1) == 1 && c != '\n') numéro += c;
  ::close(tube[0]);
  if (numéro.empty()) {
    panne_ = "Xvfb ne donne pas de numéro d'affichage";
    return;
  }
  affichage_ = ":" + numéro;

  // Its own home: managers started side by side would otherwise share one configuration folder.
  std::string modèle = (std::filesystem::temp_directory_path() / "orvane-wm-XXXXXX").string();
  if (const char* d = ::mkdtemp(modèle.data())) dossierGestionnaire_ = d;
  const std::string journal = dossierGestionnaire_.empty() ? "/dev/null" : dossierGestionnaire_ + "/openbox.log";
  // The window manager is there once it has put its mark on the root window and shows a window. A
  // loaded machine may take long to start it, and one that dies at start is given another chance.
  const auto fin = Horloge::now() + std::chrono::seconds(45);
  // A probe lost in the manager's start is soon given up; one only slow on a busy machine is given
  // twice as long each time.
  double patience = 2;
  for (int essai = 0; essai < 3 && Horloge::now() < fin; ++essai) {
    gestionnaire_ = ::fork();
    if (gestionnaire_ == 0) {
      ::setpgid(0, 0);
      const int j = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(j, 1);
      ::dup2(j, 2);
      Lancer({"openbox", "--sm-disable"}, EnUTF8({"DISPLAY=" + affichage_, "HOME=" + dossierGestionnaire_,
                                                   "XDG_CONFIG_HOME=" + dossierGestionnaire_ + "/config",
                                                   "XDG_CACHE_HOME=" + dossierGestionnaire_ + "/cache"}));
    }
    while (Horloge::now() < fin) {
      if (X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos) {
        if (FenêtreMontrée(std::min(patience, std::chrono::duration<double>(fin - Horloge::now()).count()))) {
          // A French keyboard has the accented letters on its keys: xdotool would otherwise borrow
          // a key for each, and a client may read the key before the borrowing is known to it.
          X({"setxkbmap", "-layout", "fr"});
          return;
        }
        patience *= 2;
      }
      int statut;
      if (::waitpid(gestionnaire_, &statut, WNOHANG) == gestionnaire_) {
        gestionnaire_ = -1;
        break;
      }
      Pause(0.05);
    }
  }
  // Its journal goes into the failure's message: the folder goes with the desktop.
  std::ifstream lu(journal);
  std::string dit((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
  if (dit.size() > 2000) dit.erase(0, dit.size() - 2000);
  panne_ = "le gestionnaire de fenêtres ne démarre pas sur " + affichage_ + " ; son journal :\n" + dit;
  affichage_.clear();
}

namespace {
// A process of the desktop ended, and waited for.
void Arrêter(pid_t& p) {
  if (p <= 0) return;
  ::kill(p, SIGTERM);
  int statut;
  ::waitpid(p, &statut, 0);
  p = -1;
}
}  // namespace

Bureau::~Bureau() {
  Arrêter(gestionnaire_);
  Arrêter(serveur_);
  if (!dossierGestionnaire_.empty()) {
    std::error_code e;
    std::filesystem::remove_all(dossierGestionnaire_, e);
  }
}

void Bureau::ArrêterServeur() { Arrêter(serveur_); }

std::string Bureau::X(const std::vector<std::string>& argv) const { return Exécuter(argv, {"DISPLAY=" + affichage_}); }

QRect Bureau::ZoneDeTravail() const {
  const std::string z = X({"xprop", "-root", "_NET_WORKAREA"});
  int x = 0, y = 0, l = 0, h = 0;
  if (const auto i = z.find(" = "); i != std::string::npos && std::sscanf(z.c_str() + i + 3, "%d, %d, %d, %d", &x, &y, &l, &h) == 4)
    return QRect(x, y, l, h);
  return QRect(QPoint(0, 0), Taille());
}

std::vector<Fenêtre> Bureau::Fenêtres(bool sansNom) const {
  std::vector<Fenêtre> liste;
  // Every program's window has a class, named or not; the manager's frames have none.
  std::stringstream ids(X({"xdotool", "search", "--onlyvisible", sansNom ? "--class" : "--name", "."}));
  for (unsigned long id; ids >> id;) {
    Fenêtre f;
    f.id = id;
    f.nom = X({"xdotool", "getwindowname", std::to_string(id)});
    if (!f.nom.empty() && f.nom.back() == '\n') f.nom.pop_back();
    if (f.nom.empty() && !sansNom) continue;
    // xwininfo, not xdotool, for the place: under a reparenting manager xdotool counts the frame twice.
    const std::string info = X({"xwininfo", "-id", std::to_string(id)});
    f.client = QRect(Entier(info, "Absolute upper-left X:"), Entier(info, "Absolute upper-left Y:"),
                     Entier(info, "Width:"), Entier(info, "Height:"));
    const std::string bords = X({"xprop", "-id", std::to_string(id), "_NET_FRAME_EXTENTS"});
    int g = 0, d = 0, h = 0, b = 0;
    if (const auto i = bords.find(" = "); i != std::string::npos)
      std::sscanf(bords.c_str() + i + 3, "%d, %d, %d, %d", &g, &d, &h, &b);
    f.cadre = f.client.adjusted(-g, -h, d, b);
    liste.push_back(std::move(f));
  }
  return liste;
}

std::string Bureau::Noms() const {
  std::string noms;
  for (const auto& f : Fenêtres()) noms += "[" + f.nom + "] ";
  return noms;
}

std::optional<Fenêtre> Bureau::Attendre(const Critère& laquelle, double secondes) const {
  const auto fin = Horloge::now() + std::chrono::duration<double>(secondes);
  do {
    for (auto& f : Fenêtres(true))
      if (laquelle(f)) return f;
    Pause(0.1);
  } while (Horloge::now() < fin);
  return std::nullopt;
}

std::optional<Fenêtre> Bureau::Attendre(const std::string& nom, double secondes) const {
  return Attendre([&](const Fenêtre& f) { return f.nom == nom; }, secondes);
}

std::optional<Fenêtre> Bureau::Attendre(const std::string& nom, Processus& auteur, double secondes) const {
  const auto fin = Horloge::now() + std::chrono::duration<double>(secondes);
  do {
    if (auto f = Attendre(nom, 0)) return f;
  } while (auteur.EnCours() && Horloge::now() < fin);
  return std::nullopt;
}

// The window manager puts its mark on the root window early in its start, and may never show a
// window mapped before that start ends: a probe window tells, and is gone before anything else maps.
bool Bureau::FenêtreMontrée(double secondes) const {
  bool montrée;
  {
    Processus sonde({"xmessage", "-name", "orvane-sonde", " "}, {"DISPLAY=" + affichage_}, "");
    montrée = Attendre("orvane-sonde", sonde, secondes).has_value();
  }
  if (montrée) AttendreDisparition("orvane-sonde");
  return montrée;
}

bool Bureau::AttendreDisparition(const Critère& laquelle, double secondes) const {
  const auto fin = Horloge::now() + std::chrono::duration<double>(secondes);
  do {
    const auto fenêtres = Fenêtres(true);
    if (std::none_of(fenêtres.begin(), fenêtres.end(), laquelle)) return true;
    Pause(0.1);
  } while (Horloge::now() < fin);
  return false;
}

bool Bureau::AttendreDisparition(const std::string& nom, double secondes) const {
  return AttendreDisparition([&](const Fenêtre& f) { return f.nom == nom; }, secondes);
}

bool Bureau::AttendreActive(const std::string& nom, double secondes) const {
  const auto fin = Horloge::now() + std::chrono::duration<double>(secondes);
  do {
    std::string active = X({"xdotool", "getactivewindow", "getwindowname"});
    if (!active.empty() && active.back() == '\n') active.pop_back();
    if (active == nom) return true;
    Pause(0.1);
  } while (Horloge::now() < fin);
  return false;
}

Fenêtre Bureau::Active() const {
  Fenêtre f;
  std::stringstream(X({"xdotool", "getactivewindow"})) >> f.id;
  if (f.id == 0) return f;
  f.nom = X({"xdotool", "getwindowname", std::to_string(f.id)});
  if (!f.nom.empty() && f.nom.back() == '\n') f.nom.pop_back();
  return f;
}

std::vector<std::string> Bureau::PointeurEn(QPoint p, const std::vector<std::string>& ensuite) const {
  std::vector<std::string> argv{"xdotool"};
  // --sync waits until the pointer has moved: where it already is, it would wait some 15 s for nothing.
  const std::string où = X({"xdotool", "getmouselocation"});
  if (où.rfind("x:", 0) != 0 || Entier(où, "x:") != p.x() || Entier(où, "y:") != p.y())
    argv.insert(argv.end(), {"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y())});
  argv.insert(argv.end(), ensuite.begin(), ensuite.end());
  return argv;
}

void Bureau::Cliquer(QPoint p) const {
  X(PointeurEn(p, {"click", "1"}));
  Pause(0.15);
}

void Bureau::DoubleCliquer(QPoint p) const {
  X(PointeurEn(p, {"click", "--repeat", "2", "--delay", "80", "1"}));
  Pause(0.3);
}

void Bureau::Molette(QPoint p, bool versLeBas, int crans) const {
  X(PointeurEn(p, {"click", "--repeat", std::to_string(crans), "--delay", "40", versLeBas ? "5" : "4"}));
  Pause(0.3);
}

void Bureau::Taper(const std::string& texte) const {
  X({"xdotool", "type", "--delay", "25", texte});
  Pause(0.1);
}

void Bureau::Touches(const std::vector<std::string>& touches) const {
  std::vector<std::string> argv{"xdotool", "key", "--delay", "60"};
  argv.insert(argv.end(), touches.begin(), touches.end());
  X(argv);
  Pause(0.15);
}

void Bureau::FermerParLaBarreDeTitre(const Fenêtre& f) const {
  // The close button ends the title bar on the right (the manager's usual layout).
  const int barre = f.client.top() - f.cadre.top();
  Cliquer({f.cadre.right() - 11, f.cadre.top() + barre / 2});
}

void Bureau::Menu(const Fenêtre& f, int menu, int rang) const {
  // The first title of the menu bar, then the arrows: the order of the menus is the game's. A menu
  // opened by the mouse has no item chosen yet, one reached by the arrows has its first.
  Cliquer(f.client.topLeft() + QPoint(20, 9));
  std::vector<std::string> touches(static_cast<std::size_t>(menu), "Right");
  touches.insert(touches.end(), static_cast<std::size_t>(menu == 0 ? rang + 1 : rang), "Down");
  touches.push_back("Return");
  Touches(touches);
}

QImage Bureau::Capture() const {
  const std::string png = X({"import", "-window", "root", "png:-"});
  QImage i = QImage::fromData(QByteArray::fromRawData(png.data(), static_cast<qsizetype>(png.size())), "PNG");
  return i.convertToFormat(QImage::Format_RGB32);
}

}  // namespace orvane::e2e
