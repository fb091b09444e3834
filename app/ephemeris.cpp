// The --ephemeris mode's computation: the chart's own sky (astro::ComputeSky,
// or with --precise the precise sky in the chart's terms) and its bodies in
// table order.
#include "ephemeris.h"

#include "astro/sky.h"
#include "precise_chart/precise_sky.h"

namespace app {
namespace {

std::string_view SolarKindName(precise::SolarEclipseKind kind) {
  switch (kind) {
    case precise::SolarEclipseKind::kPartial: return "partial";
    case precise::SolarEclipseKind::kAnnular: return "annular";
    case precise::SolarEclipseKind::kTotal: return "total";
    case precise::SolarEclipseKind::kNone: break;
  }
  return "none";
}

std::string_view LunarKindName(precise::LunarEclipseKind kind) {
  switch (kind) {
    case precise::LunarEclipseKind::kPenumbral: return "penumbral";
    case precise::LunarEclipseKind::kPartial: return "partial";
    case precise::LunarEclipseKind::kTotal: return "total";
    case precise::LunarEclipseKind::kNone: break;
  }
  return "none";
}

// The double-precision places of the precise sky beside the chart's floats.
void AddPrecise(const precise_chart::PreciseChartSky& real, EphemerisResult& r) {
  const precise::Sky& p = real.precise;
  r.precise = true;
  r.deltaTSeconds = p.instant.delta_t_s;
  r.deltaTExtrapolated = p.instant.delta_t_extrapolated;
  r.plutoFromDefault = real.plutoFromDefault;
  r.solarKind = SolarKindName(p.solar.kind);
  r.lunarKind = LunarKindName(p.lunar.kind);
  // Table order: Sun, Mercury ... Pluto, Moon.
  static constexpr std::array<precise::Body, 10> kBodies = {
      precise::Body::kSun,    precise::Body::kMercury, precise::Body::kVenus,
      precise::Body::kMars,   precise::Body::kJupiter, precise::Body::kSaturn,
      precise::Body::kUranus, precise::Body::kNeptune, precise::Body::kPluto,
      precise::Body::kMoon};
  for (std::size_t i = 0; i < kBodies.size(); ++i) {
    const precise::BodyPlace& place = p[kBodies[i]];
    if (!place.available) continue;
    EphemerisBody& b = r.bodies[i];
    b.hasPrecise = true;
    b.raHours = place.ra_h;
    b.decDeg = place.dec_deg;
    b.altDeg = place.alt_deg;
    b.azDeg = place.az_deg;
    b.distAu = place.dist_au;
  }
}

}  // namespace

EphemerisResult ComputeEphemeris(const EphemerisRequest& q) {
  EphemerisResult r;
  const std::optional<precise_chart::PreciseChartSky> real =
      q.precise ? precise_chart::ComputePreciseChartSky(q.site, q.epoch) : std::nullopt;
  r.sky = real ? real->sky : astro::ComputeSky(q.site, q.epoch);
  const astro::BodyPositions& bodies = r.sky.bodies;
  const astro::MoonPosition& moon = r.sky.moon;

  struct Entry {
    std::string_view name;
    std::string_view key;
    astro::Body body;
  };
  static constexpr std::array<Entry, 9> kTable = {{
      {"Soleil", "sun", astro::Body::Sun},
      {"Mercure", "mercury", astro::Body::Mercury},
      {"Vénus", "venus", astro::Body::Venus},
      {"Mars", "mars", astro::Body::Mars},
      {"Jupiter", "jupiter", astro::Body::Jupiter},
      {"Saturne", "saturn", astro::Body::Saturn},
      {"Uranus", "uranus", astro::Body::Uranus},
      {"Neptune", "neptune", astro::Body::Neptune},
      {"Pluton", "pluto", astro::Body::Pluto},
  }};
  auto fill = [](EphemerisBody& out, std::string_view name, std::string_view key,
                 const astro::BodyState& s) {
    out = {name, key, s.lambda, s.beta, s.ra, s.dec, s.chart};
  };
  for (std::size_t i = 0; i < kTable.size(); ++i)
    fill(r.bodies[i], kTable[i].name, kTable[i].key, bodies[kTable[i].body]);
  r.bodies[9] = {"Lune", "moon", moon.longitude, moon.latitude, moon.ra, moon.dec, moon.chart};
  fill(r.bodies[10], "Point antisolaire", "antisolar", bodies[astro::Body::AntiSolar]);
  if (real) AddPrecise(*real, r);
  return r;
}

int RunEphemeris(const EphemerisRequest& request, std::ostream& out) {
  const EphemerisResult result = ComputeEphemeris(request);
  if (request.json) {
    WriteEphemerisJson(result, out);
  } else {
    WriteEphemerisTable(request, result, out);
  }
  out.flush();
  return out ? 0 : 1;
}

}  // namespace app
