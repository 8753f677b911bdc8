#pragma once
// The registry layer: keys named by text paths ("HKEY_CURRENT_USER\Software\Brisqual\Orvane"),
// text values, and small result codes in place of errors: 0 success, -1 key not opened, -2 value
// not read or not written. Nothing here shows a message; each caller decides what a failure means.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

struct Programme;

// The handle of the key, or -1. The caller closes it with Fermer_clé.
int32_t Ouvrir_clé(Programme& prog, std::string_view chemin);
// 0 closed, -1 refused.
int32_t Fermer_clé(Programme& prog, int32_t h);
// Creates a key of HKEY_CURRENT_USER with its missing levels: 0 it exists now, -1 too many parts or
// not creatable, -2 another root.
int32_t Créer_clé(Programme& prog, std::string_view chemin);
// Reads the value nom (trimmed) of the key; valeur changes only on success (0). -1 key not opened,
// -2 no such value or one of 256 characters or more.
int32_t Lire_registre(Programme& prog, std::string_view clé, std::string_view nom, std::string& valeur);
// Writes the value nom (as passed) of an existing key: 0, -1 key not opened, -2 write refused.
int32_t Ecrire_registre(Programme& prog, std::string_view clé, std::string_view nom, std::string_view valeur);
// The same write under its second name, which some callers use.
int32_t Ecrire_registre_bis(Programme& prog, std::string_view clé, std::string_view nom, std::string_view valeur);

// Between Ouvrir_clé and Fermer_clé: the index-th value (name and text) or sub-key name of the
// open key h, index from 0 in the order of creation. 0 success; -1 h is not an open key; -2 no item
// at this index, or a name of 255 characters or more. nom and valeur change only on success; the
// text of a value comes whole, whatever its length.
int32_t Enumérer_valeurs(Programme& prog, int32_t h, uint32_t index, std::string& nom, std::string& valeur);
int32_t Enumérer_sous_clés(Programme& prog, int32_t h, uint32_t index, std::string& nom);

}  // namespace orvane
