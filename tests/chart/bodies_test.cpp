// The Sun and planet symbols, their drawing order and the celestial equator.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "astro/angles.h"
#include "base/units.h"
#include "chart/bodies.h"
#include "chart/catalogue.h"
#include "chart/frame.h"
#include "test_screen.h"

namespace {

using chart_test::TestScreen;

char32_t CharAt(const TestScreen& t, int row, int column) {
  return t.screen.grid().chars[row - 1][column - 1];
}
int TextColourAt(const TestScreen& t, int row, int column) {
  return t.screen.grid().colours[row - 1][column - 1];
}

// Every pixel strictly inside a disc of the given radius has the colour.
void ExpectFilledDisc(const TestScreen& t, int cx, int cy, int radius, int colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy < radius * radius) {
        EXPECT_EQ(t.At(cx + dx, cy + dy), colour) << "at offset " << dx << "," << dy;
      }
    }
  }
}

int CountNonBlack(const TestScreen& t) {
  int n = 0;
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x) n += t.At(x, y) != 0;
  return n;
}

TEST(PlotBody, SunIsAWhiteDiscOfRadiusSixLabelledAbove) {
  TestScreen t;
  chart::PlotBody(t.screen, 0.0f, 0.0f, chart::kSunCode, 15);
  ExpectFilledDisc(t, 320, 240, 6, 15);
  EXPECT_EQ(t.At(326, 240), 15);  // rim
  EXPECT_EQ(t.At(320, 234), 15);
  EXPECT_EQ(t.At(327, 240), 0);
  EXPECT_EQ(t.At(320, 247), 0);
  // Row floor(240/16 + 0.5) - 1 = 14, column floor(320/8 + 0.5) = 40.
  EXPECT_EQ(CharAt(t, 14, 40), U'S');
  EXPECT_EQ(CharAt(t, 14, 41), U'o');
  EXPECT_EQ(TextColourAt(t, 14, 40), 15);
  EXPECT_EQ(t.screen.CursorRow(), 15);  // the label ends its line
  EXPECT_EQ(t.screen.CursorColumn(), 1);
  EXPECT_EQ(t.screen.Color(), 15);
}

TEST(PlotBody, SaturnHasASmallDiscASlantedLineAndItsColour) {
  TestScreen t;
  // Pixel (300, 200): X = 20, Y = 40; label row floor(12.5 + 0.5) - 1 = 12,
  // column floor(37.5 + 0.5) = 38.
  chart::PlotBody(t.screen, 20.0f, 40.0f, chart::kSaturnCode, 12);
  ExpectFilledDisc(t, 300, 200, 3, 12);
  EXPECT_EQ(t.At(303, 200), 12);
  EXPECT_EQ(t.At(300, 196), 0);
  EXPECT_EQ(t.At(294, 203), 12);  // line (x-6, y+3) - (x+6, y-3)
  EXPECT_EQ(t.At(306, 197), 12);
  EXPECT_EQ(t.At(294, 197), 0);
  EXPECT_EQ(CharAt(t, 12, 38), U'S');
  EXPECT_EQ(CharAt(t, 12, 39), U'a');
  EXPECT_EQ(TextColourAt(t, 12, 38), 12);
  EXPECT_EQ(t.screen.Color(), 15);
}

TEST(PlotBody, FloorsWhereStarSymbolsRound) {
  // X = 10.7: a body at 320 - floor(10.7) = 310, a star symbol at
  // 320 - floor(11.2) = 309.
  TestScreen t;
  chart::PlotBody(t.screen, 10.7f, 0.0f, chart::kMarsCode, 13);
  EXPECT_EQ(t.At(313, 240), 13);
  EXPECT_EQ(t.At(307, 240), 13);
  EXPECT_EQ(t.At(314, 240), 0);
  EXPECT_EQ(t.At(306, 240), 0);

  float x = 10.7f;
  float y = 0.0f;
  chart::PlotSymbol(t.screen, x, y, 0.0f);
  EXPECT_EQ(x, 309.0f);
}

