#pragma once
// The setup-and-scores files (".SCO"): the stage order, the provinces out of play and the ten best
// scores of each level, with the ranking of a finished game.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/best_scores.h"

namespace orvane {

struct Programme;

// What a setup file holds, decoded.
struct ContenuParamétrage {
  std::string version;
  std::array<int16_t, 5> ordre{};  // element 0 unused
  std::array<bool, 111> éliminées{};  // element 0 unused
  int16_t langue = 1;
  TablesMeilleursScores scores;
};

// The bytes of a setup file.
std::string Encoder_paramétrage(const ContenuParamétrage& contenu, bool avecScores);
// Decodes a whole setup file; nothing when it is not a well-formed one (the version text is not
// checked here).
std::optional<ContenuParamétrage> Décoder_paramétrage(std::string_view octets);

bool Enregistrement_paramétrage(Programme& prog, bool avecScores);
void Charger_fichier_de_lancement(Programme& prog);
bool Lecture_paramétrage(Programme& prog);
void Effacer_meilleurs_scores(Programme& prog);
void Afficher_meilleurs_scores(Programme& prog, int16_t niveau);
void Classer_score(Programme& prog);
bool Dossier_inscriptible(const std::string& dossier);

}  // namespace orvane
