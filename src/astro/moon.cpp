// The Moon's longitude, latitude, phase and parallax. Every step is stored as
// a float; terms with the double constants (periods, amplitudes) are formed
// in double.
#include "astro/moon.h"

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/orbital_elements.h"
#include "astro/planets.h"
#include "astro/precision.h"

namespace astro {
namespace {

constexpr float kMeanLongitude0 = 124.8756f;  // at day 0
constexpr float kPerigee0 = 145.9601f;
constexpr float kNode0 = 248.6441f;
constexpr float kInclination = 5.1453f;
constexpr float kEccentricity = 0.0549f;
constexpr float kParallax0 = 0.9507f;  // at the mean distance
constexpr double kLongitudePeriod = 27.3217;  // days per 360 degrees
constexpr double kPerigeePeriod = 3232.4625;
constexpr double kNodePeriod = 6797.3025;
constexpr double kEvection = 1.274;
constexpr double kAnnualEquation = 0.186;
constexpr double kThirdCorrection = 0.37;
constexpr double kEquationOfCentre = 6.289;
constexpr double kVariation = 0.658;
constexpr double kNodeCorrection = 0.16;

// Trigonometry of a degree value.
float SinDeg(float degrees) { return Sin(RadiansInSingle(degrees, kPiSingle)); }
float CosDeg(float degrees) { return Cos(RadiansInSingle(degrees, kPiSingle)); }
float TanDeg(float degrees) { return Tan(RadiansInSingle(degrees, kPiSingle)); }
float AtanDeg(float x) { return DegreesInSingle(Atan(x), kPiSingle); }

// Brings the phase angle into [0, 360]: subtract 360 while above, add 360
// while below zero. Phase angles of a chart lie within a turn of the range.
// Far-off values take the exact remainder to the value the loop stops at
// (the loop's steps are exact for |phi| < 2^26); NaN and inf give NaN.
float WrapPhaseAngle(float phi) {
  if (!std::isfinite(phi)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(phi) > 3600.0f) {
    const float r = std::fmod(phi, 360.0f);
    if (phi > 0.0f) {
      phi = r == 0.0f ? 360.0f : r;  // from above the loop stops in (0, 360]
    } else {
      phi = r == 0.0f ? 0.0f : r + 360.0f;  // from below in [0, 360)
    }
  }
  while (!(phi >= 0.0f && phi <= 360.0f)) {
    if (phi > 360.0f) phi -= 360.0f;
    if (phi < 0.0f) phi += 360.0f;
  }
  return phi;
}

}  // namespace

float PhaseValue(float phaseAngle) {
  const float phi = WrapPhaseAngle(phaseAngle);
  float k = (CosDeg(phi) + 1.0f) / 2.0f * 10.0f;
  if (SinDeg(phi) > 0.0f) k = -k;
  return k;
}

LunarResult LunarPosition(float dayCount, float gmtHours) {
  const float d = dayCount + gmtHours / 24.0f;
  const OrbitalElements& sun = Elements(ElementRow::Sun);
  const SolarLongitudeResult s =
      SolarLongitude(d, sun.epochLongitude, sun.perihelionLongitude, sun.eccentricity);
  const float sunLongitude = s.longitude;
  const float ms = s.meanAnomaly;  // radians, used as such

  // 360 x d is a float product; the division by a period is in double.
  const float turns = 360.0f * d;
  float l = Store(kMeanLongitude0 + turns / kLongitudePeriod);
  l = ReduceAngle(l);
  float mm = Store(l - turns / kPerigeePeriod - kPerigee0);
  mm = ReduceAngle(mm);
  float node = Store(kNode0 - turns / kNodePeriod);
  node = ReduceAngle(node);

  const float evection = Store(kEvection * SinDeg(2.0f * (l - sunLongitude) - mm));
  const float annual = Store(kAnnualEquation * Sin(ms));
  const float third = Store(kThirdCorrection * Sin(ms));
  const float mmCorrected = mm + evection - annual - third;
  const float centre = Store(kEquationOfCentre * SinDeg(mmCorrected));
  const float lCorrected = l + evection + centre - annual;
  const float variation = Store(kVariation * SinDeg(2.0f * (lCorrected - sunLongitude)));
  const float lTrue = lCorrected + variation;
  const float nodeCorrected = Store(node - kNodeCorrection * Sin(ms));

  const float x = lTrue - nodeCorrected;
  const float y = QuadrantCorrection(AtanDeg(TanDeg(x) * CosDeg(kInclination)), x);

  LunarResult out;
  out.longitude = nodeCorrected + y;
  const float sinLat = SinDeg(x) * SinDeg(kInclination);
  out.latitude = AtanDeg(sinLat / Sqrt(OneMinusSquare(sinLat)));
  out.phase = PhaseValue(lTrue + (180.0f - sunLongitude));
  const float e = kEccentricity;
  const float rho = (1.0f - e * e) / (e * CosDeg(mmCorrected + centre) + 1.0f);
  out.parallax = kParallax0 / rho;
  return out;
}

PhaseClass ClassifyPhase(float k) {
  if (std::isnan(k)) return PhaseClass::None;
  if (std::fabs(k) < 1.25f) return PhaseClass::New;
  if (std::fabs(k) > 9.9f) return PhaseClass::Full;
  if (k > 0.0f) {
    if (k < 3.75f) return PhaseClass::WaxingCrescent;
    if (k < 6.25f) return PhaseClass::FirstQuarter;
    if (k < 8.75f) return PhaseClass::WaxingGibbous;
    return PhaseClass::AlmostFullWaxing;
  }
  if (k > -3.75f) return PhaseClass::WaningCrescent;
  if (k > -6.25f) return PhaseClass::LastQuarter;
  if (k > -8.75f) return PhaseClass::WaningGibbous;
  return PhaseClass::AlmostFullWaning;
}

MoonPosition ComputeMoonPosition(const ObservationEpoch& epoch, const Horizon& horizon) {
  const float d0 = DayCount(epoch.day, epoch.month, epoch.year);
  const LunarResult lunar = LunarPosition(d0, epoch.gmt_h);
  MoonPosition moon;
  moon.longitude_deg = lunar.longitude;
  moon.latitude_deg = lunar.latitude;
  moon.ra_deg = EclipticToRightAscension(lunar.longitude, lunar.latitude, epoch.year);
  moon.dec_deg = EclipticToDeclination(lunar.longitude, lunar.latitude);
  moon.chart = EquatorialToChart(horizon, {moon.ra_deg, moon.dec_deg});
  moon.phase = lunar.phase;
  moon.parallax = lunar.parallax;
  return moon;
}

}  // namespace astro
