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

// [-]Y-M-D with unsigned decimal numbers ("1996-4-4", "-44-03-15"): a leading
// "-" makes the year negative (-1 is the year before year 1). Like the date
// dialogue: year not 0 (and within single precision), month in (0, 12], day
// in (0, 31] (not checked against the month's length).
bool ParseDate(std::string_view text, float& year, float& month, float& day,
               std::string& error);

// GMT time of day: "H:MM" or "HH:MM" (hours + minutes / 60 in float, as the
// time dialogue computes it; minutes 00-59), or decimal hours ("9.5").
// The result must lie in [0, 24].
bool ParseTime(std::string_view text, float& hours, std::string& error);

// A real day of the program's calendar in whole numbers (as --date's form):
// no year 0, the month's length under the program's leap rule.
bool ParseCivilDay(std::string_view text, astro::CivilDay& day, std::string& error);

// --today: "MM-DD-YYYY" or Y-M-D naming a real day of the years 1 to 9999,
// given back as "MM-DD-YYYY", the form the date dialogue reads.
bool ParseToday(std::string_view text, std::string& today, std::string& error);

// --lat and --lon, required, each a number; the error names the option.
bool ParsePlace(const Options& options, astro::ObserverSite& site, std::string& error);

// --lat, --lon, --date and --time, required for `mode` (its option's name in
// the message).
bool ParseSky(const Options& options, const char* mode, astro::ObserverSite& site,
              astro::ObservationEpoch& epoch, std::string& error);

}  // namespace app
