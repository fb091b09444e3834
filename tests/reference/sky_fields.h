// Every value of a computed sky, by name, for comparisons bit for bit (a NaN
// equals a NaN of the same bits, +0 differs from -0).
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/sky.h"

namespace sky_fields {

// bits holds the raw pattern for floats and the plain value for enums and bools. A NaN therefore
// matches only the same NaN, and +0 and -0 differ.
struct Field {
  std::string name;
  std::uint32_t bits;
};

inline void Add(std::vector<Field>& out, const std::string& name, float value) {
  out.push_back({name, std::bit_cast<std::uint32_t>(value)});
}

// One position becomes three fields, name.x, name.y and name.alt.
inline void AddChart(std::vector<Field>& out, const std::string& name,
                     const astro::ChartPosition& p) {
  Add(out, name + ".x", p.x);
  Add(out, name + ".y", p.y);
  Add(out, name + ".alt", p.alt_deg);
}

// The fields come in a fixed order and number for every sky. Differences relies on this to pair
// them by index.
inline std::vector<Field> Of(const astro::Sky& sky) {
  std::vector<Field> out;
  Add(out, "dayCount", sky.clock.dayCount);
  Add(out, "dayOfYear", sky.clock.dayOfYear);
  Add(out, "gst", sky.clock.gst_h);
  Add(out, "lst", sky.clock.lst_h);
  Add(out, "sunLongitude", sky.bodies.sunLongitude);
  for (int b = 0; b < astro::kBodyCount; ++b) {
    const astro::BodyState& s = sky.bodies.bodies[static_cast<std::size_t>(b)];
    const std::string name = "body" + std::to_string(b);
    Add(out, name + ".lambda", s.lambda_deg);
    Add(out, name + ".beta", s.beta_deg);
    Add(out, name + ".ra", s.ra_deg);
    Add(out, name + ".dec", s.dec_deg);
    AddChart(out, name, s.chart);
  }
  Add(out, "moon.longitude", sky.moon.longitude_deg);
  Add(out, "moon.latitude", sky.moon.latitude_deg);
  Add(out, "moon.ra", sky.moon.ra_deg);
  Add(out, "moon.dec", sky.moon.dec_deg);
  AddChart(out, "moon", sky.moon.chart);
  Add(out, "moon.phase", sky.moon.phase);
  Add(out, "moon.parallax", sky.moon.parallax);
  // Enums and bools are stored as their numeric value rather than float bits; a true bool becomes
  // 1.
  out.push_back({"phaseClass", static_cast<std::uint32_t>(sky.phase)});
  Add(out, "separation", sky.eclipse.separation);
  out.push_back({"solar", sky.eclipse.solar});
  Add(out, "shadowDistance", sky.eclipse.shadowDistance);
  out.push_back({"lunarGrade", static_cast<std::uint32_t>(sky.eclipse.lunarGrade)});
  out.push_back({"inSolarView", sky.eclipse.moonSymbols.inSolarView});
  out.push_back({"inOwnPlace", sky.eclipse.moonSymbols.inOwnPlace});
  out.push_back({"lunarShown", sky.eclipse.lunarShown});
  return out;
}

// The names of the fields that differ ("" when none).
inline std::string Differences(const astro::Sky& a, const astro::Sky& b) {
  // Both lists have the same length and order, so walking fa's indices also covers fb.
  const std::vector<Field> fa = Of(a);
  const std::vector<Field> fb = Of(b);
  std::string names;
  for (std::size_t i = 0; i < fa.size(); ++i) {
    // Each differing name is followed by a space, as in "moon.x moon.y ". Equal skies leave the
    // string empty.
    if (fa[i].bits != fb[i].bits) names += fa[i].name + " ";
  }
  return names;
}

}  // namespace sky_fields
