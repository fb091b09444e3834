// The chart frame as drawn, the two pixel roundings and the precession.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/units.h"
#include "chart/frame.h"
#include "test_screen.h"

namespace {

using chart::PrecessionDirection;
using chart::PrecessPosition;
using chart_test::TestScreen;

class ChartFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftovers of an earlier picture must go.
    t.screen.SetPixel(10.0f, 10.0f);
    t.screen.MoveCursor(20, 5);
    t.screen.PrintText("xyz", false);
    t.screen.SetColor(3);
    chart::DrawChartFrame(t.screen);
  }
  TestScreen t;
};

TEST_F(ChartFrame, ClearsAndLeavesColourWhite) {
  EXPECT_EQ(t.At(10, 10), 0);
  EXPECT_EQ(t.screen.grid().chars[19][4], U' ');
  EXPECT_EQ(t.screen.Color(), 15);
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      const int c = t.At(x, y);
      ASSERT_TRUE(c == 0 || c == 7 || c == 15) << x << "," << y << " colour " << c;
    }
  }
}

TEST_F(ChartFrame, AxesEndWhereDrawn) {
  EXPECT_EQ(t.At(320, 40), 7);
  EXPECT_EQ(t.At(320, 440), 7);
  EXPECT_EQ(t.At(320, 39), 0);
  EXPECT_EQ(t.At(320, 441), 0);
  EXPECT_EQ(t.At(120, 240), 7);
  EXPECT_EQ(t.At(520, 240), 7);
  EXPECT_EQ(t.At(119, 240), 0);
  EXPECT_EQ(t.At(521, 240), 0);
}

// Short ticks (x 318-322) every 20 pixels from y = 70, long ticks (x 316-324)
// from y = 80, none on the axis crossing. Rows near the horizon (where the
// circle runs across x 316-324) and near the centre (where the diameters cross
// the axis) are left out of the pixel scan.
TEST_F(ChartFrame, TickMarks) {
  for (int y = 61; y <= 419; ++y) {
    if (y >= 230 && y <= 250) continue;
    const bool tick = y >= 70 && y <= 420 && y % 10 == 0;
    const bool longTick = tick && y % 20 == 0;
    for (int x = 315; x <= 325; ++x) {
      if (x == 320) continue;
      const int d = std::abs(x - 320);
      const bool lit = (d <= 2 && tick) || (d <= 4 && longTick);
      EXPECT_EQ(t.At(x, y), lit ? 7 : 0) << x << "," << y;
    }
  }
  // The two ticks beside the centre.
  for (int y : {230, 250}) {
    EXPECT_EQ(t.At(318, y), 7);
    EXPECT_EQ(t.At(322, y), 7);
    EXPECT_EQ(t.At(317, y), 0);
    EXPECT_EQ(t.At(323, y), 0);
  }
  // The last long tick lies on the bottom of the horizon circle.
  EXPECT_EQ(t.At(316, 420), 7);
  EXPECT_EQ(t.At(324, 420), 7);
}

TEST_F(ChartFrame, HorizonCircle) {
  for (auto [x, y] : {std::pair{320, 60}, {320, 420}, {140, 240}, {500, 240}}) {
    EXPECT_EQ(t.At(x, y), 7) << x << "," << y;
  }
  // Every 5 degrees the circle passes within a pixel of radius 180.
  for (int deg = 0; deg < 360; deg += 5) {
    const double a = units::Radians(deg);
    const int cx = static_cast<int>(std::lround(320 + 180 * std::cos(a)));
    const int cy = static_cast<int>(std::lround(240 + 180 * std::sin(a)));
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) found = found || t.At(cx + dx, cy + dy) == 7;
    EXPECT_TRUE(found) << deg;
  }
  // Beyond the circle only the axis ends and the letters.
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      const double r = std::hypot(x - 320.0, y - 240.0);
      if (r <= 181.0 || x == 320 || y == 240) continue;
      ASSERT_NE(t.At(x, y), 7) << x << "," << y;
    }
  }
}

