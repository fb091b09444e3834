// Time steps on the chart: which keys step, and the stepped epoch, which
// must equal the one the dialogues form from the stepped date and "H:MM".
#include "flow/time_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "screen/keys.h"

namespace flowtest {
namespace {

using screen::ExtendedKey;
using screen::ScanCode;

// The epoch of a typed date and "H:MM", formed as the dialogues form it.
astro::ObservationEpoch Typed(float year, float month, float day, float h, float mm) {
  return {year, month, day, h + mm / 60.0f};
}

TEST(TimeStep, ArrowAndPageKeysOnly) {
  EXPECT_EQ(flow::StepMinutes(ExtendedKey(ScanCode::Right)), 10);
  EXPECT_EQ(flow::StepMinutes(ExtendedKey(ScanCode::Left)), -10);
  EXPECT_EQ(flow::StepMinutes(ExtendedKey(ScanCode::Up)), 60);
  EXPECT_EQ(flow::StepMinutes(ExtendedKey(ScanCode::Down)), -60);
  EXPECT_EQ(flow::StepMinutes(ExtendedKey(ScanCode::PageUp)), 1440);
  EXPECT_EQ(flow::StepMinutes(ExtendedKey(ScanCode::PageDown)), -1440);
  // Home, End, Insert, F1, F12; the characters of the arrow codes ("M" is
  // Right's 77), alone or after another byte than 0; Esc.
  for (const screen::Key& key :
       {ExtendedKey(ScanCode::Home), ExtendedKey(ScanCode::End), ExtendedKey(ScanCode::Insert),
        ExtendedKey(ScanCode::F1), ExtendedKey(ScanCode::F12), screen::Key("M"), screen::Key("H"),
        screen::Key("xM"), screen::Key(screen::kEscKey), screen::Key()}) {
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
  const std::string year = "the year is not a whole number below 16777216";
  const std::string month = "the month is not a whole number below 13";
  const std::string day = "the day is not a whole number below 32";
  const std::string calendar = "the date is not a day of the calendar";
  const std::string time = "the time is outside 0-24 hours";
  const struct {
    astro::ObservationEpoch epoch;
    const std::string& reason;
  } refused[] = {
      {Typed(1996.5f, 4, 4, 0, 15), year},  // a fractional year
      {Typed(2024, 2, 30, 21, 0), calendar},  // 30 February
      {Typed(2023, 2, 29, 21, 0), calendar},
      {Typed(2024, 4, 31, 21, 0), calendar},
      {Typed(2024, 3, 0, 21, 0), calendar},
      {Typed(2024, 3, -5, 21, 0), calendar},  // the day question has no lower bound
      {Typed(2024, 3, 1.5f, 21, 0), day},
      {Typed(2024, 3, 32, 21, 0), day},
      {Typed(2024, 0, 1, 21, 0), calendar},
      {Typed(2024, 13, 1, 21, 0), month},
      {Typed(0, 1, 1, 21, 0), calendar},  // no year 0
      {Typed(16777216.0f, 1, 1, 0, 0), year},  // floats no longer count the years
      {Typed(1e30f, 1, 1, 0, 0), year},
      {Typed(inf, 1, 1, 0, 0), year},
      {Typed(nan, 1, 1, 0, 0), year},
      {{2024, 3, 15, -0.5f}, time},
      {{2024, 3, 15, 24.5f}, time},
      {{2024, 3, 15, nan}, time},
  };
  for (const auto& c : refused) {
    const auto stepped = flow::SteppedEpoch(c.epoch, 10);
    ASSERT_FALSE(stepped) << c.epoch.year << "-" << c.epoch.month << "-" << c.epoch.day << " "
                          << c.epoch.gmt_h;
    EXPECT_EQ(stepped.reason(), c.reason) << c.epoch.year << "-" << c.epoch.month << "-"
                                          << c.epoch.day << " " << c.epoch.gmt_h;
  }
  // The largest year the floats still count is stepped to the next one.
  const auto last = flow::SteppedEpoch(Typed(16777215.0f, 12, 31, 23, 50), 10);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->year, 16777216.0f);
}

}  // namespace
}  // namespace flowtest
