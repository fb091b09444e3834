// Graphics through the facility: rounding, colours and the graphics cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screen/screen.h"
#include "fake_frontend.h"

namespace {

using screen::Raster;
using screen::ScreenFacility;

class Graphics : public ::testing::Test {
 protected:
  screen_test::FakeFrontend frontend;
  ScreenFacility s{frontend};
};

TEST_F(Graphics, CoordinatesRoundToTheNearestPixel) {
  s.SetColor(3);
  s.SetPixel(10.4f, 20.6f);
  EXPECT_EQ(s.raster().At(10, 21), 3);
  s.SetPixel(2.5f, 3.5f);  // halves go to the even neighbour
  EXPECT_EQ(s.raster().At(2, 4), 3);
  s.SetPixel(-0.4f, 479.4f);
  EXPECT_EQ(s.raster().At(0, 479), 3);
}

TEST_F(Graphics, ColoursDefaultToTheCurrentOne) {
  s.SetColor(5);
  s.DrawLine(0.0f, 0.0f, 4.0f, 0.0f);
  s.DrawLine(0.0f, 1.0f, 4.0f, 1.0f, 7);
  EXPECT_EQ(s.raster().At(4, 0), 5);
  EXPECT_EQ(s.raster().At(4, 1), 7);
  EXPECT_EQ(s.Color(), 5);
  s.DrawCircle(100.0f, 100.0f, 10.0f);
  EXPECT_EQ(s.raster().At(100, 90), 5);
}

TEST_F(Graphics, RelativeFillStartsFromTheGraphicsCursor) {
  // The circle leaves the cursor at its centre; the fill colour is also the
  // border when none is given.
  s.DrawCircle(100.0f, 100.0f, 10.0f, 4);
  s.FloodFillRelative(0.0f, 0.0f, 4);
  EXPECT_EQ(s.raster().At(100, 100), 4);
  EXPECT_EQ(s.raster().At(93, 100), 4);
  EXPECT_EQ(s.raster().At(100, 115), 0);

  // A line leaves the cursor at its end; a fill at the point it filled.
  s.DrawLine(200.0f, 200.0f, 300.0f, 250.0f, 2);
  s.SetColor(6);
  s.FloodFillRelative(0.0f, 10.0f, std::nullopt, 2);  // (300, 260), up to colour 2 only
  EXPECT_EQ(s.raster().At(300, 260), 6);
  EXPECT_EQ(s.raster().At(100, 100), 6);  // the circle is no border for this fill
  EXPECT_EQ(s.raster().At(250, 225), 2);
  s.FloodFillRelative(-300.0f, -260.0f, 1, 6);  // (0, 0) has the border colour: nothing
  EXPECT_EQ(s.raster().At(0, 0), 6);
  s.FloodFillRelative(300.0f, 260.0f, 1, 2);  // from (0, 0) back to (300, 260)
  EXPECT_EQ(s.raster().At(300, 260), 1);
}

TEST_F(Graphics, NonFiniteAndHugeCoordinatesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  s.SetPixel(nan, 5.0f);
  s.SetPixel(1e30f, 5.0f);
  s.DrawLine(nan, 0.0f, 10.0f, 10.0f);
  s.DrawLine(0.0f, inf, 10.0f, 10.0f);
  s.DrawCircle(1e30f, 0.0f, 5.0f);
  s.DrawCircle(10.0f, 10.0f, nan);
  s.DrawCircle(10.0f, 10.0f, -inf);
  s.DrawCircle(10.0f, 10.0f, 1e30f);
  s.FloodFill(inf, 0.0f);
  s.FloodFillRelative(0.0f, 0.0f);  // the cursor is (inf, 0) now
  s.FloodFill(nan, nan, 3);
  EXPECT_EQ(s.raster(), Raster{});
}

TEST_F(Graphics, FarLinesKeepTheirVisiblePart) {
  s.DrawLine(0.0f, 0.0f, 1e30f, 1e30f, 2);
  for (int k = 0; k < 480; ++k) ASSERT_EQ(s.raster().At(k, k), 2) << k;
  s.DrawLine(-3e9f, 100.0f, 3e9f, 100.0f, 9);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(s.raster().At(x, 100), 9) << x;
}

}  // namespace
