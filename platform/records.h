#pragma once
// The fixed-length record codec shared by every file of the game (setup-and-scores files, saved
// games, the information file): each item starts a record of its own; texts are a 16-bit length
// followed by code page 1252 bytes; integers are little-endian; flags are 16-bit, True = -1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class EcrivainEnregistrements {
 public:
  explicit EcrivainEnregistrements(std::size_t tailleEnregistrement = 128);

  // Starts the next item at the start of the next record (the previous one is padded with zeros).
  EcrivainEnregistrements& Article();
  // Fields of the current item. Each returns false (and writes nothing) when the field would not
  // fit in the record; Ok() then stays false.
  bool Texte(std::string_view utf8);
  bool Entier16(int16_t v);
  bool Entier32(int32_t v);
  bool Drapeau(bool v) { return Entier16(v ? -1 : 0); }
  bool Octet(uint8_t v);

  bool Ok() const { return ok_; }
  // The bytes so far: the file ends right after the last item (no padding of the last record).
  const std::string& Octets() const { return octets_; }
  // The bytes with the last record padded to its full length (for files written in place).
  std::string OctetsComplets() const;

 private:
  bool Ajouter(const void* p, std::size_t n);
  std::size_t taille_;
  std::size_t debutArticle_ = 0;
  bool premier_ = true;
  bool ok_ = true;
  std::string octets_;
};

class LecteurEnregistrements {
 public:
  LecteurEnregistrements(std::string_view octets, std::size_t tailleEnregistrement = 128);

  // Moves to the start of the next record; false when no record starts before the end.
  bool Article();
  bool ResteArticle() const;
  // Fields of the current item. Each returns false when the field runs past the item's record or
  // past the end of the data, and leaves its argument unchanged; Ok() then stays false.
  bool Texte(std::string& utf8);
  bool Entier16(int16_t& v);
  bool Entier32(int32_t& v);
  bool Drapeau(bool& v);
  bool Octet(uint8_t& v);

  bool Ok() const { return ok_; }

 private:
  bool Prendre(void* p, std::size_t n);
  std::string_view octets_;
  std::size_t taille_;
  std::size_t debutArticle_ = 0;
  std::size_t pos_ = 0;
  bool premier_ = true;
  bool ok_ = true;
};

}  // namespace orvane
