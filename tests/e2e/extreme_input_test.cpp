// Extreme answers typed into the dialogues and the menu of the real program:
// each run must draw a whole chart, reach the interaction loop (a click is
// served), leave it with Esc and end on the final prompt. Under the sanitizer
// build this also shows that no answer leads to undefined behaviour (an
// out-of-range float-to-int conversion, for one).
#include <gtest/gtest.h>

#include <string>

#include "e2e/program_run.h"

namespace {

using e2e::Answers;

TEST(ExtremeInput, EveryAnswerGivesAWholeChartAndAnEnd) {
  const struct {
    const char* name;
    Answers answers;
  } cases[] = {
      {"latitude 3.4E38", {.latitude = "3.4E38"}},
      {"latitude -3.4E38", {.latitude = "-3.4E38"}},
      {"latitude 1E39 (beyond float)", {.latitude = "1E39"}},
      {"latitude 1E-38", {.latitude = "1E-38"}},
      {"latitude 95", {.latitude = "95"}},
      {"latitude -95", {.latitude = "-95"}},
      {"latitude 90", {.latitude = "90"}},
      {"latitude -90", {.latitude = "-90"}},
      {"longitude 400", {.longitude = "400"}},
      {"longitude -3.4E38", {.longitude = "-3.4E38"}},
      {"year 3.4E38", {.year = "3.4E38"}},
      {"year -3.4E38", {.year = "-3.4E38"}},
      {"year 1E30", {.year = "1E30"}},
      {"year -44", {.year = "-44"}},
      {"year 1", {.year = "1"}},
      {"year 1E-38", {.year = "1E-38"}},
      {"year -2147483649 (below int)", {.year = "-2147483649"}},
      {"year 9.2E18 (above long)", {.year = "9.2E18"}},
      {"fractional year, month and day", {.year = "1996.5", .month = "2.5", .day = "0.5"}},
      {"month 0 (keeps the default)", {.month = "0"}},
      {"month -3", {.month = "-3"}},
      {"month -3.4E38", {.month = "-3.4E38"}},
      {"day 0 (keeps the default)", {.day = "0"}},
      {"day -3.4E38", {.day = "-3.4E38"}},
      {"time 00:00", {.time = "00:00"}},
      {"time 24:00", {.time = "24:00"}},
      {"time abcd (0 hours)", {.time = "abcd"}},
      {"time -0:59", {.time = "-0:59"}},
      {"menu 0", {.menu = "0"}},
      {"menu 56", {.menu = "56"}},
      {"menu 23", {.menu = "23"}},
      {"menu -1", {.menu = "-1"}},
      {"menu 0.5", {.menu = "0.5"}},
      {"menu 57", {.menu = "57"}},
      {"menu 3.4E38", {.menu = "3.4E38"}},
      {"menu -3.4E38", {.menu = "-3.4E38"}},
      {"pole, huge year and longitude, bodies only",
       {.latitude = "90",
        .longitude = "-3.4E38",
        .year = "3.4E38",
        .month = "-3",
        .time = "24:00",
        .menu = "56"}},
      {"every date field -3.4E38",
       {.year = "-3.4E38", .month = "-3.4E38", .day = "-3.4E38", .time = "24:00"}},
      {"all tiny",
       {.latitude = "1E-38",
        .longitude = "1E-38",
        .year = "1E-38",
        .month = "1E-38",
        .day = "1E-38",
        .time = "00:01",
        .menu = "1E-38"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A click inside the horizon, so the loop runs its identification with
    // these parameters too, then Esc and Enter at the final prompt.
    const e2e::RunResult run =
        e2e::RunScript("enter\n" + c.answers.ToChart() + "click 330 200\nesc\nenter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The final prompt's line end scrolled the chart up by one row, so each
    // panel row is one higher than where it was drawn. The words are checked
    // from column 2: a number too wide for its field runs on past the end of
    // its row, and what spills into column 1 of the next row stays there.
    const auto words = [&](int row, const std::string& text) {
      EXPECT_EQ(run.Cells(row, 2, static_cast<int>(text::Utf8Length(text))), text)
          << "row " << row << ": " << run.Row(row);
    };
    words(2, "Données:");
    words(3, "Latitude:");
    words(4, "Longitude:");
    words(5, "Date:");
    words(6, "Heure:");
    words(7, "Albedo:");
    words(12, "Phase lune:");
    words(21, "Equateur:");
    words(23, "Ecliptique:");
    const std::string prompt = run.Cells(27, 1, 19);
    EXPECT_TRUE(prompt == " Continuer avec ESC" || prompt == " continuer avec ESC") << prompt;
    words(29, "Taper A pour recommencer, S pour autres constellations, ENTER pour Stop?");
    EXPECT_EQ(run.Cells(30, 1, 25), "Press any key to continue");
  }
}

}  // namespace
