#pragma once
// The setup-and-scores files (".SCO"): the stage order, the provinces out of play and the ten best
// scores of each level, with the ranking of a finished game.
#include <array>
#include <cstdint>
#include <iosfwd>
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

// Where a setup file name leads: a bare name ("ORVANE.SCO", "~tmp.~co") lies in the saves folder.
std::string Chemin_paramétrage(const Programme& prog, const std::string& nom);
// The setup in memory (order, eliminations, language, best scores) as a file holds it.
ContenuParamétrage Paramétrage_courant(const Programme& prog);
// Puts a decoded setup in memory: its order, eliminations and best scores.
void Appliquer_paramétrage(Programme& prog, const ContenuParamétrage& contenu);
// A setup file of this version that reads whole; nothing otherwise.
std::optional<ContenuParamétrage> Lire_fichier_paramétrage(const Programme& prog, const std::string& chemin);
// Writes a setup file at chemin without a word: created only when nouveau, never over an existing
// file; otherwise replaced whole or left as it was. False when it was not written.
bool Ecrire_paramétrage(const Programme& prog, const std::string& chemin, const ContenuParamétrage& contenu,
                        bool avecScores, bool nouveau = false);
// After a write: the setup counts as saved, or the player is told that chemin could not be written.
bool Conclure_écriture(Programme& prog, bool écrit, const std::string& chemin);
// Ecrire_paramétrage under the file's lock, waiting and asking as a ranking does: nothing when the lock
// could not be had, and the player told so (nothing is written then); else whether it was written.
std::optional<bool> Ecrire_paramétrage_sous_verrou(Programme& prog, const std::string& chemin,
                                                  const ContenuParamétrage& contenu, bool avecScores,
                                                  bool nouveau = false);
// Both of the above: written under the lock, then concluded.
bool Enregistrer_paramétrage_sous(Programme& prog, const std::string& chemin, const ContenuParamétrage& contenu,
                                  bool avecScores, bool nouveau = false);
// The setup kept without a file of its own: "~tmp.~co" written under its lock, with the tables when
// avecScores. The waiting scores it holds now let go; those it no longer takes named to the player as
// lost. False when it was not written (the player was told).
bool Enregistrer_paramétrage_temporaire(Programme& prog, const ContenuParamétrage& contenu, bool avecScores);

// A table of best scores (elements 1..nb, best first) after a new score is ranked in it.
struct ScoreClassé {
  int rang = 0;  // where the new score went, 1-based; 0 when it is too low to enter the table
  std::array<MeilleurScore, kNbMeilleursScores + 1> table{};
  int16_t nb = 0;
};
// The new score goes before the first lower one, after those it equals; a full table drops its
// last score to make room.
ScoreClassé Classer_dans_table(const std::array<MeilleurScore, kNbMeilleursScores + 1>& table, int16_t nb,
                     const MeilleurScore& nouveau);

// The setup in use written into its file, with its tables when avecScores, under the file's lock and
// never over a file that holds another setup now; the player is told when it was not written.
bool Enregistrement_paramétrage(Programme& prog, bool avecScores);
// The same with the tables, once read again from the file under its lock: the scores another copy
// ranked there since this one read it stay.
bool Enregistrement_paramétrage_relu(Programme& prog);
// The best scores of the setup in use cleared, in memory and in its file, once its lock is had: a reset
// made while another copy writes stands after that write. Nothing is cleared without the lock.
bool Remettre_à_zéro_le_fichier_courant(Programme& prog);
void Charger_fichier_de_lancement(Programme& prog);
bool Lecture_paramétrage(Programme& prog);
void Effacer_meilleurs_scores(Programme& prog);
void Afficher_meilleurs_scores(Programme& prog, int16_t niveau);
void Classer_score(Programme& prog);
bool Dossier_inscriptible(const std::string& dossier);

// The scores this copy ranked and could not write, written once more into their files under their
// locks, waiting and asking as a ranking does: before the setup in use gives way to another, the
// player is told of those that still could not be, which stay for the next ranking or the end.
// Those of the setup file sauf are left as they are. paramétrageGardé: the setup in use stays, with its
// tables; those of its scores that its file can no longer take stay there, unnamed.
void Enregistrer_scores_non_écrits(Programme& prog, const std::string& sauf = "", bool paramétrageGardé = false);
// The same as the program ends: those that still cannot be written are lost, and the player is
// told which.
void Enregistrer_scores_non_écrits_avant_la_fin(Programme& prog);
// The same when the program is ended from outside (a signal, the display gone): nothing is shown
// nor asked, each lock is waited for a short while only, and those that still cannot be written
// are named on sortie.
void Enregistrer_scores_non_écrits_sans_écran(Programme& prog, std::ostream& sortie);
// The scores waiting for that setup file let go, when the player gives them up: the scores reset,
// or a setup kept without a file of its own written over it.
void Oublier_scores_non_écrits(Programme& prog, const std::string& chemin);
// The waiting scores the tables in memory hold let go, once the tables went whole into the file
// that takes the setup in use from now on.
void Oublier_scores_en_mémoire(Programme& prog);

}  // namespace orvane
