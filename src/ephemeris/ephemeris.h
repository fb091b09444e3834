// The ephemeris of one place and GMT time: the Sun, the planets, the Moon and
// the anti-solar point through the very same steps as a chart (the chart's
// own sky, or with the precise mode the precise sky in the chart's terms), in
// the table's order, with the precise mode's double-precision places beside.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "astro/planets.h"
#include "astro/sky.h"
#include "astro/types.h"
#include "precise/precise.h"

namespace ephemeris {

// The rows of the ephemeris, in order: the one list of the bodies it shows.
struct BodyRow {
  std::string_view name;  // French, for the table
  std::string_view key;   // JSON
  std::optional<astro::Body> body;  // none for the Moon (a sky of its own)
};
inline constexpr std::array<BodyRow, 11> kBodyRows{{
    {"Soleil", "sun", astro::Body::Sun},
    {"Mercure", "mercury", astro::Body::Mercury},
    {"Vénus", "venus", astro::Body::Venus},
    {"Mars", "mars", astro::Body::Mars},
    {"Jupiter", "jupiter", astro::Body::Jupiter},
    {"Saturne", "saturn", astro::Body::Saturn},
    {"Uranus", "uranus", astro::Body::Uranus},
    {"Neptune", "neptune", astro::Body::Neptune},
    {"Pluton", "pluto", astro::Body::Pluto},
    {"Lune", "moon", std::nullopt},
    {"Point antisolaire", "antisolar", astro::Body::AntiSolar},
}};

// One body as the chart computes it: ecliptic and equatorial coordinates as
// they come out of the computation (right ascension within 90 degrees of
// lambda, the Moon's lambda not reduced) and its chart position.
struct Body {
  const BodyRow* row = nullptr;
  float lambda_deg = 0.0f;
  float beta_deg = 0.0f;
  float ra_deg = 0.0f;
  float dec_deg = 0.0f;
  astro::ChartPosition chart;
  // Precise mode: the apparent place of date in double precision, seen from
  // the observer for alt/az, and the geocentric distance (none for the
  // anti-solar point, nor for Pluto outside its series).
  std::optional<precise::BodyPlace> precise;
};

struct Ephemeris {
  astro::Sky sky;  // the chart's sky
  std::array<Body, kBodyRows.size()> bodies;  // kBodyRows order
  // Precise mode, for a date its time scale reads.
  bool precise = false;
  double delta_t_s = 0.0;
  bool delta_t_extrapolated = false;
  bool plutoFromDefault = false;
  std::string_view solarKind;  // "none", "partial", "annular", "total"
  std::string_view lunarKind;  // "none", "penumbral", "partial", "total"
};

// The ephemeris of a place and time; with `precise`, from the precise sky
// when its time scale reads the date (Ephemeris::precise says whether it did).
Ephemeris ComputeEphemeris(const astro::ObserverSite& site, const astro::ObservationEpoch& epoch,
                           bool precise);

// Azimuth in degrees [0, 360), from the north through the east, of a chart
// position: atan2(x, y). 0 at the zenith.
double ChartAzimuth(const astro::ChartPosition& chart);

// Phase name of a phase class, the class of the Moon symbol ("pleine lune"
// for the full Moon; the almost-full classes count as gibbous).
std::string_view MoonPhaseName(astro::PhaseClass phase);

}  // namespace ephemeris
