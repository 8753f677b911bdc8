#pragma once
// The message table: every text the player reads comes from the string table by index, in the
// current interface language. Message k of language l is string id 1000 + (l - 1) x 250 + k.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct Programme;

// Module variables of the engine for the texts of the current language.
struct TablesMessages {
  int16_t NbMessages = -1;            // upper index of Messages
  std::vector<std::string> Messages;  // 0..NbMessages
  // 0..NbLangues, element l for language l; element 0 unused.
  std::vector<std::string> FichiersAide;
  std::vector<std::string> FichiersInfo;
  std::vector<std::string> CheminsInfo;  // filled when the main window loads
  int16_t Langue = 1;                    // 1-based
};

// The title module's count of interface languages.
struct VariablesLangues {
  uint8_t NbLangues = 0;
};

// String id of message k in language l. An id beyond the 16-bit range names no text.
int32_t Numéro_message(int16_t langue, int16_t k);
// Message k, "" when the table has no such message.
const std::string& Message(const Programme& prog, int k);

// Loads the messages of Langue (brought into range first) and the per-language file names.
void Charger_textes(Programme& prog);
// Reads messages 0..NbMessages again in Langue; the table keeps its size.
void Lire_messages(Programme& prog);

}  // namespace orvane
