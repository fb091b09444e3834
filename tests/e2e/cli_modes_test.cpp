// The --ephemeris and --render command lines through the real program: the
// option forms (also --opt=value), the exit status 2 and the message on bad
// input, and the very output the modes give in process.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/modes.h"
#include "report/ephemeris_listing.h"
#include "e2e/ephemeris_request.h"
#include "e2e/program_run.h"

namespace {

using e2e::Request;

using Args = std::vector<std::string>;

std::string InProcess(const app::EphemerisRequest& q) {
  std::ostringstream out;
  EXPECT_TRUE(report::WriteEphemeris(q, out));
  return out.str();
}

// A request with the day whose rise and set the command line lists.
app::EphemerisRequest OnDay(app::EphemerisRequest q, astro::CivilDay day) {
  q.day = day;
  return q;
}

TEST(CliModes, EphemerisOptionFormsGiveTheInProcessOutput) {
  const float quarterPast = 0.0f + 15.0f / 60.0f;
  const struct {
    Args args;
    app::EphemerisRequest request;
  } cases[] = {
      {{"--ephemeris", "--lat=46.52", "--lon=6.63", "--date=1996-04-04", "--time=0:15", "--json"},
       OnDay(Request(46.52f, 6.63f, 1996, 4, 4, quarterPast, true), {1996, 4, 4})},
      {{"--ephemeris", "--lat", "46.52", "--lon", "6.63", "--date", "1996-4-4", "--time", "00:15"},
       OnDay(Request(46.52f, 6.63f, 1996, 4, 4, quarterPast, false), {1996, 4, 4})},
      {{"--ephemeris", "--lat=-33.9", "--lon=18.4", "--date=-44-03-15", "--time=9.5", "--json"},
       OnDay(Request(-33.9f, 18.4f, -44, 3, 15, 9.5f, true), {-44, 3, 15})},
      {{"--ephemeris", "--lat", "-33.9", "--lon", "-70", "--date", "-44-03-15", "--time", "21:45"},
       OnDay(Request(-33.9f, -70, -44, 3, 15, 21.75f, false), {-44, 3, 15})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const e2e::RunResult run = e2e::RunProgram(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, InProcess(c.request));
  }
}

TEST(CliModes, BadInputExitsWithStatus2AndSaysWhy) {
  const std::string png = e2e::TempPath("bad.png");
  const Args place{"--lat", "46.52", "--lon", "6.63", "--date", "1996-4-4", "--time", "0:15"};
  auto with = [&](Args head, const Args& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::string badDate =
      "\": wants Y-M-D in whole numbers, such as 1996-4-4 or -44-03-15 (or MM-DD-YYYY)";
  const std::string badTime = "\": wants GMT H:MM or decimal hours, from 0 to 24";
  const struct {
    Args args;
    std::string message;  // the one line on stderr, after "planetarium: "
  } cases[] = {
      {{"--ephemeris", "--lat", "46.52", "--lon", "6.63", "--date", "2000/01/01", "--time", "0:15"},
       "--date: bad date \"2000/01/01" + badDate},
      {{"--ephemeris", "--lat", "46.52", "--lon", "6.63", "--date", "2000-01", "--time", "0:15"},
       "--date: bad date \"2000-01" + badDate},
      {{"--ephemeris", "--lat", "46.52", "--lon", "6.63", "--date", "1996-4-4", "--time", "25:00"},
       "--time: bad time \"25:00" + badTime},
      {{"--ephemeris", "--lat", "46.52", "--lon", "6.63", "--date", "1996-4-4", "--time", "x"},
       "--time: bad time \"x" + badTime},
      {{"--ephemeris", "--lat", "abc", "--lon", "6.63", "--date", "1996-4-4", "--time", "0:15"},
       "--lat: not a number: \"abc\""},
      {{"--ephemeris", "--lat=46.52x", "--lon", "6.63", "--date", "1996-4-4", "--time", "0:15"},
       "--lat: not a number: \"46.52x\""},
      {with({"--render", png, "--scale", "9"}, place),
       "--scale wants a whole number from 1 to 8, not 9"},
      {with({"--render", png, "--scale", "0"}, place),
       "--scale wants a whole number from 1 to 8, not 0"},
      {with({"--render", png, "--constellation", "x"}, place),
       "--constellation wants a whole number from 0 to 56, not \"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    e2e::ExpectRefused(c.args, c.message);
  }
  EXPECT_FALSE(e2e::FileExists(png));
}

TEST(CliModes, RenderWritesTheInProcessPicture) {
  const std::string cli = e2e::TempPath("cli.png");
  const std::string own = e2e::TempPath("own.png");
  const e2e::RunResult run = e2e::RunProgram(
      {"--render", cli, "--lat=46.52", "--lon=6.63", "--date=1996-04-04", "--time=0:15",
       "--constellation", "56", "--no-lines", "--scale=2"});
  ASSERT_EQ(run.status, 0) << run.err;
  app::RenderRequest q;
  q.output = own;
  q.site.latitude_deg = 46.52f;
  q.site.longitude_deg = 6.63f;
  q.epoch.year = 1996;
  q.epoch.month = 4;
  q.epoch.day = 4;
  q.epoch.gmt_h = 0.0f + 15.0f / 60.0f;
  q.constellation = 56;
  q.lines = false;
  q.scale = 2;
  ASSERT_EQ(app::RunRender(q).reason(), "");
  const std::string bytes = e2e::ReadFile(cli);
  EXPECT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes == e2e::ReadFile(own));
  std::filesystem::remove(cli);
  std::filesystem::remove(own);
}

}  // namespace
