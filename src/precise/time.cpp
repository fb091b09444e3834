// Civil dates to UT1 and TT, and Delta T.
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "precise/precise.h"

namespace precise {

namespace {

// Morrison and Stephenson's long-term parabola, used before -500 and after 2150.
double LongTermParabola(double y) {
  const double u = (y - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

}  // namespace

// The polynomials of Espenak and Meeus (Five Millennium Canon of Solar
// Eclipses, NASA TP-2006-214141), fitted to the Delta T derived from
// historical eclipses and, after 1620, telescopic observations; valid over
// -1999 to 3000. y is the decimal year of the astronomical count.
DeltaT DeltaTForYear(double y) {
  DeltaT r;
  r.extrapolated = !(y >= -500.0 && y <= 2150.0);
  double dt = 0.0;
  if (y < -500.0) {
    dt = LongTermParabola(y);
  } else if (y < 500.0) {
    const double u = y / 100.0;
    dt = 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  } else if (y < 1600.0) {
    const double u = (y - 1000.0) / 100.0;
    dt = 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  } else if (y < 1700.0) {
    const double t = y - 1600.0;
    dt = 120.0 + t * (-0.9808 + t * (-0.01532 + t / 7129.0));
  } else if (y < 1800.0) {
    const double t = y - 1700.0;
    dt = 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000.0)));
  } else if (y < 1860.0) {
    const double t = y - 1800.0;
    dt = 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 + t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  } else if (y < 1900.0) {
    const double t = y - 1860.0;
    dt = 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  } else if (y < 1920.0) {
    const double t = y - 1900.0;
    dt = -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  } else if (y < 1941.0) {
    const double t = y - 1920.0;
    dt = 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  } else if (y < 1961.0) {
    const double t = y - 1950.0;
    dt = 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
  } else if (y < 1986.0) {
    const double t = y - 1975.0;
    dt = 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
  } else if (y < 2005.0) {
    const double t = y - 2000.0;
    dt = 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  } else if (y < 2050.0) {
    const double t = y - 2000.0;
    dt = 62.92 + t * (0.32217 + t * 0.005589);
  } else if (y < 2150.0) {
    dt = LongTermParabola(y) - 0.5628 * (2150.0 - y);
  } else {
    dt = LongTermParabola(y);
  }
  r.delta_t_s = dt;
  return r;
}

double AstronomicalYear(double mjd_days) {
  return 2000.0 + (mjd_days - ERFA_DJM00) / 365.2425;
}

namespace {

Instant WithDeltaT(double ut1_mjd_days) {
  const DeltaT dt = DeltaTForYear(AstronomicalYear(ut1_mjd_days));
  Instant i;
  i.ut1_mjd_days = ut1_mjd_days;
  i.tt_mjd_days = ut1_mjd_days + dt.delta_t_s / ERFA_DAYSEC;
  i.delta_t_s = dt.delta_t_s;
  i.delta_t_extrapolated = dt.extrapolated;
  return i;
}

}  // namespace

std::optional<Instant> InstantFromCivil(const CivilTime& civil) {
  const double y = civil.year;
  if (!(y >= -4800.0 && y <= 9999.0) || y != std::floor(y)) return std::nullopt;
  if (!(civil.month >= 1.0 && civil.month <= 12.0) || civil.month != std::floor(civil.month)) {
    return std::nullopt;
  }
  if (!std::isfinite(civil.day) || !std::isfinite(civil.gmt_h)) return std::nullopt;
  // -1 (the year before year 1) is year 0 of the astronomical count.
  const int astronomical = static_cast<int>(y < 0.0 ? y + 1.0 : y);
  double djm0 = 0.0;
  double first_of_month = 0.0;
  if (eraCal2jd(astronomical, static_cast<int>(civil.month), 1, &djm0, &first_of_month) != 0) {
    return std::nullopt;
  }
  return WithDeltaT(first_of_month + (civil.day - 1.0) + civil.gmt_h / 24.0);
}

Instant InstantFromTT(double tt_mjd_days) {
  // Delta T changes by well under a second a day: one step from TT is exact
  // enough to find the UT1 it belongs to.
  const DeltaT dt = DeltaTForYear(AstronomicalYear(tt_mjd_days));
  Instant i = WithDeltaT(tt_mjd_days - dt.delta_t_s / ERFA_DAYSEC);
  i.tt_mjd_days = tt_mjd_days;
  return i;
}

}  // namespace precise
