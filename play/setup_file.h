#pragma once
// The setup-and-scores files (".SCO"): the stage order, the provinces out of play and the ten best
// scores of each level, with the ranking of a finished game.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct Programme;

constexpr int kNbNiveaux = 4;
constexpr int kNbMeilleursScores = 10;

struct MeilleurScore {
  std::string Nom;
  int32_t Points = 0;
};

struct ScoreEnregistré {
  std::string Nom;
  int32_t Points = 0;
  int16_t NiveauScore = 0;
};

struct TablesMeilleursScores {
  std::array<std::array<MeilleurScore, kNbMeilleursScores + 1>, kNbNiveaux + 1> MeilleursScores{};
  std::array<int16_t, kNbNiveaux + 1> NbMeilleursScores{};
  int16_t NiveauAffiché = 0;
};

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

// Where a setup file name leads: a bare name ("ORVANE.SCO", "~tmp.~co") lies in the saves folder.
std::string Chemin_paramétrage(const Programme& prog, const std::string& nom);
// The setup in memory (order, eliminations, language, best scores) as a file holds it.
ContenuParamétrage Paramétrage_courant(const Programme& prog);
// Puts a decoded setup in memory: its order, eliminations and best scores.
void Appliquer_paramétrage(Programme& prog, const ContenuParamétrage& contenu);
// A setup file of this version that reads whole; nothing otherwise.
std::optional<ContenuParamétrage> Lire_fichier_paramétrage(const Programme& prog, const std::string& chemin);
// Writes a setup file at chemin (created only when nouveau, never over an existing file), and
// reports a failure as the setup writer does.
bool Ecrire_paramétrage(Programme& prog, const std::string& chemin, const ContenuParamétrage& contenu,
                        bool avecScores, bool nouveau = false);

bool Enregistrement_paramétrage(Programme& prog, bool avecScores);
void Charger_fichier_de_lancement(Programme& prog);
bool Lecture_paramétrage(Programme& prog);
void Effacer_meilleurs_scores(Programme& prog);
void Afficher_meilleurs_scores(Programme& prog, int16_t niveau);
void Classer_score(Programme& prog);
bool Dossier_inscriptible(const std::string& dossier);

}  // namespace orvane
