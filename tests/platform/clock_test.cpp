#include "platform/clock.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Dates are stored in the registry as short-format text and compared in days (the update notice
// comes back every 60 days).
TEST(Date, ShortFormatRoundTripsAndRefusesWhatIsNotADate) {
  EXPECT_EQ(DateCourte({4, 2, 2007}), "04/02/2007");
  Date d;
  ASSERT_TRUE(LireDateCourte("24/02/2007", d));
  EXPECT_EQ(d.jour, 24);
  EXPECT_EQ(d.mois, 2);
  EXPECT_EQ(d.année, 2007);
  for (const char* mauvaise : {"", "2007-02-24", "24/13/2007", "00/01/2007", "24/02/2007x", "abc", "31/04/2007",
                                "29/02/2007"}) {
    Date inchangée{1, 1, 2000};
    EXPECT_FALSE(LireDateCourte(mauvaise, inchangée)) << mauvaise;
    EXPECT_EQ(inchangée.année, 2000);
  }
}

TEST(Date, DayNumbersCountAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(NuméroJour({1, 3, 2024}) - NuméroJour({28, 2, 2024}), 2);  // 29 February
  EXPECT_EQ(NuméroJour({1, 3, 2023}) - NuméroJour({28, 2, 2023}), 1);
  EXPECT_EQ(NuméroJour({1, 1, 2027}) - NuméroJour({31, 12, 2026}), 1);
  EXPECT_EQ(NuméroJour({1, 1, 1970}), 0);
  for (const Date d : {Date{29, 2, 2024}, Date{30, 12, 1899}, Date{1, 1, 1900}, Date{31, 12, 2099}})
    EXPECT_EQ(DateDuJour(NuméroJour(d)), d);
}

}  // namespace
}  // namespace orvane
