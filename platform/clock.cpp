#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace orvane {

Date HorlogeSystème::Aujourdhui() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

std::string DateCourte(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.jour, d.mois, d.année);
  return buf;
}

bool LireDateCourte(const std::string& texte, Date& d) {
  int j = 0, m = 0, a = 0;
  char fin = 0;
  if (std::sscanf(texte.c_str(), "%d/%d/%d%c", &j, &m, &a, &fin) != 3) return false;
  if (m < 1 || m > 12 || j < 1 || a < 100 || a > 9999) return false;
  if (DateDuJour(NuméroJour({j, m, a})).jour != j) return false;  // the 31st of a 30-day month
  d = Date{j, m, a};
  return true;
}

long NuméroJour(const Date& d) {
  // Days from civil (proleptic Gregorian).
  const int y = d.année - (d.mois <= 2);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (d.mois + (d.mois > 2 ? -3 : 9)) + 2) / 5 + d.jour - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

Date DateDuJour(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const long y = static_cast<long>(yoe) + era * 400 + (m <= 2);
  return Date{d, m, static_cast<int>(y)};
}

}  // namespace orvane
