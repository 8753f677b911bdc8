#pragma once
// The hit-test table, loaded once from "orvane.pts" at start-up, and the lookup of a map pixel.
#include <cstdint>
#include <string_view>

#include "state/hit_test_tables.h"

namespace orvane {

struct Programme;

// Loads the table from the program folder; false once the player has been told why.
bool Charger_points(Programme& prog);
// The same from the bytes of a file: false when they do not form a table these arrays can hold,
// name a province beyond the provinces' table, or close fewer than lignesFermées rows (the arrays
// may then be partly filled).
bool Décoder_points(std::string_view octets, TablesPoints& t, int lignesFermées = 0);

// The province at map pixel (x, y), 0 for none (and for any y outside the table's rows).
int16_t Province_au_point(const Programme& prog, int x, int y);
int16_t Province_au_point(const TablesPoints& t, int x, int y);

}  // namespace orvane
