// GMT instants: the program's one instant type, its civil date and second of
// the day, the precise sky's instant (UT1, TT) and the chart's epoch of it,
// and the text forms of dates and times.
//
// GMT is taken as UT1 (as the precise sky does) and has no leap seconds: a
// day is 86400 s. Whole seconds are counted from 1970-01-01 00:00 GMT in the
// program's calendar (astro/calendar.h: Gregorian for every year, no year 0).
// Times are given to the nearest second or minute, never cut: an instant
// that rounds to the next day's 00:00 is the next day's.
#pragma once

#include <cstdint>
#include <string>

#include "astro/calendar.h"
#include "astro/types.h"
#include "base/result.h"
#include "precise/precise.h"

namespace tempo {

// The quotient of a / b rounded down (b > 0): the day of a second before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// Whole seconds since 1970-01-01 00:00 GMT.
using UnixSeconds = std::int64_t;

// An instant: whole seconds and the fraction of the next.
struct GmtInstant {
  UnixSeconds whole_s = 0;
  double fraction_s = 0.0;  // [0, 1)
};

// A date and a time of day to the second, in GMT or in a zone.
struct CivilTime {
  astro::CivilDay day{1970, 1, 1};
  int second = 0;  // of the day, 0-86399
};

// The instant of a GMT date and second of the day (which may run past the day).
UnixSeconds FromGmt(astro::CivilDay day, std::int64_t secondOfDay);
// The GMT date and time of an instant.
CivilTime ToGmt(UnixSeconds instant);

// The instant of a UT1 modified Julian date (JD - 2400000.5).
GmtInstant FromUt1Mjd(double ut1_mjd_days);
// An instant to the nearest second, and to the nearest minute (whole seconds
// since 1970, a multiple of 60); half-way goes to the later.
UnixSeconds NearestSecond(const GmtInstant& instant);
UnixSeconds NearestMinute(const GmtInstant& instant);
// The GMT date and second of the day of a UT1 date, to the nearest second.
CivilTime SecondOfUt1(double ut1_mjd_days);

// The precise sky's instant of a GMT date and second of the day (which may
// run past the day), as precise::InstantFromCivil reads a date and hours;
// its years are -4800 to 9999.
base::Result<precise::Instant> PreciseInstant(astro::CivilDay day, double secondOfDay);

// The chart's epoch of a GMT date and minute of the day, as the time question
// forms it from "H:MM" (astro::MinuteEpoch: hours + minutes / 60 in single
// precision; minutes beyond the day carried into the next days).
astro::ObservationEpoch ChartEpoch(astro::CivilDay day, std::int64_t minuteOfDay);
// The chart's epoch of an instant: its minute as above, the seconds beyond
// the minute added as hours.
astro::ObservationEpoch ChartEpoch(UnixSeconds instant);

// Text forms, the program's one home of them: "1996-04-04" ("-44-03-15"
// before the common era: the year unpadded), "4.4.1996" (the French tables'
// date), "00:15" of a minute of the day, "00:15:07" of a second of the day (an
// instant is first taken to the nearest minute or second, above).
std::string IsoDateText(astro::CivilDay day);
std::string DayText(astro::CivilDay day);
std::string MinuteText(int minuteOfDay);
std::string SecondText(int secondOfDay);

}  // namespace tempo
