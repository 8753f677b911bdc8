#pragma once
// The loaders that fill the country's tables from the string table's geography rows, and the
// town names by province.
#include <cstdint>
#include <string>

#include "state/geography_tables.h"

namespace orvane {

struct Programme;
class TableChaînes;

// Field n (1-based) of a "#"-separated row.
std::string Extraire_champ(const std::string& texte, int16_t n);

// The loaders read every number within the table it points into (a number outside reads as 0), so
// the tables can be indexed by what they hold.
void Charger_provinces(Programme& prog);
void Charger_capitales(Programme& prog);
void Charger_régions(Programme& prog);
void Charger_autres_villes(Programme& prog);

// Why the geography rows of the string table cannot be trusted (a missing row, an empty name, a
// number outside its table or off the map), "" when they can.
std::string Vérifier_géographie(const TableChaînes& t);

std::string Nom_capitale(const Programme& prog, int16_t province);
std::string Nom_ville(const Programme& prog, int16_t province, int16_t k);
int16_t Nombre_villes(const Programme& prog, int16_t province);

}  // namespace orvane
