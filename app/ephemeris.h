// The --ephemeris mode: the positions of the Sun, the planets, the Moon and
// the anti-solar point for one place and GMT time, computed through the very
// same steps as a chart, written as a French table or as one JSON object.
//
// Also the strict parsers of the command-line numbers, dates and times shared
// with the --render mode.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "astro/sky.h"
#include "astro/types.h"

namespace app {

// The whole text must be a number: optional sign, digits with at most one
// decimal point, optional exponent (E or e, optional sign, digits). No blanks,
// nothing beyond the single-precision range. The value is that of
// screen::NumberValue, as a dialogue answer would give.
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

struct EphemerisRequest {
  astro::ObserverSite site;
  astro::ObservationEpoch epoch{2000.0f, 1.0f, 1.0f, astro::kDefaultGmtHours};
  bool json = false;
};

// One body as the chart computes it: ecliptic and equatorial coordinates in
// degrees as they come out of the computation (right ascension within 90
// degrees of lambda, the Moon's lambda not reduced) and its chart position.
struct EphemerisBody {
  std::string_view name;  // French name for the table
  std::string_view key;   // JSON key
  float lambda = 0.0f;
  float beta = 0.0f;
  float ra = 0.0f;
  float dec = 0.0f;
  astro::ChartPosition chart;
};

// Sun, Mercury ... Pluto, Moon, anti-solar point (table order).
constexpr int kEphemerisBodies = 11;

// The chart's own sky and its bodies in table order.
struct EphemerisResult {
  astro::Sky sky;
  std::array<EphemerisBody, kEphemerisBodies> bodies;
};

EphemerisResult ComputeEphemeris(const EphemerisRequest& request);

// Azimuth in degrees [0, 360), from the north through the east, of a chart
// position: atan2(x, y). 0 at the zenith.
double ChartAzimuth(const astro::ChartPosition& chart);

// Phase name of a phase class, the class of the Moon symbol ("pleine lune"
// for the full Moon; the almost-full classes count as gibbous).
std::string_view MoonPhaseName(astro::PhaseClass phase);

// Writes the table (or JSON) to `out`. Returns 0, or 1 when `out` failed.
int RunEphemeris(const EphemerisRequest& request, std::ostream& out);

}  // namespace app
