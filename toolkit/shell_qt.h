#pragma once
// The shell of the real program: message boxes, windows, pointer, sounds and help, with Qt.
#include <memory>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace orvane::toolkit {

class Rendu;
class Sons;
class VisionneuseAide;

class ShellQt : public Shell {
 public:
  explicit ShellQt(Rendu& rendu);
  ~ShellQt() override;

  int MsgBox(const std::string& texte, int style, const std::string& titre) override;
  int HauteurMessage(const std::string& texte, int style, const std::string& titre) override;
  void Montrer(forms::Form& forme, bool modal) override;
  void Rafraîchir(forms::Form& forme) override;
  void Pointeur(int code) override;
  void JouerSon(const std::string& fichier) override;
  void Aide(const std::string& fichierAide, int contexte) override;
  Point PositionCurseur() override;
  Rectangle RectangleÉcran(const forms::Control& controle) override;
  // travail runs on a thread of its own while the event loop goes on without the player's input.
  void Patienter(const std::function<void()>& travail) override;

  // The help file that F1 opens.
  void SetFichierAide(const std::string& chemin) { fichierAide_ = chemin; }
  const std::string& FichierAide() const { return fichierAide_; }
  // The help window, once it has been opened.
  VisionneuseAide* Visionneuse() const { return aide_.get(); }

 private:
  Rendu& rendu_;
  std::string fichierAide_;
  std::unique_ptr<VisionneuseAide> aide_;
  std::unique_ptr<Sons> sons_;
};

// The screen: the primary screen as Qt sees it.
class AffichageQt : public Affichage {
 public:
  int Largeur() override;
  int Hauteur() override;
  Rectangle ZoneDeTravail() override;
  int BitsParPixel() override;
  // On X11 the modes RandR lists; elsewhere the mode in use alone.
  std::vector<ModeAffichage> Modes() override;
};

}  // namespace orvane::toolkit
