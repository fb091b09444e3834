// The listings' date and time texts, in GMT or in the zone of --tz.
// These are civil-time texts: their home is the time room (zones), where
// they go when it takes them; the listings here are their only users.
#pragma once

#include <string>

#include "astro/calendar.h"
#include "eclipses/circumstances.h"
#include "eclipses/search.h"
#include "time/zones.h"

namespace report {

// "12.8.2026", "15.3.-44".
std::string DayText(const astro::CivilDay& day);
// "2026-08-12", "-44-03-15": the year unpadded.
std::string IsoDateText(const astro::CivilDay& day);
// "06:05" from the minutes of the day; "06:05:09" from its seconds.
std::string ClockMinuteText(int minute_of_day);
std::string ClockSecondText(int second_of_day);

// "1996-04-04" and "00:15": texts --date and --time read back to the same
// epoch.
std::string MomentDate(const eclipses::EclipseMoment& m);
std::string MomentTime(const eclipses::EclipseMoment& m);

// An instant as a zone shows it (GMT without one): the civil date and time
// there, and the offset ("+01:00"; empty in GMT).
struct ShownTime {
  tempo::CivilTime civil;
  std::string offset;
};
ShownTime ShownAt(const tempo::Zone* zone, tempo::UnixSeconds instant);
// The same of a GMT second: as given, without an offset, in GMT.
ShownTime ShownAt(const tempo::Zone* zone, const tempo::CivilTime& gmt);

}  // namespace report
