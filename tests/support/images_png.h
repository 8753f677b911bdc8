#pragma once
// PNG files made up by a test, chunk by chunk, with the CRCs a sound file carries.
#include <cstdint>
#include <string>

#include "platform/png.h"

namespace orvane::test {

inline std::string GrosBoutiste(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string BlocPng(const std::string& type, const std::string& données) {
  return GrosBoutiste(static_cast<uint32_t>(données.size())) + type + données + GrosBoutiste(png::Crc(type + données));
}

inline std::string EntêtePng(uint32_t largeur, uint32_t hauteur, char profondeur = 8, char couleur = 6) {
  return BlocPng("IHDR", GrosBoutiste(largeur) + GrosBoutiste(hauteur) + profondeur + couleur + std::string(3, '\0'));
}

inline const std::string kSignaturePng("\x89PNG\r\n\x1A\n", 8);
// The data is not decoded by the check: any bytes stand for it.
inline const std::string kDonnéesPng = BlocPng("IDAT", "donnees");
inline const std::string kFinPng = BlocPng("IEND", "");

// A whole file whose every chunk is sound, of any size.
inline std::string Png(uint32_t largeur, uint32_t hauteur) {
  return kSignaturePng + EntêtePng(largeur, hauteur) + kDonnéesPng + kFinPng;
}

}  // namespace orvane::test
