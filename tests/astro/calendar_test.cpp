// Calendar: day counts, weekdays, leap years, day of year, sidereal time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/calendar.h"

namespace astro {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Calendar, DayCountEpochAndWeekdays) {
  EXPECT_EQ(DayCount(31, 12, 1974), 0.0f);
  EXPECT_EQ(DayCount(1, 1, 1975), 1.0f);
  EXPECT_EQ(WeekdayName(DayCount(1, 1, 1975)), " mercredi");
  EXPECT_EQ(WeekdayName(DayCount(28, 2, 1700)), " dimanche");
  EXPECT_EQ(WeekdayName(DayCount(27, 2, 1700)), " samedi");
  EXPECT_EQ(WeekdayName(DayCount(1, 1, 2000)), " samedi");
  EXPECT_EQ(WeekdayName(DayCount(4, 4, 1996)), " jeudi");
  // A whole leap year and a whole common year.
  EXPECT_EQ(DayCount(1, 1, 2001) - DayCount(1, 1, 2000), 366.0f);
  EXPECT_EQ(DayCount(1, 1, 1901) - DayCount(1, 1, 1900), 365.0f);
  EXPECT_EQ(EphemerisDays(1, 1, 2000, 12), 9132.5f);
}

TEST(Calendar, WeekdayCycleRunsBackwardsBelowTheReference) {
  // S = N + 720988 - 620606: S = -1 is a Saturday, S = -7 a Sunday.
  EXPECT_EQ(WeekdayIndex(-100383.0f), 6);
  EXPECT_EQ(WeekdayIndex(-100389.0f), 0);
  EXPECT_EQ(WeekdayIndex(-100382.0f), 0);
  // A fractional count names the day it falls in.
  EXPECT_EQ(WeekdayIndex(1.5f), WeekdayIndex(1.0f));
  EXPECT_EQ(WeekdayIndex(-0.5f), WeekdayIndex(-1.0f));
}

TEST(Calendar, WeekdayOfExtremeCountsIsDefined) {
  EXPECT_EQ(WeekdayName(kNaN), " dimanche");
  EXPECT_EQ(WeekdayName(kInf), " dimanche");
  EXPECT_EQ(WeekdayName(-kInf), " dimanche");
  for (float n : {1e30f, -3e38f, 3.4e38f, 16777217.0f}) {
    const int w = WeekdayIndex(n);
    EXPECT_GE(w, 0) << n;
    EXPECT_LE(w, 6) << n;
  }
}

TEST(Calendar, LeapYears) {
  for (float y : {1996.0f, 2000.0f, 1600.0f, 0.0f, -4.0f}) EXPECT_TRUE(IsLeapYear(y)) << y;
  for (float y : {1900.0f, 2100.0f, 1995.0f, -1.0f, 1.0f}) EXPECT_FALSE(IsLeapYear(y)) << y;
}

TEST(Calendar, DayOfYear) {
  struct Case { float day, month, year, expected; };
  const Case cases[] = {
      {1, 3, 2000, 61}, {1, 3, 1900, 60}, {1, 3, 1995, 60}, {31, 12, 2000, 366},
      {31, 12, 1995, 365}, {1, 2, 1995, 32}, {29, 2, 1996, 60}, {1, 4, 1996, 92},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfYear(c.day, c.month, c.year), c.expected) << c.day << "." << c.month << "." << c.year;
  }
  for (float y : {1995.0f, 1996.0f, 1900.0f, 2000.0f, -1.0f}) {
    EXPECT_EQ(DayOfYear(1, 1, y), 1.0f);
    EXPECT_EQ(DayOfYear(2, 1, y), 2.0f);
  }
}

TEST(Calendar, NegativeYearLeapRuleDiffersBetweenDayCountAndDayOfYear) {
  // Year -1: DayCount applies the rule to year 0 (leap), DayOfYear to -1 (not).
  EXPECT_EQ(DayCount(1, 3, -1) - DayCount(1, 1, -1), 60.0f);
  EXPECT_EQ(DayOfYear(1, 3, -1) - DayOfYear(1, 1, -1), 59.0f);
  EXPECT_EQ(DayCount(1, 1, 1) - DayCount(1, 1, -1), 367.0f);  // 366 days and the count's gap at year 0
  EXPECT_LT(DayCount(1, 1, -4713), 0.0f);
}

TEST(Calendar, ExtremeYearsGiveDefinedValues) {
  // Truncations work on floats: no integer conversion, no hang.
  EXPECT_TRUE(std::isfinite(DayCount(1, 1, 1e30f)));
  EXPECT_GT(DayCount(1, 1, 1e30f), 0.0f);
  EXPECT_EQ(DayCount(1, 1, -3e38f), -kInf);  // 365 x -3e38 overflows to -inf
  EXPECT_TRUE(std::isnan(DayCount(1, 1, kNaN)));
  EXPECT_TRUE(std::isfinite(DayOfYear(1, 1, 1e30f)));
  EXPECT_FALSE(std::isnan(EphemerisDays(31, 12, 1e30f, 23.99f)));
  (void)SiderealTime(1, -3e38f, 12, 6.63f);  // ends
}

TEST(Calendar, SiderealTime) {
  const SiderealTimes t1975 = SiderealTime(DayOfYear(1, 1, 1975), 1975, 0, 0);
  EXPECT_NEAR(t1975.greenwich, 24.0f - 17.334291f, 1e-5f);  // T0 = 0.065709 - 17.4
  EXPECT_EQ(t1975.local, t1975.greenwich);

  const SiderealTimes t2000 = SiderealTime(DayOfYear(1, 1, 2000), 2000, 12, 0);
  EXPECT_NEAR(t2000.greenwich, 18.700f, 5e-4f);

  const SiderealTimes lausanne = SiderealTime(1, 1975, 0, 6.63f);
  EXPECT_NEAR(lausanne.local - lausanne.greenwich, 0.442f, 1e-6f);

  // West of Greenwich the local time wraps below zero once.
  const SiderealTimes west = SiderealTime(1, 1975, 0, -180.0f);
  EXPECT_NEAR(west.local, t1975.greenwich - 12.0f + 24.0f, 1e-5f);
  // Late in the day the Greenwich time wraps above 24 once.
  const SiderealTimes late = SiderealTime(365, 1975, 23.5f, 0);
  EXPECT_GE(late.greenwich, 0.0f);
  EXPECT_LT(late.greenwich, 24.0f);
}

}  // namespace
}  // namespace astro
