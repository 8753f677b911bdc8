#pragma once
// The information file: one 650-byte slot per province holding its sheet {Nom, Texte}, each a
// 16-bit length and code page 1252 bytes. Slot n starts at byte (n - 1) x 650.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct Programme;

constexpr std::size_t kTailleFiche = 650;

struct Fiche {
  std::string Nom;
  std::string Texte;
  bool operator==(const Fiche&) const = default;
};

// The record of one slot's bytes. A slot that is short, past the end of the file, or whose lengths
// run out of the slot reads as an empty record.
Fiche Décoder_fiche(std::string_view emplacement);
// Bytes the record takes in its slot once encoded: both lengths and both texts.
std::size_t Longueur_fiche(const Fiche& f);
// The whole slot (650 bytes, zero-padded); nothing when the record does not fit in it.
std::optional<std::string> Encoder_fiche(const Fiche& f);

// The bytes of slot n as the file holds them (fewer, maybe none, where the file ends); nothing when
// the file cannot be read (a missing file is never created here).
std::optional<std::string> Lire_emplacement(const std::string& chemin, int16_t n);
// Record n of the file at chemin; nothing when the file cannot be read.
std::optional<Fiche> Lire_fiche(const std::string& chemin, int16_t n);

enum class EcritureFiche {
  Faite,
  TropLongue,  // the record does not fit in its slot
  Changée,     // another copy of the game saved this slot since it was read
  Occupée,     // another copy of the game is saving this slot: it held it longer than we wait
  Impossible,  // missing, write-protected (even for root), or the write failed
};
// Writes exactly slot n of an existing file, leaving every other byte as it was, and only while the
// slot still holds lu, its bytes when the record was read. Once Faite or Changée, lu holds what
// the slot holds now.
EcritureFiche Ecrire_fiche(const std::string& chemin, int16_t n, const Fiche& f, std::string& lu);

// The default sheet of province n, from the geography tables.
Fiche Fiche_par_défaut(const Programme& prog, int16_t n);
// Writes the information file of that language with the default sheets of every province.
void Créer_fichier_info(Programme& prog, int16_t langue);
// The folder dialog on the information folder, as its menu opens it.
void Choisir_dossier_info(Programme& prog);

}  // namespace orvane
