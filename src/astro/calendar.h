// Calendar and time: leap years, day numbers, weekdays, sidereal time.
// Day 0 of the day count is 31 December 1974. All values are floats, also the
// whole numbers.
#pragma once

#include <string_view>

namespace astro {

// Gregorian rule for every year, also before 1582 and for year <= 0.
bool IsLeapYear(float year);
// Day number within the year (1 January = 1), leap rule on the year as given.
float DayOfYear(float day, float month, float year);
// Whole days since 31 December 1974; negative years are counted without a
// year 0 (the leap rule applies to year + 1).
float DayCount(float day, float month, float year);
// DayCount + GMT hours / 24: the time argument of the Sun, planets and Moon.
float EphemerisDays(float day, float month, float year, float gmtHours);
// The French weekday of a day count, with its leading blank (" mercredi").
std::string_view WeekdayName(float dayCount);

struct SiderealTimes {
  float greenwich = 0.0f;  // hours
  float local = 0.0f;      // hours
};
SiderealTimes SiderealTime(float dayOfYear, float year, float gmtHours, float longitude);

}  // namespace astro
