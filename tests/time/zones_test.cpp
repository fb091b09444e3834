// Time zones: civil times of the system's database to GMT instants and back,
// across the clock changes, in zones east, west, south and by half hours; the
// names that are refused; TZ left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "time/zones.h"

namespace {

using tempo::UnixSeconds;

tempo::Zone Open(const char* name) {
  const base::Result<tempo::Zone> zone = tempo::OpenZone(name);
  EXPECT_TRUE(zone.ok()) << name << ": " << (zone.ok() ? "" : zone.reason());
  return zone.ok() ? *zone : tempo::Zone{};
}

UnixSeconds Gmt(astro::CivilDay day, int h, int m) { return tempo::FromGmt(day, (h * 60 + m) * 60); }

TEST(Zones, GmtInstantsAndBack) {
  EXPECT_EQ(tempo::FromGmt({1970, 1, 1}, 0), 0);
  EXPECT_EQ(tempo::FromGmt({2026, 12, 14}, 0), 1797206400);
  EXPECT_EQ(tempo::FromGmt({1, 1, 1}, 0), -62135596800);
  EXPECT_EQ(tempo::FromGmt({9999, 12, 31}, 86399), 253402300799);
  for (const UnixSeconds t : {UnixSeconds{0}, UnixSeconds{-1}, UnixSeconds{1797206400 + 86399},
                              UnixSeconds{-62135596800}, UnixSeconds{253402300799},
                              UnixSeconds{951782400} /* 2000-02-29 */}) {
    const tempo::CivilTime c = tempo::ToGmt(t);
    EXPECT_EQ(tempo::FromGmt(c.day, c.second), t) << t;
    EXPECT_TRUE(astro::IsCivilDay(c.day)) << t;
    EXPECT_GE(c.second, 0);
    EXPECT_LT(c.second, 86400);
  }
  const tempo::CivilTime leap = tempo::ToGmt(951782400);
  EXPECT_EQ(leap.day.month, 2);
  EXPECT_EQ(leap.day.day, 29);
}

struct LocalCase {
  const char* zone;
  astro::CivilDay day;
  int h, m;
  astro::CivilDay gmtDay;  // the instant it names
  int gmtH, gmtM;
  const char* offset;
};

TEST(Zones, CivilTimesNameTheirGmtInstants) {
  const LocalCase cases[] = {
      {"Europe/Paris", {2026, 12, 14}, 22, 30, {2026, 12, 14}, 21, 30, "+01:00"},  // winter
      {"Europe/Paris", {2026, 7, 14}, 22, 30, {2026, 7, 14}, 20, 30, "+02:00"},    // summer
      {"Europe/Paris", {2026, 1, 1}, 0, 30, {2025, 12, 31}, 23, 30, "+01:00"},     // back a year
      {"America/New_York", {2026, 12, 31}, 21, 0, {2027, 1, 1}, 2, 0, "-05:00"},  // on a year
      {"Asia/Kolkata", {2026, 3, 1}, 5, 0, {2026, 2, 28}, 23, 30, "+05:30"},
      {"Australia/Adelaide", {2026, 1, 10}, 9, 0, {2026, 1, 9}, 22, 30, "+10:30"},  // southern summer
      {"Australia/Adelaide", {2026, 7, 10}, 9, 0, {2026, 7, 9}, 23, 30, "+09:30"},
      {"Europe/Paris", {2026, 10, 25}, 2, 30, {2026, 10, 25}, 0, 30, "+02:00"},  // repeated: the first
      {"Europe/Paris", {2026, 10, 25}, 3, 30, {2026, 10, 25}, 2, 30, "+01:00"},
      {"Europe/Paris", {2026, 3, 29}, 3, 0, {2026, 3, 29}, 1, 0, "+02:00"},  // just after the skip
      {"Europe/Paris", {2026, 12, 14}, 24, 0, {2026, 12, 14}, 23, 0, "+01:00"},  // 24:00
      {"UTC", {2026, 6, 1}, 12, 0, {2026, 6, 1}, 12, 0, "+00:00"},
  };
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " " << c.day.year << "-" << c.day.month << "-"
                                    << c.day.day << " " << c.h << ":" << c.m);
    const tempo::Zone zone = Open(c.zone);
    const std::optional<UnixSeconds> t = tempo::FromLocal(zone, c.day, (c.h * 60 + c.m) * 60);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, Gmt(c.gmtDay, c.gmtH, c.gmtM));
    const tempo::LocalTime back = tempo::ToLocal(zone, *t);
    EXPECT_EQ(tempo::OffsetText(back.offset_s), c.offset);
    EXPECT_EQ(tempo::FromGmt(back.civil.day, back.civil.second), tempo::FromGmt(c.day, (c.h * 60 + c.m) * 60));
  }
}

TEST(Zones, SkippedTimesNameNoInstant) {
  const tempo::Zone paris = Open("Europe/Paris");
  EXPECT_FALSE(tempo::FromLocal(paris, {2026, 3, 29}, (2 * 60 + 30) * 60).has_value());
  EXPECT_FALSE(tempo::FromLocal(paris, {2026, 3, 29}, 2 * 3600).has_value());
  const tempo::Zone newYork = Open("America/New_York");
  EXPECT_FALSE(tempo::FromLocal(newYork, {2026, 3, 8}, (2 * 60 + 15) * 60).has_value());
  // The same times the day before exist.
  EXPECT_TRUE(tempo::FromLocal(paris, {2026, 3, 28}, (2 * 60 + 30) * 60).has_value());
}

