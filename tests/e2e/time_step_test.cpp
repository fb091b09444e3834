// Time steps on the chart through the real program: a chart stepped with the
// arrow and page keys equals, pixel for pixel and cell for cell, the chart
// typed for the stepped date and time, and what follows Esc goes on from the
// stepped epoch.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program_run.h"

namespace {

using e2e::Answers;

// The introduction, then one pass of answers to the chart.
std::string ToChart(const Answers& answers) { return "enter\n" + answers.ToChart(); }

// Pixels that differ between two pictures of the same size; -1 when the
// sizes differ or a picture is missing.
long DifferingPixels(const e2e::Picture& a, const e2e::Picture& b) {
  if (a.Empty() || a.width != b.width || a.height != b.height) return -1;
  long count = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) count += a.rgb[i] != b.rgb[i];
  return count;
}

void ExpectSameScreen(const e2e::RunResult& stepped, const e2e::RunResult& typed,
                      const std::string& what) {
  ASSERT_EQ(stepped.status, 0) << what << stepped.err;
  ASSERT_EQ(typed.status, 0) << what << typed.err;
  EXPECT_EQ(DifferingPixels(stepped.picture, typed.picture), 0) << what;
  EXPECT_EQ(stepped.grid, typed.grid) << what;
}

TEST(TimeStep, SteppedChartIsTheTypedChart) {
  struct Case {
    const char* what;
    Answers from;
    const char* keys;
    Answers typed;
  };
  const Case cases[] = {
      {"up: an hour later", {}, "up\n", {.time = "22:00"}},
      {"three right across midnight",
       {.time = "23:50"}, "right\nright\nright\n",
       {.day = "16", .time = "0:20"}},
      {"pagedown across a leap month end",
       {.month = "3", .day = "1", .time = "0:20"}, "pagedown\n",
       {.month = "2", .day = "29", .time = "0:20"}},
      {"up across the end of year -1, to year 1",
       {.year = "-1", .month = "12", .day = "31", .time = "23:30"}, "up\n",
       {.year = "1", .month = "1", .day = "1", .time = "0:30"}},
      {"pageup, down, left",
       {}, "pageup\ndown\nleft\n", {.day = "16", .time = "19:50"}},
      {"a bodies-only chart without figure lines",
       {.lines = "N", .menu = "56"}, "down\n", {.time = "20:00", .lines = "N", .menu = "56"}},
  };
  for (const Case& c : cases) {
    ExpectSameScreen(e2e::RunScript(ToChart(c.from) + c.keys), e2e::RunScript(ToChart(c.typed)),
                     c.what);
  }
}

TEST(TimeStep, PanelShowsTheSteppedDateAndTime) {
  const e2e::RunResult run = e2e::RunScript(
      ToChart({.year = "-1", .month = "12", .day = "31", .time = "23:30"}) + "up\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Cells(6, 1, 17), " Date: 1. 1.    1");
  EXPECT_EQ(run.Cells(7, 1, 17), " Heure: 0h30' GMT");
}

TEST(TimeStep, EscThenAOrSGoOnFromTheSteppedEpoch) {
  const std::string stepped = ToChart({.month = "3", .day = "1", .time = "0:20"}) + "pagedown\n";
  // A: the date questions offer the stepped date; the script ends at the
  // time question.
  const e2e::RunResult restart = e2e::RunScript(
      stepped + "esc\ntype A\nenter\n# place, year, month, day\nenter\nenter\nenter\nenter\nenter\n");
  ASSERT_EQ(restart.status, 0) << restart.err;
  EXPECT_NE(restart.grid.find("Entrez l'année JJJJ ( 2024 )"), std::string::npos) << restart.grid;
  EXPECT_NE(restart.grid.find("Entrez le mois MM ( 2 )"), std::string::npos) << restart.grid;
  EXPECT_NE(restart.grid.find("Entrez le jour JJ ( 29 )"), std::string::npos) << restart.grid;
  EXPECT_NE(restart.grid.find("Ce jour est un  jeudi"), std::string::npos) << restart.grid;

  // S: the same stepped sky, here with the bodies only.
  ExpectSameScreen(
      e2e::RunScript(stepped + "esc\ntype S\nenter\ntype 56\nenter\n"),
      e2e::RunScript(ToChart({.month = "2", .day = "29", .time = "0:20", .menu = "56"})), "S");
}

TEST(TimeStep, NoStepOnADateOffTheCalendar) {
  // A year typed 1996.5 draws its chart; the steps leave it as it is.
  const Answers fractional{.year = "1996.5", .month = "4", .day = "4", .time = "0:15"};
  ExpectSameScreen(e2e::RunScript(ToChart(fractional) + "up\npagedown\nright\n"),
                   e2e::RunScript(ToChart(fractional)), "1996.5");
}

}  // namespace
