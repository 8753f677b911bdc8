#include "startup/message_table.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "startup/programme.h"
#include "startup/title_hooks.h"

namespace orvane {
namespace {

// A whole number of the table as an unsigned byte: halves to even, kept within 0..255.
uint8_t Octet(double v) {
  const double r = std::nearbyint(v);
  return static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
}

}  // namespace

int32_t Numéro_message(int16_t langue, int16_t k) { return 1000 + (int32_t{langue} - 1) * 250 + k; }

const std::string& Message(const Programme& prog, int k) {
  static const std::string vide;
  const auto& m = prog.communs.Messages;
  return k >= 0 && static_cast<std::size_t>(k) < m.size() ? m[static_cast<std::size_t>(k)] : vide;
}

void Lire_messages(Programme& prog) {
  Communs& c = prog.communs;
  for (int k = 0; k <= c.NbMessages; ++k)
    c.Messages[static_cast<std::size_t>(k)] = prog.chaînes.Texte(Numéro_message(c.Langue, static_cast<int16_t>(k)));
}

void Charger_textes(Programme& prog) {
  Communs& c = prog.communs;
  const TableChaînes& t = prog.chaînes;
  c.NbMessages = texte::EntierCourt(texte::Val(t.Texte(1)));
  c.Messages.assign(static_cast<std::size_t>(std::max(0, c.NbMessages + 1)), std::string());
  const uint8_t nbLangues = Octet(texte::Val(t.Texte(2)));
  prog.spéciaux.NbLangues = nbLangues;
  if (c.Langue < 1 || c.Langue > nbLangues) c.Langue = 1;
  const std::size_t bornes = std::size_t{nbLangues} + 1;
  c.FichiersAide.assign(bornes, std::string());
  c.FichiersInfo.assign(bornes, std::string());
  c.CheminsInfo.assign(bornes, std::string());
  Lire_messages(prog);
  for (int l = 1; l <= nbLangues; ++l) {
    c.FichiersAide[static_cast<std::size_t>(l)] = t.Texte(10 + l);
    c.FichiersInfo[static_cast<std::size_t>(l)] = t.Texte(20 + l);
  }
  Après_chargement_textes(prog);
}

}  // namespace orvane
