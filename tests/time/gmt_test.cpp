// GMT instants: the floor division of the seconds before 1970, rounding to
// the nearest second and minute across days and the missing year 0, the
// precise and chart epochs as the typed forms give them, the text forms.
#include "time/gmt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Gmt, FloorDivRoundsDown) {
  const struct {
    std::int64_t a, b, q;
  } cases[] = {{7, 2, 3}, {-7, 2, -4}, {-8, 2, -4}, {0, 60, 0}, {-1, 86400, -1}, {-86400, 86400, -1},
               {-86401, 86400, -2}};
  for (const auto& c : cases) EXPECT_EQ(tempo::FloorDiv(c.a, c.b), c.q) << c.a << " / " << c.b;
}

TEST(Gmt, SecondOfUt1RoundsAcrossDaysAndYearZero) {
  const struct {
    double mjd;
    int year, month, day, second;
  } cases[] = {
      {51544.0, 2000, 1, 1, 0},
      {51544.0 - 0.4 / 86400.0, 2000, 1, 1, 0},  // 23:59:59.6 rounds to the next day
      {51544.0 - 0.6 / 86400.0, 1999, 12, 31, 86399},
      {61264.75, 2026, 8, 12, 64800},
      {61264.75 + 0.7 / 86400.0, 2026, 8, 12, 64801},  // not cut to the second before
      {-678575.0, 1, 1, 1, 0},
      {-678576.0, -1, 12, 31, 0},  // no year 0
      {-2431739.0, -4800, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mjd);
    const tempo::CivilTime m = tempo::SecondOfUt1(c.mjd);
    EXPECT_EQ(m.day.year, c.year);
    EXPECT_EQ(m.day.month, c.month);
    EXPECT_EQ(m.day.day, c.day);
    EXPECT_EQ(m.second, c.second);
    // The same day in the precise sky's calendar.
    EXPECT_NEAR(tempo::PreciseInstant(m.day, m.second)->ut1_mjd_days, c.mjd, 1.0 / 86400.0);
  }
}

TEST(Gmt, NearestMinute) {
  const tempo::UnixSeconds noon = tempo::FromGmt({2021, 7, 18}, 12 * 3600);
  const struct {
    tempo::GmtInstant at;
    tempo::UnixSeconds minute;
  } cases[] = {
      {{noon + 29, 0.99}, noon},
      {{noon + 30, 0.0}, noon + 60},
      {{noon - 31, 0.0}, noon - 60},
      {{noon - 30, 0.0}, noon},
      {{-31, 0.0}, -60},  // before 1970
      {{-30, 0.0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tempo::NearestMinute(c.at), c.minute) << c.at.whole_s << " + " << c.at.fraction_s;
  }
  EXPECT_EQ(tempo::NearestSecond({noon, 0.5}), noon + 1);
  EXPECT_EQ(tempo::NearestSecond({noon, 0.49}), noon);
}

// A whole minute gives the same precise instant as the minute's hours, and
// the same chart epoch as a typed H:MM; seconds beyond it are added as hours.
TEST(Gmt, EpochsAsTheTypedFormsGiveThem) {
  const astro::CivilDay day{2021, 1, 30};
  for (const int minute : {0, 1, 719, 1439}) {
    const precise::Instant fromMinute = precise::InstantFromCivil({2021, 1, 30, minute / 60.0}).value();
    EXPECT_EQ(tempo::PreciseInstant(day, minute * 60.0)->ut1_mjd_days, fromMinute.ut1_mjd_days) << minute;
    const astro::ObservationEpoch typed = astro::MinuteEpoch(day, minute);
    const astro::ObservationEpoch chart = tempo::ChartEpoch(tempo::FromGmt(day, minute * 60));
    EXPECT_EQ(chart.day, typed.day);
    EXPECT_EQ(chart.gmt_h, typed.gmt_h) << minute;
  }
  const astro::ObservationEpoch withSeconds = tempo::ChartEpoch(tempo::FromGmt(day, 12 * 3600 + 7));
  EXPECT_EQ(withSeconds.gmt_h, astro::MinuteEpoch(day, 720).gmt_h + 7.0f / 3600.0f);
  const base::Result<precise::Instant> beyond = tempo::PreciseInstant({10000, 1, 1}, 0.0);
  ASSERT_FALSE(beyond.ok());
  EXPECT_EQ(beyond.reason(), precise::kPreciseYearsMessage);
}

TEST(Gmt, TextForms) {
  EXPECT_EQ(tempo::IsoDateText({1996, 4, 4}), "1996-04-04");
  EXPECT_EQ(tempo::IsoDateText({-44, 3, 15}), "-44-03-15");
  EXPECT_EQ(tempo::DayText({2026, 8, 12}), "12.8.2026");
  EXPECT_EQ(tempo::DayText({-44, 3, 15}), "15.3.-44");
  EXPECT_EQ(tempo::MinuteText(15), "00:15");
  EXPECT_EQ(tempo::MinuteText(1439), "23:59");
  EXPECT_EQ(tempo::SecondText(15 * 60 + 7), "00:15:07");
  EXPECT_EQ(tempo::SecondText(86399), "23:59:59");
}

}  // namespace
