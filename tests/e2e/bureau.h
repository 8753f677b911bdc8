#pragma once
// A desktop of the test's own, headless: an X server on a display nobody else uses, a window
// manager, and the mouse and keyboard of a player (xdotool). What the player sees is read from the
// window names and, for pictures, from a capture of the screen.
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::e2e {

// Runs a tool (no shell) in a UTF-8 locale and gives its standard output; environment extra is
// added to ours.
std::string Exécuter(const std::vector<std::string>& argv, const std::vector<std::string>& environnement = {});
// Whether every tool the desktop needs is on the PATH.
bool OutilsPrésents(std::string* manquant);

struct Fenêtre {
  unsigned long id = 0;
  std::string nom;
  QRect client;  // on the screen
  QRect cadre;   // with the window manager's frame
};

class Processus;

class Bureau {
 public:
  Bureau(int largeur, int hauteur);
  ~Bureau();
  Bureau(const Bureau&) = delete;
  Bureau& operator=(const Bureau&) = delete;

  bool Prêt() const { return !affichage_.empty(); }
  // Why the desktop is not ready, for a failure's message.
  const std::string& Panne() const { return panne_; }
  const std::string& Affichage() const { return affichage_; }
  QSize Taille() const { return {largeur_, hauteur_}; }

  // The work area as the window manager publishes it (the whole screen without a panel).
  QRect ZoneDeTravail() const;
  // The windows shown now that have a name, or all of them.
  std::vector<Fenêtre> Fenêtres(bool sansNom = false) const;
  // The names of the windows shown, for a failure's message.
  std::string Noms() const;
  // Waits until a window of that exact name is shown.
  std::optional<Fenêtre> Attendre(const std::string& nom, double secondes = 10) const;
  // Waits until a window that answers `laquelle` is shown (one without a title bar has no name of
  // its own: it is known by its place or size).
  using Critère = std::function<bool(const Fenêtre&)>;
  std::optional<Fenêtre> Attendre(const Critère& laquelle, double secondes = 10) const;
  // Waits until a window of that exact name is shown, as long as `auteur`, who shows it, runs.
  std::optional<Fenêtre> Attendre(const std::string& nom, Processus& auteur, double secondes = 10) const;
  // Waits until no window of that name, or no window that answers `laquelle`, is shown.
  bool AttendreDisparition(const std::string& nom, double secondes = 10) const;
  bool AttendreDisparition(const Critère& laquelle, double secondes = 10) const;
  // Waits until the window that has the keyboard is the one of that name.
  bool AttendreActive(const std::string& nom, double secondes = 10) const;
  // The window that has the keyboard now (id 0 when none), its id and name only.
  Fenêtre Active() const;

  void Cliquer(QPoint écran) const;
  // Two clicks in a row, close enough for a double click.
  void DoubleCliquer(QPoint écran) const;
  void Molette(QPoint écran, bool versLeBas, int crans) const;
  void Taper(const std::string& texte) const;
  // Key names as xdotool knows them ("Return", "Down", "alt+F4").
  void Touches(const std::vector<std::string>& touches) const;
  // The close button of the window's title bar, as a player would press it.
  void FermerParLaBarreDeTitre(const Fenêtre& f) const;
  // Item `rang` (from 0) of menu `menu` (from 0) of the window's menu bar, by the mouse and the
  // arrow keys.
  void Menu(const Fenêtre& f, int menu, int rang) const;

  QImage Capture() const;
  // The X server ended, as when the session's display goes away; the manager goes with it.
  void ArrêterServeur();

 private:
  std::string X(const std::vector<std::string>& argv) const;
  // Whether a window mapped now shows within `secondes`.
  bool FenêtreMontrée(double secondes) const;
  // xdotool's arguments that bring the pointer to p, then do `ensuite` there.
  std::vector<std::string> PointeurEn(QPoint p, const std::vector<std::string>& ensuite) const;

  int largeur_, hauteur_;
  std::string affichage_;
  pid_t serveur_ = -1;
  pid_t gestionnaire_ = -1;
  std::string panne_;
  std::string dossierGestionnaire_;
};

// A process started in the background from folder `dossier` (ours when empty), stopped with the test.
class Processus {
 public:
  Processus(const std::vector<std::string>& argv, const std::vector<std::string>& environnement,
            const std::string& journal, const std::string& dossier = {});
  ~Processus();
  Processus(const Processus&) = delete;
  Processus& operator=(const Processus&) = delete;

  // The exit status once it has ended within the time given, else nothing.
  std::optional<int> Attendre(double secondes);
  bool EnCours();
  // Sends it the signal, as the session or the player's terminal would.
  void Signaler(int signal) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> fin_;
};

}  // namespace orvane::e2e
