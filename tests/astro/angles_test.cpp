// Angle reduction, arc cosine and the coordinate conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "astro/angles.h"
#include "base/units.h"

namespace astro {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The reduction loops as plain float loops, to check the fast path against.
// Only usable where they end (below about 8.8e12) and reasonably quick.
float LiteralReduce(float a) {
  while (a > 360000.0f) a -= 360000.0f;
  while (a > 36000.0f) a -= 36000.0f;
  while (a > 3600.0f) a -= 3600.0f;
  while (a < -360000.0f) a += 360000.0f;
  while (a < -36000.0f) a += 36000.0f;
  while (a < -3600.0f) a += 3600.0f;
  while (a < -360.0f) a += 360.0f;
  for (;;) {
    while (a > 360.0f) a -= 360.0f;
    if (a <= 0.0f) {
      a += 360.0f;
      continue;
    }
    return a;
  }
}

// The exact remainder in (0, 360].
float ExactTurn(float a) {
  const double r = std::fmod(static_cast<double>(a), 360.0);
  return static_cast<float>(r <= 0.0 ? r + 360.0 : r);
}

TEST(ReduceAngle, OrdinaryValues) {
  struct Case { float in, out; };
  const Case cases[] = {{725, 5}, {360, 360}, {0, 360}, {-30, 330}, {1e6f, 280},
                        {-360, 360}, {-1e6f, 80}, {720.5f, 0.5f}, {3600, 360}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReduceAngle(c.in), c.out) << c.in;
  }
}

TEST(ReduceAngle, LargeValuesMatchThePlainLoops) {
  // From 2^30 on, subtracting 360000 rounds; the runs of equal rounded steps
  // are jumped over, which must not change the loops' result.
  std::mt19937 rng(1975);
  std::uniform_real_distribution<double> exponent(30.0, 38.5);
  for (int i = 0; i < 40; ++i) {
    const auto v = static_cast<float>(std::pow(2.0, exponent(rng)));
    for (float a : {v, -v, std::nextafter(v, 0.0f)}) EXPECT_EQ(ReduceAngle(a), LiteralReduce(a)) << a;
  }
  for (float a : {1073741824.0f, 1073741952.0f, 1073742080.0f, 2147483520.0f, 5e10f, 1e12f}) {
    EXPECT_EQ(ReduceAngle(a), LiteralReduce(a)) << a;
  }
}

TEST(ReduceAngle, HugeAndNonFiniteValuesEndAtOnce) {
  // Beyond about 8.8e12 a step of 360000 no longer changes a float: the exact
  // remainder is taken instead.
  for (float a : {1e13f, 1e30f, -3e38f, 3.4e38f, -1e13f}) {
    const float r = ReduceAngle(a);
    EXPECT_EQ(r, ExactTurn(a)) << a;
    EXPECT_GT(r, 0.0f);
    EXPECT_LE(r, 360.0f);
  }
  EXPECT_TRUE(std::isnan(ReduceAngle(kInf)));
  EXPECT_TRUE(std::isnan(ReduceAngle(-kInf)));
  EXPECT_TRUE(std::isnan(ReduceAngle(kNaN)));
}

TEST(QuadrantCorrection, HalfTurnsTowardTheReference) {
  EXPECT_EQ(QuadrantCorrection(-10.0f, 350.0f), 350.0f);
  EXPECT_EQ(QuadrantCorrection(80.0f, -100.0f), -100.0f);
  EXPECT_EQ(QuadrantCorrection(45.0f, 0.0f), 45.0f);
  EXPECT_EQ(QuadrantCorrection(90.0f, 0.0f), 90.0f);      // bound included
  EXPECT_EQ(QuadrantCorrection(-90.0f, 0.0f), -90.0f);
  // Far off: the remaining half turns in one jump, to the loop's own stop.
  for (float ref : {1e6f, -1e6f, 2.5e5f, 123456.7f}) {
    float literal = 10.0f;
    while (literal - ref > 90.0f) literal -= 180.0f;
    while (literal - ref < -90.0f) literal += 180.0f;
    EXPECT_EQ(QuadrantCorrection(10.0f, ref), literal) << ref;
  }
  // Where floats are coarser than 180 no value within 90 may exist: it ends.
  const float huge = QuadrantCorrection(0.0f, 1e20f);
  EXPECT_NEAR(huge, 1e20f, 1e14f);
  EXPECT_TRUE(std::isnan(QuadrantCorrection(0.0f, kInf)));
  EXPECT_TRUE(std::isnan(QuadrantCorrection(kInf, 0.0f)));
  EXPECT_TRUE(std::isnan(QuadrantCorrection(kNaN, 0.0f)));
}

