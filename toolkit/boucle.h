#pragma once
// What the program's main needs to run the game with Qt: the renderer listening to the forms,
// the shell and the screen, and the event loop that lasts while a form is loaded.
#include <functional>
#include <memory>

#include "platform/forms.h"
#include "toolkit/rendu.h"
#include "toolkit/shell_qt.h"

namespace orvane::toolkit {

// Needs a QApplication; must be destroyed before the forms' Application.
class BoucleQt {
 public:
  explicit BoucleQt(forms::Application& app);
  ~BoucleQt();

  Rendu& rendu() { return *rendu_; }
  ShellQt& shell() { return *shell_; }
  AffichageQt& affichage() { return affichage_; }

  // Runs `démarrage` (the program's start) as the first event, then the events until the last
  // form is unloaded. Returns the exit code.
  int Exécuter(const std::function<void()>& démarrage = {});

 private:
  forms::Application& app_;
  std::unique_ptr<Rendu> rendu_;
  std::unique_ptr<ShellQt> shell_;
  AffichageQt affichage_;
};

}  // namespace orvane::toolkit
