// The Moon's position and phase, and the eclipse tests on dated cases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/eclipse.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sky.h"

namespace astro {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

Sky SkyAt(float latitude, float longitude, float year, float month, float day, float hours) {
  return ComputeSky({latitude, longitude}, {year, month, day, hours});
}

TEST(Moon, FullMoonOfApril1996IsAPartialLunarEclipseAtLausanne) {
  const Sky s = SkyAt(46.52f, 6.63f, 1996, 4, 4, 0.25f);
  EXPECT_EQ(std::round(s.moon.phase / 10.0f * 100.0f) / 100.0f, 1.0f);  // the panel's 1.00
  EXPECT_EQ(s.phase, PhaseClass::Full);
  EXPECT_GE(s.moon.chart.alt_deg, 0.0f);
  const float d = s.eclipse.shadowDistance;
  EXPECT_GE(d, 1.0f);
  EXPECT_LT(d, 2.2f);
  EXPECT_EQ(s.eclipse.lunarGrade, 1);
  EXPECT_TRUE(s.eclipse.lunarShown);
  EXPECT_FALSE(s.eclipse.solar);
}

TEST(Moon, NewMoonOfOctober1996IsASolarEclipse) {
  const Sky s = SkyAt(46.52f, 6.63f, 1996, 10, 12, 15.0f);
  EXPECT_EQ(s.phase, PhaseClass::New);
  EXPECT_NEAR(s.eclipse.separation, 0.34f, 0.005f);
  EXPECT_TRUE(s.eclipse.solar);
}

TEST(Moon, SolarEclipseOfApril1976) {
  const Sky s = SkyAt(19.0f, 8.2f, 1976, 4, 29, 10.75f);
  EXPECT_LT(s.eclipse.separation, 0.05f);
  EXPECT_TRUE(s.eclipse.solar);
}

// The eclipse finder's cheap sky gives the values of the chart's sky, bit for bit.
TEST(Sky, EclipseSkyHoldsTheFullSkysValues) {
  auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  auto same = [&](const ChartPosition& a, const ChartPosition& b) {
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.alt_deg) == bits(b.alt_deg);
  };
  struct Case { ObserverSite site; ObservationEpoch epoch; };
  const Case cases[] = {
      {{46.52f, 6.63f}, {1996, 4, 4, 0.25f}},  {{46.52f, 6.63f}, {1996, 10, 12, 15.0f}},
      {{19.0f, 8.2f}, {1976, 4, 29, 10.75f}},  {{0.0f, 0.0f}, {2000, 1, 1, 12.0f}},
      {{41.9f, 12.5f}, {-44, 3, 15, 12.0f}},   {{-89.9f, -170.0f}, {2400, 12, 31, 23.99f}},
      {{89.9f, 179.0f}, {1, 2, 29, 0.0f}},
  };
  for (const Case& c : cases) {
    const Sky full = ComputeSky(c.site, c.epoch);
    const EclipseSky part = ComputeEclipseSky(c.site, c.epoch);
    SCOPED_TRACE(c.epoch.year);
    EXPECT_EQ(bits(part.clock.lst_h), bits(full.clock.lst_h));
    EXPECT_EQ(bits(part.clock.dayCount), bits(full.clock.dayCount));
    EXPECT_EQ(bits(part.sun.longitude), bits(full.bodies.sunLongitude));
    EXPECT_TRUE(same(part.sun.sun.chart, full.bodies[Body::Sun].chart));
    EXPECT_TRUE(same(part.sun.antiSolar.chart, full.bodies[Body::AntiSolar].chart));
    EXPECT_TRUE(same(part.moon.chart, full.moon.chart));
    EXPECT_EQ(bits(part.moon.phase), bits(full.moon.phase));
    EXPECT_EQ(part.phase, full.phase);
    EXPECT_EQ(bits(part.eclipse.separation), bits(full.eclipse.separation));
    EXPECT_EQ(part.eclipse.solar, full.eclipse.solar);
    EXPECT_EQ(bits(part.eclipse.shadowDistance), bits(full.eclipse.shadowDistance));
    EXPECT_EQ(part.eclipse.lunarGrade, full.eclipse.lunarGrade);
    EXPECT_EQ(part.eclipse.lunarShown, full.eclipse.lunarShown);
  }
}

