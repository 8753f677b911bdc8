#pragma once
// The message table: every text the player reads comes from the string table by index, in the
// current interface language. Message k of language l is string id 1000 + (l - 1) x 250 + k.
#include <cstdint>
#include <string>

#include "state/message_tables.h"

namespace orvane {

struct Programme;
class TableChaînes;

// String id of message k in language l. An id beyond the 16-bit range names no text.
int32_t Numéro_message(int16_t langue, int16_t k);
// Message k, "" when the table has no such message.
const std::string& Message(const Programme& prog, int k);

// Why the string table cannot serve as message table (a count out of range, a message or file name
// of some language missing), "" when it can.
std::string Vérifier_textes(const TableChaînes& t);

// Loads the messages of Langue (brought into range first) and the per-language file names.
void Charger_textes(Programme& prog);

}  // namespace orvane
