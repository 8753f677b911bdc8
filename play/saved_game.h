#pragma once
// Saved games (".CAO"): a game stopped in the middle of a stage, written to a file of 128-byte
// records and resumed once. The codec works in memory; the reader checks the whole file before the
// game in memory is touched.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/setup_file.h"
#include "startup/geography.h"

namespace orvane {

struct Programme;

// The setup kept without a file of its own, in the saves folder.
inline constexpr const char* kParamétrageTemporaire = "~tmp.~co";

// What a saved-game file holds, decoded.
struct ContenuPartie {
  std::string version;
  int16_t langue = 1;
  std::string fichierParamétrage;
  // Only for a setup kept in "~tmp.~co": its stage order and best scores.
  std::array<int16_t, 5> ordre{};  // element 0 unused
  std::vector<ScoreEnregistré> scores;
  int16_t etape = 0;
  std::string joueur;
  int16_t niveau = 0;
  bool apprentissage = false;
  int32_t score = 0;
  // Out of the stage (found or eliminated): provinces in stages 1 and 4, towns in stage 2, nothing
  // in stage 3. Element 0 unused.
  std::vector<bool> horsJeu;
  std::array<std::array<int32_t, 5>, kNbProvinces + 1> pointsProvinces{};
  std::array<std::array<bool, 5>, kNbProvinces + 1> trouvéesProvinces{};
  std::array<int32_t, kNbRégions + 1> pointsRégions{};
  std::array<bool, kNbRégions + 1> trouvéesRégions{};
  std::array<int32_t, kNbVilles + 1> pointsVilles{};
  std::array<bool, kNbVilles + 1> trouvéesVilles{};
};

// Items of the stage state for a stage code: 110, 330 or none.
int Nombre_états(int16_t etape);

// The bytes of a saved game; nothing when a text does not fit in its record.
std::optional<std::string> Encoder_partie(const ContenuPartie& contenu);

enum class LecturePartie { Acceptée, AutreVersion, Refusée };
struct PartieLue {
  LecturePartie état = LecturePartie::Refusée;
  ContenuPartie contenu;
};
// Decodes and checks a whole saved game: the exact version, every item in range, item numbers in
// sequence, the exact length. nbLangues: the languages the program knows.
PartieLue Décoder_partie(std::string_view octets, std::string_view version, int nbLangues);

// The folder of a path: the text before its last "/", "/" for a file at the root, the saves
// folder for a bare name.
std::string Dossier_du_chemin(const Programme& prog, const std::string& chemin);

void Enregistrer_partie(Programme& prog);
void Ouvrir_partie_interrompue(Programme& prog);
bool Ecrire_partie(Programme& prog, const std::string& fichier);
bool Charger_partie(Programme& prog, const std::string& fichier);

}  // namespace orvane
