// Calendar and time: leap years, day numbers, weekdays, sidereal time.
// Day 0 of the day count is 31 December 1974. All values are floats, also the
// whole numbers; truncations are done on floats, so any year (1e30, -3e38,
// inf, NaN) gives a defined value without integer overflow.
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

// Weekday index of a day count, 0 = Sunday ... 6 = Saturday. A fractional
// count names the day it falls in; a non-finite count gives 0.
int WeekdayIndex(float dayCount);
// The French weekday of a day count, with its leading blank (" mercredi");
// the name of WeekdayIndex.
std::string_view WeekdayName(float dayCount);

struct SiderealTimes {
  float greenwich = 0.0f;  // hours
  float local = 0.0f;      // hours
};
// Greenwich and local sidereal time for a day of the year (DayOfYear), the
// year as entered, GMT hours and the east longitude in degrees.
SiderealTimes SiderealTime(float dayOfYear, float year, float gmtHours, float longitude);

}  // namespace astro
