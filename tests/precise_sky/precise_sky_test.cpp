// The precise sky in the chart's terms: the same projection as the default
// chart, the bodies where the default mode puts them to within its own
// error, the eclipse grading, the bodies' rows and the dates the precise time
// scale cannot read.
#include "precise_sky/precise_sky.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/sky.h"

namespace {

TEST(PreciseSky, ProjectionOfTheDefaultChart) {
  // The default projection of points of known altitude and azimuth: on the
  // meridian and the prime vertical, seen from the equator at LST 6 h.
  struct Case {
    double alt, az;
    float x, y;
  };
  const Case cases[] = {{90, 0, 0, 0},     {0, 0, 0, 180},     {0, 90, 180, 0},
                        {45, 180, 0, -90}, {30, 270, -120, 0}, {-10, 90, 200, 0}};
  for (const Case& c : cases) {
    const astro::ChartPosition p = precise_sky::ChartFromHorizontal(c.alt, c.az);
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.alt << " " << c.az;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.alt << " " << c.az;
    EXPECT_FLOAT_EQ(p.alt_deg, static_cast<float>(c.alt));
  }
  // The same orientation as EquatorialToChart: a point east of the meridian.
  const astro::ChartPosition east = astro::EquatorialToChart({0.0f, 6.0f}, {180.0f, 0.0f});
  const astro::ChartPosition precise = precise_sky::ChartFromHorizontal(east.alt_deg, 90.0);
  EXPECT_NEAR(east.x, precise.x, 0.5);
  EXPECT_NEAR(east.y, precise.y, 0.5);
}

TEST(PreciseSky, BodiesNearTheDefaultPlaces) {
  // The default mode is off by up to about 2 degrees (4 px) for the Moon and
  // planets.
  const astro::ObserverSite site{46.52f, 6.63f};
  const astro::ObservationEpoch epoch{1980.0f, 3.0f, 15.0f, 21.0f};
  const auto real = precise_sky::ComputePreciseChartSky(site, epoch);
  ASSERT_TRUE(real) << real.reason();
  const astro::Sky plain = astro::ComputeSky(site, epoch);
  for (int i = 0; i < astro::kBodyCount; ++i) {
    const astro::BodyState& a = plain.bodies.bodies[static_cast<std::size_t>(i)];
    const astro::BodyState& b = real->sky.bodies.bodies[static_cast<std::size_t>(i)];
    EXPECT_NEAR(std::hypot(a.chart.x - b.chart.x, a.chart.y - b.chart.y), 0.0, 5.0) << i;
  }
  EXPECT_NEAR(std::hypot(plain.moon.chart.x - real->sky.moon.chart.x,
                         plain.moon.chart.y - real->sky.moon.chart.y),
              0.0, 5.0);
  EXPECT_NEAR(plain.moon.phase, real->sky.moon.phase, 0.3);
  EXPECT_NEAR(plain.moon.parallax, real->sky.moon.parallax, 0.02);
  EXPECT_FALSE(real->plutoFromDefault);
}

TEST(PreciseSky, LunarGrading) {
  EXPECT_EQ(precise_sky::LunarGradeOf(precise::LunarEclipseKind::kNone), 0);
  EXPECT_EQ(precise_sky::LunarGradeOf(precise::LunarEclipseKind::kPenumbral), 0);
  EXPECT_EQ(precise_sky::LunarGradeOf(precise::LunarEclipseKind::kPartial), 1);
  EXPECT_EQ(precise_sky::LunarGradeOf(precise::LunarEclipseKind::kTotal), 2);
}

TEST(PreciseSky, BodyRowsNameTheSameBodyInBothSkies) {
  for (const precise_sky::BodyRow& row : precise_sky::kBodyRows) {
    SCOPED_TRACE(row.key);
    if (row.body) {
      EXPECT_EQ(row.precise_body, precise_sky::PreciseBodyOf(*row.body));
    } else {
      EXPECT_EQ(row.precise_body, precise::Body::kMoon);  // the row without a chart body
    }
  }
  EXPECT_EQ(precise_sky::kBodyRows.back().body, astro::Body::AntiSolar);
  EXPECT_FALSE(precise_sky::kBodyRows.back().precise_body.has_value());
}

TEST(PreciseSky, DatesTheTimeScaleCannotRead) {
  // A year that is not whole, a month outside 1-12, a year outside the
  // theories': the chart keeps the default numbers, with a reason.
  for (const astro::ObservationEpoch& epoch : {astro::ObservationEpoch{1996.5f, 4.0f, 4.0f, 0.25f},
                                               astro::ObservationEpoch{1996.0f, 13.0f, 4.0f, 0.25f},
                                               astro::ObservationEpoch{-5000.0f, 1.0f, 1.0f, 0.0f}}) {
    const auto real = precise_sky::ComputePreciseChartSky({}, epoch);
    ASSERT_FALSE(real) << epoch.year << "-" << epoch.month;
    EXPECT_FALSE(real.reason().empty());
    EXPECT_EQ(real.reason().find('\n'), std::string::npos);
  }
  // Pluto outside its series keeps the default place.
  const auto old = precise_sky::ComputePreciseChartSky({}, {1700.0f, 1.0f, 1.0f, 0.0f});
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->plutoFromDefault);
  const astro::Sky plain = astro::ComputeSky({}, {1700.0f, 1.0f, 1.0f, 0.0f});
  EXPECT_EQ(old->sky.bodies[astro::Body::Pluto].chart.x, plain.bodies[astro::Body::Pluto].chart.x);
}

}  // namespace
