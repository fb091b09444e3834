// The Moon symbol: phase shapes, lunar eclipse colours and messages, the
// blanking of the message rows, and the solar-eclipse view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "astro/eclipse.h"
#include "chart/moon_view.h"
#include "test_screen.h"

namespace {

using astro::PhaseClass;
using chart_test::TestScreen;

// MoonSymbol for the phase value k, with the Earth's shadow at (xs, ys), as
// the sky computation measures them.
void MoonSymbol(screen::ScreenFacility& screen, float xm, float ym, float xs, float ys, float k,
                const chart::MoonColours& colours) {
  const float d = astro::ShadowDistance(xm, ym, xs, ys);
  chart::MoonSymbol(screen, xm, ym, astro::ClassifyPhase(k), d, astro::LunarEclipseGrade(d),
                    colours);
}

char32_t CharAt(const TestScreen& t, int row, int column) {
  return t.screen.grid().chars[row - 1][column - 1];
}
int TextColourAt(const TestScreen& t, int row, int column) {
  return t.screen.grid().colours[row - 1][column - 1];
}

// Colours along the Moon's horizontal diameter at X - 6, X - 4, ..., X + 6.
std::array<int, 7> Diameter(const TestScreen& t, int x, int y) {
  std::array<int, 7> c{};
  for (int i = 0; i < 7; ++i) c[i] = t.At(x - 6 + 2 * i, y);
  return c;
}

struct PhaseCase {
  float k;
  PhaseClass shape;
  std::array<int, 7> diameter;  // as drawn by MoonSymbol (dark 8, body 14), no eclipse
};

// The boundaries of every range: closed towards new Moon, open towards full.
// While k > 0 the lit part is on the right (larger x), while k < 0 on the left;
// the outlines of the partial phases are redrawn in black.
const std::vector<PhaseCase> kPhaseCases = {
    {0.0f, PhaseClass::New, {14, 8, 8, 8, 8, 8, 14}},
    {1.2f, PhaseClass::New, {14, 8, 8, 8, 8, 8, 14}},
    {-1.2f, PhaseClass::New, {14, 8, 8, 8, 8, 8, 14}},
    {1.25f, PhaseClass::WaxingCrescent, {0, 0, 0, 0, 0, 14, 0}},
    {-1.25f, PhaseClass::WaningCrescent, {0, 14, 0, 0, 0, 0, 0}},
    {3.7f, PhaseClass::WaxingCrescent, {0, 0, 0, 0, 0, 14, 0}},
    {3.75f, PhaseClass::FirstQuarter, {0, 0, 0, 0, 14, 14, 0}},
    {-3.75f, PhaseClass::LastQuarter, {0, 14, 14, 0, 0, 0, 0}},
    {-3.7f, PhaseClass::WaningCrescent, {0, 14, 0, 0, 0, 0, 0}},
    {6.25f, PhaseClass::WaxingGibbous, {0, 0, 14, 14, 14, 14, 0}},
    {-6.25f, PhaseClass::WaningGibbous, {0, 14, 14, 14, 14, 0, 0}},
    {6.2f, PhaseClass::FirstQuarter, {0, 0, 0, 0, 14, 14, 0}},
    {-6.2f, PhaseClass::LastQuarter, {0, 14, 14, 0, 0, 0, 0}},
    {8.75f, PhaseClass::AlmostFullWaxing, {14, 14, 14, 14, 14, 14, 14}},
    {-8.75f, PhaseClass::AlmostFullWaning, {14, 14, 14, 14, 14, 14, 14}},
    {8.7f, PhaseClass::WaxingGibbous, {0, 0, 14, 14, 14, 14, 0}},
    {-8.7f, PhaseClass::WaningGibbous, {0, 14, 14, 14, 14, 0, 0}},
    {9.9f, PhaseClass::AlmostFullWaxing, {14, 14, 14, 14, 14, 14, 14}},
    {-9.9f, PhaseClass::AlmostFullWaning, {14, 14, 14, 14, 14, 14, 14}},
    {9.95f, PhaseClass::Full, {14, 14, 14, 14, 14, 14, 14}},
    {-9.95f, PhaseClass::Full, {14, 14, 14, 14, 14, 14, 14}},
};

TEST(MoonSymbol, PhaseRangesAndTheirShapes) {
  for (const PhaseCase& c : kPhaseCases) {
    EXPECT_EQ(astro::ClassifyPhase(c.k), c.shape) << "k = " << c.k;
    TestScreen t;
    // Moon at the zenith (pixel (320, 240)), Earth's shadow far away.
    MoonSymbol(t.screen, 0.0f, 0.0f, 100.0f, 100.0f, c.k, {8, 14, 7, 6});
    EXPECT_EQ(Diameter(t, 320, 240), c.diameter) << "k = " << c.k;
    EXPECT_EQ(t.screen.Color(), 15);
  }
  EXPECT_EQ(astro::ClassifyPhase(std::nanf("")), PhaseClass::None);
  EXPECT_EQ(astro::ClassifyPhase(std::numeric_limits<float>::infinity()), PhaseClass::Full);
}

TEST(MoonSymbol, CentreFloorsTheChartOffset) {
  // xm = 23.6: X = 320 - floor(23.6) = 297 (PlotSymbol's rounding would give 296).
  TestScreen t;
  MoonSymbol(t.screen, 23.6f, -0.4f, 100.0f, 100.0f, 0.0f, {8, 14, 7, 6});
  EXPECT_EQ(t.At(297, 241), 8);
  EXPECT_EQ(t.At(303, 241), 14);
  EXPECT_EQ(t.At(291, 241), 14);
  EXPECT_EQ(t.At(290, 241), 0);
  EXPECT_EQ(t.At(297, 235), 14);
}

struct GradeCase {
  float shadowX;  // the shadow's offset from the Moon, along X
  int colour;
  const char* distance;  // "" when no eclipse
};

TEST(MoonSymbol, FullMoonColourAndMessagesFollowTheEclipseGrade) {
  const GradeCase cases[] = {
      {0.5f, 6, "0.500"},   // total: the total-eclipse colour
      {1.0f, 7, "1.000"},   // partial from d = 1 on
      {2.15f, 7, "2.150"},  // partial
      {5.0f, 14, ""},       // none: the body colour
  };
  for (const GradeCase& c : cases) {
    TestScreen t;
    MoonSymbol(t.screen, 0.0f, 0.0f, c.shadowX, 0.0f, 10.0f, {8, 14, 7, 6});
    EXPECT_EQ(Diameter(t, 320, 240), (std::array<int, 7>{c.colour, c.colour, c.colour, c.colour,
                                                         c.colour, c.colour, c.colour}))
        << c.shadowX;
    if (*c.distance) {
      EXPECT_EQ(t.Row(26), " Eclipse de lune");
      EXPECT_EQ(t.Row(27), std::string(" Ecart lune-ombre de la terre:") + c.distance + "°");
      EXPECT_EQ(TextColourAt(t, 26, 2), 15);
      EXPECT_EQ(t.screen.CursorRow(), 28);
    } else {
      EXPECT_EQ(t.Row(26), "");
      EXPECT_EQ(t.Row(27), "");
    }
    EXPECT_EQ(t.screen.Color(), 15);
  }
}

TEST(MoonSymbol, AlmostFullMoonIgnoresTheShadow) {
  TestScreen t;
  t.screen.MoveCursor(26, 1);
  t.screen.PrintText("XXXXXXXXXXXXXXXXXXXX", false);
  MoonSymbol(t.screen, 0.0f, 0.0f, 0.0f, 0.0f, 9.9f, {8, 14, 7, 6});
  EXPECT_EQ(t.At(320, 240), 14);
  EXPECT_EQ(t.Row(26), "XXXXXXXXXXXXXXXXXXXX");
}

TEST(MoonSymbol, FullMoonWithoutEclipseBlanksTheLunarMessageArea) {
  TestScreen t;
  const std::string xs(40, 'X');
  for (int row = 25; row <= 29; ++row) {
    t.screen.MoveCursor(row, 1);
    t.screen.PrintText(xs, false);
  }
  t.screen.SetColor(3);  // the blanking ends in colour 15 whatever came before
  MoonSymbol(t.screen, 0.0f, 0.0f, 50.0f, 0.0f, -10.0f, {8, 14, 7, 6});

  // Row 26 from column 2: 16 blocks; row 27 from column 1: 23 blocks, 6 blanks,
  // 1 block; row 28 from column 1: 8 blocks; all in colour 0.
  auto expectBlack = [&](int row, int first, int last, char32_t c) {
    for (int col = first; col <= last; ++col) {
      EXPECT_EQ(CharAt(t, row, col), c) << row << "," << col;
      EXPECT_EQ(TextColourAt(t, row, col), 0) << row << "," << col;
    }
  };
  expectBlack(26, 2, 17, U'█');
  expectBlack(27, 1, 23, U'█');
  expectBlack(27, 24, 29, U' ');
  expectBlack(27, 30, 30, U'█');
  expectBlack(28, 1, 8, U'█');
  EXPECT_EQ(t.Row(25), xs);
  EXPECT_EQ(t.Row(26), "X" + std::string(16, ' ') + std::string(23, 'X'));
  EXPECT_EQ(t.Row(27), std::string(30, ' ') + std::string(10, 'X'));
  EXPECT_EQ(t.Row(28), std::string(8, ' ') + std::string(32, 'X'));
  EXPECT_EQ(t.Row(29), xs);
  EXPECT_EQ(t.screen.Color(), 15);
  EXPECT_EQ(t.screen.CursorRow(), 29);
  EXPECT_EQ(t.screen.CursorColumn(), 1);
}

TEST(LegendMoonSymbol, DrawsThePhaseAtThePixelWithoutTestOrMessages) {
  struct Case {
    float k;
    std::array<int, 7> diameter;
  };
  const Case cases[] = {
      {1.0f, {14, 8, 8, 8, 8, 8, 14}},
      {10.0f, {14, 14, 14, 14, 14, 14, 14}},
      {5.0f, {0, 0, 0, 0, 14, 14, 0}},
      {-5.0f, {0, 14, 14, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestScreen t;
    chart::LegendMoonSymbol(t.screen, 16.0f, 216.0f, c.k);
    EXPECT_EQ(Diameter(t, 16, 216), c.diameter) << c.k;
    EXPECT_EQ(t.Row(26), "");
    EXPECT_EQ(t.Row(27), "");
  }
  // The new Moon of the legend is filled from its centre only: a part of the
  // disc cut off from the centre keeps what it held.
  TestScreen t;
  t.screen.DrawLine(10.0f, 213.0f, 22.0f, 213.0f, 14);
  chart::LegendMoonSymbol(t.screen, 16.0f, 216.0f, 1.0f);
  EXPECT_EQ(t.At(16, 216), 8);
  EXPECT_EQ(t.At(16, 212), 0);
  TestScreen chartMoon;
  chartMoon.screen.DrawLine(250.0f, 237.0f, 390.0f, 237.0f, 14);
  MoonSymbol(chartMoon.screen, 0.0f, 0.0f, 100.0f, 100.0f, 1.0f, {8, 14, 7, 6});
  EXPECT_EQ(chartMoon.At(320, 236), 8);  // reached from the seed (X, Y - 5)
}

astro::MoonPosition MoonAt(float x, float y, float alt, float phase) {
  astro::MoonPosition m;
  m.chart = {x, y, alt};
  m.phase = phase;
  return m;
}

astro::ChartPosition ShadowAt(float x, float y) { return {x, y, -10.0f}; }

// The Moon step with the eclipse measures of a sky with this separation and
// this anti-solar point.
void DrawMoonAndEclipses(screen::ScreenFacility& screen, const astro::MoonPosition& moon,
                         const astro::ChartPosition& shadow, float separation) {
  astro::EclipseMeasures e;
  e.separation = separation;
  e.solar = astro::IsSolarEclipse(separation);
  e.shadowDistance = astro::ShadowDistance(moon.chart.x, moon.chart.y, shadow.x, shadow.y);
  e.lunarGrade = astro::LunarEclipseGrade(e.shadowDistance);
  e.moonSymbols = astro::MoonSymbolsDrawn(e.solar, moon.chart.alt_deg);
  chart::DrawMoonAndEclipses(screen, moon, astro::ClassifyPhase(moon.phase), e);
}

TEST(DrawMoonAndEclipses, SolarEclipseIsAnnouncedAndTheMoonDrawnEvenBelowTheHorizon) {
  TestScreen t;
  // Below the horizon: pixel (320, 40), outside the horizon circle.
  DrawMoonAndEclipses(t.screen, MoonAt(0.0f, 200.0f, -10.0f, 0.3f),
                             ShadowAt(300.0f, 0.0f), 0.34f);
  EXPECT_EQ(t.Row(26), "Eclipse de soleil");
  EXPECT_EQ(t.Row(27), "Ecart soleil-lune:0.340°");
  EXPECT_EQ(t.At(320, 40), 8);
  EXPECT_EQ(t.At(326, 40), 14);
  EXPECT_EQ(t.screen.Color(), 15);
}

TEST(DrawMoonAndEclipses, LimitIsInclusiveAndTheRowsAreBlankedOtherwise) {
  struct Case {
    float separation;
    bool eclipse;
  };
  const Case cases[] = {
      {0.5624f, true},
      {std::nextafter(0.5624f, 1.0f), false},
      {std::nanf(""), false},
  };
  for (const Case& c : cases) {
    TestScreen t;
    for (int row = 26; row <= 28; ++row) {
      t.screen.MoveCursor(row, 1);
      t.screen.PrintText(std::string(30, 'X'), false);
    }
    DrawMoonAndEclipses(t.screen, MoonAt(0.0f, 0.0f, -1.0f, 0.0f),
                               ShadowAt(300.0f, 0.0f), c.separation);
    if (c.eclipse) {
      // The messages overwrite only their own cells.
      EXPECT_EQ(t.Row(26), "Eclipse de soleil" + std::string(13, 'X'));
      EXPECT_EQ(t.Row(27), "Ecart soleil-lune:0.562°" + std::string(6, 'X'));
    } else {
      EXPECT_EQ(t.Row(26), std::string(18, ' ') + std::string(12, 'X'));
      EXPECT_EQ(t.Row(27), std::string(25, ' ') + std::string(5, 'X'));
      EXPECT_EQ(CharAt(t, 26, 18), U'█');
      EXPECT_EQ(TextColourAt(t, 27, 25), 0);
      EXPECT_EQ(t.Row(28), std::string(30, 'X'));
      EXPECT_EQ(t.At(320, 240), 0);  // the Moon is below the horizon: not drawn
    }
    EXPECT_EQ(t.screen.Color(), 15);
  }
}

TEST(DrawMoonAndEclipses, OrdinaryMoonStepDrawsFromAltitudeZero) {
  for (float alt : {0.0f, -0.001f}) {
    TestScreen t;
    DrawMoonAndEclipses(t.screen, MoonAt(0.0f, 0.0f, alt, 0.0f), ShadowAt(300.0f, 0.0f),
                               5.0f);
    EXPECT_EQ(t.At(320, 240), alt >= 0.0f ? 8 : 0) << alt;
  }
}

TEST(DrawMoonAndEclipses, TotalEclipseColourOfEachDrawing) {
  // A full Moon in the Earth's shadow during a solar eclipse (not a real sky,
  // but it shows the two colour sets): the solar view draws it dark grey, the
  // ordinary step, when the Moon is up, brown over it.
  for (float alt : {10.0f, -10.0f}) {
    TestScreen t;
    DrawMoonAndEclipses(t.screen, MoonAt(0.0f, 0.0f, alt, 10.0f), ShadowAt(0.0f, 0.0f),
                               0.1f);
    EXPECT_EQ(t.At(320, 240), alt >= 0.0f ? 6 : 8) << alt;
    // Printed over the solar message, from column 2.
    EXPECT_EQ(t.Row(26).substr(1, 15), "Eclipse de lune");
  }
}

TEST(MoonSymbol, NonFiniteOrHugeValuesStayDefined) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  for (float v : {nan, inf, -inf, 1e30f, -1e30f}) {
    TestScreen t;
    MoonSymbol(t.screen, v, v, 0.0f, 0.0f, 10.0f, {8, 14, 7, 6});
    MoonSymbol(t.screen, 0.0f, 0.0f, v, v, 10.0f, {8, 14, 7, 6});
    MoonSymbol(t.screen, 0.0f, 0.0f, 100.0f, 0.0f, v, {8, 14, 7, 6});
    chart::LegendMoonSymbol(t.screen, v, v, 5.0f);
    DrawMoonAndEclipses(t.screen, MoonAt(v, v, v, v), ShadowAt(v, v), v);
    EXPECT_EQ(t.screen.Color(), 15);
  }
}

}  // namespace
