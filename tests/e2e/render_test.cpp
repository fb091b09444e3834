// The --render mode in process: the PNG holds exactly the chart the window
// draws for the same parameters, the same inputs give the same bytes, the
// scale repeats every pixel and --crop-chart keeps the horizon's square.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "screen/no_input_frontend.h"
#include "app/modes.h"
#include "e2e/program_run.h"
#include "flow/driver.h"
#include "flow/state.h"
#include "screen/raster.h"
#include "screen/screen.h"

namespace {

namespace fs = std::filesystem;

app::RenderRequest EclipseNight(const fs::path& out) {
  app::RenderRequest q;
  q.output = out.string();
  q.site.latitude_deg = 46.52f;
  q.site.longitude_deg = 6.63f;
  q.epoch.year = 1996;
  q.epoch.month = 4;
  q.epoch.day = 4;
  q.epoch.gmt_h = 0.0f + 15.0f / 60.0f;
  return q;
}

// The chart as the program draws it on the screen for the same parameters.
screen::Raster ChartRaster(const app::RenderRequest& q) {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen(frontend);
  flow::ProgramState state;
  state.site = {q.site.latitude_deg, q.site.longitude_deg};
  state.epoch = {q.epoch.year, q.epoch.month, q.epoch.day, q.epoch.gmt_h};
  state.options = {q.constellation, q.lines ? 1.0f : 0.0f};
  screen.OpenScreen();
  screen.SetColor(15);
  flow::SettleTime(state);
  flow::BuildChart(screen, state, !q.cropChart);  // the cropped chart has no panel
  return screen.raster();
}

TEST(Render, PngIsTheChartForEachChoice) {
  struct Case {
    const char* name;
    float constellation;
    bool lines;
  };
  const Case cases[] = {{"all", 0, true}, {"all-no-lines", 0, false}, {"orion", 34, true},
                        {"bodies", 56, false}, {"nothing", 57, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::RenderRequest q = EclipseNight(e2e::TempPath(std::string(c.name) + ".png"));
    q.constellation = c.constellation;
    q.lines = c.lines;
    ASSERT_EQ(app::RunRender(q).reason(), "");
    const e2e::Picture image = e2e::ReadPng(q.output);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    const screen::Raster raster = ChartRaster(q);
    int coloured = 0;
    int mismatches = 0;
    for (int y = 0; y < screen::kHeight; ++y) {
      for (int x = 0; x < screen::kWidth; ++x) {
        const int colour = raster.At(x, y);
        coloured += colour != 0;
        mismatches += image.Rgb(x, y) != screen::kPalette[static_cast<std::size_t>(colour)];
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(coloured, 1000);  // frame and panel at least
    fs::remove(q.output);
  }
}

TEST(Render, SameInputsSameBytes) {
  const fs::path a = e2e::TempPath("same_a.png");
  const fs::path b = e2e::TempPath("same_b.png");
  ASSERT_EQ(app::RunRender(EclipseNight(a)).reason(), "");
  ASSERT_EQ(app::RunRender(EclipseNight(b)).reason(), "");
  const std::string bytes = e2e::ReadFile(a.string());
  EXPECT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_TRUE(bytes == e2e::ReadFile(b.string()));
  // Writing again over an existing file gives the same file.
  ASSERT_EQ(app::RunRender(EclipseNight(a)).reason(), "");
  EXPECT_TRUE(bytes == e2e::ReadFile(a.string()));
  fs::remove(a);
  fs::remove(b);
}

TEST(Render, ScaleRepeatsEveryPixel) {
  app::RenderRequest one = EclipseNight(e2e::TempPath("scale1.png"));
  app::RenderRequest three = EclipseNight(e2e::TempPath("scale3.png"));
  three.scale = 3;
  ASSERT_EQ(app::RunRender(one).reason(), "");
  ASSERT_EQ(app::RunRender(three).reason(), "");
  const e2e::Picture small = e2e::ReadPng(one.output);
  const e2e::Picture big = e2e::ReadPng(three.output);
  ASSERT_EQ(big.width, 1920);
  ASSERT_EQ(big.height, 1440);
  int mismatches = 0;
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) mismatches += big.Rgb(x, y) != small.Rgb(x / 3, y / 3);
  EXPECT_EQ(mismatches, 0);
  fs::remove(one.output);
  fs::remove(three.output);
}

// --crop-chart (the program's icon): exactly the square of the screen around
// the horizon circle, scaled like the whole picture; the circle touches its
// four sides.
TEST(Render, CropChartKeepsTheSquareAroundTheHorizon) {
  app::RenderRequest q = EclipseNight(e2e::TempPath("crop.png"));
  q.cropChart = true;
  q.scale = 2;
  ASSERT_EQ(app::RunRender(q).reason(), "");
  const e2e::Picture image = e2e::ReadPng(q.output);
  ASSERT_EQ(image.width, 722);
  ASSERT_EQ(image.height, 722);
  const screen::Raster raster = ChartRaster(q);
  int mismatches = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int colour = raster.At(140 + x / 2, 60 + y / 2);
      mismatches += image.Rgb(x, y) != screen::kPalette[static_cast<std::size_t>(colour)];
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (const auto& [x, y] : {std::pair{180, 0}, {0, 180}, {360, 180}, {180, 360}}) {
    EXPECT_EQ(image.Colour(2 * x, 2 * y), 7) << x << "," << y;
  }
  // The panel's text reaches into the square's left columns (the "°" after
  // the latitude, on row 4): none of it is in the picture.
  q.cropChart = false;
  const screen::Raster full = ChartRaster(q);
  int panelPixels = 0;
  for (int y = 60; y < 96; ++y) {
    for (int x = 140; x < 144; ++x) {
      panelPixels += full.At(x, y) != 0 && image.Colour(2 * (x - 140), 2 * (y - 60)) == 0;
    }
  }
  EXPECT_GT(panelPixels, 0) << "the full chart shows no panel text there";
  fs::remove(q.output);
}

// Values the command line accepts but far from any real sky (the poles, a
// latitude beyond them, a year at the edge of single precision): the chart
// is still drawn and written, without a crash or an undefined conversion.
TEST(Render, ExtremeInputsStillGiveAPicture) {
  const struct {
    float latitude, longitude, year, hours;
  } cases[] = {{90, 0, 2000, 0}, {-90, 180, -4000, 24}, {95, -400, 1996, 0.25f},
               {1e30f, 1e30f, 3.4e38f, 12}, {0, 0, -3.4e38f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude << " " << c.year);
    app::RenderRequest q = EclipseNight(e2e::TempPath("extreme.png"));
    q.site.latitude_deg = c.latitude;
    q.site.longitude_deg = c.longitude;
    q.epoch.year = c.year;
    q.epoch.gmt_h = c.hours;
    ASSERT_EQ(app::RunRender(q).reason(), "");
    const e2e::Picture image = e2e::ReadPng(q.output);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    fs::remove(q.output);
  }
}

TEST(Render, BadRequestsLeaveNoFile) {
  const fs::path dir = e2e::TempPath("bad");
  fs::create_directories(dir);
  for (int scale : {0, 9, -1}) {
    SCOPED_TRACE(scale);
    app::RenderRequest q = EclipseNight(dir / "scale.png");
    q.scale = scale;
    const base::Status refused = app::RunRender(q);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.reason().empty());
  }
  {
    app::RenderRequest q = EclipseNight("");
    const base::Status refused = app::RunRender(q);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.reason().empty());
  }
  {
    // An output that cannot be written is refused before drawing.
    app::RenderRequest q = EclipseNight(dir / "missing" / "chart.png");
    const base::Status refused = app::RunRender(q);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.reason().empty());
  }
  {
    app::RenderRequest q = EclipseNight(dir);  // a folder
    const base::Status refused = app::RunRender(q);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.reason().empty());
  }
  EXPECT_TRUE(fs::is_empty(dir));  // no file, no temporary left behind
  fs::remove_all(dir);
}

}  // namespace
