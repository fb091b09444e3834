// The arithmetic of the orbit, Moon and conversion steps, checked bit for bit
// against a step-by-step reading (tests/reference/sky_reference.h). Each case
// is one where a neighbouring reading of a single step (a product formed in
// double, a radian value kept in double, ...) gives another float, so the case
// tells the two apart; the random skies check every field of every body.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/eclipse.h"
#include "astro/moon.h"
#include "astro/orbital_elements.h"
#include "astro/planets.h"
#include "reference/sky_reference.h"

namespace astro {
namespace {

using reading::Departure;

// Same float, NaN included.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The Moon's mean motions: 360 x d is a float product, divided by the double
// period. Far from 1975 d is large and the product's rounding moves the Moon
// by up to about 2 degrees.
TEST(ExactArithmetic, MoonMeanMotions) {
  struct Case { float year, month, day, hours; };
  const Case cases[] = {{-3000, 4, 28, 4}, {-44, 11, 23, 8}, {1800, 12, 15, 20},
                        {2200, 8, 10, 14}, {5000, 8, 20, 0}};
  for (const Case& c : cases) {
    const float d0 = DayCount(c.day, c.month, c.year);
    const LunarResult got = LunarPosition(d0, c.hours);
    const reading::Lunar want = reading::LunarPosition(d0, c.hours);
    const reading::Lunar other = reading::LunarPosition(d0, c.hours, reading::kMoonTurnsInDouble);
    EXPECT_EQ(got.longitude, want.lambda) << c.year;
    EXPECT_EQ(got.latitude, want.beta) << c.year;
    EXPECT_EQ(got.phase, want.k) << c.year;
    EXPECT_EQ(got.parallax, want.parallax) << c.year;
    EXPECT_NE(want.lambda, other.lambda) << "case does not discriminate: " << c.year;
  }
}

// The true anomaly: the arc tangent is a float, 2 x atan x 180 a float
// product, and only the division by 3.141592654 is in double.
TEST(ExactArithmetic, OrbitTrueAnomaly) {
  struct Case { int planet; float t; };  // planet: 0 Pluto .. 7 Mercury
  const Case cases[] = {{3, -594679}, {7, -156551}, {2, -198737}, {4, 925194}};
  for (const Case& c : cases) {
    const OrbitalElements& el = kOrbitalElements[static_cast<int>(ElementRow::Pluto) + c.planet];
    const reading::Elements& ref = reading::kPlanets[c.planet];
    const float want = reading::OrbitLongitude(c.t, ref);
    EXPECT_EQ(OrbitLongitude(c.t, el), want) << c.planet << " " << c.t;
    EXPECT_NE(want, reading::OrbitLongitude(c.t, ref, reading::kTrueAnomalyInDouble)) << c.t;
  }
}

// Right ascension: radian values rounded to float, atan x 180 a float product,
// and the obliquity's constants 1.1915, 6236.68 and 23.1085 floats.
TEST(ExactArithmetic, EclipticToRightAscension) {
  struct Case { float lambda, beta, year; Departure other; };
  const Case cases[] = {
      {17.36f, 0.87f, 3428, reading::kRadiansKeptDouble},
      {1.18f, 4.8f, 4359, reading::kRadiansKeptDouble},
      {112.42f, -5.16f, 3406, reading::kRadiansKeptDouble},
      {39.41f, 5.17f, -1989, reading::kDegreesInDouble},
      {87.04f, -0.11f, 1352, reading::kDegreesInDouble},
      {237.36f, -4.21f, 2973, reading::kDegreesInDouble},
      {241.96f, -4.03f, 420, reading::kObliquityConstantsDouble},
      {71.3f, -3.89f, 4939, reading::kObliquityConstantsDouble},
      {223.75f, -1.28f, 4479, reading::kObliquityConstantsDouble},
  };
  for (const Case& c : cases) {
    const float want = reading::RightAscension(c.lambda, c.beta, c.year);
    EXPECT_EQ(EclipticToRightAscension(c.lambda, c.beta, c.year), want) << c.lambda;
    EXPECT_NE(want, reading::RightAscension(c.lambda, c.beta, c.year, c.other)) << c.lambda;
  }
}

TEST(ExactArithmetic, EclipticToDeclination) {
  struct Case { float lambda, beta; Departure other; };
  const Case cases[] = {
      {75.82f, -1.47f, reading::kRadiansKeptDouble}, {145.02f, 4.62f, reading::kRadiansKeptDouble},
      {72.78f, -0.97f, reading::kRadiansKeptDouble}, {4.81f, 0.89f, reading::kDegreesInDouble},
      {59.21f, 5.39f, reading::kDegreesInDouble},    {211.64f, 5.86f, reading::kDegreesInDouble},
  };
  for (const Case& c : cases) {
    const float want = reading::Declination(c.lambda, c.beta);
    EXPECT_EQ(EclipticToDeclination(c.lambda, c.beta), want) << c.lambda;
    EXPECT_NE(want, reading::Declination(c.lambda, c.beta, c.other)) << c.lambda;
  }
}

// Altitude and azimuth from float radian values and float atan x 180; the
// projection keeps the angle and its sine and cosine in double and rounds
// X and Y once.
TEST(ExactArithmetic, EquatorialToChart) {
  struct Case { float lst, latitude, ra, dec; Departure other; };
  const Case cases[] = {
      {23.13f, -87.84f, 304.54f, -24.48f, reading::kRadiansKeptDouble},
      {9.53f, -36.59f, 221.33f, -57.56f, reading::kRadiansKeptDouble},
      {5.0f, -50.5f, 202.11f, -70.65f, reading::kRadiansKeptDouble},
      {16.14f, 57.94f, 293.76f, 10.74f, reading::kDegreesInDouble},
      {19.58f, -67.77f, 305.52f, -66.71f, reading::kDegreesInDouble},
      {17.83f, -4.72f, 317.0f, -58.62f, reading::kDegreesInDouble},
      {9.44f, 77.58f, 298.76f, 60.61f, reading::kProjectionSineStored},
      {16.64f, 53.03f, 167.24f, 71.18f, reading::kProjectionSineStored},
      {23.29f, -15.81f, 326.01f, 37.84f, reading::kProjectionSineStored},
  };
  for (const Case& c : cases) {
    const ChartPosition got = EquatorialToChart({c.latitude, c.lst}, {c.ra, c.dec});
    const reading::Chart want = reading::ToChart(c.lst, c.latitude, c.ra, c.dec);
    const reading::Chart other = reading::ToChart(c.lst, c.latitude, c.ra, c.dec, c.other);
    EXPECT_EQ(got.x, want.x) << c.ra;
    EXPECT_EQ(got.y, want.y) << c.ra;
    EXPECT_EQ(got.alt_deg, want.alt) << c.ra;
    EXPECT_TRUE(want.x != other.x || want.y != other.y || want.alt != other.alt) << c.ra;
  }
}

// The planet steps: radian values rounded to float, atan x 180 a float
// product, and 180 + L of the inner planets a float sum.
TEST(ExactArithmetic, PlanetLongitudesAndLatitude) {
  struct Lon { bool inner; float lp, rp, earthL, earthR; Departure other; };
  const Lon longitudes[] = {{true, 231.14f, 0.34f, 29.83f, 1.0f, reading::kRadiansKeptDouble},
                            {true, 95.08f, 0.72f, 283.59f, 1.02f, reading::kRadiansKeptDouble},
                            {true, 214.47f, 0.38f, 114.12f, 1.01f, reading::kDegreesInDouble},
                            {true, 187.66f, 0.5f, 124.13f, 0.98f, reading::kDegreesInDouble},
                            {true, 245.59f, 0.68f, 12.04f, 1.0f, reading::kInnerSumInDouble},
                            {true, 3.84f, 0.73f, 89.46f, 0.99f, reading::kInnerSumInDouble},
                            {false, 1.69f, 26.95f, 138.35f, 1.02f, reading::kRadiansKeptDouble},
                            {false, 11.23f, 7.94f, 256.33f, 1.02f, reading::kRadiansKeptDouble},
                            {false, 15.79f, 6.2f, 312.34f, 1.01f, reading::kDegreesInDouble},
                            {false, 336.55f, 3.85f, 57.75f, 1.0f, reading::kDegreesInDouble}};
  for (const Lon& c : longitudes) {
    const auto program = c.inner ? InnerPlanetLongitude : OuterPlanetLongitude;
    const auto reference = c.inner ? reading::InnerLongitude : reading::OuterLongitude;
    const float want = reference(c.lp, c.rp, c.earthL, c.earthR, reading::kAsWritten);
    EXPECT_EQ(program(c.lp, c.rp, c.earthL, c.earthR), want) << c.lp;
    EXPECT_NE(want, reference(c.lp, c.rp, c.earthL, c.earthR, c.other)) << c.lp;
  }
  struct Proj { float l, r, node, inclination; Departure other; };
  const Proj projections[] = {{12.04f, 2.51f, 206.55f, 9.98f, reading::kRadiansKeptDouble},
                              {287.71f, 37.13f, 134.71f, 10.45f, reading::kRadiansKeptDouble},
                              {20.04f, 24.47f, 117.6f, 10.75f, reading::kDegreesInDouble},
                              {238.83f, 32.34f, 19.38f, 8.69f, reading::kDegreesInDouble}};
  for (const Proj& c : projections) {
    const EclipticProjection got = ProjectToEcliptic(c.l, c.r, c.node, c.inclination);
    const reading::Projected want = reading::ProjectToEcliptic(c.l, c.r, c.node, c.inclination);
    const reading::Projected other =
        reading::ProjectToEcliptic(c.l, c.r, c.node, c.inclination, c.other);
    EXPECT_EQ(got.longitude, want.l) << c.l;
    EXPECT_EQ(got.radius, want.r) << c.l;
    EXPECT_EQ(got.latitude, want.psi) << c.l;
    EXPECT_TRUE(want.l != other.l || want.psi != other.psi) << c.l;
  }
  struct Lat { float lp, rp, earthL, earthR, psi, lambda; Departure other; };
  const Lat latitudes[] = {
      {47.45f, 0.32f, 254.7f, 0.99f, 0x1.efff2ep-3f, 115.05f, reading::kRadiansKeptDouble},
      {207.59f, 13.03f, 244.59f, 1.01f, 0x1.39bff6p-3f, 36.43f, reading::kRadiansKeptDouble},
      {245.72f, 7.98f, 65.95f, 1.01f, -0x1.6fdd5ep-3f, 201.81f, reading::kDegreesInDouble},
      {220.78f, 33.51f, 2.65f, 1.01f, -0x1.62ef5ep-4f, 248.42f, reading::kDegreesInDouble}};
  for (const Lat& c : latitudes) {
    const float want =
        reading::GeocentricLatitude(c.lp, c.rp, c.earthL, c.earthR, c.psi, c.lambda);
    EXPECT_EQ(GeocentricLatitude(c.lp, c.rp, c.earthL, c.earthR, c.psi, c.lambda), want) << c.lp;
    EXPECT_NE(want, reading::GeocentricLatitude(c.lp, c.rp, c.earthL, c.earthR, c.psi, c.lambda,
                                                c.other))
        << c.lp;
  }
}

// Random skies from year -3000 to 5000: every field of every body, the Moon,
// the Sun-Moon separation and the shadow distance, bit for bit. Venus and
// Mercury included: their chart X and Y, rounded once from the double
// projection, are the floats the body symbols are drawn from.
TEST(ExactArithmetic, RandomSkiesMatchTheReading) {
  std::mt19937 rng(20240315);
  auto uniform = [&](double lo, double hi) {
    return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng));
  };
  int mismatches = 0;
  for (int sky = 0; sky < 400; ++sky) {
    const ObservationEpoch epoch{std::round(uniform(-3000, 5000)),
                                 static_cast<float>(1 + rng() % 12),
                                 static_cast<float>(1 + rng() % 28), std::round(uniform(0, 24) * 100) / 100};
    const ObserverSite site{std::round(uniform(-89.9, 89.9) * 100) / 100,
                            std::round(uniform(-180, 180) * 100) / 100};
    const float lst =
        SiderealTime(DayOfYear(epoch.day, epoch.month, epoch.year), epoch.year, epoch.gmt_h,
                     site.longitude_deg)
            .local;
    const BodyPositions bodies = ComputeBodyPositions(epoch, {site.latitude_deg, lst});
    const MoonPosition moon = ComputeMoonPosition(epoch, {site.latitude_deg, lst});

    const float t = EphemerisDays(epoch.day, epoch.month, epoch.year, epoch.gmt_h);
    const reading::Bodies ref = reading::AllBodies(t, epoch.year, lst, site.latitude_deg);
    const reading::Moon refMoon = reading::MoonStep(DayCount(epoch.day, epoch.month, epoch.year),
                                                    epoch.gmt_h, epoch.year, lst, site.latitude_deg);
    auto check = [&](const char* what, float got, float want) {
      if (Same(got, want)) return;
      if (++mismatches <= 20) {
        ADD_FAILURE() << what << " sky " << sky << " year " << epoch.year << ": " << got
                      << " vs " << want;
      }
    };
    for (int b = 0; b < kBodyCount; ++b) {
      const BodyState& got = bodies.bodies[static_cast<std::size_t>(b)];
      const reading::Body& want = ref.body[b];
      check("lambda", got.lambda_deg, want.lambda);
      check("beta", got.beta_deg, want.beta);
      check("ra", got.ra_deg, want.ra);
      check("dec", got.dec_deg, want.dec);
      check("x", got.chart.x, want.chart.x);
      check("y", got.chart.y, want.chart.y);
      check("alt", got.chart.alt_deg, want.chart.alt);
    }
    check("sun", bodies.sunLongitude, ref.sunLongitude);
    check("moon lambda", moon.longitude_deg, refMoon.lunar.lambda);
    check("moon beta", moon.latitude_deg, refMoon.lunar.beta);
    check("moon ra", moon.ra_deg, refMoon.ra);
    check("moon dec", moon.dec_deg, refMoon.dec);
    check("moon x", moon.chart.x, refMoon.chart.x);
    check("moon y", moon.chart.y, refMoon.chart.y);
    check("moon alt", moon.chart.alt_deg, refMoon.chart.alt);
    check("phase", moon.phase, refMoon.lunar.k);
    check("parallax", moon.parallax, refMoon.lunar.parallax);
    check("separation", SunMoonSeparation(bodies.sunLongitude, moon, site.latitude_deg, epoch.gmt_h),
          reading::Separation(ref.sunLongitude, refMoon, site.latitude_deg, epoch.gmt_h));
    const BodyState& anti = bodies[Body::AntiSolar];
    check("shadow", ShadowDistance(moon.chart.x, moon.chart.y, anti.chart.x, anti.chart.y),
          reading::Shadow(refMoon.chart, ref.body[9].chart));
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace astro
