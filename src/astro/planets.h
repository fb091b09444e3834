// Sun and planets from fixed Keplerian elements (epoch: EphemerisDays 0), and
// the point opposite the Sun.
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

float OrbitLongitude(float t, const OrbitalElements& el);
float RadiusVector(float l, const OrbitalElements& el);  // a (1-e^2) / (1 + e cos(l - varpi))

struct EclipticProjection {
  float longitude;  // l', degrees, not reduced
  float radius;     // r', AU
  float latitude;   // psi, radians
};
EclipticProjection ProjectToEcliptic(float l, float r, float node, float inclination);

float OuterPlanetLongitude(float lp, float rp, float earthL, float earthR);
float InnerPlanetLongitude(float lp, float rp, float earthL, float earthR);
float GeocentricLatitude(float lp, float rp, float earthL, float earthR, float psi, float lambda);

struct SolarLongitudeResult {
  float longitude;     // lambda_sun, degrees in (0, 360]
  float meanAnomaly;   // M, radians
};
SolarLongitudeResult SolarLongitude(float t, float epochLongitude, float perigeeLongitude,
                                    float eccentricity);

// Bodies in the order they are computed.
enum class Body { Pluto, Neptune, Uranus, Saturn, Jupiter, Mars, Venus, Mercury, Sun, AntiSolar };
constexpr int kBodyCount = 10;

struct BodyState {
  float lambda = 0.0f;  // ecliptic longitude
  float beta = 0.0f;    // ecliptic latitude
  float ra = 0.0f;      // right ascension, degrees
  float dec = 0.0f;     // declination
  ChartPosition chart;
};

struct BodyPositions {
  std::array<BodyState, kBodyCount> bodies;
  float sunLongitude = 0.0f;  // lambda_sun, read by the Moon, eclipses and ecliptic
  const BodyState& operator[](Body b) const { return bodies[static_cast<int>(b)]; }
  BodyState& operator[](Body b) { return bodies[static_cast<int>(b)]; }
};

// The whole step for one chart.
BodyPositions ComputeBodyPositions(const ObservationEpoch& epoch, float lst, float latitude);

}  // namespace astro
