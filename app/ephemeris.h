// The --ephemeris mode: the positions of the Sun, the planets, the Moon and
// the anti-solar point for one place and GMT time, computed through the very
// same steps as a chart, written as a French table or as one JSON object.
// ephemeris.cpp computes, ephemeris_format.cpp writes; the parsers of the
// command-line numbers, dates and times are in parse.h.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "astro/sky.h"
#include "astro/types.h"

namespace app {

struct EphemerisRequest {
  astro::ObserverSite site;
  astro::ObservationEpoch epoch{2000.0f, 1.0f, 1.0f, astro::kDefaultGmtHours};
  bool json = false;
  bool precise = false;  // the sky from ERFA (--precise)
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
  // Precise mode: the apparent place of date in double precision, seen from
  // the observer for alt/az, and the geocentric distance (none for the
  // anti-solar point, nor for Pluto outside its series).
  bool hasPrecise = false;
  double raHours = 0.0;
  double decDeg = 0.0;
  double altDeg = 0.0;
  double azDeg = 0.0;
  double distAu = 0.0;
};

// Sun, Mercury ... Pluto, Moon, anti-solar point (table order).
constexpr int kEphemerisBodies = 11;

// The chart's own sky and its bodies in table order.
struct EphemerisResult {
  astro::Sky sky;
  std::array<EphemerisBody, kEphemerisBodies> bodies;
  // Precise mode (EphemerisRequest::precise and a date its time scale reads).
  bool precise = false;
  double deltaTSeconds = 0.0;
  bool deltaTExtrapolated = false;
  bool plutoFromDefault = false;
  std::string_view solarKind;  // "none", "partial", "annular", "total"
  std::string_view lunarKind;  // "none", "penumbral", "partial", "total"
};

EphemerisResult ComputeEphemeris(const EphemerisRequest& request);

// Azimuth in degrees [0, 360), from the north through the east, of a chart
// position: atan2(x, y). 0 at the zenith.
double ChartAzimuth(const astro::ChartPosition& chart);

// Phase name of a phase class, the class of the Moon symbol ("pleine lune"
// for the full Moon; the almost-full classes count as gibbous).
std::string_view MoonPhaseName(astro::PhaseClass phase);

// The French table, and the JSON object (every number reads back to its float).
void WriteEphemerisTable(const EphemerisRequest& request, const EphemerisResult& result,
                         std::ostream& out);
void WriteEphemerisJson(const EphemerisResult& result, std::ostream& out);

// Writes the table (or JSON) to `out`. Returns 0, or 1 when `out` failed.
int RunEphemeris(const EphemerisRequest& request, std::ostream& out);

}  // namespace app
