// The Moon's position and phase, and the eclipse tests on dated cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/eclipse.h"
#include "astro/moon.h"
#include "astro/planets.h"

namespace astro {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One chart's worth of bodies for a place and a GMT date and time.
struct Scene {
  ObserverSite site;
  ObservationEpoch epoch;
  float lst = 0.0f;
  BodyPositions bodies;
  MoonPosition moon;

  Scene(float latitude, float longitude, float year, float month, float day, float hours)
      : site{latitude, longitude}, epoch{year, month, day, hours} {
    lst = SiderealTime(DayOfYear(day, month, year), year, hours, longitude).local;
    bodies = ComputeBodyPositions(epoch, lst, latitude);
    moon = ComputeMoonPosition(epoch, lst, latitude);
  }
  float Separation() const {
    return SunMoonSeparation(bodies.sunLongitude, moon, site.latitude, epoch.hours);
  }
  float Shadow() const {
    const BodyState& anti = bodies[Body::AntiSolar];
    return ShadowDistance(moon.chart.x, moon.chart.y, anti.chart.x, anti.chart.y);
  }
};

TEST(Moon, FullMoonOfApril1996IsAPartialLunarEclipseAtLausanne) {
  const Scene s(46.52f, 6.63f, 1996, 4, 4, 0.25f);
  EXPECT_EQ(std::round(s.moon.phase / 10.0f * 100.0f) / 100.0f, 1.0f);  // the panel's 1.00
  EXPECT_GT(std::fabs(s.moon.phase), 9.9f);
  EXPECT_GE(s.moon.chart.alt, 0.0f);
  const float d = s.Shadow();
  EXPECT_GE(d, 1.0f);
  EXPECT_LT(d, 2.2f);
  EXPECT_EQ(LunarEclipseGrade(d), 1);
  EXPECT_FALSE(IsSolarEclipse(s.Separation()));
}

TEST(Moon, NewMoonOfOctober1996IsASolarEclipse) {
  const Scene s(46.52f, 6.63f, 1996, 10, 12, 15.0f);
  EXPECT_LT(std::fabs(s.moon.phase), 1.25f);
  EXPECT_NEAR(s.Separation(), 0.34f, 0.005f);
  EXPECT_TRUE(IsSolarEclipse(s.Separation()));
}

TEST(Moon, SolarEclipseOfApril1976) {
  const Scene s(19.0f, 8.2f, 1976, 4, 29, 10.75f);
  EXPECT_LT(s.Separation(), 0.05f);
  EXPECT_TRUE(IsSolarEclipse(s.Separation()));
}

TEST(Moon, ChartStepChainsTheConversions) {
  const Scene s(46.52f, 6.63f, 1996, 4, 4, 0.25f);
  const LunarResult lunar = LunarPosition(DayCount(4, 4, 1996), 0.25f);
  EXPECT_EQ(s.moon.longitude, lunar.longitude);
  EXPECT_EQ(s.moon.phase, lunar.phase);
  EXPECT_EQ(s.moon.ra, EclipticToRightAscension(lunar.longitude, lunar.latitude, 1996));
  EXPECT_EQ(s.moon.dec, EclipticToDeclination(lunar.longitude, lunar.latitude));
  const ChartPosition p = EquatorialToChart(s.lst, 46.52f, s.moon.ra, s.moon.dec);
  EXPECT_EQ(s.moon.chart.x, p.x);
  EXPECT_EQ(s.moon.chart.y, p.y);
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

TEST(Moon, ExtremeDatesEnd) {
  for (float year : {kNaN, 1e30f, -3e38f, 1e7f}) {
    const MoonPosition m = ComputeMoonPosition(ObservationEpoch{year, 1, 1, 0}, 6.0f, 46.52f);
    (void)m;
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
  moon.longitude = 360.1f;
  moon.parallax = 0.0f;
  EXPECT_NEAR(SunMoonSeparation(0.2f, moon, 46.52f, 12.0f), 359.9f, 1e-3f);
  moon.longitude = 0.3f;
  moon.latitude = 0.4f;
  EXPECT_NEAR(SunMoonSeparation(0.2f, moon, 46.52f, 12.0f), std::hypot(0.1f, 0.4f), 1e-5f);
}

TEST(Eclipse, ParallaxCorrectsTheLatitudeOnly) {
  MoonPosition moon;
  moon.longitude = 100.0f;
  moon.latitude = 0.5f;
  moon.dec = 0.0f;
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