TEST(Zones, OffsetTexts) {
  EXPECT_EQ(tempo::OffsetText(0), "+00:00");
  EXPECT_EQ(tempo::OffsetText(3600), "+01:00");
  EXPECT_EQ(tempo::OffsetText(-16200), "-04:30");
  EXPECT_EQ(tempo::OffsetText(19800), "+05:30");
  EXPECT_EQ(tempo::OffsetText(561), "+00:09:21");  // Paris mean time
  EXPECT_EQ(tempo::OffsetText(-36000), "-10:00");
}

TEST(Zones, NamesThatAreNotZonesAreRefused) {
  const std::string notAName = "not a time-zone name (an IANA name such as Europe/Paris, or local)";
  const std::string unknown = "unknown time zone (not in /usr/share/zoneinfo)";
  const struct {
    const char* name;
    const std::string& reason;
  } cases[] = {
      {"Europe/Pariss", unknown}, {"Mars/Olympus", unknown}, {"Europe", unknown},
      {"zone.tab", unknown}, {"tzdata.zi", unknown}, {"../../../etc/passwd", notAName},
      {"/etc/localtime", notAName}, {"Europe/../Europe/Paris", notAName}, {"Europe//Paris", notAName},
      {"", notAName}, {"Europe/Paris/", notAName}, {"./UTC", notAName}, {"right/UTC", notAName},
      {"Europe/Paris\n", notAName}, {"Europe/Par is", notAName},
  };
  for (const auto& c : cases) {
    const base::Result<tempo::Zone> zone = tempo::OpenZone(c.name);
    ASSERT_FALSE(zone.ok()) << c.name;
    EXPECT_EQ(zone.reason(), c.reason) << c.name;
  }
  const base::Result<tempo::Zone> missing = tempo::OpenZone("Paris", "/nonexistent");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.reason(), "unknown time zone (not in /nonexistent)");
}

// The civil day as GMT minutes: 24 hours, 23 and 25 on the days the clocks
// change, a day whose midnight is skipped starting when the clocks jump, and
// GMT without a zone.
TEST(Zones, ZoneDays) {
  const struct {
    const char* zone;  // nullptr: GMT
    astro::CivilDay day;
    astro::CivilDay startDay;
    int startH, startM, hours;
  } cases[] = {
      {nullptr, {2021, 1, 30}, {2021, 1, 30}, 0, 0, 24},
      {"Europe/Paris", {2026, 12, 14}, {2026, 12, 13}, 23, 0, 24},
      {"Europe/Paris", {2026, 3, 29}, {2026, 3, 28}, 23, 0, 23},
      {"Europe/Paris", {2026, 10, 25}, {2026, 10, 24}, 22, 0, 25},
      {"Australia/Adelaide", {2026, 3, 20}, {2026, 3, 19}, 13, 30, 24},
      {"America/Sao_Paulo", {2018, 11, 4}, {2018, 11, 4}, 3, 0, 23},  // 00:00 skipped to 01:00
      {"America/Sao_Paulo", {2018, 2, 17}, {2018, 2, 17}, 2, 0, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone ? c.zone : "GMT");
    const std::optional<tempo::Zone> zone = c.zone ? std::optional(Open(c.zone)) : std::nullopt;
    const tempo::DayRange range = tempo::ZoneDay(zone, c.day);
    EXPECT_EQ(range.start, Gmt(c.startDay, c.startH, c.startM));
    EXPECT_EQ(range.end - range.start, c.hours * 3600);
  }
  // Paris mean time (+00:09:21) is cut to the GMT minute before.
  const tempo::DayRange mean = tempo::ZoneDay(Open("Europe/Paris"), {1890, 6, 1});
  EXPECT_EQ(mean.start, Gmt({1890, 5, 31}, 23, 50));
}

TEST(Zones, TheEnvironmentIsPutBack) {
  const tempo::Zone tokyo = Open("Asia/Tokyo");
  ::setenv("TZ", "America/Denver", 1);
  EXPECT_EQ(tempo::OffsetAt(tokyo, 0), 9 * 3600);
  ASSERT_NE(std::getenv("TZ"), nullptr);
  EXPECT_STREQ(std::getenv("TZ"), "America/Denver");
  // "local" is the C library's zone: TZ's here.
  const base::Result<tempo::Zone> local = tempo::OpenZone("local");
  ASSERT_TRUE(local.ok());
  EXPECT_EQ(local->name, "America/Denver");
  EXPECT_EQ(tempo::OffsetAt(*local, Gmt({2026, 1, 15}, 12, 0)), -7 * 3600);
  ::unsetenv("TZ");
  EXPECT_EQ(tempo::OffsetAt(tokyo, 0), 9 * 3600);
  EXPECT_EQ(std::getenv("TZ"), nullptr);
  ::setenv("TZ", "CET-1CEST", 1);  // a rule, not a name: shown as "local"
  EXPECT_EQ(tempo::OpenZone("local")->name, "local");
  ::unsetenv("TZ");
}

}  // namespace
