// The strict parsers of the command-line numbers, dates and times, shared by
// the modes. Each returns false with one line in `error` naming what is wrong.
#pragma once

#include <string>
#include <string_view>

#include "astro/calendar.h"
#include "astro/types.h"
#include "command_line.h"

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

}  // namespace app