TEST_F(ChartFrame, CardinalLetters) {
  struct Cell { int row, column; char32_t letter; };
  for (Cell c : {Cell{3, 40, U'N'}, Cell{28, 40, U'S'}, Cell{15, 16, U'O'}, Cell{15, 65, U'W'}}) {
    EXPECT_EQ(t.screen.grid().chars[c.row - 1][c.column - 1], c.letter);
    EXPECT_EQ(t.screen.grid().colours[c.row - 1][c.column - 1], 15);
    int white = 0;
    for (int y = 16 * (c.row - 1); y < 16 * c.row; ++y)
      for (int x = 8 * (c.column - 1); x < 8 * c.column; ++x) white += t.At(x, y) == 15;
    EXPECT_GT(white, 5) << static_cast<char>(c.letter);
  }
  // No other text, and each letter ended its line.
  int letters = 0;
  for (const auto& row : t.screen.grid().chars)
    for (char32_t ch : row) letters += ch != U' ';
  EXPECT_EQ(letters, 4);
  EXPECT_EQ(t.screen.CursorRow(), 16);
  EXPECT_EQ(t.screen.CursorColumn(), 1);
}

// c = trunc(180 cos a), s = trunc(180 sin a) for a = pi/6 and pi/3 give
// (155, 90) and (89, 155). Every pixel of the ideal segment that is not a
// rounding tie must be lit.
TEST_F(ChartFrame, AzimuthDiameters) {
  struct Segment { int x1, y1, x2, y2; };
  for (Segment s : {Segment{475, 150, 165, 330}, Segment{409, 85, 231, 395},
                    Segment{165, 150, 475, 330}, Segment{231, 85, 409, 395}}) {
    EXPECT_EQ(t.At(s.x1, s.y1), 7);
    EXPECT_EQ(t.At(s.x2, s.y2), 7);
    const int dx = s.x2 - s.x1;
    const int dy = s.y2 - s.y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = xMajor ? std::abs(dx) : std::abs(dy);
    for (int i = 0; i <= steps; ++i) {
      const double f = static_cast<double>(i) / steps;
      const double px = s.x1 + f * dx;
      const double py = s.y1 + f * dy;
      const double minor = xMajor ? py : px;
      if (std::fabs(minor - std::floor(minor) - 0.5) < 0.05) continue;
      const int x = static_cast<int>(std::lround(px));
      const int y = static_cast<int>(std::lround(py));
      ASSERT_EQ(t.At(x, y), 7) << "segment from " << s.x1 << "," << s.y1 << " at " << x << ","
                               << y;
    }
  }
  // A segment one pixel longer would have lit these.
  EXPECT_EQ(t.At(444, 168), 7);
  EXPECT_EQ(t.At(391, 116), 7);
}

struct RoundingCase {
  float x, y;
  float symbolX, symbolY;
  float bodyX, bodyY;
};

TEST(PixelRounding, SymbolAndBody) {
  const RoundingCase cases[] = {
      {10.7f, -3.2f, 309.0f, 243.0f, 310.0f, 244.0f},
      {0.5f, -0.5f, 319.0f, 240.0f, 320.0f, 241.0f},
      {-10.5f, 10.5f, 330.0f, 229.0f, 331.0f, 230.0f},
      {0.0f, 0.0f, 320.0f, 240.0f, 320.0f, 240.0f},       // zenith
      {180.0f, 0.0f, 140.0f, 240.0f, 140.0f, 240.0f},     // east on the horizon
      {-180.0f, 0.0f, 500.0f, 240.0f, 500.0f, 240.0f},    // west
      {0.0f, 180.0f, 320.0f, 60.0f, 320.0f, 60.0f},       // north
      {0.0f, -180.0f, 320.0f, 420.0f, 320.0f, 420.0f},    // south
      {0.49999997f, 0.0f, 320.0f, 240.0f, 320.0f, 240.0f},
  };
  for (const RoundingCase& c : cases) {
    const chart::Pixel s = chart::SymbolPixel(c.x, c.y);
    const chart::Pixel b = chart::BodyPixel(c.x, c.y);
    EXPECT_EQ(s.x, c.symbolX) << c.x;
    EXPECT_EQ(s.y, c.symbolY) << c.y;
    EXPECT_EQ(b.x, c.bodyX) << c.x;
    EXPECT_EQ(b.y, c.bodyY) << c.y;
  }
}

TEST(PixelRounding, ExtremeOffsetsStayDefined) {
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  EXPECT_TRUE(std::isnan(chart::SymbolPixel(std::nanf(""), 0.0f).x));
  EXPECT_TRUE(std::isnan(chart::BodyPixel(0.0f, std::nanf("")).y));
  EXPECT_EQ(chart::SymbolPixel(inf, -inf).x, -inf);
  EXPECT_EQ(chart::SymbolPixel(inf, -inf).y, inf);
  EXPECT_EQ(chart::BodyPixel(big, -big).x, -big);
  EXPECT_EQ(chart::BodyPixel(big, -big).y, big);
}

