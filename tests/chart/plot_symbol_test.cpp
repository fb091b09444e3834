// The star and equator symbols, pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "chart/catalogue.h"
#include "test_screen.h"

namespace {

using chart_test::TestScreen;

// The lit pixels of the raster, relative to (cx, cy), with their colours.
std::map<std::pair<int, int>, int> Lit(const TestScreen& t, int cx, int cy) {
  std::map<std::pair<int, int>, int> lit;
  for (int y = 0; y < screen::kHeight; ++y)
    for (int x = 0; x < screen::kWidth; ++x)
      if (t.At(x, y) != 0) lit[{x - cx, y - cy}] = t.At(x, y);
  return lit;
}

struct SymbolCase {
  float kind;
  int colour;
  int reach;       // every lit pixel lies within this many pixels on each axis
  bool filled;     // the centre carries the colour
};

// Each kind at the zenith: its colour, its size, whether its centre is lit,
// and the four neighbours at distance `reach` on the axes (circle or cross).
TEST(PlotSymbol, KindsAtTheCentre) {
  const SymbolCase cases[] = {
      {0.0f, 15, 0, true},   // one white pixel
      {1.0f, 14, 1, true},   // filled yellow circle, radius 1
      {2.0f, 10, 2, true},   // green circle radius 1 with a 5-pixel cross
      {3.0f, 11, 2, true},   // filled cyan circle, radius 2
      {4.0f, 7, 1, false},   // grey circle radius 1, open
  };
  for (const SymbolCase& c : cases) {
    TestScreen t;
    t.screen.SetColor(4);  // whatever colour the caller left, the symbol has its own
    float x = 0.0f;
    float y = 0.0f;
    chart::PlotSymbol(t.screen, x, y, c.kind);
    EXPECT_EQ(x, 320.0f);
    EXPECT_EQ(y, 240.0f);
    EXPECT_EQ(t.screen.Color(), 15) << c.kind;

    const auto lit = Lit(t, 320, 240);
    for (const auto& [offset, colour] : lit) {
      EXPECT_LE(std::abs(offset.first), c.reach) << "kind " << c.kind;
      EXPECT_LE(std::abs(offset.second), c.reach) << "kind " << c.kind;
      EXPECT_EQ(colour, c.colour) << "kind " << c.kind;
    }
    EXPECT_EQ(lit.count({0, 0}) == 1, c.filled) << "kind " << c.kind;
    if (c.reach > 0) {
      for (auto offset : {std::pair{c.reach, 0}, {-c.reach, 0}, {0, c.reach}, {0, -c.reach}}) {
        EXPECT_EQ(lit.count(offset), 1u) << "kind " << c.kind;
      }
    }
  }
}

TEST(PlotSymbol, CrossAndFillShapes) {
  {
    TestScreen t;
    float x = 0.0f, y = 0.0f;
    chart::PlotSymbol(t.screen, x, y, 2.0f);
    const auto lit = Lit(t, 320, 240);
    for (int d = -2; d <= 2; ++d) {
      EXPECT_EQ(lit.count({d, 0}), 1u);
      EXPECT_EQ(lit.count({0, d}), 1u);
    }
    // Nothing at the tips' diagonals: the cross is two lines, not a box.
    for (auto corner : {std::pair{2, 2}, {-2, 2}, {2, -2}, {-2, -2}, {2, 1}, {1, 2}}) {
      EXPECT_EQ(lit.count(corner), 0u);
    }
  }
  {
    TestScreen t;
    float x = 0.0f, y = 0.0f;
    chart::PlotSymbol(t.screen, x, y, 3.0f);
    const auto lit = Lit(t, 320, 240);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(lit.count({dx, dy}), 1u) << dx << "," << dy;
  }
}

// The symbol rounding: 320 - floor(X + 0.5), 240 - floor(Y + 0.5), and the
// caller's variables receive the pixel.
TEST(PlotSymbol, RoundsToThePixelAndReturnsIt) {
  TestScreen t;
  float x = 10.7f;
  float y = -3.2f;
  chart::PlotSymbol(t.screen, x, y, 0.0f);
  EXPECT_EQ(x, 309.0f);
  EXPECT_EQ(y, 243.0f);
  EXPECT_EQ(t.At(309, 243), 15);
  EXPECT_EQ(Lit(t, 0, 0).size(), 1u);
}

// A fill starting on a pixel of another colour still stops at its own circle.
TEST(PlotSymbol, FillStaysInsideItsCircleOverALine) {
  TestScreen t;
  t.screen.DrawLine(300.0f, 240.0f, 340.0f, 240.0f, 7);
  float x = 0.0f, y = 0.0f;
  chart::PlotSymbol(t.screen, x, y, 1.0f);
  EXPECT_EQ(t.At(320, 240), 14);
  EXPECT_EQ(t.At(318, 240), 7);
  EXPECT_EQ(t.At(322, 240), 7);
}

}  // namespace
