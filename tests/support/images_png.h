#pragma once
// PNG files made up by a test, chunk by chunk, with the CRCs a sound file carries, and pictures
// damaged inside their compressed data under CRCs made anew.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/png.h"

namespace orvane::test {

inline std::string GrosBoutiste(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string BlocPng(const std::string& type, const std::string& données) {
  return GrosBoutiste(static_cast<uint32_t>(données.size())) + type + données + GrosBoutiste(png::Crc(type + données));
}

inline std::string EntêtePng(uint32_t largeur, uint32_t hauteur, char profondeur = 8, char couleur = 6,
                             char entrelacement = 0) {
  return BlocPng("IHDR", GrosBoutiste(largeur) + GrosBoutiste(hauteur) + profondeur + couleur + std::string(2, '\0') +
                             entrelacement);
}

inline const std::string kSignaturePng("\x89PNG\r\n\x1A\n", 8);
inline const std::string kFinPng = BlocPng("IEND", "");

// A zlib stream of these bytes, at this level (0: stored blocks only).
inline std::string Zlib(std::string_view brut, int niveau = 9) {
  uLongf taille = compressBound(static_cast<uLong>(brut.size()));
  std::string z(taille, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &taille, reinterpret_cast<const Bytef*>(brut.data()),
            static_cast<uLong>(brut.size()), niveau);
  z.resize(taille);
  return z;
}

// The bytes a zlib stream inflates to; nothing past its end.
inline std::string Dézlib(std::string_view z) {
  std::string brut;
  z_stream s{};
  inflateInit(&s);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
  s.avail_in = static_cast<uInt>(z.size());
  char tampon[65536];
  int r = Z_OK;
  while (r == Z_OK) {
    s.next_out = reinterpret_cast<Bytef*>(tampon);
    s.avail_out = sizeof tampon;
    r = inflate(&s, Z_NO_FLUSH);
    brut.append(tampon, sizeof tampon - s.avail_out);
  }
  inflateEnd(&s);
  return brut;
}

// Rows of zero pixels, each after filter 0, for a picture that is not interlaced.
inline std::string RangéesNulles(uint32_t largeur, uint32_t hauteur, int bitsParPixel = 32) {
  return std::string(std::size_t{hauteur} * (1 + (std::size_t{largeur} * bitsParPixel + 7) / 8), '\0');
}

// The data of a blank 10 x 10 picture in 8-bit RGBA, the header EntêtePng gives by default.
inline const std::string kDonnéesPng = BlocPng("IDAT", Zlib(RangéesNulles(10, 10)));

// A whole, blank picture of any size, in one bit of grey a pixel; the data of a size that could
// not be drawn is not made, any bytes stand for it.
inline std::string Png(uint32_t largeur, uint32_t hauteur) {
  const std::string données =
      png::Dessinable(largeur, hauteur) ? Zlib(RangéesNulles(largeur, hauteur, 1)) : std::string("donnees");
  return kSignaturePng + EntêtePng(largeur, hauteur, 1, 0) + BlocPng("IDAT", données) + kFinPng;
}

// The picture's chunks: the data of its IDAT chunks joined, and what comes before and after them.
struct MorceauxPng {
  std::string avant, données, après;
};
inline MorceauxPng Découper(std::string_view png) {
  MorceauxPng m;
  std::size_t p = kSignaturePng.size();
  while (p + 12 <= png.size()) {
    const auto o = [&](std::size_t i) { return uint32_t{static_cast<unsigned char>(png[p + i])}; };
    const std::size_t longueur = o(0) << 24 | o(1) << 16 | o(2) << 8 | o(3);
    const std::string_view bloc = png.substr(p, 12 + longueur);
    if (bloc.substr(4, 4) == "IDAT")
      m.données += bloc.substr(8, longueur);
    else
      (m.données.empty() ? m.avant : m.après) += bloc;
    p += 12 + longueur;
  }
  return m;
}

// The picture with these bytes for its data, in one chunk with its CRC.
inline std::string AvecDonnées(std::string_view png, const std::string& données) {
  const MorceauxPng m = Découper(png);
  return kSignaturePng + m.avant + BlocPng("IDAT", données) + m.après;
}

// The picture with the filter of its row at this offset of its inflated data set to a value no
// decoder knows, compressed and its CRCs made anew: a check of the chunks alone takes it.
inline std::string FiltreInconnu(std::string_view png, std::size_t décalage = 0) {
  std::string brut = Dézlib(Découper(png).données);
  brut[décalage] = 7;
  return AvecDonnées(png, Zlib(brut));
}

}  // namespace orvane::test
