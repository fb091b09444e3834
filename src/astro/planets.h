// Sun and planets from fixed Keplerian elements (epoch: EphemerisDays 0), and
// the point opposite the Sun. Pi: 3.141592654 in OrbitLongitude and
// GeocentricLatitude; 3.1415927 (float) in SolarLongitude and RadiusVector;
// 3.1415926 in ProjectToEcliptic and the geocentric longitudes. The element
// table is in orbital_elements.h.
#pragma once

#include <array>

#include "astro/types.h"

namespace astro {

struct OrbitalElements {
  float period;        // T, tropical years
  float eccentricity;  // e
  float epochLongitude;       // epsilon, degrees
  float perihelionLongitude;  // varpi, degrees
  float semiMajorAxis;        // a, AU
  float nodeLongitude;        // Omega, degrees
  float inclination;          // i, degrees
};

constexpr float kKeplerTolerance = 1.7e-5f;  // radians
// Newton corrections of Kepler's equation: the table's orbits need one or
// two; the cap only ends the iteration for values that never converge (NaN,
// e >= 1), keeping the last E.
constexpr int kKeplerMaxCorrections = 100;
// Eccentric anomaly E (radians) with E - e sin E = M, starting from E = M.
float SolveKepler(float meanAnomaly, float eccentricity);

// Heliocentric longitude along the orbit at day t, degrees in (0, 360].
float OrbitLongitude(float t, const OrbitalElements& el);
float RadiusVector(float l, const OrbitalElements& el);  // a (1-e^2) / (1 + e cos(l - varpi))

struct EclipticProjection {
  float longitude;  // l', degrees, not reduced
  float radius;     // r', AU
  float latitude;   // psi, radians
};
EclipticProjection ProjectToEcliptic(float l, float r, float node, float inclination);

// Geocentric ecliptic longitude in (0, 360] from the projected heliocentric
// position (l', r') and the Earth's L, R.
float OuterPlanetLongitude(float lp, float rp, float earthL, float earthR);
float InnerPlanetLongitude(float lp, float rp, float earthL, float earthR);
// Geocentric ecliptic latitude, degrees. Where l' equals L exactly the
// general formula is 0/0 or x/0; the value there is its limit, the geometric
// latitude atan(r' tan psi / |r' - R|) (0 when that is 0/0 as well).
float GeocentricLatitude(float lp, float rp, float earthL, float earthR, float psi, float lambda);

struct SolarLongitudeResult {
  float longitude;     // lambda_sun, degrees in (0, 360]
  float meanAnomaly;   // M, radians
};
SolarLongitudeResult SolarLongitude(float t, float epochLongitude, float perigeeLongitude,
                                    float eccentricity);

// lambda_sun + 180, less 360 once when above 360 (the Earth's shadow).
float AntiSolarLongitude(float sunLongitude);

// Bodies in the order they are computed.
enum class Body { Pluto, Neptune, Uranus, Saturn, Jupiter, Mars, Venus, Mercury, Sun, AntiSolar };
constexpr int kBodyCount = 10;

struct BodyState {
  float lambda_deg = 0.0f;  // geocentric ecliptic longitude, degrees
  float beta_deg = 0.0f;    // geocentric ecliptic latitude, degrees
  float ra_deg = 0.0f;      // right ascension, degrees, within 90 of lambda (not reduced)
  float dec_deg = 0.0f;     // declination, degrees
  ChartPosition chart;
};

// An ecliptic position through declination, right ascension (with the year's
// obliquity) and EquatorialToChart.
BodyState PlaceBody(float lambda, float beta, float year, const Horizon& horizon);

// The Sun and the point opposite it, placed for the horizon.
struct SunPositions {
  float longitude = 0.0f;  // lambda_sun, degrees in (0, 360]
  BodyState sun;
  BodyState antiSolar;
};
// t: EphemerisDays; year: of observation (for the obliquity).
SunPositions ComputeSun(float t, float year, const Horizon& horizon);

struct BodyPositions {
  std::array<BodyState, kBodyCount> bodies;
  float sunLongitude = 0.0f;  // lambda_sun, degrees, read by the Moon, eclipses and ecliptic
  const BodyState& operator[](Body b) const { return bodies[static_cast<int>(b)]; }
  BodyState& operator[](Body b) { return bodies[static_cast<int>(b)]; }
};

// The whole step for one chart: Earth, Pluto..Mercury, Sun, anti-solar point.
BodyPositions ComputeBodyPositions(const ObservationEpoch& epoch, const Horizon& horizon);

}  // namespace astro
