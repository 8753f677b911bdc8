/*
 * Gives the local date from the system clock, writes and reads it as dd/mm/yyyy, and turns dates
 * into day counts and back. Both conversions use the std::chrono civil calendar, where day 0 is
 * 01/01/1970.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace orvane {
namespace {

std::chrono::year_month_day Calendrier(const Date& d) {
  return std::chrono::year(d.année) / std::chrono::month(static_cast<unsigned>(d.mois)) /
         std::chrono::day(static_cast<unsigned>(d.jour));
}

}  // namespace

Date HorlogeSystème::Aujourdhui() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_mon counts from 0 and tm_year from 1900.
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
  // The trailing %c only converts when characters follow the year, so "01/02/2003x" or a trailing
  // space gives 4 and is rejected.
  if (std::sscanf(texte.c_str(), "%d/%d/%d%c", &j, &m, &a, &fin) != 3) return false;
  if (m < 1 || m > 12 || j < 1 || j > 31 || a < 100 || a > 9999) return false;
  if (!Calendrier({j, m, a}).ok()) return false;  // the 31st of a 30-day month
  d = Date{j, m, a};
  return true;
}

// Example: 01/01/1970 is 0, 02/01/1970 is 1, and dates before 1970 are negative.
long NuméroJour(const Date& d) { return std::chrono::sys_days(Calendrier(d)).time_since_epoch().count(); }

Date DateDuJour(long numéro) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days(std::chrono::days(numéro))};
  return Date{static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(ymd.year())};
}

}  // namespace orvane
