// From a pixel back to the sky: altitude, azimuth, hour angle, precession.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/catalogue.h"
#include "chart/frame.h"
#include "chart/inverse.h"

namespace {

using chart::PixelToSky;

constexpr float kLausanne = 46.52f;

// Altitude is 90 - d / 2 for a pixel d pixels from the centre; the horizon
// circle itself (d = 180) is inside.
TEST(PixelToSky, AltitudeFromDistance) {
  struct Case { float x, y, alt; };
  const Case cases[] = {
      {500.0f, 240.0f, 0.0f},   {140.0f, 240.0f, 0.0f},  {320.0f, 60.0f, 0.0f},
      {320.0f, 420.0f, 0.0f},   {501.0f, 240.0f, -0.5f}, {320.0f, 421.0f, -0.5f},
      {323.0f, 244.0f, 87.5f},  {320.0f, 140.0f, 40.0f}, {428.0f, 384.0f, 0.0f},
      {0.0f, 0.0f, 90.0f - 200.0f},
  };
  for (const Case& c : cases) {
    const auto p = PixelToSky(c.x, c.y, {kLausanne, 20.0f}, 2024.0f);
    EXPECT_EQ(p.alt_deg, c.alt) << c.x << "," << c.y;
    EXPECT_TRUE(p.hasPosition);
  }
}

// The axes take fixed azimuths (north is 360, not 0); in between the arc
// tangent of |N| / |E| is measured from the east or west point.
TEST(PixelToSky, Azimuths) {
  struct Case { float east, north, azimuth; };
  const Case cases[] = {
      {0.0f, 5.0f, 360.0f},  {0.0f, -5.0f, 180.0f}, {5.0f, 0.0f, 90.0f},
      {-5.0f, 0.0f, 270.0f}, {3.0f, 3.0f, 45.0f},   {3.0f, -3.0f, 135.0f},
      {-3.0f, -3.0f, 225.0f}, {-3.0f, 3.0f, 315.0f}, {100.0f, 1.0f, 89.427f},
      {-1.0f, 100.0f, 359.427f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(chart::PixelAzimuth(c.east, c.north), c.azimuth, 1e-3)
        << c.east << "," << c.north;
  }
}

// At a pole of the Earth the declination is the altitude (or its opposite) and
// the hour angle follows the azimuth directly. At the catalogue epoch the
// precession returns the position of date unchanged up to rounding.
TEST(PixelToSky, ObserverAtAPole) {
  struct Case { float latitude, x, y, ra, dec; };
  const Case cases[] = {
      // North pole: H = A - 180, so north (A 360) gives H 180 and ra 15 (20 - 12).
      {90.0f, 320.0f, 140.0f, 120.0f, 40.0f},
      {90.0f, 320.0f, 340.0f, 300.0f, 40.0f},   // south, H 0
      {90.0f, 220.0f, 240.0f, 30.0f, 40.0f},    // east, H -90 -> 18 h
      {90.0f, 420.0f, 240.0f, 210.0f, 40.0f},   // west, H 90
      // South pole: dec = -h, H = 360 - A.
      {-90.0f, 220.0f, 240.0f, 30.0f, -40.0f},  // east, H 270
      {-90.0f, 320.0f, 340.0f, 120.0f, -40.0f}, // south, H 180
  };
  for (const Case& c : cases) {
    const auto p = PixelToSky(c.x, c.y, {c.latitude, 20.0f}, 1975.0f);
    ASSERT_TRUE(p.hasPosition);
    EXPECT_NEAR(p.ra_deg, c.ra, 1e-3) << c.latitude << " " << c.x << "," << c.y;
    EXPECT_NEAR(p.dec_deg, c.dec, 1e-4) << c.latitude << " " << c.x << "," << c.y;
    EXPECT_EQ(p.alt_deg, 40.0f);
  }
}

// The star Wega (279, 38.95) is drawn at (352, 251) for Lausanne at 20 h
// sidereal in 2024; the pixel leads back to about the same catalogue position.
TEST(PixelToSky, RoundTripThroughAStarPixel) {
  const auto place = chart::PlaceCatalogueStar({kLausanne, 20.0f}, {279.0f, 38.95f}, 2024.0f);
  const chart::Pixel pixel = chart::SymbolPixel(place.x, place.y);
  EXPECT_EQ(pixel.x, 352.0f);
  EXPECT_EQ(pixel.y, 251.0f);

  const auto p = PixelToSky(352.0f, 251.0f, {kLausanne, 20.0f}, 2024.0f);
  ASSERT_TRUE(p.hasPosition);
  EXPECT_NEAR(p.ra_deg, 278.9f, 0.05);
  EXPECT_NEAR(p.dec_deg, 38.94f, 0.01);
  EXPECT_NEAR(p.alt_deg, 73.1f, 0.05);
}

// Star to pixel to sky to pixel: every catalogue star above the horizon comes
// back to the pixel it was drawn at, for observers from pole to pole and
// several sidereal times. Left out are the places where one pixel spans many
// degrees of hour angle, so that the steep arc cosine of the inverse moves the
// point by more than half a pixel: near the zenith, near a celestial pole, and
// the columns next to the meridian (where the hour angle's cosine is near -1
// or 1; at latitude 89.9 this moves a star of column 321 to 320 or 322).
TEST(PixelToSky, RoundTripStarPixelSkyPixel) {
  int checked = 0;
  for (float latitude : {-89.9f, -33.9f, 0.0f, 46.52f, 89.9f}) {
    for (float lst : {0.0f, 5.75f, 13.2f, 20.0f}) {
      const astro::Horizon horizon{latitude, lst};
      for (const chart::StarRecord& star : chart::StarCatalogue()) {
        if (chart::IsEndRecord(star)) break;
        const auto place = chart::PlaceCatalogueStar(horizon, {star.ra_deg, star.dec_deg}, 2024.0f);
        if (!(place.alt_deg >= 1.0f && place.alt_deg <= 88.0f)) continue;
        const chart::Pixel pixel = chart::SymbolPixel(place.x, place.y);
        if (std::fabs(pixel.x - chart::kCentreX) <= 1.0f) continue;
        const auto sky = PixelToSky(pixel.x, pixel.y, horizon, 2024.0f);
        ASSERT_TRUE(sky.hasPosition);
        if (std::fabs(sky.dec_deg) > 88.0f) continue;
        const auto again = chart::PlaceCatalogueStar(horizon, {sky.ra_deg, sky.dec_deg}, 2024.0f);
        const chart::Pixel back = chart::SymbolPixel(again.x, again.y);
        EXPECT_EQ(back.x, pixel.x) << star.name << " lat " << latitude << " lst " << lst;
        EXPECT_EQ(back.y, pixel.y) << star.name << " lat " << latitude << " lst " << lst;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 2000);
}

// The north point of the horizon lies below the pole: declination of date
// 90 - 46.52 and hour angle 12 h, so ra = 15 (20 - 12) = 120 at the catalogue
// epoch. The quotient of the hour-angle cosine comes out 1 ulp above -1 in
// single precision, and the arc cosine there is steep: the hour angle comes out
// 180.02 degrees instead of 180, so ra is 119.98. This is the behaviour of
// the arithmetic as defined, not a fault.
TEST(PixelToSky, NorthPointOfTheHorizon) {
  const auto p = PixelToSky(320.0f, 60.0f, {kLausanne, 20.0f}, 1975.0f);
  ASSERT_TRUE(p.hasPosition);
  EXPECT_EQ(p.alt_deg, 0.0f);
  EXPECT_NEAR(p.dec_deg, 43.48f, 1e-4);
  EXPECT_NEAR(p.ra_deg, 119.98f, 0.002);
  EXPECT_GT(std::fabs(p.ra_deg - 120.0f), 0.015f);
}

// With the celestial pole exactly under the pixel (s = +-1) the declination is
// +-90; the hour angle is then set to 15 degrees, which a point at the pole
// cannot show: every right ascension there is the same point.
TEST(PixelToSky, CelestialPoleUnderThePixel) {
  const auto north = PixelToSky(320.0f, 180.0f, {60.0f, 20.0f}, 1975.0f);
  EXPECT_EQ(north.alt_deg, 60.0f);
  EXPECT_EQ(north.dec_deg, 90.0f);
  const auto south = PixelToSky(320.0f, 300.0f, {-60.0f, 20.0f}, 1975.0f);
  EXPECT_EQ(south.alt_deg, 60.0f);
  EXPECT_EQ(south.dec_deg, -90.0f);
  EXPECT_TRUE(std::isfinite(north.ra_deg) && std::isfinite(south.ra_deg));
}

// The zenith has no azimuth: altitude 90, no position, and nothing undefined
// in the right ascension or declination.
TEST(PixelToSky, CentrePixelHasNoPosition) {
  for (float latitude : {kLausanne, 90.0f, -90.0f, 0.0f}) {
    const auto p = PixelToSky(320.0f, 240.0f, {latitude, 20.0f}, 2024.0f);
    EXPECT_FALSE(p.hasPosition);
    EXPECT_EQ(p.alt_deg, 90.0f);
    EXPECT_EQ(p.ra_deg, 0.0f);
    EXPECT_EQ(p.dec_deg, 0.0f);
  }
  // One pixel beside it there is a position near the zenith.
  const auto q = PixelToSky(321.0f, 240.0f, {kLausanne, 20.0f}, 2024.0f);
  EXPECT_TRUE(q.hasPosition);
  EXPECT_EQ(q.alt_deg, 89.5f);
  EXPECT_NEAR(q.dec_deg, kLausanne, 0.6);
}

TEST(PixelToSky, NonFinitePixelIsOutside) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (auto [x, y] : {std::pair{nan, 240.0f}, {320.0f, nan}, {inf, 0.0f}, {0.0f, -inf}}) {
    const auto p = PixelToSky(x, y, {kLausanne, 20.0f}, 2024.0f);
    EXPECT_FALSE(p.hasPosition);
    EXPECT_EQ(p.alt_deg, -90.0f);
    EXPECT_EQ(p.ra_deg, 0.0f);
    EXPECT_EQ(p.dec_deg, 0.0f);
  }
  // Finite but far away: a defined, very negative altitude.
  const auto far = PixelToSky(std::numeric_limits<float>::max(), 0.0f, {kLausanne, 20.0f}, 2024.0f);
  EXPECT_TRUE(std::isfinite(far.alt_deg));
  EXPECT_LT(far.alt_deg, -1e37f);
}

// Every pixel of the chart, for a range of latitudes, gives a finite sky
// position in range. Pixels on the vertical axis carry the hour-angle cosine
// just beyond +-1, where the limit to [-1, 1] keeps the arc cosine defined.
TEST(PixelToSky, EveryPixelInsideGivesAPosition) {
  for (float latitude : {kLausanne, 0.0f, -33.9f, 89.9f, -89.9f, 45.0f, 60.0f}) {
    for (int y = 60; y <= 420; y += 3) {
      for (int x = 140; x <= 500; ++x) {
        if ((x != 320 && x % 5 != 0) || (x == 320 && y == 240)) continue;
        const auto p = PixelToSky(static_cast<float>(x), static_cast<float>(y), {latitude, 7.5f}, 2024.0f);
        if (p.alt_deg < 0.0f) continue;
        ASSERT_TRUE(std::isfinite(p.ra_deg) && std::isfinite(p.dec_deg))
            << latitude << " " << x << "," << y;
        ASSERT_GE(p.ra_deg, 0.0f);
        ASSERT_LE(p.ra_deg, 360.0f);
        ASSERT_LE(std::fabs(p.dec_deg), 90.0f);
      }
    }
  }
}

}  // namespace
