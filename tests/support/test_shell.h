#pragma once
// Test doubles of the platform services: small recorders that answer from a script, so that every
// dialog path runs headless.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/shell.h"
#include "platform/text.h"

namespace orvane::test {

class ShellDeTest : public Shell {
 public:
  struct MessageMontré {
    std::string texte;
    int style = 0;
    std::string titre;
  };
  struct FormeMontrée {
    std::string classe;
    bool modal = false;
  };

  // What happened, in order.
  std::vector<MessageMontré> messages;
  std::vector<FormeMontrée> formes;
  std::vector<std::string> rafraîchissements;  // class names of the forms refreshed
  std::vector<int> pointeurs;
  std::vector<std::string> sons;
  std::vector<std::pair<std::string, int>> aides;  // help file, context id

  // Answers of the next message boxes, in order; once used up, the default: Yes for a question,
  // OK for the others.
  std::deque<int> réponses;
  void Répondre(int réponse) { réponses.push_back(réponse); }
  // The player's standing answer to some boxes, asked before the script: 0 leaves the box to it.
  std::function<int(const std::string& texte, int style)> réponseDuJoueur;

  // What the player does in a modal form, keyed by its class name (click OK...). The form is hidden
  // afterwards if the action left it visible, so that the modal call returns. A form without an
  // action is closed by the player as soon as it shows.
  std::map<std::string, std::function<void(forms::Form&)>> actionsModales;

  Point curseur;
  std::map<std::string, Rectangle> rectangles;  // by control name

  int MsgBox(const std::string& texte, int style, const std::string& titre) override {
    messages.push_back({texte, style, titre});
    if (réponseDuJoueur)
      if (const int r = réponseDuJoueur(texte, style)) return r;
    if (!réponses.empty()) {
      const int r = réponses.front();
      réponses.pop_front();
      return r;
    }
    return style == StyleQuestion ? RéponseOui : RéponseOk;
  }

  // A simple fixed metric: the box adds 160 pixels to its text, each line of which takes 20 and
  // wraps after 50 characters; a line break that ends the text opens no line of its own.
  int HauteurMessage(const std::string& texte, int, const std::string&) override {
    int lignes = 0;
    for (std::string_view reste = texte; !reste.empty();) {
      const std::size_t fin = reste.find('\n');
      std::string_view ligne = reste.substr(0, fin);
      if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
      const std::size_t n = texte::Len(ligne);
      lignes += static_cast<int>(n == 0 ? 1 : (n + 49) / 50);
      reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    }
    return 160 + 20 * lignes;
  }

  void Montrer(forms::Form& forme, bool modal) override {
    formes.push_back({forme.Name(), modal});
    forme.Visible = true;
    if (!modal) return;
    forms::Application& app = forme.app();
    forme.SetModal(true);
    forme.Form_Activate();
    if (const auto it = actionsModales.find(forme.Name()); it != actionsModales.end() && it->second)
      it->second(forme);
    else
      app.Unload(forme);  // the player closes the window
    // An action may unload the form: it then lives until the next Purger, so it is still safe here.
    if (app.EstChargée(&forme)) {
      forme.Visible = false;
      forme.SetModal(false);
    }
  }

  void Rafraîchir(forms::Form& forme) override { rafraîchissements.push_back(forme.Name()); }
  void Pointeur(int code) override { pointeurs.push_back(code); }
  void JouerSon(const std::string& fichier) override { sons.push_back(fichier); }
  void Aide(const std::string& fichierAide, int contexte) override { aides.emplace_back(fichierAide, contexte); }
  Point PositionCurseur() override { return curseur; }
  Rectangle RectangleÉcran(const forms::Control& c) override {
    const auto it = rectangles.find(c.Name());
    return it == rectangles.end() ? Rectangle{} : it->second;
  }

  // Conveniences for the assertions.
  const MessageMontré& DernierMessage() const { return messages.back(); }
  int NombreMontrées(const std::string& classe) const {
    int n = 0;
    for (const auto& f : formes) n += f.classe == classe;
    return n;
  }
};

class AffichageDeTest : public Affichage {
 public:
  int largeur = 1280, hauteur = 1024, bits = 32;
  Rectangle zone{0, 0, 1280, 984};
  std::vector<ModeAffichage> modes{{1280, 1024, 32, 60}};

  int Largeur() override { return largeur; }
  int Hauteur() override { return hauteur; }
  Rectangle ZoneDeTravail() override { return zone; }
  int BitsParPixel() override { return bits; }
  std::vector<ModeAffichage> Modes() override { return modes; }
};

// Rnd gives the scripted values in order, then starts the list again; 0 when the list is empty.
class AléaDeTest : public Aléa {
 public:
  AléaDeTest() = default;
  explicit AléaDeTest(std::vector<double> v) : valeurs(std::move(v)) {}
  std::vector<double> valeurs;
  std::size_t suivant = 0;
  int randomizes = 0;

  void Randomize() override { ++randomizes; }
  double Rnd() override {
    if (valeurs.empty()) return 0.0;
    if (suivant >= valeurs.size()) suivant = 0;
    return valeurs[suivant++];
  }
};

class HorlogeDeTest : public Horloge {
 public:
  Date date{24, 2, 2007};
  Date Aujourdhui() override { return date; }
};

}  // namespace orvane::test
