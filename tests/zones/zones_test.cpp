// Time zones: civil times of the system's database to GMT instants and back,
// across the clock changes, in zones east, west, south and by half hours; the
// names that are refused; TZ left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "zones/zones.h"

namespace {

using zones::UnixSeconds;

zones::Zone Open(const char* name) {
  std::string error;
  const std::optional<zones::Zone> zone = zones::OpenZone(name, error);
  EXPECT_TRUE(zone.has_value()) << name << ": " << error;
  return zone.value_or(zones::Zone{});
}

UnixSeconds Gmt(astro::CivilDay day, int h, int m) { return zones::FromGmt(day, (h * 60 + m) * 60); }

TEST(Zones, GmtInstantsAndBack) {
  EXPECT_EQ(zones::FromGmt({1970, 1, 1}, 0), 0);
  EXPECT_EQ(zones::FromGmt({2026, 12, 14}, 0), 1797206400);
  EXPECT_EQ(zones::FromGmt({1, 1, 1}, 0), -62135596800);
  EXPECT_EQ(zones::FromGmt({9999, 12, 31}, 86399), 253402300799);
  for (const UnixSeconds t : {UnixSeconds{0}, UnixSeconds{-1}, UnixSeconds{1797206400 + 86399},
                              UnixSeconds{-62135596800}, UnixSeconds{253402300799},
                              UnixSeconds{951782400} /* 2000-02-29 */}) {
    const zones::CivilTime c = zones::ToGmt(t);
    EXPECT_EQ(zones::FromGmt(c.day, c.second), t) << t;
    EXPECT_TRUE(astro::IsCivilDay(c.day)) << t;
    EXPECT_GE(c.second, 0);
    EXPECT_LT(c.second, 86400);
  }
  const zones::CivilTime leap = zones::ToGmt(951782400);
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
    const zones::Zone zone = Open(c.zone);
    const std::optional<UnixSeconds> t = zones::FromLocal(zone, c.day, (c.h * 60 + c.m) * 60);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, Gmt(c.gmtDay, c.gmtH, c.gmtM));
    const zones::LocalTime back = zones::ToLocal(zone, *t);
    EXPECT_EQ(zones::OffsetText(back.offset_s), c.offset);
    EXPECT_EQ(zones::FromGmt(back.civil.day, back.civil.second), zones::FromGmt(c.day, (c.h * 60 + c.m) * 60));
  }
}

TEST(Zones, SkippedTimesNameNoInstant) {
  const zones::Zone paris = Open("Europe/Paris");
  EXPECT_FALSE(zones::FromLocal(paris, {2026, 3, 29}, (2 * 60 + 30) * 60).has_value());
  EXPECT_FALSE(zones::FromLocal(paris, {2026, 3, 29}, 2 * 3600).has_value());
  const zones::Zone newYork = Open("America/New_York");
  EXPECT_FALSE(zones::FromLocal(newYork, {2026, 3, 8}, (2 * 60 + 15) * 60).has_value());
  // The same times the day before exist.
  EXPECT_TRUE(zones::FromLocal(paris, {2026, 3, 28}, (2 * 60 + 30) * 60).has_value());
}

TEST(Zones, OffsetTexts) {
  EXPECT_EQ(zones::OffsetText(0), "+00:00");
  EXPECT_EQ(zones::OffsetText(3600), "+01:00");
  EXPECT_EQ(zones::OffsetText(-16200), "-04:30");
  EXPECT_EQ(zones::OffsetText(19800), "+05:30");
  EXPECT_EQ(zones::OffsetText(561), "+00:09:21");  // Paris mean time
  EXPECT_EQ(zones::OffsetText(-36000), "-10:00");
}

TEST(Zones, NamesThatAreNotZonesAreRefused) {
  for (const char* name : {"Europe/Pariss", "Mars/Olympus", "../../../etc/passwd", "/etc/localtime",
                           "Europe/../Europe/Paris", "Europe", "Europe//Paris", "zone.tab",
                           "tzdata.zi", "", "Europe/Paris/", "./UTC", "right/UTC", "Europe/Paris\n",
                           "Europe/Par is"}) {
    std::string error;
    EXPECT_FALSE(zones::OpenZone(name, error).has_value()) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(error.find('\n'), std::string::npos) << name;
  }
  std::string error;
  EXPECT_FALSE(zones::OpenZone("Paris", "/nonexistent", error).has_value());
}

TEST(Zones, TheEnvironmentIsPutBack) {
  const zones::Zone tokyo = Open("Asia/Tokyo");
  ::setenv("TZ", "America/Denver", 1);
  EXPECT_EQ(zones::OffsetAt(tokyo, 0), 9 * 3600);
  ASSERT_NE(std::getenv("TZ"), nullptr);
  EXPECT_STREQ(std::getenv("TZ"), "America/Denver");
  // "local" is the C library's zone: TZ's here.
  std::string error;
  const std::optional<zones::Zone> local = zones::OpenZone("local", error);
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->name, "America/Denver");
  EXPECT_EQ(zones::OffsetAt(*local, Gmt({2026, 1, 15}, 12, 0)), -7 * 3600);
  ::unsetenv("TZ");
  EXPECT_EQ(zones::OffsetAt(tokyo, 0), 9 * 3600);
  EXPECT_EQ(std::getenv("TZ"), nullptr);
  ::setenv("TZ", "CET-1CEST", 1);  // a rule, not a name: shown as "local"
  EXPECT_EQ(zones::OpenZone("local", error)->name, "local");
  ::unsetenv("TZ");
}

}  // namespace
