#pragma once
// A game on a scores file that another copy of the game may hold or rewrite meanwhile.
#include <chrono>
#include <string>
#include <string_view>

#include "play/setup_file.h"
#include "startup/registry.h"
#include "support/engine_fixture.h"
#include "support/fichier_sco.h"

namespace orvane::test {

// Where a box or a question says another copy holds the file.
inline constexpr std::string_view kAutreCopie = "en cours d'écriture par une autre copie du jeu";

class MoteurSurScores : public Moteur {
 protected:
  void Avant_chargement() override {
    prog.spéciaux.Version = prog.chaînes.Texte(1000);
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
  }
  // Started on ORVANE.SCO holding octets; the other copy's lock is waited for only briefly.
  void Démarrer_sur(const std::string& octets) {
    c.AttenteVerrouScores = std::chrono::milliseconds(20);
    EcrireOctets(Scores(), octets);
    Charger_fichier_de_lancement(prog);
  }
  std::string Scores() const { return t.Fichier("ORVANE.SCO"); }
};

}  // namespace orvane::test
