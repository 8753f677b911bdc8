#pragma once
// Setup mode: what the setup panel keeps between its opening and its OK or Annuler.
#include <array>
#include <cstdint>

namespace orvane {

struct VariablesParamétrage {
  bool GrilleModifiable = false;
  // The setup as it was when the panel last opened.
  std::array<int16_t, 5> OrdreEtapesInitial{};
  bool ParamétrageEnFichier = false;
  bool ParamétrageDeDémarrage = false;
};

}  // namespace orvane
