#pragma once
// The sheet editor's record in hand: which province, and the title and text as read, so that a
// move or a close knows whether the record changed.
#include <cstdint>
#include <string>

namespace orvane {

struct VariablesFiches {
  int16_t FicheEditée = 0;
  std::string TexteFicheLu;
  std::string NomFicheLu;  // the title box counts as a change too
  // The slot's bytes as read, or as last saved: a save goes ahead only while the file still holds
  // them, so that another copy of the game editing the same sheet loses nothing.
  std::string EmplacementLu;
};

}  // namespace orvane
