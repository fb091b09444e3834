// The headless mode through the real program: its refusals (exit status 2,
// one line on stderr, no output file) and a whole run answered with defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace {

using e2e::RunResult;

TEST(HeadlessRun, BadInputExitsTwoWithOneLineAndWritesNothing) {
  const std::string missing = e2e::TempPath("missing-folder");
  const std::string png = e2e::TempPath("out.png");
  const std::string grid = e2e::TempPath("out.txt");
  const std::string script = e2e::TempPath("ok-script.txt");
  std::ofstream(script) << "enter\n";

  struct Case {
    const char* what;
    std::function<RunResult()> run;
    std::string message;  // a part the line must hold
  };
  const Case cases[] = {
      {"malformed line", [] { return e2e::RunScript("enter\n\njump 3\nesc\n"); },
       "script.txt:3:"},
      {"coordinate out of range", [] { return e2e::RunScript("# c\nclick 640 10\n"); },
       "script.txt:2:"},
      {"impossible --today",
       [] { return e2e::RunScript("enter\n", e2e::ScriptOptions().Today("02-30-2024")); }, "--today"},
      {"--today in another form",
       [] { return e2e::RunScript("enter\n", e2e::ScriptOptions().Today("15.03.2024")); }, "--today"},
      {"--today Y-M-D, impossible",
       [] { return e2e::RunScript("enter\n", e2e::ScriptOptions().Today("2023-2-29")); }, "--today"},
      {"unknown option",
       [] { return e2e::RunScript("enter\n", e2e::ScriptOptions().Args({"--bogus"})); }, "--bogus"},
      {"unreadable script",
       [&] { return e2e::RunProgram({"--script", missing + "/s.txt", "--png", png}); },
       missing + "/s.txt"},
      {"script is a folder",
       [&] { return e2e::RunProgram({"--script", PLANETARIUM_TMP, "--png", png}); },
       PLANETARIUM_TMP},
      {"unwritable png",
       [&] {
         return e2e::RunProgram(
             {"--script", script, "--png", missing + "/o.png", "--grid", grid});
       },
       missing + "/o.png"},
      {"unwritable grid",
       [&] {
         return e2e::RunProgram(
             {"--script", script, "--png", png, "--grid", missing + "/o.txt"});
       },
       missing + "/o.txt"},
      {"png is a folder",
       [&] { return e2e::RunProgram({"--script", script, "--png", PLANETARIUM_TMP}); },
       PLANETARIUM_TMP},
      {"script without png", [&] { return e2e::RunProgram({"--script", script}); }, "--png"},
      {"png without script", [&] { return e2e::RunProgram({"--png", png}); }, "--script"},
      {"grid without script", [&] { return e2e::RunProgram({"--grid", grid}); }, "--script"},
      {"stray argument",
       [&] { return e2e::RunProgram({"--script", script, "--png", png, "extra"}); }, "extra"},
  };
  for (const Case& c : cases) {
    const RunResult run = c.run();
    EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.back(), '\n') << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_FALSE(run.pngWritten || e2e::FileExists(png)) << c.what;
    EXPECT_FALSE(run.gridWritten || e2e::FileExists(grid)) << c.what;
    EXPECT_FALSE(e2e::FileExists(missing)) << c.what;
  }
  std::filesystem::remove(script);
}

// Enter at every question, O for the figure lines, Esc on the chart and
// Enter at the final prompt: the program ends on its last prompt.
TEST(HeadlessRun, DefaultsAllTheWayEndOnPressAnyKey) {
  const RunResult run =
      e2e::RunScript(e2e::DefaultsToChart() + "# leave the chart\nesc\n# final prompt\nenter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.gridWritten);
  ASSERT_TRUE(run.pngWritten);
  EXPECT_EQ(run.Row(30), "Press any key to continue" + std::string(55, ' '));
  ASSERT_EQ(run.picture.width, 640);
  ASSERT_EQ(run.picture.height, 480);
  const std::vector<int> colours = run.picture.Colours();
  EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), 0);  // palette colours only
  // The words of row 30 are on the picture too: its first cell is not empty.
  int lit = 0;
  for (int y = 464; y < 480; ++y) {
    for (int x = 0; x < 8; ++x) lit += run.picture.Colour(x, y) != 0;
  }
  EXPECT_GT(lit, 0);
}

