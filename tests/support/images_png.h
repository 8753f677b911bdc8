#pragma once
// PNG files made up by a test, chunk by chunk, with the CRCs a sound file carries, and pictures
// damaged inside their compressed data under CRCs made anew.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Rows of a picture that is not interlaced, each after a filter (0 to 4 in turn), of bytes that
// change from one to the next, so that their compression takes blocks of every kind.
inline std::string Rangées(uint32_t largeur, uint32_t hauteur, int bitsParPixel) {
  const std::size_t ligne = (std::size_t{largeur} * static_cast<std::size_t>(bitsParPixel) + 7) / 8;
  std::string r;
  for (std::size_t y = 0; y < hauteur; ++y) {
    r += static_cast<char>(y % 5);
    for (std::size_t x = 0; x < ligne; ++x) r += static_cast<char>((x * 7 + y * 3) % 251);
  }
  return r;
}

// A zlib stream of these rows of `ligne` bytes, with a flush of this kind (Z_SYNC_FLUSH,
// Z_FULL_FLUSH) after each, as a writer that flushes row by row gives it.
inline std::string ZlibVidéParRangée(std::string_view brut, std::size_t ligne, int vidage) {
  z_stream s{};
  deflateInit(&s, 9);
  std::string z;
  char tampon[65536];
  const auto Pousser = [&](std::string_view morceau, int mode) {
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(morceau.data()));
    s.avail_in = static_cast<uInt>(morceau.size());
    do {
      s.next_out = reinterpret_cast<Bytef*>(tampon);
      s.avail_out = sizeof tampon;
      deflate(&s, mode);
      z.append(tampon, sizeof tampon - s.avail_out);
    } while (s.avail_out == 0);
  };
  for (std::size_t p = 0; p < brut.size(); p += ligne) Pousser(brut.substr(p, ligne), vidage);
  Pousser({}, Z_FINISH);
  deflateEnd(&s);
  return z;
}

// The same stream with n empty stored blocks before its first block: legal, and as long as one likes.
inline std::string AvecBlocsVides(const std::string& z, std::size_t n) {
  std::string vides;
  for (std::size_t k = 0; k < n; ++k) vides += std::string("\0\0\0\xFF\xFF", 5);
  return z.substr(0, 2) + vides + z.substr(2);
}

