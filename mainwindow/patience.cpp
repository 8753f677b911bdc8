/*
 * Builds the wait window and fills it from the screen's current mode. Form_Load records the
 * screen's width, height and colour depth in prog.communs, then calls Préparer_fenêtre_patience.
 * That function centres the window, writes the mode and calls Meilleure_résolution.
 * Meilleure_résolution lists the wider modes of at least 16 bits into c.Résolutions and keeps the
 * best one at index 0. The advice text and its colour are then chosen from whether a wider mode
 * exists and how wide the screen already is. The screen figures must be stored first, since the
 * mode filter compares against c.LargeurEcran.
 */
#include "mainwindow/patience.h"

#include <algorithm>

#include "mainwindow/graphismes.h"
#include "platform/form_helpers.h"
#include "startup/message_table.h"
#include "state/programme.h"

namespace orvane {
namespace {

// Below this width a wider mode would spare most of the scrolling; from it up to 767 it only
// spares some.
constexpr int32_t kLargeurTrèsÉtroite = 640;
// From this width the advice is black and ends with message 101; below it the advice is red.
constexpr int32_t kLargeurConfortable = 768;

}  // namespace

// The controls are created by Ajouter in member declaration order, which is also the order they
// are listed here.
Patience::Patience(forms::Application& app, Programme& p)
    : forms::Form(app, "Patience"),
      prog(p),
      Image1(Ajouter(forms::Genre::Image, "Image1")),
      Commentaire(Ajouter(forms::Genre::Label, "Commentaire")),
      Conseil(Ajouter(forms::Genre::Label, "Conseil")),
      Adresse(Ajouter(forms::Genre::Label, "Adresse")) {
  Move(0, 0, 500, 282);
  HelpContextID = 10;
  Image1.Move(2, 16, 120, 132);
  Image1.SetPicture(Image_programme(prog, "patience.png"));
  // The welcome and the advice run to six lines each in this desktop's type, the address to three:
  // each box keeps a line to spare.
  Commentaire.Move(136, 8, 337, 98);
  Conseil.Move(128, 110, 345, 98);
  Conseil.ForeColor = forms::couleur::Rouge;
  Adresse.Move(8, 214, 489, 60);
  Adresse.ForeColor = forms::couleur::Bleu;
}

void Patience::Form_Load() {
  Communs& c = prog.communs;
  Affichage& a = *prog.services.affichage;
  // These must be set before Préparer_fenêtre_patience, which centres the window and filters modes
  // by them.
  c.LargeurEcran = a.Largeur();
  c.HauteurEcran = a.Hauteur();
  c.CouleursEcran = a.BitsParPixel();
  Préparer_fenêtre_patience(prog);
}

int16_t Indice_Patience(const Programme& prog) {
  // A negative index from the application is clamped to 0.
  return static_cast<int16_t>(std::max(prog.app.Indice("Patience"), 0));
}

// Example: 1024, 768, 32 gives "1024x768  [" + message 97 + " 32 bits]". Depths other than 4, 8,
// 16, 24 and 32 give just "1024x768  [".
std::string Texte_mode(const Programme& prog, int32_t largeur, int32_t hauteur, int32_t couleurs) {
  std::string t = std::to_string(largeur) + "x" + std::to_string(hauteur) + "  [";
  switch (couleurs) {
    case 4: t += "16 " + Message(prog, 97) + "]"; break;
    case 8: t += "256" + Message(prog, 97) + "]"; break;
    case 16: t += "65536" + Message(prog, 97) + "]"; break;
    case 24: t += Message(prog, 97) + " 24 bits]"; break;
    case 32: t += Message(prog, 97) + " 32 bits]"; break;
    default: break;
  }
  return t;
}

bool Meilleure_résolution(Programme& prog) {
  Communs& c = prog.communs;
  // Slot 0 is kept for the best mode, so 36 modes fit in slots 1..36; a 37th grows the array by
  // 10.
  c.CapacitéRésolutions = 36;
  c.Résolutions.assign(static_cast<std::size_t>(c.CapacitéRésolutions) + 1, Résolution{});
  int k = 0;
  for (const ModeAffichage& m : prog.services.affichage->Modes()) {
    // Only modes of 16 bits or more and strictly wider than the current screen are kept.
    if (m.bits < 16 || m.largeur <= c.LargeurEcran) continue;
    ++k;
    if (k > c.CapacitéRésolutions) {
      c.CapacitéRésolutions = static_cast<int16_t>(c.CapacitéRésolutions + 10);
      c.Résolutions.resize(static_cast<std::size_t>(c.CapacitéRésolutions) + 1);
    }
    c.Résolutions[static_cast<std::size_t>(k)] = {m.largeur, m.hauteur, m.bits};
  }
  Résolution& meilleure = c.Résolutions[0];
  // The best starts as the current screen (height 0) and is replaced by a wider mode, or by one of
  // equal width with more colours. Example: on an 800-wide screen, 1024x768x16 then 1024x768x32
  // ends on the 32-bit one. Since every kept mode is wider, the result is true exactly when one
  // was kept.
  meilleure = {c.LargeurEcran, 0, c.CouleursEcran};
  bool trouvée = false;
  for (int j = 1; j <= k; ++j) {
    const Résolution& r = c.Résolutions[static_cast<std::size_t>(j)];
    if (r.Largeur > meilleure.Largeur || (r.Largeur == meilleure.Largeur && r.Couleurs > meilleure.Couleurs)) {
      meilleure = r;
      trouvée = true;
    }
  }
  return trouvée;
}

void Préparer_fenêtre_patience(Programme& prog) {
  Patience& p = static_cast<Patience&>(prog.app[static_cast<std::size_t>(Indice_Patience(prog))]);
  const Communs& c = prog.communs;
  p.Caption = Message(prog, 91) + "...  (" + Message(prog, 0) + ")";
  p.Adresse.Caption = Message(prog, 95);
  // On a screen smaller than the window these go negative.
  p.Top = (c.HauteurEcran - p.Height) / 2;
  p.Left = (c.LargeurEcran - p.Width) / 2;
  p.Commentaire.Caption = Message(prog, 96) + Texte_mode(prog, c.LargeurEcran, c.HauteurEcran, c.CouleursEcran);

  // Called on each preparation, so c.Résolutions[0] reflects the mode just recorded.
  const bool plusLarge = Meilleure_résolution(prog);
  const bool assezLarge = c.LargeurEcran >= kLargeurConfortable;
  p.Conseil.ForeColor = assezLarge ? forms::couleur::Noir : forms::couleur::Rouge;
  if (plusLarge) {
    const Résolution& r = c.Résolutions[0];
    std::string conseil = Message(prog, 100) + Texte_mode(prog, r.Largeur, r.Hauteur, r.Couleurs);
    if (assezLarge)
      conseil += " ; " + Message(prog, 101);
    else
      conseil += Message(prog, c.LargeurEcran < kLargeurTrèsÉtroite ? 107 : 108);
    p.Conseil.Caption = conseil;
  } else {
    // With no wider mode, the advice is message 98 when the screen is already 768 or wider, and
    // message 99 otherwise.
    p.Conseil.Caption = Message(prog, assezLarge ? 98 : 99);
  }
}

}  // namespace orvane
