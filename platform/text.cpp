/*
 * UTF-8 text in memory is measured, cut, searched, upper-cased and cleaned by code point, and
 * converted to and from code page 1252. Most helpers either count sequences from their lead bytes
 * (LongueurSéquence, Octet) or decode to a u32string with Points and encode back with
 * DepuisPoints. Points and Len are lenient and read damaged bytes as U+FFFD or as one character,
 * while SéquenceUtf8 and EstUtf8 are strict. NomDeJoueur chains the cleaning steps in a fixed
 * order: controls removed, marks composed, then the text as code page 1252 gives it back.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace orvane::texte {
namespace {

// Length in bytes of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t LongueurSéquence(unsigned char c) {
  // Only the lead byte is looked at; the bytes after it are not checked here, so callers that
  // count characters this way treat a damaged sequence as one character.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  // Continuation bytes and 0xF8 to 0xFF land here and count as one character each.
  return 1;
}

// Byte offset of the character n (0-based), or s.size() when the text is shorter.
std::size_t Octet(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    i += LongueurSéquence(static_cast<unsigned char>(s[i]));
    --n;
  }
  // A sequence that runs past the end would leave i beyond the text; clamping keeps substr callers
  // within bounds.
  return i < s.size() ? i : s.size();
}

// The caller must pass a code point; nothing is validated, and anything from 0x10000 up takes the
// four-byte form.
void AjouterUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The characters 0x80..0x9F of code page 1252; 0 where the code page has none, and such a byte is
// read as the control character of its own value, which writes back as that same byte.
constexpr std::array<char32_t, 32> kCp1252Haut = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t MajusculeLatin(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // The Latin-1 lower-case letters lie 32 above their capitals; one code in this range is left as
  // it is.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // These capitals lie outside Latin-1, so they cannot come from the shift by 32.
  if (c == 0xFF) return 0x178;
  if (c == 0x153) return 0x152;
  if (c == 0x161) return 0x160;
  if (c == 0x17E) return 0x17D;
  return c;
}

}  // namespace

std::u32string Points(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = LongueurSéquence(c);
    // A lone continuation byte or a lead byte from 0xF8 up becomes one U+FFFD and reading goes on
    // with the next byte.
    if (n == 1) {
      out += c < 0x80 ? char32_t(c) : char32_t(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text gives a single U+FFFD and ends the decoding.
    if (i + n > s.size()) {
      out += char32_t(0xFFFD);
      break;
    }
    // The lead byte keeps 7 - n payload bits: for n = 2 the mask is 0x1F, for n = 3 it is 0x0F,
    // for n = 4 it is 0x07.
    char32_t v = c & (0x7F >> n);
    bool valide = true;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) valide = false;
      v = (v << 6) | (b & 0x3F);
    }
    out += valide ? v : char32_t(0xFFFD);
    // On a bad continuation only the lead byte is consumed, so the byte that broke the sequence is
    // read again as a start of its own.
    i += valide ? n : 1;
  }
  return out;
}

std::string DepuisPoints(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) AjouterUtf8(out, c);
  return out;
}

std::size_t Len(std::string_view s) {
  std::size_t n = 0;
  // The counter moves one lead byte at a time, so a truncated last sequence still counts as one
  // character, matching Octet.
  for (std::size_t i = 0; i < s.size(); ++n) i += LongueurSéquence(static_cast<unsigned char>(s[i]));
  return n;
}

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, Octet(s, n))); }

std::string Right(std::string_view s, std::size_t n) {
  const std::size_t len = Len(s);
  // Octet is given the position from the start, len - n; for example "héllo" with n = 2 starts at
  // character 3 and gives "lo".
  return n >= len ? std::string(s) : std::string(s.substr(Octet(s, len - n)));
}

std::string Mid(std::string_view s, std::size_t start, std::size_t n) {
  // A start of 0 is taken as 1, so Mid(s, 0) returns the whole text.
  if (start < 1) start = 1;
  const std::size_t debut = Octet(s, start - 1);
  std::string_view reste = s.substr(debut);
  return n == std::string_view::npos ? std::string(reste) : std::string(reste.substr(0, Octet(reste, n)));
}

std::size_t InStr(std::size_t start, std::string_view s, std::string_view what) {
  if (start < 1) start = 1;
  const std::size_t debut = Octet(s, start - 1);
  if (debut > s.size()) return 0;
  const std::size_t trouve = s.find(what, debut);
  if (trouve == std::string_view::npos) return 0;
  // The byte offset found is turned back into a 1-based character position. An empty what is found
  // at start itself, so InStr(1, "abc", "") gives 1.
  return Len(s.substr(0, trouve)) + 1;
}

std::string LTrim(std::string_view s) {
  const std::size_t i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  const std::size_t i = s.find_last_not_of(' ');
  return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

// Only U+0020 is stripped; tabs and other blanks stay.
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
  // Names of keys and files are mostly plain ASCII: no detour through code points for them.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string r(s);
    for (char& c : r)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
  }
  // The detour through code points is needed because the accented capitals take a different number
  // of bytes from their lower-case letters, for example 0xFF becomes 0x178.
  std::u32string p = Points(s);
  for (char32_t& c : p) c = MajusculeLatin(c);
  return DepuisPoints(p);
}

int Comparer(std::string_view a, std::string_view b) {
  // UTF-8 byte order is code-point order.
  const int c = a.compare(b);
  // Folding the result to -1, 0 or 1 keeps callers independent of the magnitude that compare
  // returns.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Space(std::size_t n) { return std::string(n, ' '); }

double Val(std::string_view s) {
  // Leading spaces and tabs are skipped, but none after the sign: "- 3" gives 0.
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  double signe = 1;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') signe = -1;
    ++i;
  }
  double v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  // No exponent is read, and the scan stops at the first other character: "12.5abc" gives 12.5 and
  // "-.5" gives -0.5.
  if (i < s.size() && s[i] == '.') {
    double echelle = 0.1;
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, echelle /= 10) v += (s[i] - '0') * echelle;
  }
  return signe * v;
}

int16_t EntierCourt(double v) {
  const double r = std::nearbyint(v);  // default rounding mode: halves to even
  // Clamped after rounding: 40000 gives 32767, and 2.5 gives 2 while 3.5 gives 4.
  if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(r);
}

std::string VersCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : Points(utf8)) {
    // These code points are their own byte in code page 1252.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    char octet = '?';
    // The table is searched whole. An index whose entry is 0 takes the code point 0x80 + index
    // itself, so that byte survives VersCp1252 after DepuisCp1252. U+FFFD from damaged input
    // becomes "?".
    for (std::size_t k = 0; k < kCp1252Haut.size(); ++k)
      if (kCp1252Haut[k] == c || (kCp1252Haut[k] == 0 && c == 0x80 + k)) octet = static_cast<char>(0x80 + k);
    out += octet;
  }
  return out;
}

std::string DepuisCp1252(std::string_view octets) {
  std::string out;
  // The reserve is only an estimate of the growth from multi-byte characters; the string still
  // grows as needed.
  out.reserve(octets.size() + octets.size() / 4);
  for (char ch : octets) {
    const auto c = static_cast<unsigned char>(ch);
    char32_t v = c;
    // The table is indexed by c - 0x80, the same offset VersCp1252 adds back.
    if (c >= 0x80 && c <= 0x9F) v = kCp1252Haut[c - 0x80] ? kCp1252Haut[c - 0x80] : char32_t(c);
    AjouterUtf8(out, v);
  }
  return out;
}

std::string CommeEnCp1252(std::string_view utf8) { return DepuisCp1252(VersCp1252(utf8)); }

// For example "é" passes, while any character outside the code page comes back as "?" and fails.
bool TenuEnCp1252(std::string_view utf8) { return CommeEnCp1252(utf8) == utf8; }

bool EstContrôle(char32_t c) {
  // C0, DEL and C1 are tested by range first, so most characters never reach the table scan.
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  struct Plage {
    char32_t de, à;
  };
  // The format characters of Unicode 15, with the line and paragraph separators (U+2028, U+2029)
  // that the range from U+2028 to U+202E takes in.
  static constexpr Plage kFormat[] = {
      {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
      {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E},
      {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD},
      {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  for (const Plage& p : kFormat)
    if (c >= p.de && c <= p.à) return true;
  return false;
}

bool SansContrôle(std::string_view s) {
  const std::u32string points = Points(s);
  return std::none_of(points.begin(), points.end(), EstContrôle);
}

std::string SansCaractèresDeContrôle(std::string_view s) {
  // When nothing has to go, the input comes back byte for byte rather than decoded and encoded
  // again.
  if (SansContrôle(s)) return std::string(s);
  std::u32string points = Points(s);
  // The removal leaves the surrounding characters in their order.
  std::erase_if(points, EstContrôle);
  return DepuisPoints(points);
}

namespace {

struct Composition {
  char32_t lettre, marque, composée;
};
// The canonical compositions of Unicode whose result code page 1252 holds (generated with Python's
// unicodedata). Œ and œ are ligatures, not compositions.
constexpr Composition kCompositions[] = {
    {0x0041, 0x0300, 0x00C0}, {0x0041, 0x0301, 0x00C1}, {0x0041, 0x0302, 0x00C2}, {0x0041, 0x0303, 0x00C3},
    {0x0041, 0x0308, 0x00C4}, {0x0041, 0x030A, 0x00C5}, {0x0043, 0x0327, 0x00C7}, {0x0045, 0x0300, 0x00C8},
    {0x0045, 0x0301, 0x00C9}, {0x0045, 0x0302, 0x00CA}, {0x0045, 0x0308, 0x00CB}, {0x0049, 0x0300, 0x00CC},
    {0x0049, 0x0301, 0x00CD}, {0x0049, 0x0302, 0x00CE}, {0x0049, 0x0308, 0x00CF}, {0x004E, 0x0303, 0x00D1},
    {0x004F, 0x0300, 0x00D2}, {0x004F, 0x0301, 0x00D3}, {0x004F, 0x0302, 0x00D4}, {0x004F, 0x0303, 0x00D5},
    {0x004F, 0x0308, 0x00D6}, {0x0053, 0x030C, 0x0160}, {0x0055, 0x0300, 0x00D9}, {0x0055, 0x0301, 0x00DA},
    {0x0055, 0x0302, 0x00DB}, {0x0055, 0x0308, 0x00DC}, {0x0059, 0x0301, 0x00DD}, {0x0059, 0x0308, 0x0178},
    {0x005A, 0x030C, 0x017D}, {0x0061, 0x0300, 0x00E0}, {0x0061, 0x0301, 0x00E1}, {0x0061, 0x0302, 0x00E2},
    {0x0061, 0x0303, 0x00E3}, {0x0061, 0x0308, 0x00E4}, {0x0061, 0x030A, 0x00E5}, {0x0063, 0x0327, 0x00E7},
    {0x0065, 0x0300, 0x00E8}, {0x0065, 0x0301, 0x00E9}, {0x0065, 0x0302, 0x00EA}, {0x0065, 0x0308, 0x00EB},
    {0x0069, 0x0300, 0x00EC}, {0x0069, 0x0301, 0x00ED}, {0x0069, 0x0302, 0x00EE}, {0x0069, 0x0308, 0x00EF},
    {0x006E, 0x0303, 0x00F1}, {0x006F, 0x0300, 0x00F2}, {0x006F, 0x0301, 0x00F3}, {0x006F, 0x0302, 0x00F4},
    {0x006F, 0x0303, 0x00F5}, {0x006F, 0x0308, 0x00F6}, {0x0073, 0x030C, 0x0161}, {0x0075, 0x0300, 0x00F9},
    {0x0075, 0x0301, 0x00FA}, {0x0075, 0x0302, 0x00FB}, {0x0075, 0x0308, 0x00FC}, {0x0079, 0x0301, 0x00FD},
    {0x0079, 0x0308, 0x00FF}, {0x007A, 0x030C, 0x017E},
};

// The character a letter and a mark make, 0 when the table joins none.
char32_t Composée(char32_t lettre, char32_t marque) {
  // A linear scan of the small table; the order of its entries does not matter because each pair
  // is unique.
  for (const Composition& k : kCompositions)
    if (k.lettre == lettre && k.marque == marque) return k.composée;
  return 0;
}

}  // namespace

std::string Composé(std::string_view s) {
  std::u32string r;
  for (char32_t c : Points(s)) {
    // A mark joins the letter just before it; one that joins nothing ends the letter's marks.
    if (!r.empty())
      if (const char32_t j = Composée(r.back(), c)) {
        // Once joined, the last character is no longer a plain letter, so a second mark finds no
        // pair and is appended after it.
        r.back() = j;
        continue;
      }
    r += c;
  }
  return DepuisPoints(r);
}

// The order matters. Controls go first so that one between a letter and its mark does not keep
// them apart. Composition comes before code page 1252, or "e" + U+0301 would become "e?".
std::string NomDeJoueur(std::string_view s) { return CommeEnCp1252(Composé(SansCaractèresDeContrôle(s))); }

bool EstInvisible(char32_t c) {
  if (EstContrôle(c)) return true;
  // The space separators but U+0020, and the Hangul and Braille blanks.
  static constexpr char32_t kBlancs[] = {0x00A0, 0x1680, 0x202F, 0x205F, 0x3000,
                                         0x115F, 0x1160, 0x2800, 0x3164, 0xFFA0};
  // U+2000 to U+200A are tested as a range; the other blanks are searched in the short list.
  return (c >= 0x2000 && c <= 0x200A) || std::find(std::begin(kBlancs), std::end(kBlancs), c) != std::end(kBlancs);
}

std::size_t SéquenceUtf8(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const auto c = static_cast<unsigned char>(s[i]);
  const std::size_t n = LongueurSéquence(c);
  // A continuation byte or a lead byte from 0xF8 up starts no sequence, unlike in Points, which
  // reads it as U+FFFD.
  if (n == 1) return c < 0x80 ? 1 : 0;
  if (i + n > s.size()) return 0;
  char32_t v = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b & 0x3F);
  }
  // kMinimum is indexed by the length; the smallest code point each length may carry rejects
  // overlong forms: C0 80 decodes to 0, below 0x80, and gives 0.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMinimum[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  return n;
}

bool EstUtf8(std::string_view octets) {
  for (std::size_t i = 0; i < octets.size();) {
    const std::size_t n = SéquenceUtf8(octets, i);
    // The first malformed sequence decides; the rest of the text is not read.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string AvecCRLF(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '\r' || s[k] == '\n') {
      r += "\r\n";
      // A CR directly followed by LF counts as one break, while "\n\r" makes two; "a\r\nb\nc"
      // gives "a\r\nb\r\nc".
      if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') ++k;
    } else {
      r += s[k];
    }
  }
  return r;
}

}  // namespace orvane::texte
