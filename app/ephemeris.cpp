// The --ephemeris mode's computation: the chart's own sky (astro::ComputeSky)
// and its bodies in table order.
#include "ephemeris.h"

#include "astro/sky.h"

namespace app {

EphemerisResult ComputeEphemeris(const EphemerisRequest& q) {
  EphemerisResult r;
  r.sky = astro::ComputeSky(q.site, q.epoch);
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