// A zlib stream of these bytes that says it needs only a window of 2^bits bytes.
inline std::string ZlibFenêtre(std::string_view brut, int bits) {
  z_stream s{};
  deflateInit2(&s, 9, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY);
  std::string z(deflateBound(&s, static_cast<uLong>(brut.size())), '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(brut.data()));
  s.avail_in = static_cast<uInt>(brut.size());
  s.next_out = reinterpret_cast<Bytef*>(z.data());
  s.avail_out = static_cast<uInt>(z.size());
  deflate(&s, Z_FINISH);
  z.resize(s.total_out);
  deflateEnd(&s);
  return z;
}

// A picture in one bit of grey whose data was flushed after each row (Z_SYNC_FLUSH, Z_FULL_FLUSH):
// with rows this narrow, its data is longer than the rows themselves.
inline std::string PngVidéParRangée(uint32_t largeur, uint32_t hauteur, int vidage) {
  const std::string r = Rangées(largeur, hauteur, 1);
  return kSignaturePng + EntêtePng(largeur, hauteur, 1, 0) + BlocPng("IDAT", ZlibVidéParRangée(r, r.size() / hauteur, vidage)) +
         kFinPng;
}

// Each piece of the data in a chunk of its own.
inline std::string BlocsDeDonnées(const std::vector<std::string>& morceaux) {
  std::string blocs;
  for (const std::string& m : morceaux) blocs += BlocPng("IDAT", m);
  return blocs;
}

inline const std::string kPaletteNoirEtBlanc = BlocPng("PLTE", std::string("\0\0\0\xFF\xFF\xFF", 6));

// A picture made up by a test, and the size it has.
struct PngDeTest {
  const char* quoi;
  std::string octets;
  int largeur = 0, hauteur = 0;
  // Refused from its chunks alone, without inflating its data.
  bool parSesBlocs = true;
};

// Pictures written in ways the format allows, which a decoder draws without a word of warning.
inline std::vector<PngDeTest> PngValables() {
  std::vector<PngDeTest> p;
  const auto Ajouter = [&](const char* quoi, uint32_t l, uint32_t h, const std::string& blocs) {
    p.push_back({quoi, kSignaturePng + blocs + kFinPng, static_cast<int>(l), static_cast<int>(h)});
  };
  // 16 x 600 in one bit of grey: rows of 3 bytes, each flushed in 5 bytes or more.
  p.push_back({"a sync flush after each row", PngVidéParRangée(16, 600, Z_SYNC_FLUSH), 16, 600});
  p.push_back({"a full flush after each row", PngVidéParRangée(16, 600, Z_FULL_FLUSH), 16, 600});
  Ajouter("stored blocks only", 16, 600, EntêtePng(16, 600, 1, 0) + BlocPng("IDAT", Zlib(Rangées(16, 600, 1), 0)));
  const std::string rgba = Rangées(10, 10, 32);
  const std::string z = Zlib(rgba);
  Ajouter("two thousand empty blocks before the data", 10, 10, EntêtePng(10, 10) + BlocPng("IDAT", AvecBlocsVides(z, 2000)));
  Ajouter("a window of 512 bytes", 10, 10, EntêtePng(10, 10) + BlocPng("IDAT", ZlibFenêtre(rgba, 9)));
  std::vector<std::string> octets;
  for (char c : z) octets.emplace_back(1, c);
  Ajouter("one byte to a data chunk", 10, 10, EntêtePng(10, 10) + BlocsDeDonnées(octets));
  Ajouter("empty data chunks before, among and after the others", 10, 10,
          EntêtePng(10, 10) + BlocsDeDonnées({"", "", z.substr(0, 7), "", z.substr(7), ""}));
  // 13 x 9 leaves passes of every length, and bytes half full.
  for (const char bits : {1, 2, 4})
    Ajouter(bits == 1 ? "interlaced, 1 bit of grey" : bits == 2 ? "interlaced, 2 bits of grey" : "interlaced, 4 bits of grey",
            13, 9, EntêtePng(13, 9, bits, 0, 1) + BlocPng("IDAT", Zlib(std::string(png::TailleBrute(13, 9, bits, 0, true), '\0'))));
  const std::string quatreCouleurs = BlocPng("PLTE", std::string("\0\0\0\xFF\0\0\0\xFF\0\0\0\xFF", 12));
  Ajouter("interlaced, 2 bits of indexed colours", 13, 9,
          EntêtePng(13, 9, 2, 3, 1) + quatreCouleurs +
              BlocPng("IDAT", Zlib(std::string(png::TailleBrute(13, 9, 2, 3, true), '\0'))));
  Ajouter("16 bits of red, green, blue and alpha", 7, 5, EntêtePng(7, 5, 16, 6) + BlocPng("IDAT", Zlib(Rangées(7, 5, 64))));
  Ajouter("16 bits of grey, interlaced", 7, 5,
          EntêtePng(7, 5, 16, 0, 1) + BlocPng("IDAT", Zlib(std::string(png::TailleBrute(7, 5, 16, 0, true), '\0'))));
  Ajouter("indexed colours, two of them transparent", 10, 10,
          EntêtePng(10, 10, 2, 3) + quatreCouleurs + BlocPng("tRNS", std::string("\0\x80", 2)) +
              BlocPng("IDAT", Zlib(RangéesNulles(10, 10, 2))));
  Ajouter("grey with a transparent level", 10, 10,
          EntêtePng(10, 10, 8, 0) + BlocPng("tRNS", std::string("\0\x07", 2)) + BlocPng("IDAT", Zlib(Rangées(10, 10, 8))));
  Ajouter("red, green and blue with a transparent colour", 10, 10,
          EntêtePng(10, 10, 8, 2) + BlocPng("tRNS", std::string("\0\x01\0\x02\0\x03", 6)) +
              BlocPng("IDAT", Zlib(Rangées(10, 10, 24))));
  Ajouter("red, green and blue with a transparent colour after a suggested palette", 10, 10,
          EntêtePng(10, 10, 8, 2) + kPaletteNoirEtBlanc + BlocPng("tRNS", std::string(6, '\0')) +
              BlocPng("IDAT", Zlib(Rangées(10, 10, 24))));
  Ajouter("4 bits of grey, the highest level transparent", 10, 10,
          EntêtePng(10, 10, 4, 0) + BlocPng("tRNS", std::string("\0\x0F", 2)) + BlocPng("IDAT", Zlib(Rangées(10, 10, 4))));
  Ajouter("16 bits of grey, the highest level transparent", 10, 10,
          EntêtePng(10, 10, 16, 0) + BlocPng("tRNS", std::string(2, '\xFF')) + BlocPng("IDAT", Zlib(Rangées(10, 10, 16))));
  Ajouter("indexed colours, every one of 256 with its transparency", 10, 10,
          EntêtePng(10, 10, 8, 3) + BlocPng("PLTE", std::string(768, '\x40')) + BlocPng("tRNS", std::string(256, '\x80')) +
              BlocPng("IDAT", Zlib(RangéesNulles(10, 10, 8))));
  return p;
}

// Pictures whose every chunk is sound alone, whose transparency a decoder sets aside with a
// warning, so that it draws them opaque: one of a length their colour type has not, a level beyond
// their bit depth, a second one. Or whose transparency or palette it takes with a warning all the same.
inline std::vector<PngDeTest> PngÀTransparenceÉcartée() {
  const std::string gris = EntêtePng(10, 10, 8, 0), donnéesGris = BlocPng("IDAT", Zlib(Rangées(10, 10, 8)));
  const std::string rvb = EntêtePng(10, 10, 8, 2), donnéesRvb = BlocPng("IDAT", Zlib(Rangées(10, 10, 24)));
  const std::string indexées = EntêtePng(10, 10, 8, 3) + kPaletteNoirEtBlanc;
  const std::string donnéesIndexées = BlocPng("IDAT", Zlib(RangéesNulles(10, 10, 8)));
  const auto Transparence = [](std::string_view octets) { return BlocPng("tRNS", std::string(octets)); };
  using namespace std::string_view_literals;
  std::vector<PngDeTest> p = {
      {"grey, an empty transparency", gris + Transparence("") + donnéesGris},
      {"grey, a transparency of one byte", gris + Transparence("\x07") + donnéesGris},
      {"grey, the transparency of red, green and blue", gris + Transparence("\0\x07\0\x07\0\x07"sv) + donnéesGris},
      {"4 bits of grey, a transparent level beyond them",
       EntêtePng(10, 10, 4, 0) + Transparence("\0\x10"sv) + BlocPng("IDAT", Zlib(Rangées(10, 10, 4)))},
      {"grey, two transparencies", gris + Transparence("\0\x07"sv) + Transparence("\0\x09"sv) + donnéesGris},
      {"grey, a palette", gris + kPaletteNoirEtBlanc + donnéesGris},
      {"red, green and blue, the transparency of grey", rvb + Transparence("\0\x07"sv) + donnéesRvb},
      {"red, green and blue, a transparency of eight bytes", rvb + Transparence("\0\x01\0\x02\0\x03\0\x04"sv) + donnéesRvb},
      {"red, green and blue, a transparent blue beyond 8 bits", rvb + Transparence("\0\x01\0\x02\x01\0"sv) + donnéesRvb},
      {"red, green and blue, the transparency before a suggested palette",
       rvb + Transparence("\0\x01\0\x02\0\x03"sv) + kPaletteNoirEtBlanc + donnéesRvb},
      {"indexed colours, an empty transparency", indexées + Transparence("") + donnéesIndexées},
      {"indexed colours, a transparency longer than the palette", indexées + Transparence("\0\0\0"sv) + donnéesIndexées},
      {"indexed colours, two transparencies", indexées + Transparence("\0"sv) + Transparence("\0"sv) + donnéesIndexées},
      // The decoder keeps of a palette only the colours the bit depth can name.
      {"2 bits of indexed colours, a transparency longer than four colours",
       EntêtePng(10, 10, 2, 3) + BlocPng("PLTE", std::string(24, '\x40')) + Transparence("\0\0\0\0\0"sv) +
           BlocPng("IDAT", Zlib(RangéesNulles(10, 10, 2)))},
      {"grey and alpha, a transparency", EntêtePng(10, 10, 8, 4) + Transparence("\0\x07"sv) +
                                             BlocPng("IDAT", Zlib(Rangées(10, 10, 16)))},
      {"red, green, blue and alpha, a transparency", EntêtePng(10, 10) + Transparence("\0\x01\0\x02\0\x03"sv) + kDonnéesPng},
  };
  for (PngDeTest& x : p) x.octets = kSignaturePng + x.octets + kFinPng;
  return p;
}

// Pictures whose every chunk is sound alone, and which a decoder refuses for the chunks they have or
// their order, or for a stream it cannot inflate.
inline std::vector<PngDeTest> PngRefusésParLeDécodeur() {
  const std::string& palette = kPaletteNoirEtBlanc;
  const std::string indexées = EntêtePng(10, 10, 8, 3);
  const std::string données = BlocPng("IDAT", Zlib(RangéesNulles(10, 10, 8)));
  const std::string z = Zlib(RangéesNulles(10, 10));
  std::vector<PngDeTest> p = {
      {"indexed colours with two palettes", indexées + palette + palette + données},
      {"true colours with two palettes", EntêtePng(10, 10) + palette + palette + kDonnéesPng},
      {"grey with two palettes", EntêtePng(10, 10, 8, 0) + palette + palette + données},
      {"indexed colours, the palette after the data", indexées + données + palette},
      {"an empty palette", EntêtePng(10, 10) + BlocPng("PLTE", "") + kDonnéesPng},
      {"indexed colours, a palette of a colour and a third", indexées + BlocPng("PLTE", "abcd") + données},
      {"a note before the header", BlocPng("tEXt", std::string("a\0b", 3)) + EntêtePng(10, 10) + kDonnéesPng},
      {"two headers", EntêtePng(10, 10) + EntêtePng(10, 10) + kDonnéesPng},
      {"the data split by a note",
       EntêtePng(10, 10) + BlocPng("IDAT", z.substr(0, 6)) + BlocPng("tEXt", std::string("a\0b", 3)) +
           BlocPng("IDAT", z.substr(6))},
      {"a critical chunk no decoder knows", EntêtePng(10, 10) + BlocPng("ZZZZ", "?") + kDonnéesPng},
      {"a stream that needs a dictionary", EntêtePng(10, 10) + BlocPng("IDAT", "\x78\xBB" + z.substr(2)), 0, 0, false},
      {"a stream whose window is larger than any", EntêtePng(10, 10) + BlocPng("IDAT", "\x88\x1C" + z.substr(2)), 0, 0, false},
  };
  for (PngDeTest& x : p) x.octets = kSignaturePng + x.octets + kFinPng;
  p.push_back({"no end", kSignaturePng + EntêtePng(10, 10) + kDonnéesPng});
  return p;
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

// The picture with these chunks right after its header.
inline std::string AprèsLEntête(std::string_view png, const std::string& blocs) {
  const std::size_t finEntête = kSignaturePng.size() + 25;
  return std::string(png.substr(0, finEntête)) + blocs + std::string(png.substr(finEntête));
}

// The picture with two palettes after its header: every chunk sound, which a decoder refuses.
inline std::string AvecDeuxPalettes(std::string_view png) { return AprèsLEntête(png, kPaletteNoirEtBlanc + kPaletteNoirEtBlanc); }

}  // namespace orvane::test
