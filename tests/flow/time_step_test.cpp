// Time steps on the chart: which keys step, and the stepped epoch, which
// must equal the one the dialogues form from the stepped date and "H:MM".
#include "flow/time_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace flowtest {
namespace {

screen::Key Extended(int code) { return screen::Key{'\0', static_cast<char>(code)}; }

// The epoch of a typed date and "H:MM", formed as the dialogues form it.
astro::ObservationEpoch Typed(float year, float month, float day, float h, float mm) {
  return {year, month, day, h + mm / 60.0f};
}

TEST(TimeStep, ArrowAndPageKeysOnly) {
  EXPECT_EQ(flow::StepMinutes(Extended(77)), 10);
  EXPECT_EQ(flow::StepMinutes(Extended(75)), -10);
  EXPECT_EQ(flow::StepMinutes(Extended(72)), 60);
  EXPECT_EQ(flow::StepMinutes(Extended(80)), -60);
  EXPECT_EQ(flow::StepMinutes(Extended(73)), 1440);
  EXPECT_EQ(flow::StepMinutes(Extended(81)), -1440);
  // Home, End, Insert, F1; the characters of the same codes; Esc.
  for (const screen::Key& key : {Extended(71), Extended(79), Extended(82), Extended(59),
                                 screen::Key("M"), screen::Key("H"), screen::Key("\x1b"),
                                 screen::Key()}) {
    EXPECT_EQ(flow::StepMinutes(key), 0);
  }
}

TEST(TimeStep, SteppedEpochIsTheTypedOne) {
  struct Case {
    astro::ObservationEpoch from;
    int minutes;
    astro::ObservationEpoch to;
  };
  const Case cases[] = {
      {Typed(2024, 3, 15, 21, 0), 60, Typed(2024, 3, 15, 22, 0)},
      {Typed(2024, 3, 15, 21, 0), 30, Typed(2024, 3, 15, 21, 30)},
      {Typed(2024, 3, 15, 21, 50), 10, Typed(2024, 3, 15, 22, 0)},
      {Typed(2024, 3, 15, 0, 5), -10, Typed(2024, 3, 14, 23, 55)},
      {Typed(2024, 3, 15, 23, 55), 10, Typed(2024, 3, 16, 0, 5)},
      // Month ends, leap and common Februaries.
      {Typed(2024, 1, 31, 23, 30), 60, Typed(2024, 2, 1, 0, 30)},
      {Typed(2024, 3, 1, 0, 20), -1440, Typed(2024, 2, 29, 0, 20)},
      {Typed(2023, 3, 1, 12, 0), -1440, Typed(2023, 2, 28, 12, 0)},
      {Typed(1900, 2, 28, 23, 0), 60, Typed(1900, 3, 1, 0, 0)},
      // Year ends; no year 0.
      {Typed(2024, 12, 31, 23, 50), 10, Typed(2025, 1, 1, 0, 0)},
      {Typed(-1, 12, 31, 23, 0), 1440, Typed(1, 1, 1, 23, 0)},
      {Typed(1, 1, 1, 0, 0), -10, Typed(-1, 12, 31, 23, 50)},
      // 24:00 is midnight of the next day.
      {Typed(2024, 3, 15, 24, 0), 10, Typed(2024, 3, 16, 0, 10)},
      {Typed(2024, 3, 15, 24, 0), -10, Typed(2024, 3, 15, 23, 50)},
      // A time between minutes steps from its nearest minute ("12:.6", "12:.4").
      {Typed(2024, 3, 15, 12, 0.6f), 10, Typed(2024, 3, 15, 12, 11)},
      {Typed(2024, 3, 15, 12, 0.4f), 10, Typed(2024, 3, 15, 12, 10)},
  };
  for (const Case& c : cases) {
    const auto got = flow::SteppedEpoch(c.from, c.minutes);
    ASSERT_TRUE(got) << c.from.year << "-" << c.from.month << "-" << c.from.day << " "
                     << c.from.gmt_h << " + " << c.minutes;
    // Bit for bit: the chart is drawn from these floats.
    EXPECT_EQ(got->year, c.to.year);
    EXPECT_EQ(got->month, c.to.month);
    EXPECT_EQ(got->day, c.to.day);
    EXPECT_EQ(got->gmt_h, c.to.gmt_h) << c.from.gmt_h << " + " << c.minutes;
  }
}

TEST(TimeStep, EveryMinuteOfTheDayRoundTrips) {
  // Stepping forward then back lands on the same floats for each typed minute.
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      const astro::ObservationEpoch typed = Typed(2024, 6, 1, static_cast<float>(h),
                                                  static_cast<float>(m));
      const auto there = flow::SteppedEpoch(typed, 10);
      ASSERT_TRUE(there);
      const auto back = flow::SteppedEpoch(*there, -10);
      ASSERT_TRUE(back);
      EXPECT_EQ(back->gmt_h, typed.gmt_h) << h << ":" << m;
      EXPECT_EQ(back->day, 1.0f);
    }
  }
}

TEST(TimeStep, NoStepOffTheCalendar) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const astro::ObservationEpoch refused[] = {
      Typed(1996.5f, 4, 4, 0, 15),  // a fractional year
      Typed(2024, 2, 30, 21, 0),    // 30 February
      Typed(2023, 2, 29, 21, 0),
      Typed(2024, 4, 31, 21, 0),
      Typed(2024, 3, 0, 21, 0),
      Typed(2024, 3, -5, 21, 0),    // the day question has no lower bound
      Typed(2024, 3, 1.5f, 21, 0),
      Typed(2024, 0, 1, 21, 0),
      Typed(2024, 13, 1, 21, 0),
      Typed(0, 1, 1, 21, 0),        // no year 0
      Typed(16777216.0f, 1, 1, 0, 0),  // floats no longer count the years
      Typed(1e30f, 1, 1, 0, 0),
      Typed(inf, 1, 1, 0, 0),
      Typed(nan, 1, 1, 0, 0),
      {2024, 3, 15, -0.5f},
      {2024, 3, 15, 24.5f},
      {2024, 3, 15, nan},
  };
  for (const astro::ObservationEpoch& e : refused) {
    EXPECT_FALSE(flow::SteppedEpoch(e, 10))
        << e.year << "-" << e.month << "-" << e.day << " " << e.gmt_h;
  }
  // The largest year the floats still count is stepped to the next one.
  const auto last = flow::SteppedEpoch(Typed(16777215.0f, 12, 31, 23, 50), 10);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->year, 16777216.0f);
}

}  // namespace
}  // namespace flowtest