// A lunar eclipse is announced for a full Moon in the shadow whose symbol is
// drawn: in the solar-eclipse view or above the horizon.
TEST(Eclipse, LunarEclipseShownRule) {
  struct Case { float k; float shadowX; float alt; float sunLongitude; bool shown; };
  // Moon at ecliptic longitude 100 with no latitude or parallax: a Sun at 100
  // is a solar eclipse, one at 280 is not.
  const Case cases[] = {
      {10.0f, 1.5f, 5.0f, 280.0f, true},    // up, partial
      {10.0f, 0.5f, 0.0f, 280.0f, true},    // up from altitude 0, total
      {10.0f, 0.5f, -0.1f, 280.0f, false},  // below the horizon, no solar view
      {10.0f, 0.5f, -30.0f, 100.0f, true},  // below, but drawn in the solar view
      {10.0f, 2.2f, 5.0f, 280.0f, false},   // outside the shadow
      {9.9f, 0.5f, 5.0f, 280.0f, false},    // almost full: the shadow is ignored
      {-9.95f, 0.5f, 5.0f, 280.0f, true},   // full while waning
  };
  for (const Case& c : cases) {
    MoonPosition moon;
    moon.longitude_deg = 100.0f;
    moon.chart = {0.0f, 0.0f, c.alt};
    moon.phase = c.k;
    const EclipseMeasures e = MeasureEclipses(c.sunLongitude, {c.shadowX, 0.0f, -10.0f}, moon,
                                              ClassifyPhase(c.k), 46.52f, 12.0f);
    EXPECT_EQ(e.lunarShown, c.shown) << c.k << " " << c.shadowX << " " << c.alt;
  }
}

TEST(Moon, PhaseSignRule) {
  EXPECT_EQ(PhaseValue(180.0f), 0.0f);
  EXPECT_FALSE(std::signbit(PhaseValue(180.0f)));  // sin(180) rounds negative: stays +0
  EXPECT_EQ(PhaseValue(0.0f), 10.0f);              // sin(0) is not > 0
  EXPECT_NEAR(PhaseValue(90.0f), -5.0f, 1e-5f);    // waning
  EXPECT_NEAR(PhaseValue(270.0f), 5.0f, 1e-5f);    // waxing
  // Brought into [0, 360] by whole turns first.
  EXPECT_EQ(PhaseValue(-90.0f), PhaseValue(270.0f));
  EXPECT_EQ(PhaseValue(810.0f), PhaseValue(90.0f));
  EXPECT_EQ(PhaseValue(1e6f + 90.0f), PhaseValue(std::fmod(1e6f + 90.0f, 360.0f)));
  EXPECT_EQ(PhaseValue(-36000.0f), PhaseValue(0.0f));
  EXPECT_EQ(PhaseValue(36000.0f), PhaseValue(360.0f));
  EXPECT_TRUE(std::isnan(PhaseValue(kNaN)));  // the loop would never stop on NaN
  EXPECT_TRUE(std::isnan(PhaseValue(kInf)));
  EXPECT_TRUE(std::isnan(PhaseValue(-kInf)));
}

TEST(Moon, RangesOverManyYearsAndUnreducedLongitude) {
  // Ten thousand days either side of the epoch, also negative day counts.
  int outside = 0;
  for (int day = -10000; day <= 10000; day += 7) {
    const LunarResult m = LunarPosition(static_cast<float>(day), 6.0f);
    ASSERT_GT(m.longitude, -10.0f) << day;
    ASSERT_LT(m.longitude, 370.0f) << day;
    ASSERT_LE(std::fabs(m.latitude), 5.1453f) << day;
    ASSERT_LE(std::fabs(m.phase), 10.0f) << day;
    ASSERT_GT(m.parallax, 0.89f) << day;
    ASSERT_LT(m.parallax, 1.01f) << day;
    if (m.longitude <= 0.0f || m.longitude > 360.0f) ++outside;
  }
  EXPECT_GT(outside, 0);  // lambda_m is not wrapped
}