TEST(PlotBody, NonFinitePositionsDrawNothingAndKeepTheLabelOffTheGrid) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {std::nanf(""), inf, -inf, 1e30f, -1e30f}) {
    TestScreen t;
    chart::PlotBody(t.screen, v, v, chart::kSaturnCode, 12);
    EXPECT_EQ(CountNonBlack(t), 0) << v;
    EXPECT_EQ(t.screen.Color(), 15);
  }
}

astro::BodyPositions AllBelowHorizon() {
  astro::BodyPositions b;
  for (auto& s : b.bodies) s.chart = {0.0f, 0.0f, -1.0f};
  return b;
}

TEST(DrawBodies, EachBodyHasItsColourAndLabel) {
  struct Case {
    astro::Body body;
    int colour;
    const char* label;
  };
  const Case cases[] = {
      {astro::Body::Pluto, 1, "Pl"},    {astro::Body::Neptune, 6, "Ne"},
      {astro::Body::Uranus, 6, "Ur"},   {astro::Body::Saturn, 12, "Sa"},
      {astro::Body::Jupiter, 12, "Ju"}, {astro::Body::Mars, 13, "Ma"},
      {astro::Body::Venus, 13, "Ve"},   {astro::Body::Mercury, 12, "Me"},
      {astro::Body::Sun, 15, "So"},
  };
  for (const Case& c : cases) {
    TestScreen t;
    astro::BodyPositions b = AllBelowHorizon();
    b[c.body].chart = {0.0f, 0.0f, 30.0f};
    chart::DrawBodies(t.screen, b);
    EXPECT_EQ(t.At(320, 240), c.colour) << c.label;
    EXPECT_EQ(CharAt(t, 14, 40), static_cast<char32_t>(c.label[0])) << c.label;
    EXPECT_EQ(CharAt(t, 14, 41), static_cast<char32_t>(c.label[1])) << c.label;
    EXPECT_EQ(TextColourAt(t, 14, 40), c.colour) << c.label;
  }
  // The anti-solar point is not a body to draw.
  TestScreen t;
  astro::BodyPositions b = AllBelowHorizon();
  b[astro::Body::AntiSolar].chart = {0.0f, 0.0f, 30.0f};
  chart::DrawBodies(t.screen, b);
  EXPECT_EQ(CountNonBlack(t), 0);
}

TEST(DrawBodies, AltitudeZeroIsDrawnNegativeIsNot) {
  TestScreen t;
  astro::BodyPositions b = AllBelowHorizon();
  b[astro::Body::Sun].chart = {0.0f, 180.0f, 0.0f};  // northern horizon, pixel (320, 60)
  b[astro::Body::Mars].chart = {50.0f, 50.0f, -0.001f};
  chart::DrawBodies(t.screen, b);
  EXPECT_EQ(t.At(320, 60), 15);
  EXPECT_EQ(CharAt(t, 3, 40), U'S');
  EXPECT_EQ(t.At(270, 190), 0);
  EXPECT_EQ(t.screen.grid().Visible().find("Ma"), std::string::npos);
}

TEST(DrawBodies, VenusAndMercuryNearTheSunAreDrawnOverIt) {
  TestScreen t;
  astro::BodyPositions b = AllBelowHorizon();
  b[astro::Body::Sun].chart = {0.0f, 0.0f, 40.0f};
  b[astro::Body::Venus].chart = {0.0f, 0.0f, 40.0f};
  b[astro::Body::Mercury].chart = {-8.0f, 0.0f, 40.0f};  // pixel (328, 240), overlapping
  chart::DrawBodies(t.screen, b);
  EXPECT_EQ(t.At(320, 240), 13);  // Venus on top of the Sun
  EXPECT_EQ(t.At(325, 240), 12);  // Mercury's disc covers the Sun's rim
  EXPECT_EQ(t.At(315, 240), 15);  // the rest of the Sun
  // Venus's and Mercury's labels (column 40 and 41) overwrote "So".
  EXPECT_EQ(CharAt(t, 14, 40), U'V');
  EXPECT_EQ(CharAt(t, 14, 41), U'M');
  EXPECT_EQ(CharAt(t, 14, 42), U'e');
  EXPECT_EQ(TextColourAt(t, 14, 41), 12);
}

