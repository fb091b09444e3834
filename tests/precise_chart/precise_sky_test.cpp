// The precise sky in the chart's terms: the same projection as the default
// chart, the bodies and stars where the default mode puts them to within its
// own error, and the eclipse grading.
#include "precise_chart/precise_sky.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/sky.h"
#include "chart/catalogue.h"
#include "chart/frame.h"

namespace {

TEST(PreciseChartSky, ProjectionOfTheDefaultChart) {
  // The default projection of points of known altitude and azimuth: on the
  // meridian and the prime vertical, seen from the equator at LST 6 h.
  struct Case {
    double alt, az;
    float x, y;
  };
  const Case cases[] = {{90, 0, 0, 0},     {0, 0, 0, 180},     {0, 90, 180, 0},
                        {45, 180, 0, -90}, {30, 270, -120, 0}, {-10, 90, 200, 0}};
  for (const Case& c : cases) {
    const astro::ChartPosition p = precise_chart::ChartFromHorizontal(c.alt, c.az);
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.alt << " " << c.az;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.alt << " " << c.az;
    EXPECT_FLOAT_EQ(p.alt_deg, static_cast<float>(c.alt));
  }
  // The same orientation as EquatorialToChart: a point east of the meridian.
  const astro::ChartPosition east = astro::EquatorialToChart({0.0f, 6.0f}, {180.0f, 0.0f});
  const astro::ChartPosition precise = precise_chart::ChartFromHorizontal(east.alt_deg, 90.0);
  EXPECT_NEAR(east.x, precise.x, 0.5);
  EXPECT_NEAR(east.y, precise.y, 0.5);
}

TEST(PreciseChartSky, BodiesAndStarsNearTheDefaultPlaces) {
  // The default mode is off by up to about 2 degrees (4 px) for the Moon and
  // planets, and far less for the stars near its catalogue's epoch.
  const astro::ObserverSite site{46.52f, 6.63f};
  const astro::ObservationEpoch epoch{1980.0f, 3.0f, 15.0f, 21.0f};
  const std::optional<precise_chart::PreciseChartSky> real = precise_chart::ComputePreciseChartSky(site, epoch);
  ASSERT_TRUE(real.has_value());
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
  EXPECT_FALSE(real->plutoFromDefault);

  const std::vector<astro::ChartPosition> stars = precise_chart::PreciseStarPlaces(real->precise);
  const auto catalogue = chart::StarCatalogue();
  ASSERT_EQ(stars.size(), catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (chart::IsEndRecord(catalogue[i])) break;
    const astro::ChartPosition d =
        chart::PlaceCatalogueStar(plain.horizon(), {catalogue[i].ra_deg, catalogue[i].dec_deg}, epoch.year);
    if (d.alt_deg < 5.0f) continue;
    EXPECT_LT(std::hypot(d.x - stars[i].x, d.y - stars[i].y), 1.5) << catalogue[i].name;
  }
}

TEST(PreciseChartSky, LunarGrading) {
  EXPECT_EQ(precise_chart::LunarGradeOf(precise::LunarEclipseKind::kNone), 0);
  EXPECT_EQ(precise_chart::LunarGradeOf(precise::LunarEclipseKind::kPenumbral), 0);
  EXPECT_EQ(precise_chart::LunarGradeOf(precise::LunarEclipseKind::kPartial), 1);
  EXPECT_EQ(precise_chart::LunarGradeOf(precise::LunarEclipseKind::kTotal), 2);
}

TEST(PreciseChartSky, DatesTheTimeScaleCannotRead) {
  // A year that is not whole: the chart keeps the default numbers.
  EXPECT_FALSE(precise_chart::ComputePreciseChartSky({}, {1996.5f, 4.0f, 4.0f, 0.25f}).has_value());
  EXPECT_FALSE(precise_chart::ComputePreciseChartSky({}, {1996.0f, 13.0f, 4.0f, 0.25f}).has_value());
  // Pluto outside its series keeps the default place.
  const auto old = precise_chart::ComputePreciseChartSky({}, {1700.0f, 1.0f, 1.0f, 0.0f});
  ASSERT_TRUE(old.has_value());
  EXPECT_TRUE(old->plutoFromDefault);
  const astro::Sky plain = astro::ComputeSky({}, {1700.0f, 1.0f, 1.0f, 0.0f});
  EXPECT_EQ(old->sky.bodies[astro::Body::Pluto].chart.x, plain.bodies[astro::Body::Pluto].chart.x);
}

}  // namespace
