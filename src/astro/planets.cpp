// Keplerian positions of the Sun and the planets, and the whole body step.
#include "astro/planets.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/orbital_elements.h"
#include "astro/precision.h"

namespace astro {
namespace {

// Planet rows follow the Earth's in the order of Body.
static_assert(static_cast<int>(ElementRow::Pluto) - static_cast<int>(Body::Pluto) == 1 &&
              static_cast<int>(ElementRow::Mercury) - static_cast<int>(Body::Mercury) == 1);

// True anomaly (degrees, before the doubling's conversion) of step 6 of the
// orbit: atan(sqrt((1 + e) / (1 - e)) tan(E / 2)), every stage a float.
float HalfTrueAnomaly(float eccentricAnomaly, float e) {
  const float ratio = (1.0f + e) / (1.0f - e);
  const float product = Sqrt(ratio) * Tan(eccentricAnomaly / 2.0f);
  return Atan(product);
}

}  // namespace

float SolveKepler(float meanAnomaly, float eccentricity) {
  const float m = meanAnomaly;
  const float e = eccentricity;
  float ecc = m;
  for (int n = 0; n < kKeplerMaxCorrections; ++n) {
    const float d = ecc - e * Sin(ecc) - m;
    if (std::fabs(d) <= kKeplerTolerance) break;
    ecc = ecc - d / (1.0f - e * Cos(ecc));
  }
  return ecc;
}

float OrbitLongitude(float t, const OrbitalElements& el) {
  float n = Store(360.0 * (t - 0.0003 * t / 365.2425) / (365.2422 * el.period));
  n = ReduceAngle(n);
  float m = ReduceAngle(el.epochLongitude + n - el.perihelionLongitude);
  m = RadiansViaDouble(m, kPi10);
  const float e = el.eccentricity;
  // 2 x atan x 180 is a float product; only the division by pi is in double.
  const float nu = Store(DegreesOverDoublePi(2.0f * HalfTrueAnomaly(SolveKepler(m, e), e), kPi10));
  return ReduceAngle(el.perihelionLongitude + nu);
}

float RadiusVector(float l, const OrbitalElements& el) {
  const float e = el.eccentricity;
  const float c = Cos(RadiansInSingle(l - el.perihelionLongitude, kPiSingle));
  return el.semiMajorAxis * (1.0f - e * e) / (1.0f + e * c);
}

EclipticProjection ProjectToEcliptic(float l, float r, float node, float inclination) {
  const float u = RadiansViaDouble(l - node, kPi7);
  const float i = RadiansViaDouble(inclination, kPi7);
  const float s = Sin(u) * Sin(i);
  const float psi = Atan(s / Sqrt(OneMinusSquare(s)));
  const float rp = r * Cos(psi);
  const float a = Store(DegreesOverDoublePi(Atan(Tan(u) * Cos(i)), kPi7));
  const float b = l - node;
  return {node + QuadrantCorrection(a, b), rp, psi};
}

float OuterPlanetLongitude(float lp, float rp, float earthL, float earthR) {
  const float x = RadiansViaDouble(lp - earthL, kPi7);
  const float q = earthR * Sin(x) / (rp - earthR * Cos(x));
  return ReduceAngle(Store(lp + DegreesOverDoublePi(Atan(q), kPi7)));
}

float InnerPlanetLongitude(float lp, float rp, float earthL, float earthR) {
  const float x = RadiansViaDouble(earthL - lp, kPi7);
  const float q = rp * Sin(x) / (earthR - rp * Cos(x));
  const float halfTurnPlusL = 180.0f + earthL;  // float + float
  return ReduceAngle(Store(halfTurnPlusL + DegreesOverDoublePi(Atan(q), kPi7)));
}

float GeocentricLatitude(float lp, float rp, float earthL, float earthR, float psi,
                         float lambda) {
  const float denominator = Sin(RadiansViaDouble(lp - earthL, kPi10)) * earthR;
  float tanBeta = 0.0f;
  if (denominator != 0.0f) {
    tanBeta = rp * Tan(psi) * Sin(RadiansViaDouble(lambda - lp, kPi10)) / denominator;
  } else {
    // The planet on the Sun-Earth line: the limit of the formula there.
    tanBeta = rp * Tan(psi) / std::fabs(rp - earthR);
    if (std::isnan(tanBeta)) tanBeta = 0.0f;
  }
  return Store(DegreesOverDoublePi(Atan(tanBeta), kPi10));
}

SolarLongitudeResult SolarLongitude(float t, float epochLongitude, float perigeeLongitude,
                                    float eccentricity) {
  float n = Store(360.0 * (t + 0.0003 * t / 365.2422) / 365.2422);
  n = ReduceAngle(n);
  float m = ReduceAngle(epochLongitude + n - perigeeLongitude);
  m = RadiansInSingle(m, kPiSingle);
  const float e = eccentricity;
  const float nu = DegreesInSingle(2.0f * HalfTrueAnomaly(SolveKepler(m, e), e), kPiSingle);
  return {ReduceAngle(perigeeLongitude + nu), m};
}

float AntiSolarLongitude(float sunLongitude) {
  float lambda = sunLongitude + 180.0f;
  if (lambda > 360.0f) lambda -= 360.0f;
  return lambda;
}

BodyState PlaceBody(float lambda, float beta, float year, const Horizon& horizon) {
  BodyState body;
  body.lambda_deg = lambda;
  body.beta_deg = beta;
  body.dec_deg = EclipticToDeclination(lambda, beta);
  body.ra_deg = EclipticToRightAscension(lambda, beta, year);
  body.chart = EquatorialToChart(horizon, {body.ra_deg, body.dec_deg});
  return body;
}

SunPositions ComputeSun(float t, float year, const Horizon& horizon) {
  const OrbitalElements& sun = Elements(ElementRow::Sun);
  const SolarLongitudeResult s =
      SolarLongitude(t, sun.epochLongitude, sun.perihelionLongitude, sun.eccentricity);
  SunPositions out;
  out.longitude = s.longitude;
  out.sun = PlaceBody(s.longitude, 0.0f, year, horizon);
  out.antiSolar = PlaceBody(AntiSolarLongitude(s.longitude), 0.0f, year, horizon);
  return out;
}

BodyPositions ComputeBodyPositions(const ObservationEpoch& epoch, const Horizon& horizon) {
  const float t = EphemerisDays(epoch.day, epoch.month, epoch.year, epoch.gmt_h);
  const OrbitalElements& earth = Elements(ElementRow::Earth);
  const float earthL = OrbitLongitude(t, earth);
  const float earthR = RadiusVector(earthL, earth);

  BodyPositions out;
  for (int b = static_cast<int>(Body::Pluto); b <= static_cast<int>(Body::Mercury); ++b) {
    const auto body = static_cast<Body>(b);
    const OrbitalElements& el = kOrbitalElements[static_cast<int>(ElementRow::Pluto) + b];
    const float l = OrbitLongitude(t, el);
    const float r = RadiusVector(l, el);
    const EclipticProjection p = ProjectToEcliptic(l, r, el.nodeLongitude, el.inclination);
    const bool inner = body == Body::Venus || body == Body::Mercury;
    const float lambda = inner ? InnerPlanetLongitude(p.longitude, p.radius, earthL, earthR)
                               : OuterPlanetLongitude(p.longitude, p.radius, earthL, earthR);
    const float beta =
        GeocentricLatitude(p.longitude, p.radius, earthL, earthR, p.latitude, lambda);
    out[body] = PlaceBody(lambda, beta, epoch.year, horizon);
  }

  const SunPositions sun = ComputeSun(t, epoch.year, horizon);
  out.sunLongitude = sun.longitude;
  out[Body::Sun] = sun.sun;
  out[Body::AntiSolar] = sun.antiSolar;
  return out;
}

}  // namespace astro