TEST(ArcCos, ExactPointsAndQuadrants) {
  EXPECT_EQ(ArcCos(0.0f), 1.5707964f);
  EXPECT_EQ(ArcCos(1.0f), 0.0f);
  EXPECT_EQ(ArcCos(-1.0f), 3.1415927f);
  EXPECT_NEAR(ArcCos(0.5f), 1.0471976f, 2e-7f);
  EXPECT_NEAR(ArcCos(-0.5f), 2.0943951f, 3e-7f);
  EXPECT_NEAR(ArcCos(1e-30f), 1.5707964f, 1e-7f);
  EXPECT_TRUE(std::isnan(ArcCos(1.5f)));
  EXPECT_TRUE(std::isnan(ArcCos(kNaN)));
}

TEST(EclipticConversions, RightAscensionAndDeclination) {
  EXPECT_EQ(EclipticToRightAscension(0, 0, 2000), 0.0f);
  EXPECT_NEAR(EclipticToRightAscension(180, 0, 2000), 180.0f, 1e-4f);
  const float ra350 = EclipticToRightAscension(350, 0, 2000);
  EXPECT_NEAR(ra350, 350.87f, 0.01f);  // near 350, not near -10
  // Right ascension stays within 90 degrees of the longitude, also unreduced.
  EXPECT_NEAR(EclipticToRightAscension(370, 0, 2000), EclipticToRightAscension(10, 0, 2000) + 360.0f,
              1e-3f);
  EXPECT_NEAR(EclipticToRightAscension(-5, 0, 2000), -4.56f, 0.01f);

  EXPECT_NEAR(EclipticToDeclination(90, 0), 23.43f, 0.005f);
  EXPECT_NEAR(EclipticToDeclination(270, 0), -23.43f, 0.005f);
  EXPECT_EQ(EclipticToDeclination(0, 0), 0.0f);
  EXPECT_NEAR(EclipticToDeclination(0, 90), 66.57f, 0.005f);  // the ecliptic pole
  // The celestial poles (s = +-1): +-90, not NaN.
  EXPECT_NEAR(EclipticToDeclination(90, 90.0f - 23.43f), 90.0f, 0.01f);
  EXPECT_NEAR(EclipticToDeclination(270, 23.43f - 90.0f), -90.0f, 0.01f);
}

TEST(EclipticConversions, RightAscensionUsesTheYearsObliquity) {
  // Reference in double with the true pi: agreement to float and pi noise.
  // Only the beta term is divided by cos(lambda).
  const double rad = units::kRadPerDeg;
  for (float year : {2000.0f, -4000.0f, 1975.0f}) {
    const double eps = (1.1915 * std::cos(std::acos(-1.0) * (year + 6236.68) / 4000.0) + 23.1085) * rad;
    const float cases[][2] = {{30, 0}, {30, 10}, {200, -5}, {100, 3}, {275, 80}};
    for (const auto& c : cases) {
      const double l = c[0] * rad;
      const double b = c[1] * rad;
      double a = std::atan(std::tan(l) * std::cos(eps) - std::tan(b) * std::sin(eps) / std::cos(l)) / rad;
      while (a - c[0] > 90) a -= 180;
      while (a - c[0] < -90) a += 180;
      EXPECT_NEAR(EclipticToRightAscension(c[0], c[1], year), a, 2e-3) << year << " " << c[0] << " " << c[1];
    }
  }
}

