#pragma once
// The game's pictures are PNG files. Each is read whole, within a bound, and its structure checked
// chunk by chunk (the header first, the data, the end, and every chunk's CRC), which costs a read,
// not a decode: a picture damaged past its header is refused where it is read, not left out of
// the screen without a word when it is drawn.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::png {

// No picture of the game comes near this size: a larger file is not read.
inline constexpr std::size_t kTailleMax = std::size_t{4} << 20;
// A picture wider, higher or larger than this could not be drawn: it is refused like a damaged one.
inline constexpr uint32_t kCôtéMax = 16384;
inline constexpr uint64_t kPixelsMax = uint64_t{4096} * 4096;

// A size a picture of the game may have: neither side nor the area beyond the bounds above.
constexpr bool Dessinable(uint32_t largeur, uint32_t hauteur) {
  return largeur > 0 && hauteur > 0 && largeur <= kCôtéMax && hauteur <= kCôtéMax &&
         uint64_t{largeur} * hauteur <= kPixelsMax;
}

struct Dimensions {
  int largeur = 0;
  int hauteur = 0;
};

// The CRC a chunk carries, over its type and its data.
uint32_t Crc(std::string_view typeEtDonnées);
// The size of the picture whose file holds these bytes; nothing when they are no whole, sound PNG
// or give a size beyond the bounds above.
std::optional<Dimensions> Vérifier(std::string_view octets);
// The bytes of a picture file that pass Vérifier, and its size; nothing for a missing file, one
// that is not a regular file, or one larger than kTailleMax.
std::optional<std::string> Lire(const std::string& chemin, Dimensions* dimensions = nullptr);

}  // namespace orvane::png
