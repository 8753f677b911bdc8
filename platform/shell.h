#pragma once
// Everything the player sees or answers goes through the shell: the Qt shell does it for real, the
// test shell answers from a script and records what was shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane {
namespace forms {
class Form;
class Control;
}  // namespace forms

// Answers of a message box, with the classic values.
enum Réponse : int { RéponseOk = 1, RéponseOui = 6, RéponseNon = 7 };

// Message box styles the game uses.
enum StyleMessage : int {
  StyleSimple = 0,        // no icon, OK
  StyleCritique = 16,     // critical icon, OK
  StyleQuestion = 36,     // question icon, Yes and No
  StyleExclamation = 48,  // exclamation icon, OK
  StyleInformation = 64,  // information icon, OK
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Rectangle {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // A modal message box; title "" shows the program's title "Orvane". Returns a Réponse.
  virtual int MsgBox(const std::string& texte, int style, const std::string& titre) = 0;
  // The height in pixels, the window's frame included, of the box MsgBox would show for the same
  // text, style and title, with the fonts of the desktop: a text the game makes long is kept within
  // the screen by it.
  virtual int HauteurMessage(const std::string& texte, int style, const std::string& titre) = 0;
  // Shows a form. Modal: returns once the form is hidden or unloaded.
  virtual void Montrer(forms::Form& forme, bool modal) = 0;
  // Brings the form's widgets up to date and paints them now.
  virtual void Rafraîchir(forms::Form& forme) = 0;
  // The application-wide pointer: 0 default, 11 hourglass.
  virtual void Pointeur(int code) = 0;
  // Plays a sound file without waiting; silent when there is no audio device.
  virtual void JouerSon(const std::string& fichier) = 0;
  // Opens the help file at a numeric context id.
  virtual void Aide(const std::string& fichierAide, int contexte) = 0;
  // The cursor position, in screen pixels.
  virtual Point PositionCurseur() = 0;
  // The screen rectangle of a control as it is now (the map box for a click).
  virtual Rectangle RectangleÉcran(const forms::Control& controle) = 0;
  // Runs a long wait (a download) so that the windows still paint and the timers still run; the
  // player's input waits until it ends. travail touches no form. Returns when travail has.
  virtual void Patienter(const std::function<void()>& travail) { travail(); }
};

// The screen: its size, work area and display modes.
struct ModeAffichage {
  int largeur = 0, hauteur = 0, bits = 0, fréquence = 0;
};

class Affichage {
 public:
  virtual ~Affichage() = default;
  virtual int Largeur() = 0;
  virtual int Hauteur() = 0;
  virtual Rectangle ZoneDeTravail() = 0;
  virtual int BitsParPixel() = 0;
  // The display modes the screen can show (at least the current one).
  virtual std::vector<ModeAffichage> Modes() = 0;
};

}  // namespace orvane
