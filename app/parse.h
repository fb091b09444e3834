// The strict parsers of the command-line numbers, dates and times, shared by
// the modes. Each returns false with one line in `error` naming what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/calendar.h"
#include "astro/types.h"
#include "command_line.h"
#include "time/zones.h"

namespace app {

// The whole text must be a number: optional sign, digits with at most one
// decimal point, optional exponent (E or e, optional sign, digits). No blanks,
// nothing beyond the single-precision range. The value is that of
// text::NumberValue, as a dialogue answer would give.
bool ParseNumber(std::string_view text, float& value, std::string& error);

// --date: a real day (ParseCivilDay) as the epoch's floats.
bool ParseDate(std::string_view text, float& year, float& month, float& day,
               std::string& error);

// GMT time of day: "H:MM" or "HH:MM" (hours + minutes / 60 in float, as the
// time dialogue computes it; minutes 00-59), or decimal hours ("9.5").
// The result must lie in [0, 24].
bool ParseTime(std::string_view text, float& hours, std::string& error);

// --date, --from, --to: a real day of the program's calendar
// (astro::ReadDayText: [-]Y-M-D in whole numbers or MM-DD-YYYY; no year 0,
// the month's length under the program's leap rule, years within
// +-astro::kMaxTextYear).
bool ParseCivilDay(std::string_view text, astro::CivilDay& day, std::string& error);

// --today: what --date takes (ParseCivilDay), of the years 1 to 9999 (the
// date dialogue's today has a four-digit year), given back as "MM-DD-YYYY",
// the form the date dialogue reads.
bool ParseToday(std::string_view text, std::string& today, std::string& error);

// --lat and --lon, required, each a number, the latitude within +-90 and
// the longitude within +-180; the error names the option and the range.
bool ParsePlace(const Options& options, astro::ObserverSite& site, std::string& error);

// --lat, --lon, --date and --time, required for `mode` (its option's name in
// the message).
bool ParseSky(const Options& options, const char* mode, astro::ObserverSite& site,
              astro::ObservationEpoch& epoch, std::string& error);

// ---- --tz and --now ---------------------------------------------------------

// --tz: the zone, or none without --tz.
bool ParseZone(const Options& options, std::optional<tempo::Zone>& zone, std::string& error);

// The time of a place, date and time mode (--ephemeris, --render): the GMT
// epoch the chart takes, and what the printed times need.
struct SkyTime {
  astro::ObservationEpoch epoch;      // GMT
  std::optional<tempo::Zone> zone;    // --tz
  // The instant of the epoch, when it is one: with --tz or --now, or a
  // --date that is a day of the years 1 to 9999 with an H:MM --time.
  std::optional<tempo::UnixSeconds> instant;
  // --date (or --now's date) as a day of the calendar in the zone (GMT
  // without --tz): the day of the rise and set times; none when --date is
  // not one (a day 31 of a shorter month, a fractional day).
  std::optional<astro::CivilDay> day;
};

// As ParseSky, with --tz (--date and --time are then the zone's civil date
// and time: a time the zone skips is refused, a repeated one is its first
// occurrence; years 1 to 9999) and --now (the clock's current minute in
// place of --date and --time).
bool ParseSkyTime(const Options& options, const char* mode, astro::ObserverSite& site,
                  SkyTime& time, std::string& error);

}  // namespace app
