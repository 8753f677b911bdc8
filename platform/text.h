#pragma once
// Text helpers. Every text in memory is UTF-8; every count here is in characters (code points),
// never in bytes, so that accented names measure as the player sees them.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::texte {

// Number of characters of a UTF-8 text.
std::size_t Len(std::string_view s);
// The first n characters (the whole text when shorter).
std::string Left(std::string_view s, std::size_t n);
// The last n characters.
std::string Right(std::string_view s, std::size_t n);
// n characters from the 1-based character position start (to the end when n is npos).
std::string Mid(std::string_view s, std::size_t start, std::size_t n = std::string_view::npos);
// 1-based character position of what at or after character start; 0 when absent.
std::size_t InStr(std::size_t start, std::string_view s, std::string_view what);
// Without the surrounding blanks (spaces only, as the classic Trim$).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Upper case of the Latin-1 letters, accented ones included ("é" gives "É").
std::string UCase(std::string_view s);
// Ordinal comparison by character code: <0, 0 or >0.
int Comparer(std::string_view a, std::string_view b);
// n blanks.
std::string Space(std::size_t n);
// The leading number of a text: optional sign, digits, optional decimal part; 0 when none.
double Val(std::string_view s);
// Val converted to a 16-bit integer, halves rounded to even, clamped to the 16-bit range.
int16_t EntierCourt(double v);

// Every line break ("\r\n", a lone "\n" or a lone "\r") as CR LF, the files' own.
std::string AvecCRLF(std::string_view s);

// Code page 1252. A character that the code page cannot hold becomes "?".
std::string VersCp1252(std::string_view utf8);
std::string DepuisCp1252(std::string_view octets);
// True when every character of the text has a byte of its own in code page 1252 (no "?" needed).
bool TenuEnCp1252(std::string_view utf8);
// The text as a file of the game gives it back: each character code page 1252 cannot hold is "?".
std::string CommeEnCp1252(std::string_view utf8);

// Length of the well-formed UTF-8 sequence that starts at byte i, 0 when the bytes there start none.
std::size_t SéquenceUtf8(std::string_view s, std::size_t i);
// True when the bytes are well-formed UTF-8 (no overlong form, surrogate or code point beyond
// U+10FFFF).
bool EstUtf8(std::string_view octets);

// The one rule for a text read from a file, the store or the web and shown to the player (titles,
// descriptions, player names, best scores): false when it holds a character that is not drawn as
// itself or that moves the others: the C0 and C1 controls and DEL (U+0000-U+001F, U+007F-U+009F),
// the line and paragraph separators (U+2028, U+2029) and every Unicode format character
// (category Cf: bidirectional marks, embeddings, overrides and isolates U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069; zero-width characters U+200B-U+200D, U+2060-U+2064; the byte-order
// mark U+FEFF; the soft hyphen U+00AD; tags U+E0001, U+E0020-U+E007F; and the rarer others).
// One of them turns a line around or hides text in it.
bool EstContrôle(char32_t c);
bool SansContrôle(std::string_view s);
// The text without the characters SansContrôle refuses: what the player types is kept so.
std::string SansCaractèresDeContrôle(std::string_view s);
// The text with each letter and the combining mark after it joined into the one character code page
// 1252 holds for them, as the canonical composition (NFC) joins them: "e" + U+0301 gives "é". Only
// those pairs are joined; every other mark stays where it is.
std::string Composé(std::string_view s);
// A player's name as the game keeps it, typed, pasted or read from a file: without the characters
// SansContrôle refuses, its accents pasted apart composed, and as code page 1252 holds it, so that
// what is shown is what is written.
std::string NomDeJoueur(std::string_view s);
// A character a message cannot show between quotes: one SansContrôle refuses, a space other than
// U+0020 (U+00A0, U+2000-U+200A, U+202F, U+3000...) or a filler drawn as nothing.
bool EstInvisible(char32_t c);

// Splits a UTF-8 text into its code points (invalid bytes read as U+FFFD).
std::u32string Points(std::string_view s);
std::string DepuisPoints(std::u32string_view s);

}  // namespace orvane::texte