TEST(EquatorialToChart, MeridianZenithIsTheCentre) {
  // -88.92 is a latitude where cos^2 + sin^2 rounds above 1 in float.
  for (float lat : {46.52f, 0.0f, 19.0f, -33.9f, 60.0f, -88.92f}) {
    const ChartPosition p = EquatorialToChart({lat, 3.0f}, {45.0f, lat});
    EXPECT_NEAR(p.alt_deg, 90.0f, 1e-5f) << lat;
    EXPECT_NEAR(p.x, 0.0f, 1e-4f) << lat;
    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << lat;
  }
}

TEST(EquatorialToChart, NorthHorizonPoint) {
  // The point below the pole for latitude 46.52: altitude 0, due north.
  const ChartPosition p = EquatorialToChart({46.52f, 12.0f + 10.0f / 15.0f}, {10.0f, 43.48f});
  EXPECT_NEAR(p.alt_deg, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 180.0f, 1e-3f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
}

TEST(EquatorialToChart, EastAndBelowHorizon) {
  // Six hours before transit on the equator, at latitude 0: rising due east.
  const ChartPosition east = EquatorialToChart({0.0f, 0.0f}, {90.0f, 0.0f});
  EXPECT_NEAR(east.alt_deg, 0.0f, 1e-4f);
  EXPECT_NEAR(east.x, 180.0f, 1e-3f);
  EXPECT_NEAR(east.y, 0.0f, 1e-3f);
  // Below the horizon the point lies outside the horizon circle.
  const ChartPosition below = EquatorialToChart({46.52f, 12.0f}, {0.0f, -10.0f});
  EXPECT_LT(below.alt_deg, 0.0f);
  EXPECT_GT(std::hypot(below.x, below.y), 180.0f);
}

TEST(EquatorialToChart, Poles) {
  const ChartPosition north = EquatorialToChart({90.0f, 5.0f}, {30.0f, 12.5f});
  EXPECT_EQ(north.alt_deg, 12.5f);
  const ChartPosition south = EquatorialToChart({-90.0f, 5.0f}, {30.0f, 12.5f});
  EXPECT_EQ(south.alt_deg, -12.5f);
  // Same radius, mirrored azimuth (180 + Hd against 360 - Hd).
  EXPECT_NEAR(std::hypot(north.x, north.y), 155.0f, 1e-3f);
  EXPECT_NEAR(std::hypot(south.x, south.y), 205.0f, 1e-3f);
}

TEST(EquatorialToChart, RightAscensionOfMoreThanATurn) {
  const ChartPosition a = EquatorialToChart({46.52f, 5.0f}, {400.0f, 20.0f});
  const ChartPosition b = EquatorialToChart({46.52f, 5.0f}, {40.0f, 20.0f});
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.alt_deg, b.alt_deg, 1e-5f);
}

TEST(AltitudeParallax, ZeroParallaxAndZenith) {
  for (float lat : {46.52f, -30.0f, 0.0f}) {
    for (float t : {0.0f, 12.0f, 18.0f}) EXPECT_EQ(AltitudeParallax(0.0f, lat, 10.0f, t), 0.0f);
  }
  // At the zenith (noon, dec = lat) no displacement, also where the cosine
  // rounds above 1 (-88.92).
  for (float lat : {20.0f, 46.52f, -88.92f}) {
    EXPECT_NEAR(AltitudeParallax(0.95f, lat, lat, 12.0f), 0.0f, 1e-3f) << lat;
  }
  // On the horizon the full parallax (noon, equator, pole star).
  EXPECT_NEAR(AltitudeParallax(0.95f, 0.0f, 90.0f, 12.0f), 0.95f, 1e-4f);
  // Below the horizon (c < 0) sin z stays positive.
  EXPECT_GT(AltitudeParallax(0.95f, 46.52f, -20.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace astro
