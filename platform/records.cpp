/*
 * Encodes items as runs of fixed-size records and reads them back. The writer appends fields at
 * the end of its buffer, and Article moves the current record's start by one record length. The
 * reader moves a position inside the current record. On both sides the first field implicitly
 * starts record 0. Any field that would cross its record's end fails and clears ok_, which stays
 * false.
 */
#include "platform/records.h"

#include <cstring>

#include "platform/text.h"

namespace orvane {

EcrivainEnregistrements::EcrivainEnregistrements(std::size_t tailleEnregistrement)
    : taille_(tailleEnregistrement) {}

// With taille_ 128 and a first item of 10 bytes, the second call sets the start to 128 and pads
// the buffer from 10 to 128 zero bytes. An item that writes nothing still takes a whole record.
EcrivainEnregistrements& EcrivainEnregistrements::Article() {
  if (premier_) {
    premier_ = false;
    debutArticle_ = 0;
  } else {
    debutArticle_ += taille_;
  }
  if (octets_.size() < debutArticle_) octets_.resize(debutArticle_, '\0');
  return *this;
}

bool EcrivainEnregistrements::Ajouter(const void* p, std::size_t n) {
  if (premier_) Article();
  // The field fits only if it ends at or before the current record's end, so nothing is ever
  // written past it.
  if (octets_.size() + n > debutArticle_ + taille_) {
    ok_ = false;
    return false;
  }
  octets_.append(static_cast<const char*>(p), n);
  return true;
}

bool EcrivainEnregistrements::Texte(std::string_view utf8) {
  const std::string octets = texte::VersCp1252(utf8);
  if (premier_) Article();
  // The length prefix and the bytes are checked together, so a text that cannot fit leaves no
  // stray length in the record.
  if (octets_.size() + 2 + octets.size() > debutArticle_ + taille_) {
    ok_ = false;
    return false;
  }
  return Entier16(static_cast<int16_t>(octets.size())) && Ajouter(octets.data(), octets.size());
}

bool EcrivainEnregistrements::Entier16(int16_t v) {
  // The two's complement bits go low byte first: -1 becomes FF FF, and 300 becomes 2C 01.
  const auto u = static_cast<uint16_t>(v);
  const unsigned char b[2] = {static_cast<unsigned char>(u & 0xFF), static_cast<unsigned char>(u >> 8)};
  return Ajouter(b, 2);
}

bool EcrivainEnregistrements::Entier32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  const unsigned char b[4] = {static_cast<unsigned char>(u & 0xFF), static_cast<unsigned char>((u >> 8) & 0xFF),
                              static_cast<unsigned char>((u >> 16) & 0xFF), static_cast<unsigned char>(u >> 24)};
  return Ajouter(b, 4);
}

bool EcrivainEnregistrements::Octet(uint8_t v) { return Ajouter(&v, 1); }

std::string EcrivainEnregistrements::OctetsComplets() const {
  std::string complet = octets_;
  // An empty writer stays empty. Otherwise the last record is padded to its full length.
  if (!premier_) complet.resize(debutArticle_ + taille_, '\0');
  return complet;
}

LecteurEnregistrements::LecteurEnregistrements(std::string_view octets, std::size_t tailleEnregistrement)
    : octets_(octets), taille_(tailleEnregistrement) {}

// A record must start strictly before the end of the data. A shorter last record, as Octets()
// writes it, is still accepted.
bool LecteurEnregistrements::Article() {
  const std::size_t suivant = premier_ ? 0 : debutArticle_ + taille_;
  if (suivant >= octets_.size()) {
    ok_ = false;
    return false;
  }
  premier_ = false;
  debutArticle_ = pos_ = suivant;
  return true;
}

bool LecteurEnregistrements::ResteArticle() const {
  const std::size_t suivant = premier_ ? 0 : debutArticle_ + taille_;
  return suivant < octets_.size();
}

bool LecteurEnregistrements::Prendre(void* p, std::size_t n) {
  if (premier_ && !Article()) return false;
  // The second test catches a field in a last record that was cut short, where the record's end
  // lies past the data.
  if (pos_ + n > debutArticle_ + taille_ || pos_ + n > octets_.size()) {
    ok_ = false;
    return false;
  }
  std::memcpy(p, octets_.data() + pos_, n);
  pos_ += n;
  return true;
}

bool LecteurEnregistrements::Entier16(int16_t& v) {
  unsigned char b[2];
  if (!Prendre(b, 2)) return false;
  v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
  return true;
}

bool LecteurEnregistrements::Entier32(int32_t& v) {
  unsigned char b[4];
  if (!Prendre(b, 4)) return false;
  v = static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
  return true;
}

bool LecteurEnregistrements::Drapeau(bool& v) {
  int16_t n;
  if (!Entier16(n)) return false;
  v = n != 0;
  return true;
}

bool LecteurEnregistrements::Octet(uint8_t& v) { return Prendre(&v, 1); }

bool LecteurEnregistrements::Texte(std::string& utf8) {
  const std::size_t avant = pos_;
  int16_t n;
  if (!Entier16(n)) return false;
  if (n < 0 || pos_ + static_cast<std::size_t>(n) > debutArticle_ + taille_ ||
      pos_ + static_cast<std::size_t>(n) > octets_.size()) {
    // The length was already consumed, so the position goes back to before it, and a failed text
    // leaves the reader where it was.
    pos_ = avant;
    ok_ = false;
    return false;
  }
  utf8 = texte::DepuisCp1252(octets_.substr(pos_, static_cast<std::size_t>(n)));
  pos_ += static_cast<std::size_t>(n);
  return true;
}

}  // namespace orvane
