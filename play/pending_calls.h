#pragma once
// TEMPORARY stand-ins for what the engine calls but this tree does not wire in yet: the ranking of
// a finished game, the new-game dialog, the information sheet and the marker palette. The engine
// reaches them only through the functions below, so that each can be replaced by the real call in
// one place; nothing here is meant to outlive that.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct Programme;

struct AppelsProvisoires {
  // A game handed to the ranking: its score and the mode word at that moment.
  struct PartieClassée {
    int32_t score = 0;
    int16_t etape = 0;
  };
  // An information sheet opened: the province, and the ring's picture while it was open.
  struct FicheOuverte {
    int16_t province = 0;
    std::string anneau;
  };

  // What the new-game stand-in answers: cancel, or OK with this player and level.
  bool nouvellePartieAnnulée = false;
  std::string joueur = "Joueur";
  int16_t niveau = 1;
  bool apprentissage = false;

  // Recorded by the stand-ins.
  std::vector<PartieClassée> partiesClassées;
  std::vector<FicheOuverte> fichesOuvertes;
  int palettesOuvertes = 0;
};

namespace provisoire {

// Ranking of the score: records it and marks the game over, as the ranking does.
void Classer_score(Programme& prog);
// The new-game dialog shown modal: sets the player, the level and the first stage (0 on cancel)
// from AppelsProvisoires.
void Montrer_nouvelle_partie(Programme& prog);
// The information sheet of `ProvinceFiche` shown modal and closed: its ring shows while it is
// open, and takes back the look of the current stage when it closes.
void Montrer_fiche(Programme& prog);
// The marker palette shown modal.
void Montrer_palette(Programme& prog);

}  // namespace provisoire
}  // namespace orvane
