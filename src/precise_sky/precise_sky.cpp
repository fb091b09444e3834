// The precise sky in the chart's terms, and the mappings between the skies.
#include "precise_sky/precise_sky.h"

#include <cmath>
#include <optional>

#include "astro/angles.h"
#include "astro/eclipse.h"
#include "astro/moon.h"
#include "base/units.h"

namespace precise_sky {
namespace {

astro::BodyState StateOf(const precise::BodyPlace& place) {
  astro::BodyState s;
  s.lambda_deg = static_cast<float>(place.ecl_lon_deg);
  s.beta_deg = static_cast<float>(place.ecl_lat_deg);
  s.ra_deg = static_cast<float>(units::DegreesFromHours(place.ra_h));
  s.dec_deg = static_cast<float>(place.dec_deg);
  s.chart = ChartFromHorizontal(place.alt_deg, place.az_deg);
  return s;
}

}  // namespace

std::optional<precise::Body> PreciseBodyOf(astro::Body body) {
  switch (body) {
    case astro::Body::Pluto: return precise::Body::kPluto;
    case astro::Body::Neptune: return precise::Body::kNeptune;
    case astro::Body::Uranus: return precise::Body::kUranus;
    case astro::Body::Saturn: return precise::Body::kSaturn;
    case astro::Body::Jupiter: return precise::Body::kJupiter;
    case astro::Body::Mars: return precise::Body::kMars;
    case astro::Body::Venus: return precise::Body::kVenus;
    case astro::Body::Mercury: return precise::Body::kMercury;
    case astro::Body::Sun: return precise::Body::kSun;
    case astro::Body::AntiSolar: break;
  }
  return std::nullopt;
}

astro::ChartPosition ChartFromHorizontal(double alt_deg, double az_deg) {
  const double rho = astro::kChartPixelsPerDegree * (90.0 - alt_deg);
  const double az = units::Radians(az_deg);
  return {static_cast<float>(std::sin(az) * rho), static_cast<float>(std::cos(az) * rho),
          static_cast<float>(alt_deg)};
}

int LunarGradeOf(precise::LunarEclipseKind kind) {
  switch (kind) {
    case precise::LunarEclipseKind::kTotal: return 2;
    case precise::LunarEclipseKind::kPartial: return 1;
    case precise::LunarEclipseKind::kPenumbral:
    case precise::LunarEclipseKind::kNone: break;
  }
  return 0;
}

base::Result<PreciseChartSky> ComputePreciseChartSky(const astro::ObserverSite& site,
                                                     const astro::ObservationEpoch& epoch) {
  // The chart's epoch as it stands, not through tempo::PreciseInstant (a
  // whole civil day and a second): the dialogues take any number for the
  // year, month and day (15.5, 0, -3), which the chart reads as they are and
  // the precise sky must read the same way.
  const base::Result<precise::Instant> instant =
      precise::InstantFromCivil({epoch.year, epoch.month, epoch.day, epoch.gmt_h});
  if (!instant) return instant.error();
  PreciseChartSky out;
  out.precise = precise::ComputeSky(*instant, {site.latitude_deg, site.longitude_deg, 0.0});
  const precise::Sky& p = out.precise;

  // The day numbers are the program's own; every other number is the precise
  // sky's, but for a body it lacks (Pluto outside its series), which keeps the
  // default mode's place: those places are computed only then.
  astro::Sky& sky = out.sky;
  sky.site = site;
  sky.epoch = epoch;
  const astro::SkyClock own = astro::ComputeSkyClock(site, epoch);
  sky.clock = own;
  sky.clock.gst_h = static_cast<float>(p.gast_h);
  sky.clock.lst_h = static_cast<float>(p.last_h);

  std::optional<astro::BodyPositions> fallback;
  for (int i = 0; i < astro::kBodyCount; ++i) {
    const auto body = static_cast<astro::Body>(i);
    const std::optional<precise::Body> real = PreciseBodyOf(body);
    if (!real) continue;  // the anti-solar point, below
    const precise::BodyPlace& place = p[*real];
    if (!place.available) {
      if (!fallback) fallback = astro::ComputeBodyPositions(epoch, {site.latitude_deg, own.lst_h});
      sky.bodies[body] = (*fallback)[body];
      if (body == astro::Body::Pluto) out.plutoFromDefault = true;
      continue;
    }
    sky.bodies[body] = StateOf(place);
  }
  const precise::BodyPlace& sun = p[precise::Body::kSun];
  sky.bodies.sunLongitude = static_cast<float>(sun.ecl_lon_deg);
  // The anti-solar point: opposite the Sun's geocentric apparent place.
  const precise::EquatorialPlace anti{astro::Wrapped(sun.ra_h + 12.0, 24.0), -sun.dec_deg};
  const precise::HorizontalPlace antiHorizontal = precise::ToHorizontal(p, anti);
  astro::BodyState& antiSolar = sky.bodies[astro::Body::AntiSolar];
  antiSolar.lambda_deg = static_cast<float>(astro::Wrapped(sun.ecl_lon_deg + 180.0, 360.0));
  antiSolar.beta_deg = static_cast<float>(-sun.ecl_lat_deg);
  antiSolar.ra_deg = static_cast<float>(units::DegreesFromHours(anti.ra_h));
  antiSolar.dec_deg = static_cast<float>(anti.dec_deg);
  antiSolar.chart = ChartFromHorizontal(antiHorizontal.alt_deg, antiHorizontal.az_deg);

  // The Moon where the observer sees it; its phase value k is ten times the
  // illuminated fraction, negative when waning, as in the default mode.
  const precise::BodyPlace& moon = p[precise::Body::kMoon];
  sky.moon.longitude_deg = static_cast<float>(moon.ecl_lon_deg);
  sky.moon.latitude_deg = static_cast<float>(moon.ecl_lat_deg);
  sky.moon.ra_deg = static_cast<float>(units::DegreesFromHours(moon.ra_h));
  sky.moon.dec_deg = static_cast<float>(moon.dec_deg);
  sky.moon.chart = ChartFromHorizontal(moon.alt_deg, moon.az_deg);
  const double k = 10.0 * p.moon_illuminated_fraction;
  sky.moon.phase = static_cast<float>(p.moon_waxing ? k : -k);
  sky.moon.parallax = static_cast<float>(
      units::Degrees(std::asin(units::kEarthEquatorialRadius_km / (moon.dist_au * precise::kKmPerAu))));
  sky.phase = astro::ClassifyPhase(sky.moon.phase);

  // The eclipses from the real geometry, shown through the default views.
  sky.eclipse = astro::ShownEclipses(
      static_cast<float>(p.solar.separation_deg), p.solar.kind != precise::SolarEclipseKind::kNone,
      static_cast<float>(astro::kChartPixelsPerDegree * p.lunar.shadow_distance_deg),
      LunarGradeOf(p.lunar.kind), sky.phase, sky.moon.chart.alt_deg);
  return out;
}

}  // namespace precise_sky
