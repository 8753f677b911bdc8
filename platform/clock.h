#pragma once
// The system date and its short format.
#include <string>

namespace orvane {

struct Date {
  int jour = 1, mois = 1, année = 2000;
  bool operator==(const Date&) const = default;
};

class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual Date Aujourdhui() = 0;
};

class HorlogeSystème : public Horloge {
 public:
  Date Aujourdhui() override;
};

// The short date format of this system: dd/mm/yyyy.
std::string DateCourte(const Date& d);
// Reads a short date; false when the text is not one (31/02 included).
bool LireDateCourte(const std::string& texte, Date& d);
// Days since a fixed origin, to compare and subtract dates.
long NuméroJour(const Date& d);
// The date of a day number.
Date DateDuJour(long numéro);
// Earlier, by days.
inline bool Avant(const Date& a, const Date& b) { return NuméroJour(a) < NuméroJour(b); }

}  // namespace orvane
