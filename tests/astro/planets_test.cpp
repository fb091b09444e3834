// Sun and planet positions from the orbital elements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/orbital_elements.h"
#include "astro/planets.h"
#include "base/units.h"

namespace astro {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The worked examples carry two decimals; the algorithm's own float values
// (e.g. lambda_sun 279.94238 on 1 January 1975) are what the program uses,
// so the checks allow the rounding of the quoted digits.
TEST(Planets, FirstJanuary1975) {
  const float t = EphemerisDays(1, 1, 1975, 0);
  EXPECT_EQ(t, 1.0f);
  const OrbitalElements& earth = Elements(ElementRow::Earth);
  const float l = OrbitLongitude(t, earth);
  EXPECT_NEAR(l, 100.45f, 0.005f);
  EXPECT_NEAR(RadiusVector(l, earth), 0.9833f, 0.00005f);

  const ObservationEpoch epoch{1975, 1, 1, 0};
  const BodyPositions bodies = ComputeBodyPositions(epoch, {46.52f, 6.6657f});
  EXPECT_NEAR(bodies.sunLongitude, 279.94f, 0.005f);
  EXPECT_NEAR(bodies[Body::Jupiter].lambda_deg, 343.26f, 0.005f);
}

TEST(Planets, FirstJanuary2000Noon) {
  const ObservationEpoch epoch{2000, 1, 1, 12};
  const float t = EphemerisDays(epoch.day, epoch.month, epoch.year, epoch.gmt_h);
  EXPECT_EQ(t, 9132.5f);
  const OrbitalElements& sun = Elements(ElementRow::Sun);
  const SolarLongitudeResult s =
      SolarLongitude(t, sun.epochLongitude, sun.perihelionLongitude, sun.eccentricity);
  EXPECT_NEAR(s.longitude, 280.40f, 0.005f);
  EXPECT_NEAR(s.meanAnomaly, 6.2476f, 0.00005f);

  const BodyPositions bodies = ComputeBodyPositions(epoch, {46.52f, 18.7f});
  EXPECT_EQ(bodies.sunLongitude, s.longitude);
  struct Case { Body body; float lambda; };
  const Case cases[] = {{Body::Jupiter, 25.02f}, {Body::Saturn, 39.83f}, {Body::Mars, 328.02f},
                        {Body::Venus, 241.83f}, {Body::Mercury, 272.38f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(bodies[c.body].lambda_deg, c.lambda, 0.005f) << static_cast<int>(c.body);
  }
}

TEST(Planets, EveryBodyIsPlacedAlsoBelowTheHorizon) {
  const ObservationEpoch epoch{1975, 1, 1, 0};
  const float lst = 6.6657f;
  const BodyPositions bodies = ComputeBodyPositions(epoch, {46.52f, lst});
  int below = 0;
  for (const BodyState& b : bodies.bodies) {
    ASSERT_TRUE(std::isfinite(b.chart.x) && std::isfinite(b.chart.y) && std::isfinite(b.chart.alt_deg));
    const float rho = std::hypot(b.chart.x, b.chart.y);
    EXPECT_NEAR(rho, 2.0f * (90.0f - b.chart.alt_deg), 1e-3f);
    if (b.chart.alt_deg < 0.0f) {
      ++below;
      EXPECT_GT(rho, 180.0f);
    }
  }
  EXPECT_GT(below, 0);  // the Sun at midnight
  EXPECT_EQ(bodies[Body::Sun].beta_deg, 0.0f);
  EXPECT_EQ(bodies[Body::AntiSolar].beta_deg, 0.0f);
  EXPECT_EQ(bodies[Body::AntiSolar].lambda_deg, AntiSolarLongitude(bodies.sunLongitude));
  // The Sun's right ascension and declination come from two obliquities,
  // the anti-solar point is its mirror image.
  EXPECT_NEAR(bodies[Body::AntiSolar].dec_deg, -bodies[Body::Sun].dec_deg, 1e-5f);
}

TEST(Planets, AntiSolarPoint) {
  EXPECT_NEAR(AntiSolarLongitude(279.94f), 99.94f, 1e-4f);
  EXPECT_EQ(AntiSolarLongitude(180.0f), 360.0f);
  EXPECT_EQ(AntiSolarLongitude(100.0f), 280.0f);
}

TEST(Kepler, SolvesTheEquation) {
  for (float e : {0.01672f, 0.093382f, 0.205629f, 0.246115f}) {
    for (float m : {0.1f, 1.0f, 3.0f, 5.5f}) {
      const float ecc = SolveKepler(m, e);
      EXPECT_NEAR(ecc - e * std::sin(ecc), m, 2e-5f) << e << " " << m;
    }
  }
}

TEST(Kepler, NonFiniteInputsEnd) {
  EXPECT_TRUE(std::isnan(SolveKepler(kNaN, 0.2f)));
  EXPECT_TRUE(std::isnan(OrbitLongitude(kNaN, Elements(ElementRow::Jupiter))));
  EXPECT_TRUE(std::isnan(OrbitLongitude(kInf, Elements(ElementRow::Jupiter))));
  EXPECT_TRUE(std::isnan(SolarLongitude(kNaN, 279.04147f, 282.5104f, 0.01672f).longitude));
  const BodyPositions b = ComputeBodyPositions(ObservationEpoch{1996, 4, 4, kInf}, {46.52f, 6.0f});
  EXPECT_TRUE(std::isnan(b.sunLongitude));
}

TEST(Kepler, NonConvergingIterationIsCapped) {
  // A hyperbolic e where Newton's steps never settle: the corrections stop at
  // the cap and the last iterate, finite, comes back unconverged.
  for (const auto& [m, e] : {std::pair{5.5f, 1.5f}, std::pair{1.0f, 5.0f}}) {
    const float ecc = SolveKepler(m, e);
    EXPECT_TRUE(std::isfinite(ecc)) << m << " " << e;
    EXPECT_GT(std::fabs(ecc - e * std::sin(ecc) - m), 1.0f) << m << " " << e;
  }
}

TEST(BodyPositions, ExtremeYearsGiveNaNThroughoutOrPositionsInRange) {
  // A year beyond the floats' days (-3e38 overflows the day count) or NaN
  // gives NaN everywhere, never a half-made position; 1e30 still places
  // every body.
  const struct {
    float year;
    bool placed;
  } cases[] = {{kNaN, false}, {1e30f, true}, {-3e38f, false}};
  for (const auto& c : cases) {
    const BodyPositions b = ComputeBodyPositions(ObservationEpoch{c.year, 1, 1, 0}, {46.52f, 6.0f});
    EXPECT_EQ(std::isfinite(b.sunLongitude), c.placed) << c.year;
    for (std::size_t i = 0; i < b.bodies.size(); ++i) {
      const BodyState& s = b.bodies[i];
      SCOPED_TRACE(testing::Message() << c.year << " body " << i);
      if (!c.placed) {
        EXPECT_TRUE(std::isnan(s.lambda_deg));
        EXPECT_TRUE(std::isnan(s.chart.alt_deg));
        continue;
      }
      EXPECT_GE(s.lambda_deg, 0.0f);
      EXPECT_LE(s.lambda_deg, 360.0f);
      EXPECT_LT(std::fabs(s.beta_deg), 20.0f);
      EXPECT_LE(std::fabs(s.dec_deg), 90.0f);
      EXPECT_LE(std::fabs(s.chart.alt_deg), 90.0f);
    }
  }
}

TEST(GeocentricLatitude, PlanetOnTheSunEarthLine) {
  // l' = L exactly: the general formula divides by zero; the value is its
  // limit atan(r' tan psi / |r' - R|), continuous with neighbouring l'.
  const float earthL = 100.0f;
  const float earthR = 0.9833f;
  const float psi = 0.02f;
  struct Case { float rp; bool inner; };
  for (const Case c : {Case{5.2f, false}, Case{0.72f, true}}) {
    const auto lambdaAt = [&](float lp) {
      return c.inner ? InnerPlanetLongitude(lp, c.rp, earthL, earthR)
                     : OuterPlanetLongitude(lp, c.rp, earthL, earthR);
    };
    const float at = GeocentricLatitude(earthL, c.rp, earthL, earthR, psi, lambdaAt(earthL));
    const float near = GeocentricLatitude(earthL + 0.01f, c.rp, earthL, earthR, psi,
                                          lambdaAt(earthL + 0.01f));
    const double expected =
        units::Degrees(std::atan(c.rp * std::tan(psi) / std::fabs(c.rp - earthR)));
    EXPECT_NEAR(at, expected, 1e-5) << c.rp;
    EXPECT_NEAR(at, near, 0.01f) << c.rp;
  }
  EXPECT_EQ(GeocentricLatitude(100.0f, 1.0f, 100.0f, 1.0f, 0.0f, 100.0f), 0.0f);  // 0/0 twice
}

TEST(ProjectToEcliptic, NodeAndInclination) {
  // On the node the projection changes nothing; 90 degrees past it the
  // latitude equals the inclination.
  const EclipticProjection onNode = ProjectToEcliptic(50.0f, 2.0f, 50.0f, 10.0f);
  EXPECT_EQ(onNode.longitude, 50.0f);
  EXPECT_EQ(onNode.radius, 2.0f);
  EXPECT_EQ(onNode.latitude, 0.0f);
  const EclipticProjection top = ProjectToEcliptic(140.0f, 2.0f, 50.0f, 10.0f);
  EXPECT_NEAR(top.latitude, units::Radians(10.0), 1e-6);
  EXPECT_NEAR(top.radius, 2.0f * std::cos(top.latitude), 1e-6f);
  // Past the node the projected longitude follows l (quadrant loop), not reduced.
  EXPECT_NEAR(ProjectToEcliptic(400.0f, 2.0f, 50.0f, 10.0f).longitude, 400.0f, 3.0f);
}

}  // namespace
}  // namespace astro