TEST(Moon, ExtremeDatesGiveNaNThroughoutOrAPositionInRange) {
  // NaN, or a year whose day count overflows the floats (-3e38), gives NaN
  // everywhere, never a half-made position; 1e30 and 1e7 still place the Moon
  // within the ranges of ordinary dates.
  const struct {
    float year;
    bool placed;
  } cases[] = {{kNaN, false}, {1e30f, true}, {-3e38f, false}, {1e7f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const MoonPosition m = ComputeMoonPosition(ObservationEpoch{c.year, 1, 1, 0}, {46.52f, 6.0f});
    const float all[] = {m.longitude_deg, m.latitude_deg, m.ra_deg,       m.dec_deg, m.chart.x,
                         m.chart.y,       m.chart.alt_deg, m.phase,       m.parallax};
    if (!c.placed) {
      for (float v : all) EXPECT_TRUE(std::isnan(v)) << v;
      continue;
    }
    for (float v : all) EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_GT(m.longitude_deg, -10.0f);
    EXPECT_LT(m.longitude_deg, 370.0f);
    EXPECT_LE(std::fabs(m.latitude_deg), 5.1453f);
    EXPECT_LE(std::fabs(m.dec_deg), 90.0f);
    EXPECT_LE(std::fabs(m.chart.alt_deg), 90.0f);
    EXPECT_LE(std::fabs(m.phase), 10.0f);
    EXPECT_GT(m.parallax, 0.89f);
    EXPECT_LT(m.parallax, 1.01f);
  }
  EXPECT_TRUE(std::isnan(LunarPosition(kNaN, 0.0f).phase));
  EXPECT_TRUE(std::isnan(LunarPosition(0.0f, kInf).longitude));
}

TEST(Eclipse, SolarLimitIncludesEquality) {
  EXPECT_TRUE(IsSolarEclipse(0.5624f));
  EXPECT_FALSE(IsSolarEclipse(std::nextafter(0.5624f, 1.0f)));
  EXPECT_FALSE(IsSolarEclipse(kNaN));
}

TEST(Eclipse, LongitudesAreNotReduced) {
  // A Sun at 0.2 and a Moon at 360.1: a difference of -359.9, no eclipse.
  MoonPosition moon;
  moon.longitude_deg = 360.1f;
  moon.parallax = 0.0f;
  EXPECT_NEAR(SunMoonSeparation(0.2f, moon, 46.52f, 12.0f), 359.9f, 1e-3f);
  moon.longitude_deg = 0.3f;
  moon.latitude_deg = 0.4f;
  EXPECT_NEAR(SunMoonSeparation(0.2f, moon, 46.52f, 12.0f), std::hypot(0.1f, 0.4f), 1e-5f);
}

TEST(Eclipse, ParallaxCorrectsTheLatitudeOnly) {
  MoonPosition moon;
  moon.longitude_deg = 100.0f;
  moon.latitude_deg = 0.5f;
  moon.dec_deg = 0.0f;
  moon.parallax = 0.95f;
  // Moon on the horizon (equator, noon, observer at the pole of the sky):
  // the latitude is lowered by the full parallax.
  const float p = AltitudeParallax(0.95f, 90.0f, 0.0f, 12.0f);
  EXPECT_NEAR(SunMoonSeparation(100.0f, moon, 90.0f, 12.0f), std::fabs(0.5f - p), 1e-6f);
}

TEST(Eclipse, LunarGradeBounds) {
  struct Case { float d; int grade; };
  const Case cases[] = {{0.0f, 2}, {std::nextafter(1.0f, 0.0f), 2}, {1.0f, 1},
                        {std::nextafter(2.2f, 0.0f), 1}, {2.2f, 0}, {300.0f, 0}, {kNaN, 0}};
  for (const Case& c : cases) EXPECT_EQ(LunarEclipseGrade(c.d), c.grade) << c.d;
  EXPECT_EQ(ShadowDistance(3, 4, 0, 0), 5.0f);
}

}  // namespace
}  // namespace astro
