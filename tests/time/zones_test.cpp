// Time zones: civil times of the system's database to GMT instants and back,
// across the clock changes, in zones east, west, south and by half hours; the
// names that are refused; the machine's zone as the C library reads it;
// TZ left as it was, and never read when the run names its zone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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
  // "local" is the C library's zone, TZ's here, fixed when opened.
  const base::Result<tempo::Zone> local = tempo::OpenZone("local");
  ASSERT_TRUE(local.ok());
  EXPECT_EQ(local->name, "America/Denver");
  ::unsetenv("TZ");
  EXPECT_EQ(tempo::OffsetAt(*local, Gmt({2026, 1, 15}, 12, 0)), -7 * 3600);
  EXPECT_EQ(tempo::OffsetAt(tokyo, 0), 9 * 3600);
  EXPECT_EQ(std::getenv("TZ"), nullptr);
}

// TZ set for the test's time, then put back.
class LocalZone : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    if (old != nullptr) old_ = old;
    folder_ = testing::TempDir() + "zones-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    std::filesystem::remove_all(folder_);
  }
  std::optional<std::string> old_;
  std::string folder_;
};

// "local" reads TZ as the C library does and names what it read truly.
TEST_F(LocalZone, ReadsTzAsTheCLibraryAndNamesItTruly) {
  const std::string copy = folder_ + "/Tokyo";
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", copy);
  const struct {
    std::string tz;
    const char* name;
    int january_offset_s;
    int july_offset_s;
  } cases[] = {
      {"", "UTC", 0, 0},
      {"Europe/Paris", "Europe/Paris", 3600, 7200},
      {":Europe/Paris", "Europe/Paris", 3600, 7200},
      {":/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo", 9 * 3600, 9 * 3600},
      {":" + copy, copy.c_str(), 9 * 3600, 9 * 3600},  // a copy: named by its path
      {copy, copy.c_str(), 9 * 3600, 9 * 3600},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3", 3600, 7200},
      {"<+0330>-3:30", "<+0330>-3:30", 12600, 12600},
      {"AAA3BBB,J60/2,300", "AAA3BBB,J60/2,300", -3 * 3600, -2 * 3600},
      {"UTC0", "UTC0", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    ::setenv("TZ", c.tz.c_str(), 1);
    const base::Result<tempo::Zone> zone = tempo::OpenZone("local");
    ASSERT_TRUE(zone.ok()) << zone.reason();
    EXPECT_EQ(zone->name, c.name);
    ::setenv("TZ", "Asia/Kolkata", 1);  // fixed when opened
    EXPECT_EQ(tempo::OffsetAt(*zone, Gmt({2026, 1, 15}, 12, 0)), c.january_offset_s);
    EXPECT_EQ(tempo::OffsetAt(*zone, Gmt({2026, 7, 15}, 12, 0)), c.july_offset_s);
  }
}

// What the C library could not read (it would quietly use UTC) is refused,
// a FIFO without opening it (the test would hang).
TEST_F(LocalZone, RefusesWhatItCannotRead) {
  const std::string fifo = folder_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string text = folder_ + "/text";
  std::ofstream(text) << "Europe/Paris\n";
  const struct {
    std::string tz;
    const char* says;
  } cases[] = {
      {"Europe/Pariss", "names no zone of /usr/share/zoneinfo nor a POSIX TZ rule"},
      {"CE-1", "names no zone"},             // a name of two letters
      {"CET", ""},                           // a file of the database: taken
      {"CET-1CEST,M3.5.0", "names no zone"},  // a rule needs both ends
      {"CET-1CEST,M13.5.0,M10.5.0", "names no zone"},
      {"CET-25", "names no zone"},
      {":", "names no zone"},
      {fifo, "names no time-zone file that can be read"},
      {":" + fifo, "names no time-zone file that can be read"},
      {text, "names no time-zone file that can be read"},
      {folder_, "names no time-zone file that can be read"},
      {folder_ + "/missing", "names no time-zone file that can be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    ::setenv("TZ", c.tz.c_str(), 1);
    const base::Result<tempo::Zone> zone = tempo::OpenZone("local");
    if (*c.says == '\0') {
      EXPECT_TRUE(zone.ok());
      continue;
    }
    ASSERT_FALSE(zone.ok()) << zone->name;
    EXPECT_EQ(zone.reason().rfind("TZ (\"" + c.tz + "\") ", 0), 0u) << zone.reason();
    EXPECT_NE(zone.reason().find(c.says), std::string::npos) << zone.reason();
  }
}

// A zone's question with TZ naming a FIFO never reads TZ: no tzset() when TZ
// is put back (it would block on the FIFO; a guard ends the child).
TEST_F(LocalZone, AFifoInTzIsNeverOpened) {
  const std::string fifo = folder_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const tempo::Zone paris = Open("Europe/Paris");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(10);
    ::setenv("TZ", fifo.c_str(), 1);
    const bool right = tempo::OffsetAt(paris, Gmt({2026, 7, 1}, 0, 0)) == 7200 &&
                       tempo::OffsetAt(paris, Gmt({2026, 1, 1}, 0, 0)) == 3600 &&
                       tempo::ZoneDay(paris, {2026, 3, 29}).end - tempo::ZoneDay(paris, {2026, 3, 29}).start == 23 * 3600;
    ::_exit(right ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
