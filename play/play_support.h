#pragma once
// Small helpers shared by the engine's procedures.
#include <cstdint>
#include <string>

#include "state/game_state.h"
#include "startup/message_table.h"
#include "state/programme.h"

namespace orvane {

// Sounds never wait, and stay silent while the sound is off.
inline void Jouer_son(Programme& prog, const std::string& son) {
  if (prog.communs.Son) prog.shell().JouerSon(son);
}

// The application's pointer (0 default, 11 hourglass), in the model and on the screen.
inline void Changer_pointeur(Programme& prog, int code) {
  prog.app.MousePointer = code;
  prog.shell().Pointeur(code);
}

// The remaining counter of the current stage.
inline int16_t Compteur_restant(const Communs& c) {
  switch (c.Etape) {
    case EtapeVilles: return c.VillesRestantes;
    case EtapeRégions: return c.RégionsRestantes;
    default: return c.ProvincesRestantes;
  }
}

inline bool Partie_en_cours(const Communs& c) {
  return !c.PartieNonEntamée && !c.PartieTerminée && c.Etape != EtapeAffichageParamétrage;
}

// The learning-mode tip on the information sheets, once per game.
inline void Conseil_fiche(Programme& prog) {
  prog.shell().MsgBox(Message(prog, 137), StyleInformation, Message(prog, 17));
  prog.communs.ConseilFicheAffiché = true;
}

inline bool Province_valide(int i) { return i >= 1 && i <= kNbProvinces; }

}  // namespace orvane