struct PrecessionCase {
  float ra, dec;
  float ra2000, dec2000;
};

// Forward to 2000 moves the stars by about a third of a degree; backward
// with the same year brings them back up to rounding.
TEST(PrecessPosition, ForwardAndBackTo2000) {
  const PrecessionCase cases[] = {
      {101.4f, -17.0f, 101.83f, -17.03f},  // southern branch
      {279.0f, 38.95f, 279.19f, 38.97f},
      {88.05f, 8.0f, 88.50f, 8.00f},
  };
  for (const PrecessionCase& c : cases) {
    const auto f = PrecessPosition(c.ra, c.dec, 2000.0f, PrecessionDirection::Forward);
    EXPECT_NEAR(f.ra_deg, c.ra2000, 0.005) << c.ra;
    EXPECT_NEAR(f.dec_deg, c.dec2000, 0.005) << c.ra;
    const auto b = PrecessPosition(f.ra_deg, f.dec_deg, 2000.0f, PrecessionDirection::Backward);
    EXPECT_NEAR(b.ra_deg, c.ra, 2e-4) << c.ra;
    EXPECT_NEAR(b.dec_deg, c.dec, 2e-4) << c.ra;
  }
}

// At the catalogue epoch the rotation is 0: positions come back up to
// rounding; a right ascension of 0 may come back as 360 (northern form).
TEST(PrecessPosition, CatalogueEpochKeepsPositions) {
  const PrecessionCase cases[] = {
      {0.0f, 88.8f, 360.0f, 88.8f},   {101.4f, -17.0f, 101.4f, -17.0f},
      {279.0f, 38.95f, 279.0f, 38.95f}, {250.5f, -68.75f, 250.5f, -68.75f},
      {0.0f, -30.0f, 0.0f, -30.0f},  {180.0f, 0.0f, 180.0f, 0.0f},
  };
  for (const PrecessionCase& c : cases) {
    for (auto dir : {PrecessionDirection::Forward, PrecessionDirection::Backward}) {
      const auto p = PrecessPosition(c.ra, c.dec, 1975.0f, dir);
      EXPECT_NEAR(p.ra_deg, c.ra2000, 2e-4) << c.ra << "," << c.dec;
      EXPECT_NEAR(p.dec_deg, c.dec2000, 2e-4) << c.ra << "," << c.dec;
    }
  }
}

// Declination 0 (and -0) belongs to the northern form; the two forms differ
// only in rounding, so the check is bit for bit against a tiny northern and a
// tiny southern declination, which give the same polar distance 90.
TEST(PrecessPosition, ZeroDeclinationTakesNorthernBranch) {
  bool branchesDiffer = false;
  for (float ra = 0.25f; ra < 360.0f; ra += 7.25f) {
    const auto zero = PrecessPosition(ra, 0.0f, 2024.0f, PrecessionDirection::Forward);
    const auto minusZero = PrecessPosition(ra, -0.0f, 2024.0f, PrecessionDirection::Forward);
    const auto north = PrecessPosition(ra, 1e-30f, 2024.0f, PrecessionDirection::Forward);
    const auto south = PrecessPosition(ra, -1e-30f, 2024.0f, PrecessionDirection::Forward);
    EXPECT_EQ(zero.ra_deg, north.ra_deg) << ra;
    EXPECT_EQ(zero.dec_deg, north.dec_deg) << ra;
    EXPECT_EQ(minusZero.ra_deg, north.ra_deg) << ra;
    EXPECT_EQ(minusZero.dec_deg, north.dec_deg) << ra;
    branchesDiffer = branchesDiffer || zero.ra_deg != south.ra_deg || zero.dec_deg != south.dec_deg;
  }
  EXPECT_TRUE(branchesDiffer);
}

TEST(PrecessPosition, NonFiniteInputGivesNaN) {
  const float nan = std::nanf("");
  const auto a = PrecessPosition(nan, 10.0f, 2000.0f, PrecessionDirection::Forward);
  const auto b = PrecessPosition(10.0f, 10.0f, nan, PrecessionDirection::Backward);
  EXPECT_TRUE(std::isnan(a.ra_deg));
  EXPECT_TRUE(std::isnan(b.ra_deg) && std::isnan(b.dec_deg));
}

}  // namespace