// The picture is the raster at the moment the script ran out: a script that
// stops on the chart gives the chart, the same on every run.
TEST(HeadlessRun, SameScriptSamePicture) {
  const RunResult first = e2e::RunScript(e2e::DefaultsToChart() + "click 330 200\n");
  const RunResult second = e2e::RunScript(e2e::DefaultsToChart() + "click 330 200\n");
  EXPECT_EQ(first.status, 0) << first.err;
  ASSERT_FALSE(first.picture.Empty());
  EXPECT_EQ(first.picture.rgb, second.picture.rgb);
  EXPECT_EQ(first.grid, second.grid);
}

// --today as Y-M-D is the same day as MM-DD-YYYY: the same chart and panel.
TEST(HeadlessRun, TodayInEitherForm) {
  const RunResult usual = e2e::RunScript(e2e::DefaultsToChart());
  ASSERT_EQ(usual.status, 0) << usual.err;
  EXPECT_EQ(usual.Row(6).substr(0, 17), " Date:15. 3. 2024");
  for (const char* date : {"2024-03-15", "2024-3-15"}) {
    const RunResult run = e2e::RunScript(e2e::DefaultsToChart(), e2e::ScriptOptions().Today(date));
    EXPECT_EQ(run.status, 0) << date << ": " << run.err;
    EXPECT_EQ(run.grid, usual.grid) << date;
    EXPECT_EQ(run.picture.rgb, usual.picture.rgb) << date;
  }
}

// A French user's decimal comma in the place answers: the chart is the one
// of the same answers with a decimal point, and the panel shows the values.
TEST(HeadlessRun, DecimalCommaInThePlaceAnswers) {
  const struct {
    e2e::Answers comma, point;
    const char* latitudeRow;
    const char* longitudeRow;
  } cases[] = {
      {{.latitude = "46,52", .longitude = "6,63"}, {.latitude = "46.52", .longitude = "6.63"},
       " Latitude: 46.52 °", " Longitude: 6.63 °"},
      {{.latitude = "-33,9", .longitude = "151,2"}, {.latitude = "-33.9", .longitude = "151.2"},
       " Latitude:-33.9 °", " Longitude: 151.2 °"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comma.latitude + " " + c.comma.longitude);
    const RunResult comma = e2e::RunScript("enter\n" + c.comma.ToChart());
    const RunResult point = e2e::RunScript("enter\n" + c.point.ToChart());
    ASSERT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(comma.Row(4).substr(0, std::string(c.latitudeRow).size()), c.latitudeRow);
    EXPECT_EQ(comma.Row(5).substr(0, std::string(c.longitudeRow).size()), c.longitudeRow);
    EXPECT_EQ(comma.grid, point.grid);
    EXPECT_EQ(comma.picture.rgb, point.picture.rgb);
  }
}

// With no display to show it on, the window mode must not run unseen (SDL
// would fall back to drawing off screen) and wait forever: it says so and ends.
TEST(CommandLine, WindowWithoutDisplayEndsWithAMessage) {
  const RunResult run = e2e::RunProgram({}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_NE(run.status, 0);
  EXPECT_LT(run.status, 128) << "killed: it waited for input";
  EXPECT_NE(run.err.find("planetarium: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("window"), std::string::npos) << run.err;
}

TEST(CommandLine, VersionAndHelp) {
  const RunResult version = e2e::RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("planetarium ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");

  const RunResult help = e2e::RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script"), std::string::npos);
  EXPECT_NE(help.out.find("planetarium --script"), std::string::npos);  // an example
}

}  // namespace
