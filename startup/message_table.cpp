/*
 * Checks and loads the message table. Vérifier_textes checks that string 1 (the message count) and
 * string 2 (the language count) are in range. It also checks that each language's file names (ids
 * 10 + l and 20 + l) and its messages 0..count all exist. Charger_textes then copies the current
 * language's messages and every language's file names into Communs, leaving index 0 of the
 * per-language tables empty, and calls Après_chargement_textes.
 */
#include "startup/message_table.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "state/programme.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

// A whole number of the table as an unsigned byte: halves to even, kept within 0..255.
uint8_t Octet(double v) {
  const double r = std::nearbyint(v);
  // For example, 300.4 gives 255 and -1 gives 0.
  return static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
}

}  // namespace

// Language 2, message 5: 1000 + 1 × 250 + 5 = 1255.
int32_t Numéro_message(int16_t langue, int16_t k) { return 1000 + (int32_t{langue} - 1) * 250 + k; }

const std::string& Message(const Programme& prog, int k) {
  static const std::string vide;
  const auto& m = prog.communs.Messages;
  // A static empty string is returned by reference for any k outside the table, so the caller can
  // always hold the result.
  return k >= 0 && static_cast<std::size_t>(k) < m.size() ? m[static_cast<std::size_t>(k)] : vide;
}

std::string Vérifier_textes(const TableChaînes& t) {
  auto absent = [&](int id) { return "texte " + std::to_string(id) + " absent"; };
  for (int id : {1, 2})
    if (!t.Contient(id)) return absent(id);
  const double nbMessages = texte::Val(t.Texte(1));
  // Each language has a block of 250 ids.
  if (!(nbMessages >= 0 && nbMessages < 250)) return "texte 1 hors limites";
  const double nbLangues = texte::Val(t.Texte(2));
  if (!(nbLangues >= 1 && nbLangues <= 255)) return "texte 2 hors limites";
  const int messages = static_cast<int>(std::nearbyint(nbMessages));
  // The language count is rounded by Octet, as Charger_textes does, so both loop over the same
  // languages.
  for (int l = 1; l <= Octet(nbLangues); ++l) {
    for (int id : {10 + l, 20 + l})
      if (!t.Contient(id)) return absent(id);
    for (int k = 0; k <= messages; ++k) {
      const int32_t id = Numéro_message(static_cast<int16_t>(l), static_cast<int16_t>(k));
      if (!t.Contient(id)) return absent(id);
    }
  }
  return std::string();
}

void Charger_textes(Programme& prog) {
  Communs& c = prog.communs;
  const TableChaînes& t = prog.chaînes;
  c.NbMessages = texte::EntierCourt(texte::Val(t.Texte(1)));
  // The table has NbMessages + 1 slots, for messages 0..NbMessages; a negative count gives an
  // empty table.
  c.Messages.assign(static_cast<std::size_t>(std::max(0, c.NbMessages + 1)), std::string());
  const uint8_t nbLangues = Octet(texte::Val(t.Texte(2)));
  prog.spéciaux.NbLangues = nbLangues;
  // A language outside 1..nbLangues falls back to language 1 before any message is read.
  if (c.Langue < 1 || c.Langue > nbLangues) c.Langue = 1;
  const std::size_t bornes = std::size_t{nbLangues} + 1;
  c.FichiersAide.assign(bornes, std::string());
  c.FichiersInfo.assign(bornes, std::string());
  c.CheminsInfo.assign(bornes, std::string());
  for (int k = 0; k <= c.NbMessages; ++k)
    c.Messages[static_cast<std::size_t>(k)] = t.Texte(Numéro_message(c.Langue, static_cast<int16_t>(k)));
  for (int l = 1; l <= nbLangues; ++l) {
    c.FichiersAide[static_cast<std::size_t>(l)] = t.Texte(10 + l);
    c.FichiersInfo[static_cast<std::size_t>(l)] = t.Texte(20 + l);
  }
  Après_chargement_textes(prog);
}

}  // namespace orvane
