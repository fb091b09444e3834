// The precession, the star placement and the inverse projection, checked bit
// for bit against a step-by-step reading (tests/reference/sky_reference.h):
// cases that tell the written reading from a neighbouring one, every catalogue
// star on random skies, and every pixel of the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "astro/angles.h"
#include "chart/catalogue.h"
#include "chart/frame.h"
#include "chart/inverse.h"
#include "reference/sky_reference.h"

namespace chart {
namespace {

// Treats two NaNs as equal, so a NaN produced by both sides counts as a match; a == b also makes 0
// and -0 equal.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// X - 23.82 stays in double until the rotated Yr and Xr are stored.
TEST(ExactProjection, PrecessionPivotInDouble) {
  struct Case { float ra, dec, year; };
  const Case cases[] = {
      {151.09f, 78.83f, 1264}, {54.97f, -18.24f, -1647}, {117.56f, -41.7f, 1728}, {94.94f, -83.79f, 2210}};
  for (const Case& c : cases) {
    const astro::EquatorialPoint got = PrecessPosition(c.ra, c.dec, c.year, PrecessionDirection::Forward);
    const reading::RaDec want = reading::Precess(c.ra, c.dec, c.year, true);
    const reading::RaDec other = reading::Precess(c.ra, c.dec, c.year, true, reading::kPivotStored);
    EXPECT_EQ(got.ra_deg, want.ra) << c.ra;
    EXPECT_EQ(got.dec_deg, want.dec) << c.ra;
    // The case only proves something if the neighbouring reading gives a different result;
    // otherwise matching want would not show that the pivot stayed in double.
    EXPECT_TRUE(want.ra != other.ra || want.dec != other.dec) << c.ra;
  }
}

// The sine of the declination wholly in double (sines included, stored once);
// 1 - s^2 and its root in float.
TEST(ExactProjection, InverseProjectionSinesAndRoot) {
  // The other field names the neighbouring reading that this case must tell apart from the written
  // one.
  struct Case { float x, y, latitude, lst, year; reading::Departure other; };
  const Case cases[] = {
      {356, 98, -30.85f, 16.24f, 4057, reading::kInverseSinesStored},
      {366, 88, 37.03f, 6.8f, -1620, reading::kInverseSinesStored},
      {281, 202, -33.11f, 16.35f, 2160, reading::kInverseSinesStored},
      {422, 194, 44.82f, 18.22f, -583, reading::kInverseSinesStored},
      {184, 235, 62.99f, 2.25f, -2675, reading::kInverseRootDouble},
      {315, 313, -34.09f, 7.9f, -1950, reading::kInverseRootDouble},
      {382, 160, 74.91f, 5.26f, 3976, reading::kInverseRootDouble},
      {403, 99, 41.39f, 10.88f, -518, reading::kInverseRootDouble},
  };
  for (const Case& c : cases) {
    const SkyPoint got = PixelToSky(c.x, c.y, {c.latitude, c.lst}, c.year);
    const reading::Sky want = reading::PixelToSky(c.x, c.y, c.latitude, c.lst, c.year);
    const reading::Sky other = reading::PixelToSky(c.x, c.y, c.latitude, c.lst, c.year, c.other);
    EXPECT_EQ(got.ra_deg, want.ra) << c.x << "," << c.y;
    EXPECT_EQ(got.dec_deg, want.dec) << c.x << "," << c.y;
    EXPECT_EQ(got.alt_deg, want.alt) << c.x << "," << c.y;
    // As in the precession test, the pixel is useful only where the neighbouring reading moves the
    // right ascension or declination.
    EXPECT_TRUE(want.ra != other.ra || want.dec != other.dec) << c.x << "," << c.y;
  }
}

// One observing setup: latitude in degrees, local sidereal time in hours (20.0 is 20 h), and the
// year to precess to.
struct Sky {
  float latitude, lst, year;
};

std::vector<Sky> RandomSkies(unsigned seed, int count) {
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) {
    // Each call builds a fresh distribution on the shared engine, draws in double and narrows to
    // float before rounding.
    return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng));
  };
  std::vector<Sky> skies;
  for (int i = 0; i < count; ++i) {
    skies.push_back({std::round(uniform(-89.9, 89.9) * 100) / 100,
                     std::round(uniform(0, 24) * 1000) / 1000, std::round(uniform(-3000, 5000))});
  }
  return skies;
}

TEST(ExactProjection, EveryCatalogueStarOnRandomSkies) {
  int placements = 0;
  int mismatches = 0;
  for (const Sky& sky : RandomSkies(1975, 100)) {
    for (const StarRecord& star : StarCatalogue()) {
      // The catalogue is closed by an end record, so placements counts only real stars.
      if (IsEndRecord(star)) break;
      const astro::ChartPosition got =
          PlaceCatalogueStar({sky.latitude, sky.lst}, {star.ra_deg, star.dec_deg}, sky.year);
      // The reference splits the placement into two steps: precess forward, then project to chart
      // coordinates.
      const reading::RaDec p = reading::Precess(star.ra_deg, star.dec_deg, sky.year, true);
      const reading::Chart want = reading::ToChart(sky.lst, sky.latitude, p.ra, p.dec);
      // The rounded symbol pixels are compared as well, so a difference that changes where the
      // star is drawn is caught even if it were hidden in the floats.
      const Pixel a = SymbolPixel(got.x, got.y);
      const Pixel b = SymbolPixel(want.x, want.y);
      ++placements;
      if (Same(got.x, want.x) && Same(got.y, want.y) && Same(got.alt_deg, want.alt) && a.x == b.x &&
          a.y == b.y) {
        continue;
      }
      // Every mismatch is counted, but only the first ten are reported, which keeps a systematic
      // error from flooding the log.
      if (++mismatches <= 10) {
        ADD_FAILURE() << star.ra_deg << " " << star.dec_deg << " sky " << sky.latitude << " " << sky.lst
                      << " " << sky.year << ": " << got.x << "," << got.y << " vs " << want.x
                      << "," << want.y;
      }
    }
  }
  // 100 skies times the real stars per sky; the expected 48200 means 482 stars before the end
  // record.
  EXPECT_EQ(placements, 48200);
  EXPECT_EQ(mismatches, 0);
}

TEST(ExactProjection, EveryPixelOfTheChart) {
  // Three random skies plus the default place give 4 × 640 × 480 = 1,228,800 pixels.
  std::vector<Sky> skies = RandomSkies(2024, 3);
  skies.push_back({46.52f, 20.0f, 2024.0f});  // the default place
  int mismatches = 0;
  for (const Sky& sky : skies) {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        const SkyPoint got = PixelToSky(fx, fy, {sky.latitude, sky.lst}, sky.year);
        const reading::Sky want = reading::PixelToSky(fx, fy, sky.latitude, sky.lst, sky.year);
        // Altitude and the position flag are always compared; right ascension and declination only
        // where the reference has a position, since elsewhere they carry no meaning.
        if (Same(got.alt_deg, want.alt) && got.hasPosition == want.has &&
            (!want.has || (Same(got.ra_deg, want.ra) && Same(got.dec_deg, want.dec)))) {
          continue;
        }
        if (++mismatches <= 10) {
          ADD_FAILURE() << x << "," << y << " sky " << sky.latitude << ": " << got.ra_deg << " "
                        << got.dec_deg << " vs " << want.ra << " " << want.dec;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace chart
