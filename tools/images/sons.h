#pragma once
// The six sounds of the game, synthesized: PCM 16-bit mono at 22050 Hz.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::outils {

inline constexpr int FréquenceSons = 22050;

// The bytes of a RIFF/WAVE file holding these samples.
std::string Fichier_wav(const std::vector<int16_t>& échantillons, int fréquence = FréquenceSons);

// Writes carte_er, carte_ok, carte_ga, carte_pe, carte_es and carte_hl (.wav) into the folder.
bool Ecrire_sons(const std::string& dossier);

}  // namespace orvane::outils
