// One whole chart through the real program, compared with kept fixtures: the
// picture pixel by pixel and the text grid row by row. The run: today is
// 15 March 2024, every dialogue answered with Enter, figure lines O, menu
// Enter (all constellations and bodies); the script ends on the chart.
//
// After a deliberate change of the drawing, write the fixtures again with
//   PLANETARIUM_UPDATE_GOLDEN=1 build/release/tests/test_e2e --gtest_filter='GoldenChart.*'
// (the test then writes the program's own PNG and grid instead of comparing),
// look at the new picture and commit it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/program_run.h"

namespace {

const std::string kPngFixture =
    std::string(PLANETARIUM_FIXTURES) + "/chart_defaults_03-15-2024.png";
const std::string kGridFixture =
    std::string(PLANETARIUM_FIXTURES) + "/chart_defaults_03-15-2024.txt";

bool Updating() {
  const char* value = std::getenv("PLANETARIUM_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// Runs the default chart writing the PNG and the grid to the given paths.
e2e::RunResult RunDefaultChart(const std::string& png, const std::string& grid) {
  const std::string script = e2e::TempPath("golden-script.txt");
  std::ofstream(script, std::ios::binary) << e2e::DefaultsToChart();
  e2e::RunResult run =
      e2e::RunProgram({"--script", script, "--png", png, "--grid", grid, "--today", "03-15-2024"});
  std::filesystem::remove(script);
  return run;
}

std::string ColourName(const e2e::Picture& picture, int x, int y) {
  const int colour = picture.Colour(x, y);
  if (colour >= 0) return std::to_string(colour);
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", picture.Rgb(x, y));
  return text;
}

// "" when equal, else the count of differing pixels and the first ten.
std::string PictureDifference(const e2e::Picture& expected, const e2e::Picture& got) {
  std::ostringstream out;
  if (expected.width != got.width || expected.height != got.height) {
    out << "size " << got.width << " x " << got.height << ", expected " << expected.width << " x "
        << expected.height;
    return out.str();
  }
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      if (expected.Rgb(x, y) == got.Rgb(x, y)) continue;
      if (++count <= 10) {
        first << "\n  (" << x << ", " << y << "): expected colour " << ColourName(expected, x, y)
              << ", got " << ColourName(got, x, y);
      }
    }
  }
  if (count == 0) return {};
  out << count << " pixels differ; the first" << (count > 10 ? " ten" : "") << ":" << first.str();
  return out.str();
}

std::string GridDifference(const std::string& expected, const std::string& got) {
  std::istringstream e(expected), g(got);
  std::string eLine, gLine, out;
  for (int row = 1; row <= 30; ++row) {
    std::getline(e, eLine);
    std::getline(g, gLine);
    if (eLine != gLine) {
      out += "\n  row " + std::to_string(row) + ": expected \"" + eLine + "\"\n" +
             std::string(8 + std::to_string(row).size(), ' ') + "got      \"" + gLine + "\"";
    }
  }
  if (out.empty() && expected != got) out = "\n  the files differ outside the 30 rows";
  return out;
}

TEST(GoldenChart, DefaultChartMatchesTheFixtures) {
  if (Updating()) {
    const e2e::RunResult run = RunDefaultChart(kPngFixture, kGridFixture);
    ASSERT_EQ(run.status, 0) << run.err;
    std::printf("wrote %s and %s\n", kPngFixture.c_str(), kGridFixture.c_str());
    return;
  }
  ASSERT_TRUE(e2e::FileExists(kPngFixture) && e2e::FileExists(kGridFixture))
      << "fixtures missing; write them with PLANETARIUM_UPDATE_GOLDEN=1";
  const std::string png = e2e::TempPath("golden.png");
  const std::string grid = e2e::TempPath("golden.txt");
  const e2e::RunResult run = RunDefaultChart(png, grid);
  const e2e::Picture got = e2e::ReadPng(png);
  const std::string gotGrid = e2e::ReadFile(grid);
  std::filesystem::remove(png);
  std::filesystem::remove(grid);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const e2e::Picture expected = e2e::ReadPng(kPngFixture);
  ASSERT_FALSE(expected.Empty()) << kPngFixture << " cannot be read";
  ASSERT_FALSE(got.Empty()) << "the program wrote no readable PNG";
  const std::string pictureDiff = PictureDifference(expected, got);
  EXPECT_TRUE(pictureDiff.empty()) << "picture differs from " << kPngFixture << ": " << pictureDiff;

  const std::string gridDiff = GridDifference(e2e::ReadFile(kGridFixture), gotGrid);
  EXPECT_TRUE(gridDiff.empty()) << "grid differs from " << kGridFixture << ":" << gridDiff;
}

// The fixture itself is the chart described above, not any picture: the
// things a reader would check by eye, so that an update cannot silently keep
// a broken chart.
TEST(GoldenChart, FixtureShowsTheWholeChart) {
  const e2e::Picture picture = e2e::ReadPng(kPngFixture);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  const std::string grid = e2e::ReadFile(kGridFixture);
  e2e::RunResult rows;  // for Row()
  rows.grid = grid;

  // Frame: both axes and the horizon circle in light grey, the cardinal letters.
  EXPECT_EQ(picture.Colour(320, 40), 7);
  EXPECT_EQ(picture.Colour(320, 440), 7);
  EXPECT_EQ(picture.Colour(120, 240), 7);
  EXPECT_EQ(picture.Colour(520, 240), 7);
  EXPECT_EQ(picture.Colour(140, 240), 7);  // circle meets the axis
  EXPECT_EQ(picture.Colour(320, 60), 7);
  EXPECT_EQ(rows.Cells(3, 40, 1), "N");
  EXPECT_EQ(rows.Cells(28, 40, 1), "S");
  EXPECT_EQ(rows.Cells(15, 16, 1), "O");
  EXPECT_EQ(rows.Cells(15, 65, 1), "W");

  // Panel rows and the interaction prompt.
  const auto starts = [&](int row, const std::string& text) {
    EXPECT_EQ(rows.Row(row).substr(0, text.size()), text) << "row " << row;
  };
  starts(4, " Latitude: 46.52 °");
  starts(5, " Longitude: 6.63 °");
  starts(6, " Date:15. 3. 2024");
  starts(7, " Heure:21h 0' GMT");
  starts(13, " Phase lune: 0.35");
  starts(22, " Equateur:");
  starts(24, " Ecliptique:");
  starts(28, " Continuer avec ESC");

  // Inside the horizon: catalogue stars (white, yellow, green, cyan symbols),
  // the body colours and the equator and ecliptic dots; no eclipse (rows 26
  // and 27 blank).
  int counts[16] = {};
  for (int y = 61; y < 420; ++y) {
    for (int x = 141; x < 500; ++x) {
      const int dx = x - 320, dy = y - 240;
      if (dx * dx + dy * dy >= 178 * 178) continue;
      const int colour = picture.Colour(x, y);
      ASSERT_GE(colour, 0) << x << ", " << y;
      ++counts[colour];
    }
  }
  for (int colour : {7, 10, 11, 14, 15}) EXPECT_GT(counts[colour], 20) << "colour " << colour;
  EXPECT_EQ(rows.Row(26), std::string(80, ' '));
  EXPECT_EQ(rows.Row(27), std::string(80, ' '));
}

}  // namespace
