// The largest difference, in degrees, between two Sun-Moon skies over every
// angle the eclipse search reads: equatorial and ecliptic places, altitudes,
// semi-diameters, the Sun-Moon separation, the shadow's distance and radii,
// the sidereal time.
#pragma once

#include <algorithm>
#include <cmath>

#include "precise/precise.h"

namespace precise_test {

inline double AngleDiff(double a, double b, double turn) { return std::fabs(std::remainder(a - b, turn)); }

inline double WorstDifference(const precise::Sky& a, const precise::Sky& b) {
  double worst = 0.0;
  auto take = [&](double d) { worst = std::max(worst, d); };
  for (precise::Body body : {precise::Body::kSun, precise::Body::kMoon}) {
    const precise::BodyPlace& f = a[body];
    const precise::BodyPlace& r = b[body];
    take(AngleDiff(f.ra_h, r.ra_h, 24.0) * 15.0 * std::cos(r.dec_deg * M_PI / 180.0));
    take(std::fabs(f.dec_deg - r.dec_deg));
    take(AngleDiff(f.ecl_lon_deg, r.ecl_lon_deg, 360.0) * std::cos(r.ecl_lat_deg * M_PI / 180.0));
    take(std::fabs(f.ecl_lat_deg - r.ecl_lat_deg));
    take(std::fabs(f.alt_deg - r.alt_deg));
    take(std::fabs(f.semidiameter_deg - r.semidiameter_deg));
  }
  take(std::fabs(a.solar.separation_deg - b.solar.separation_deg));
  take(std::fabs(a.lunar.shadow_distance_deg - b.lunar.shadow_distance_deg));
  take(std::fabs(a.lunar.umbra_radius_deg - b.lunar.umbra_radius_deg));
  take(std::fabs(a.lunar.penumbra_radius_deg - b.lunar.penumbra_radius_deg));
  take(std::fabs(a.lunar.moon_semidiameter_deg - b.lunar.moon_semidiameter_deg));
  take(AngleDiff(a.gast_h, b.gast_h, 24.0) * 15.0);
  return worst;
}

}  // namespace precise_test
