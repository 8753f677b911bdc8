#pragma once
// The game's pictures are PNG files. Each is read whole in one go, within a bound, and checked in
// memory chunk by chunk (the header first, the palette, the transparency, the data, the end, and
// every chunk's CRC); its data is inflated as it goes by, into a small buffer, and must give
// exactly the rows its size needs, each with a filter a decoder knows. A picture that passes can be
// drawn: one damaged anywhere is refused where it is read, not left out of the screen without a
// word when it is drawn.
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

// The bytes of filtered rows a picture of this header needs (all seven passes when interlaced).
uint64_t TailleBrute(uint32_t largeur, uint32_t hauteur, int profondeur, int couleur, bool entrelacée);
// The compressed data those rows take at most when written in one go: deflate's worst case (stored
// or fixed blocks) and the stream's own header and check. A legal stream may be longer (a flush
// after each row, empty blocks), so this refuses nothing: where the data is not to be inflated,
// more than this is inflated all the same, since only that tells a legal stream from a bomb.
constexpr uint64_t BorneCompressée(uint64_t brut) { return brut + brut / 8 + brut / 64 + 64; }

// The CRC a chunk carries, over its type and its data.
uint32_t Crc(std::string_view typeEtDonnées);
// The size of the picture whose file holds these bytes; nothing when they are no whole, sound PNG
// that a decoder can draw whole, or give a size beyond the bounds above. Without inflater the data
// is inflated only when longer than BorneCompressée: its chunks, their order and size are checked.
std::optional<Dimensions> Vérifier(std::string_view octets, bool inflater = true);
// The same for the file open on fd, read whole with one positioned read (the descriptor's own
// position is left where it was); nothing for a file larger than kTailleMax. A file found sound
// is not read again while it stays the same file, untouched; threads that ask for one file at once
// wait for the one that reads it.
std::optional<Dimensions> Vérifier(int fd, bool inflater = true);
// The same for the file at chemin; nothing for a missing file or one that is not a regular file.
std::optional<Dimensions> Lire(const std::string& chemin, bool inflater = true);

}  // namespace orvane::png
