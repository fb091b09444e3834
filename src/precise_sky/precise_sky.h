// The precise sky (precise::ComputeSky, on ERFA) in the chart's terms, with
// no chart behind it: the same astro::Sky the chart draws from, with every
// position, the Moon's phase and the eclipse measures taken from the real
// sky; the bodies' rows of the listings (French name, JSON key, the chart's
// and the precise sky's body); and the small mappings between the two skies.
// The ephemeris and the risings use it as it is; precise_chart adds the
// catalogue stars and the way back from a pixel on top of it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "astro/sky.h"
#include "astro/types.h"
#include "base/result.h"
#include "precise/precise.h"

namespace precise_sky {

// The bodies the listings show, in their order: the one list of them.
struct BodyRow {
  std::string_view name;            // French, for the tables
  std::string_view key;             // JSON
  std::optional<astro::Body> body;  // none for the Moon (a sky of its own)
  std::optional<precise::Body> precise_body;  // none for the anti-solar point
};
inline constexpr std::array<BodyRow, 11> kBodyRows{{
    {"Soleil", "sun", astro::Body::Sun, precise::Body::kSun},
    {"Mercure", "mercury", astro::Body::Mercury, precise::Body::kMercury},
    {"Vénus", "venus", astro::Body::Venus, precise::Body::kVenus},
    {"Mars", "mars", astro::Body::Mars, precise::Body::kMars},
    {"Jupiter", "jupiter", astro::Body::Jupiter, precise::Body::kJupiter},
    {"Saturne", "saturn", astro::Body::Saturn, precise::Body::kSaturn},
    {"Uranus", "uranus", astro::Body::Uranus, precise::Body::kUranus},
    {"Neptune", "neptune", astro::Body::Neptune, precise::Body::kNeptune},
    {"Pluton", "pluto", astro::Body::Pluto, precise::Body::kPluto},
    {"Lune", "moon", std::nullopt, precise::Body::kMoon},
    {"Point antisolaire", "antisolar", astro::Body::AntiSolar, std::nullopt},
}};

// The precise sky's body of a chart body; none for the anti-solar point.
std::optional<precise::Body> PreciseBodyOf(astro::Body body);

// A place of the sky seen from the observer as a chart position: two pixels
// per degree of zenith distance, X east, Y north.
astro::ChartPosition ChartFromHorizontal(double alt_deg, double az_deg);

// The precise eclipse kinds in the default mode's grading: a partial or total
// lunar eclipse is grade 1 or 2; a penumbral one is no eclipse for the chart.
int LunarGradeOf(precise::LunarEclipseKind kind);

struct PreciseChartSky {
  precise::Sky precise;
  astro::Sky sky;  // the chart's sky with the precise numbers (its horizon:
                   // the latitude and the local apparent sidereal time)
  // Pluto lies outside the span of its series (1885-2099): the default mode's
  // place is kept for it.
  bool plutoFromDefault = false;
};

// The precise sky of a place and a GMT time, or why the precise time scale
// cannot read the date (a year that is not a whole number, a month outside
// 1-12, a year outside -4800 to 9999).
base::Result<PreciseChartSky> ComputePreciseChartSky(const astro::ObserverSite& site,
                                                     const astro::ObservationEpoch& epoch);

}  // namespace precise_sky
