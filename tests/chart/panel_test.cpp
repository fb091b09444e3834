// The data panel as text and pixels, and the dotted ecliptic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "astro/angles.h"
#include "chart/frame.h"
#include "chart/panel.h"
#include "screen/raster.h"
#include "test_screen.h"

namespace {

using chart_test::TestScreen;

astro::ObservationEpoch Epoch(float day, float month, float year, float hours) {
  astro::ObservationEpoch e;
  e.day = day;
  e.month = month;
  e.year = year;
  e.gmt_h = hours;
  return e;
}

TEST(DataPanel, RowsOfTextInWhite) {
  TestScreen t;
  t.screen.SetColor(3);
  chart::DataPanel(t.screen, {46.52f, 6.63f}, Epoch(5, 3, 1996, 21), -7.3f, 1.0f);
  const char* expected[] = {
      "",
      " Planétarium",
      " Données:",
      " Latitude: 46.52 °",
      " Longitude: 6.63 °",
      " Date: 5. 3. 1996",
      " Heure:21h 0' GMT",
      " Albedo:",
      "    > 4m",
      "    3m",
      "    2m",
      "    1m",
      " Phase lune:-0.73",
      "    Pleine (1/-1)",
      "    -3/4",
      "    -1/2",
      "    -1/4",
      "    Nouvelle (0)",
      "    1/4",
      "    1/2",
      "    3/4",
      " Equateur:",
      "",
      " Ecliptique:",
      "",
      "",
  };
  for (int row = 1; row <= 26; ++row) EXPECT_EQ(t.Row(row), expected[row - 1]) << "row " << row;
  for (int row = 2; row <= 24; ++row) {
    for (int col = 1; col <= 20; ++col) {
      if (t.screen.grid().chars[row - 1][col - 1] != U' ') {
        EXPECT_EQ(t.screen.grid().colours[row - 1][col - 1], 15) << row << "," << col;
      }
    }
  }
  EXPECT_EQ(t.screen.Color(), 15);
}

TEST(DataPanel, NegativeValuesAndFractionalHours) {
  TestScreen t;
  chart::DataPanel(t.screen, {-33.9f, -0.5f}, Epoch(12, 10, -44, 9.5f), 10.0f, 0.0f);
  EXPECT_EQ(t.Row(4), " Latitude:-33.9 °");
  EXPECT_EQ(t.Row(5), " Longitude:-.5 °");
  EXPECT_EQ(t.Row(6), " Date:12.10.  -44");
  EXPECT_EQ(t.Row(7), " Heure: 9h30' GMT");
  EXPECT_EQ(t.Row(13), " Phase lune: 1.00");
}

TEST(DataPanel, MinutesAreRoundedFromTheFraction) {
  struct Case {
    float hours;
    const char* row;
  };
  const Case cases[] = {
      {0.0f, " Heure: 0h 0' GMT"},
      {23.75f, " Heure:23h45' GMT"},
      {12.2f, " Heure:12h12' GMT"},
      {6.999f, " Heure: 6h60' GMT"},  // 59.94 minutes round up to 60
  };
  for (const Case& c : cases) {
    TestScreen t;
    chart::DataPanel(t.screen, {0.0f, 0.0f}, Epoch(1, 1, 2000, c.hours), 0.0f, 1.0f);
    EXPECT_EQ(t.Row(7), c.row) << c.hours;
  }
}

TEST(DataPanel, LegendSymbolsAtTheirPixels) {
  TestScreen t;
  chart::DataPanel(t.screen, {46.52f, 6.63f}, Epoch(5, 3, 1996, 21), 0.0f, 1.0f);
  // Brightness classes 0 to 3.
  EXPECT_EQ(t.At(16, 136), 15);
  EXPECT_EQ(t.At(16, 152), 14);
  EXPECT_EQ(t.At(14, 168), 10);  // the cross of class 2
  EXPECT_EQ(t.At(16, 184), 11);
  // Moon phases: full, the two halves (lit right while waxing), new.
  EXPECT_EQ(t.At(16, 216), 14);
  EXPECT_EQ(t.At(13, 248), 14);
  EXPECT_EQ(t.At(19, 248), 0);
  EXPECT_EQ(t.At(16, 280), 8);
  EXPECT_EQ(t.At(22, 280), 14);
  EXPECT_EQ(t.At(13, 312), 0);
  EXPECT_EQ(t.At(19, 312), 14);
  // The ecliptic sample: 16 white pixels on y = 392 from x = 8 to 68.
  for (int x = 0; x < 80; ++x) {
    const bool dot = x >= 8 && x <= 68 && x % 4 == 0;
    EXPECT_EQ(t.At(x, 392), dot ? 15 : 0) << x;
  }
}

TEST(DataPanel, EquatorSampleWithAndWithoutLines) {
  for (float lines : {0.0f, 1.0f}) {
    TestScreen t;
    chart::DataPanel(t.screen, {46.52f, 6.63f}, Epoch(5, 3, 1996, 21), 0.0f, lines);
    // Six grey circles of radius 1 at x = 8, 20, ..., 68 on y = 360, joined
    // only when the figure lines are on.
    screen::Raster expected;
    for (int x = 8; x <= 68; x += 12) expected.DrawCircle(x, 360, 1, 7);
    if (lines == 1.0f) {
      for (int x = 20; x <= 68; x += 12) expected.DrawLine(x, 360, x - 12, 360, 7);
    }
    for (int y = 352; y < 368; ++y) {
      for (int x = 0; x < 160; ++x) {
        EXPECT_EQ(t.At(x, y), expected.At(x, y)) << "lines " << lines << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(t.At(14, 360), lines == 1.0f ? 7 : 0);
  }
}

TEST(EclipticTrace, FloatSteppingCanStopOneStepShort) {
  // The trace steps lambda by 2 in single precision while lambda - 360 <=
  // lambda0. Each sum is rounded to the float grid (spacing 3e-5 to 6e-5 here),
  // and from 280.40353 the roundings add up so that the 181st value lies above
  // lambda0 + 360: the loop ends after 180 points. The algorithm holds.
  const auto from280 = chart::EclipticTraceLongitudes(280.40353f);
  ASSERT_EQ(from280.size(), 180u);
  EXPECT_EQ(from280.front(), 280.40353f);
  EXPECT_LT(from280.back(), 280.40353f + 360.0f);

  const auto from05 = chart::EclipticTraceLongitudes(0.5f);
  ASSERT_EQ(from05.size(), 181u);
  EXPECT_EQ(from05.back(), 360.5f);  // not reduced

  // Values no step can move end at once: one point, or none for NaN.
  EXPECT_EQ(chart::EclipticTraceLongitudes(1e30f).size(), 1u);
  EXPECT_EQ(chart::EclipticTraceLongitudes(std::numeric_limits<float>::infinity()).size(), 1u);
  EXPECT_EQ(chart::EclipticTraceLongitudes(std::nanf("")).size(), 0u);
  EXPECT_EQ(chart::EclipticTraceLongitudes(1e8f).size(), 1u);
}

TEST(EclipticTrace, SunBelowTheHorizonStillShowsTheEclipticAboveIt) {
  const float sun = 280.0f;
  const float lst = 0.0f;
  const float latitude = 46.52f;
  const float year = 1996.0f;
  const float sunRa = astro::EclipticToRightAscension(sun, 0.0f, year);
  const float sunDec = astro::EclipticToDeclination(sun, 0.0f);
  ASSERT_LT(astro::EquatorialToChart({latitude, lst}, {sunRa, sunDec}).alt_deg, 0.0f);

  std::set<std::pair<int, int>> expected;
  for (float lambda : chart::EclipticTraceLongitudes(sun)) {
    const astro::ChartPosition p = astro::EquatorialToChart({latitude, lst}, {astro::EclipticToRightAscension(lambda, 0.0f, year), astro::EclipticToDeclination(lambda, 0.0f)});
    if (p.alt_deg >= 0.0f) {
      const chart::Pixel px = chart::SymbolPixel(p.x, p.y);
      expected.insert({static_cast<int>(px.x), static_cast<int>(px.y)});
    }
  }
  ASSERT_GT(expected.size(), 20u);

  TestScreen t;
  chart::EclipticTrace(t.screen, sun, {latitude, lst}, year);
  std::set<std::pair<int, int>> drawn;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      if (t.At(x, y) != 0) {
        EXPECT_EQ(t.At(x, y), 15);
        drawn.insert({x, y});
      }
    }
  }
  EXPECT_EQ(drawn, expected);
  for (const auto& [x, y] : drawn) {
    const double r = std::hypot(x - 320.0, y - 240.0);
    EXPECT_LE(r, 181.0);
  }
  EXPECT_EQ(t.screen.Color(), 15);
}

TEST(EclipticTrace, HugeOrUndefinedLongitudesEndAtOnce) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {1e30f, inf, -inf, std::nanf("")}) {
    TestScreen t;
    chart::EclipticTrace(t.screen, v, {46.52f, 3.0f}, 1996.0f);
    chart::EclipticTrace(t.screen, 100.0f, {v, v}, v);
    EXPECT_EQ(t.screen.Color(), 15);
  }
}

}  // namespace