// The pixels at which the equator's points of right ascension a are drawn.
chart::Pixel EquatorPixel(float lst, float latitude, float a) {
  const astro::ChartPosition p = astro::EquatorialToChart({latitude, lst}, {a, 0.0f});
  return chart::SymbolPixel(p.x, p.y);
}

bool GreyNear(const TestScreen& t, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (t.At(x + dx, y + dy) == 7) return true;
  return false;
}

TEST(DrawEquator, AtTheNorthPoleItRunsAlongTheWholeHorizon) {
  // Latitude +90: the equator has altitude 0 everywhere and lies on the
  // horizon circle; with lines its 5 degree chords stay within a pixel of it.
  TestScreen lines;
  chart::DrawEquator(lines.screen, {90.0f, 3.0f}, 1.0f);
  for (int deg = 0; deg < 360; ++deg) {
    const double r = units::Radians(deg);
    const double radius = chart::kHorizonRadius;
    const int x = static_cast<int>(std::lround(chart::kCentreX + radius * std::sin(r)));
    const int y = static_cast<int>(std::lround(chart::kCentreY - radius * std::cos(r)));
    EXPECT_TRUE(GreyNear(lines, x, y)) << deg;
  }
  EXPECT_EQ(lines.At(320, 240), 0);

  // Without lines only the small circles remain: between two of them, black.
  TestScreen dots;
  chart::DrawEquator(dots.screen, {90.0f, 3.0f}, 0.0f);
  for (float a = 0.0f; a < 360.0f; a += 5.0f) {
    const chart::Pixel p = EquatorPixel(3.0f, 90.0f, a);
    EXPECT_EQ(dots.At(static_cast<int>(p.x) + 1, static_cast<int>(p.y)), 7) << a;
    const chart::Pixel mid = EquatorPixel(3.0f, 90.0f, a + 2.5f);
    EXPECT_FALSE(GreyNear(dots, static_cast<int>(mid.x), static_cast<int>(mid.y))) << a;
  }
}

TEST(DrawEquator, AtTheEquatorItRunsAlongTheHorizontalAxis) {
  // Latitude 0: the equator goes through the zenith along the horizontal axis,
  // towards the east point (140, 240) and the west point (500, 240). With
  // lst = 0 the points of right ascension 90 and 270 fall on the horizon, at
  // hour angles 270 and 90 degrees. Their radian values are rounded to floats
  // (4.712389 and 1.5707963) that lie a little past 3 pi / 2 and just below
  // pi / 2, so both cosines come out slightly positive: the east point gets
  // an altitude of about +7e-7 and the west point about +4e-6, and both are
  // drawn. The line runs on the axis from (140, 240) to (500, 240).
  const astro::ChartPosition east = astro::EquatorialToChart({0.0f, 0.0f}, {90.0f, 0.0f});
  const astro::ChartPosition west = astro::EquatorialToChart({0.0f, 0.0f}, {270.0f, 0.0f});
  ASSERT_GE(east.alt_deg, 0.0f);
  ASSERT_LT(east.alt_deg, 1e-6f);
  ASSERT_GE(west.alt_deg, 0.0f);

  TestScreen t;
  chart::DrawEquator(t.screen, {0.0f, 0.0f}, 1.0f);
  for (int x = 139; x <= 501; ++x) EXPECT_EQ(t.At(x, 240), 7) << x;
  EXPECT_EQ(t.At(138, 240), 0);
  int grey = 0;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      if (t.At(x, y) != 0) {
        ++grey;
        EXPECT_GE(y, 239);
        EXPECT_LE(y, 241);
        EXPECT_GE(x, 139);
        EXPECT_LE(x, 501);
      }
    }
  }
  EXPECT_GT(grey, 363);
  EXPECT_EQ(t.screen.Color(), 15);
}

}  // namespace
