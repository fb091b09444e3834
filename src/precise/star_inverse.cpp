// From what the observer sees back to the catalogue: the inverses of
// ToHorizontal and StarApparentPlace.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "base/units.h"
#include "precise/precise.h"

namespace precise {
namespace {

using units::kRadPerDeg;
constexpr double kRadPerHour = units::kDegPerHour * units::kRadPerDeg;

void Unit(const EquatorialPlace& p, double v[3]) {
  eraS2c(p.ra_h * kRadPerHour, p.dec_deg * kRadPerDeg, v);
}

EquatorialPlace Place(const double v[3]) {
  double copy[3] = {v[0], v[1], v[2]};
  double ra = 0.0;
  double dec = 0.0;
  eraC2s(copy, &ra, &dec);
  return {eraAnp(ra) / kRadPerHour, dec / kRadPerDeg};
}

}  // namespace

EquatorialPlace FromHorizontal(const Sky& sky, const HorizontalPlace& place) {
  double ha = 0.0;
  double dec = 0.0;
  eraAe2hd(place.az_deg * kRadPerDeg, place.alt_deg * kRadPerDeg,
           sky.observer.latitude_deg * kRadPerDeg, &ha, &dec);
  return {eraAnp(sky.last_h * kRadPerHour - ha) / kRadPerHour, dec / kRadPerDeg};
}

EquatorialPlace CatalogueFromApparent(const StarFrame& frame, const EquatorialPlace& apparent) {
  // The apparent place is the rotation from 1975 to date of the mean place,
  // moved by aberration and deflection (tens of arcseconds). Start from the
  // rotation alone and correct by the remaining difference, carried back by
  // the same rotation, until it vanishes.
  double rotation[3][3];
  eraRxr(const_cast<double(*)[3]>(frame.to_date), const_cast<double(*)[3]>(frame.from_1975),
         rotation);
  double target[3];
  Unit(apparent, target);
  double mean[3];
  eraTrxp(rotation, target, mean);
  for (int i = 0; i < 4; ++i) {
    const EquatorialPlace m = Place(mean);
    double seen[3];
    Unit(StarApparentPlace(frame, m.ra_h, m.dec_deg), seen);
    double miss[3];
    eraPmp(target, seen, miss);
    double back[3];
    eraTrxp(rotation, miss, back);
    eraPpp(mean, back, mean);
    double length = 0.0;
    double unit[3];
    eraPn(mean, &length, unit);
    eraCp(unit, mean);
  }
  return Place(mean);
}

}  // namespace precise
