// Pluto's heliocentric place from the periodic terms of Meeus ch. 37.
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "base/units.h"
#include "precise/pluto_terms.h"
#include "precise/precise.h"

namespace precise {

base::Result<PlutoHeliocentric> PlutoFromSeries(double tt_mjd_days) {
  const double year = AstronomicalYear(tt_mjd_days);
  if (!(year >= 1885.0 && year < 2100.0)) return base::Fail(kPlutoYearsMessage);
  const double t = (tt_mjd_days - ERFA_DJM00) / ERFA_DJC;  // Julian centuries from J2000
  const double jupiter = 34.35 + 3034.9057 * t;
  const double saturn = 50.08 + 1222.1138 * t;
  const double pluto = 238.96 + 144.9600 * t;
  double lon = 0.0;
  double lat = 0.0;
  double rad = 0.0;
  for (const PlutoTerm& term : kPlutoTerms) {
    const double a = (term.j * jupiter + term.s * saturn + term.p * pluto) / ERFA_DR2D;
    const double s = std::sin(a);
    const double c = std::cos(a);
    lon += term.lon_sin * s + term.lon_cos * c;
    lat += term.lat_sin * s + term.lat_cos * c;
    rad += term.rad_sin * s + term.rad_cos * c;
  }
  PlutoHeliocentric r;
  r.lon_deg = units::Degrees(eraAnp((238.958116 + 144.96 * t + lon * 1e-6) / ERFA_DR2D));
  r.lat_deg = -3.908239 + lat * 1e-6;
  r.radius_au = 40.7241346 + rad * 1e-7;
  return r;
}

}  // namespace precise
