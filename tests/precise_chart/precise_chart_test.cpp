// The precise sky as the chart's sky source: the catalogue stars where the
// default mode puts them to within its own error, and the way back from a
// pixel to the star drawn there.
#include "precise_chart/precise_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/sky.h"
#include "chart/catalogue.h"
#include "chart/frame.h"
#include "precise_sky/precise_sky.h"

namespace {

TEST(PreciseChart, StarsNearTheDefaultPlaces) {
  // Far less than the bodies' error near the catalogue's epoch.
  const astro::ObserverSite site{46.52f, 6.63f};
  const astro::ObservationEpoch epoch{1980.0f, 3.0f, 15.0f, 21.0f};
  const auto real = precise_sky::ComputePreciseChartSky(site, epoch);
  ASSERT_TRUE(real) << real.reason();
  const astro::Sky plain = astro::ComputeSky(site, epoch);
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

TEST(PreciseChart, PixelBackToTheCatalogueStar) {
  // A star drawn at a pixel is the catalogue point the pixel names, to far
  // below a pixel's worth; the zenith has no azimuth, a pixel off the numbers
  // none at all.
  const auto real = precise_sky::ComputePreciseChartSky({46.52f, 6.63f}, {2024.0f, 1.0f, 10.0f, 22.0f});
  ASSERT_TRUE(real) << real.reason();
  const std::vector<astro::ChartPosition> stars = precise_chart::PreciseStarPlaces(real->precise);
  const auto catalogue = chart::StarCatalogue();
  int checked = 0;
  for (std::size_t i = 0; i < catalogue.size() && checked < 50; ++i) {
    if (chart::IsEndRecord(catalogue[i])) break;
    if (stars[i].alt_deg < 10.0f) continue;
    const chart::SkyPoint back = precise_chart::PixelToCatalogue(
        real->precise, chart::kCentreX - stars[i].x, chart::kCentreY - stars[i].y);
    ASSERT_TRUE(back.hasPosition);
    const double dra = std::remainder(back.ra_deg - catalogue[i].ra_deg, 360.0) *
                       std::cos(catalogue[i].dec_deg * std::acos(-1.0) / 180.0);
    EXPECT_LT(std::hypot(dra, back.dec_deg - catalogue[i].dec_deg), 1e-3) << catalogue[i].name;
    ++checked;
  }
  EXPECT_EQ(checked, 50);
  EXPECT_FALSE(precise_chart::PixelToCatalogue(real->precise, chart::kCentreX, chart::kCentreY).hasPosition);
  EXPECT_FALSE(precise_chart::PixelToCatalogue(real->precise, std::nanf(""), 0.0f).hasPosition);
}

}  // namespace
