// The eclipse finder against the chart itself: the same events as a scan of
// every minute (windows around known eclipses and random windows, also far
// in the past and across year 0), the day stepping against the program's day
// count, each listed event's edges checked with the ephemeris, and the
// refusals of the --eclipses command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/eclipses.h"
#include "app/ephemeris.h"
#include "app/render.h"
#include "astro/calendar.h"
#include "e2e/program_run.h"
#include "e2e/spawn.h"
#include "precise/precise.h"
#include "reference/eclipses_2000_2009.h"

namespace {

using app::CivilDay;
using app::EclipseEvent;
using app::EclipseSearch;

std::vector<EclipseEvent> Events(const EclipseSearch& s, bool scan) {
  std::vector<EclipseEvent> events;
  std::string error;
  EXPECT_TRUE(scan ? app::ScanEclipses(s, events, error) : app::FindEclipses(s, events, error))
      << error;
  return events;
}

std::string Describe(const std::vector<EclipseEvent>& events) {
  std::ostringstream out;
  app::WriteEclipseJson(events, out);
  return out.str();
}

void ExpectSameAsScan(const EclipseSearch& s) {
  SCOPED_TRACE(testing::Message() << s.site.latitude << "/" << s.site.longitude << " from "
                                  << s.from.year << "-" << s.from.month << "-" << s.from.day);
  EXPECT_EQ(Describe(Events(s, false)), Describe(Events(s, true)));
}

TEST(EclipseFinder, DaysFollowTheProgramsDayCount) {
  // Across year 0, a leap year of the count (-1 counts as 0), and 1582.
  for (CivilDay start : {CivilDay{-2, 12, 1}, CivilDay{-5, 1, 1}, CivilDay{1582, 9, 20},
                         CivilDay{1899, 12, 1}, CivilDay{2000, 1, 1}}) {
    CivilDay d = start;
    for (int i = 0; i < 800; ++i) {
      const CivilDay next = app::NextDay(d);
      const float now = astro::DayCount(d.day, d.month, d.year);
      const float then = astro::DayCount(next.day, next.month, next.year);
      // The count leaves out one day between -1-12-31 and 1-1-1.
      const float expected = d.year == -1 && next.year == 1 ? 2.0f : 1.0f;
      ASSERT_EQ(then - now, expected) << d.year << "-" << d.month << "-" << d.day;
      ASSERT_EQ(app::DaysBetween(start, next), i + 1);
      d = next;
    }
  }
  EXPECT_EQ(app::NextDay({-1, 12, 31}).year, 1);
}

TEST(EclipseFinder, KnownEclipsesAsTheChartShowsThem) {
  struct Case {
    float lat, lon;
    CivilDay from, to;
    app::EclipseKind kind;
    CivilDay day;
    int minute;  // a minute inside the event
  };
  const Case cases[] = {
      {46.52f, 6.63f, {1996, 4, 1}, {1996, 4, 6}, app::EclipseKind::LunarTotal, {1996, 4, 4}, 15},
      {46.52f, 6.63f, {1996, 10, 9}, {1996, 10, 14}, app::EclipseKind::Solar, {1996, 10, 12},
       15 * 60},
      {19.0f, 8.2f, {1976, 4, 26}, {1976, 5, 1}, app::EclipseKind::Solar, {1976, 4, 29},
       10 * 60 + 45},
  };
  for (const Case& c : cases) {
    const EclipseSearch s{{c.lat, c.lon}, c.from, c.to, false};
    ExpectSameAsScan(s);
    const std::vector<EclipseEvent> events = Events(s, false);
    bool found = false;
    for (const EclipseEvent& e : events) {
      const bool inside = app::DaysBetween(e.start.day, c.day) * 1440 + c.minute - e.start.minute >= 0 &&
                          app::DaysBetween(c.day, e.end.day) * 1440 + e.end.minute - c.minute >= 0;
      if (inside && e.kind == c.kind) found = true;
    }
    EXPECT_TRUE(found) << Describe(events);
  }
}

TEST(EclipseFinder, RandomWindowsAgreeWithTheMinuteScan) {
  std::mt19937 random(19);
  std::uniform_real_distribution<float> lat(-89.0f, 89.0f);
  std::uniform_real_distribution<float> lon(-180.0f, 180.0f);
  std::uniform_int_distribution<int> year(-3000, 3000);
  std::uniform_int_distribution<int> month(1, 12);
  std::uniform_int_distribution<int> day(1, 28);
  int events = 0;
  for (int i = 0; i < 24; ++i) {
    int y = year(random);
    if (y == 0) y = 1;
    const CivilDay from{y, month(random), day(random)};
    CivilDay to = from;
    for (int k = 0; k < 32; ++k) to = app::NextDay(to);
    const EclipseSearch s{{lat(random), lon(random)}, from, to, false};
    ExpectSameAsScan(s);
    events += static_cast<int>(Events(s, true).size());
  }
  // Across year 0 and at the far end of the range.
  ExpectSameAsScan({{30.0f, 20.0f}, {-1, 11, 1}, {1, 2, 28}, false});
  ExpectSameAsScan({{-40.0f, 150.0f}, {9990, 1, 1}, {9990, 3, 1}, false});
  EXPECT_GT(events, 0);  // the windows do hold eclipses
}

TEST(EclipseFinder, PreciseWindowsAgreeWithTheMinuteScan) {
  // In precise mode the finder also skips minutes inside an event; the
  // smallest measure, the strongest kind and both edges must still be those
  // of the scan. Eclipse days with the body high, rising or setting during
  // the eclipse, an event cut by either end of the range, and days across
  // year 0.
  const EclipseSearch cases[] = {
      {{36.97f, -87.67f}, {2017, 8, 21}, {2017, 8, 21}, true},   // total solar
      {{46.52f, 6.63f}, {2022, 10, 25}, {2022, 10, 25}, true},   // partial solar, morning
      {{17.0f, -169.0f}, {2022, 11, 8}, {2022, 11, 8}, true},    // total lunar
      {{46.52f, 6.63f}, {2011, 6, 15}, {2011, 6, 15}, true},     // the Moon rises eclipsed
      {{46.52f, 6.63f}, {2006, 3, 14}, {2006, 3, 14}, true},     // penumbral, cut at midnight
      {{46.52f, 6.63f}, {2007, 3, 4}, {2007, 3, 4}, true},       // total, under way at 0 h
      {{-6.0f, 87.0f}, {2025, 9, 7}, {2025, 9, 7}, true},        // total lunar
      {{46.52f, 30.0f}, {-1, 12, 27}, {1, 1, 1}, true},          // partial, then across year 0
      {{90.0f, 0.0f}, {2021, 6, 10}, {2021, 6, 10}, true},       // at the poles the Earth's
      {{-90.0f, 0.0f}, {2021, 12, 4}, {2021, 12, 4}, true},      // turn moves no altitude
  };
  for (const EclipseSearch& s : cases) ExpectSameAsScan(s);
  for (const EclipseSearch& s : cases) EXPECT_FALSE(Events(s, false).empty());
}

TEST(EclipseFinder, EdgesAgreeWithTheEphemeris) {
  const EclipseSearch s{{46.52f, 6.63f}, {1996, 1, 1}, {1997, 12, 31}, false};
  const std::vector<EclipseEvent> events = Events(s, false);
  ASSERT_FALSE(events.empty());
  auto shown = [&](const EclipseEvent& e, CivilDay d, int minute) {
    app::EphemerisRequest q;
    q.site = s.site;
    q.epoch = app::MinuteEpoch(d, minute);
    const astro::Sky sky = app::ComputeEphemeris(q).sky;
    if (e.kind == app::EclipseKind::Solar) {
      return sky.eclipse.solar && sky.bodies[astro::Body::Sun].chart.alt >= 0.0f;
    }
    return sky.eclipse.lunarShown && sky.moon.chart.alt >= 0.0f;
  };
  auto step = [](CivilDay d, int minute, int by, CivilDay& outDay) {
    minute += by;
    outDay = d;
    if (minute >= 1440) {
      outDay = app::NextDay(d);
      minute -= 1440;
    }
    return minute;
  };
  for (const EclipseEvent& e : events) {
    EXPECT_TRUE(shown(e, e.start.day, e.start.minute));
    EXPECT_TRUE(shown(e, e.best.day, e.best.minute));
    EXPECT_TRUE(shown(e, e.end.day, e.end.minute));
    CivilDay after;
    const int afterMinute = step(e.end.day, e.end.minute, 1, after);
    EXPECT_FALSE(shown(e, after, afterMinute));
    if (e.start.minute > 0) {
      EXPECT_FALSE(shown(e, e.start.day, e.start.minute - 1));
    }
  }
}

TEST(EclipseFinder, PreciseEdgesAgreeWithThePreciseEphemeris) {
  // --ephemeris --precise at each event's first, best and last minute
  // announces the eclipse; the minutes just outside do not.
  const EclipseSearch s{{46.52f, 6.63f}, {2006, 3, 1}, {2006, 9, 30}, true};
  const std::vector<EclipseEvent> events = Events(s, false);
  ASSERT_EQ(events.size(), 3u) << Describe(events);  // penumbral, solar, partial
  auto shown = [&](const EclipseEvent& e, app::EclipseMoment m) {
    const e2e::RunResult run =
        e2e::RunProgram({"--ephemeris", "--precise", "--json", "--lat", "46.52", "--lon", "6.63",
                         "--date", app::MomentDate(m), "--time", app::MomentTime(m)});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string key = e.kind == app::EclipseKind::Solar ? "\"solar_eclipse_kind\": \"none\""
                                                              : "\"lunar_eclipse_kind\": \"none\"";
    return run.out.find(key) == std::string::npos;
  };
  for (const EclipseEvent& e : events) {
    SCOPED_TRACE(Describe({e}));
    EXPECT_TRUE(shown(e, e.start));
    EXPECT_TRUE(shown(e, e.best));
    EXPECT_TRUE(shown(e, e.end));
    ASSERT_GT(e.start.minute, 0);
    ASSERT_LT(e.end.minute, 1439);
    EXPECT_FALSE(shown(e, {e.start.day, e.start.minute - 1}));
    EXPECT_FALSE(shown(e, {e.end.day, e.end.minute + 1}));
  }
}

TEST(EclipseFinder, PreciseModeFindsTheReferenceEclipsesAtGreatestEclipse) {
  struct Case {
    CivilDay day;
    int minute;  // greatest eclipse, UT
    float lat, lon;
    app::EclipseKind kind;
  };
  using K = app::EclipseKind;
  const Case cases[] = {
      {{2017, 8, 21}, 18 * 60 + 25, 36.97f, -87.67f, K::Solar},
      {{2023, 10, 14}, 17 * 60 + 59, 11.4f, -83.1f, K::Solar},
      {{2024, 4, 8}, 18 * 60 + 17, 25.3f, -104.1f, K::Solar},
      {{2026, 8, 12}, 17 * 60 + 46, 65.2f, -25.2f, K::Solar},
      {{2022, 11, 8}, 10 * 60 + 59, 17.0f, -169.0f, K::LunarTotal},
      {{2023, 10, 28}, 20 * 60 + 14, 14.0f, 52.0f, K::LunarPartial},
      {{2025, 3, 14}, 6 * 60 + 59, 3.0f, -102.0f, K::LunarTotal},
      {{2025, 9, 7}, 18 * 60 + 12, -6.0f, 87.0f, K::LunarTotal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.day.year << "-" << c.day.month << "-" << c.day.day);
    CivilDay from = c.day;
    from.day -= 1;
    const std::vector<EclipseEvent> events =
        Events({{c.lat, c.lon}, from, app::NextDay(c.day), true}, false);
    int matching = 0;
    for (const EclipseEvent& e : events) {
      if (e.kind != c.kind) continue;
      ++matching;
      const std::int64_t off = app::DaysBetween(c.day, e.best.day) * 1440 + e.best.minute - c.minute;
      EXPECT_LE(std::abs(off), 5) << Describe(events);
    }
    EXPECT_EQ(matching, 1) << Describe(events);
  }
}

TEST(EclipseFinder, PreciseDecadeListsOnlyPublishedEclipses) {
  // Ten years at three places (both hemispheres, both sides of Greenwich).
  // Every listed event is one of the published eclipses, its best minute
  // within 4 hours of greatest eclipse (a solar eclipse's local maximum, or a
  // lunar eclipse seen in part before the Moon sets); a lunar event under way
  // at greatest eclipse has the published type and its best minute there; no
  // eclipse is listed twice; every lunar eclipse with the Moon up at greatest
  // eclipse is listed.
  using reference::PublishedKind;
  auto published = [](app::EclipseKind k) {
    switch (k) {
      case app::EclipseKind::Solar: return PublishedKind::kSolar;
      case app::EclipseKind::LunarPenumbral: return PublishedKind::kLunarPenumbral;
      case app::EclipseKind::LunarPartial: return PublishedKind::kLunarPartial;
      default: return PublishedKind::kLunarTotal;
    }
  };
  auto isSolar = [](PublishedKind k) { return k == PublishedKind::kSolar; };
  const astro::ObserverSite places[] = {{46.52f, 6.63f}, {-33.87f, 151.21f}, {19.43f, -99.13f}};
  for (const astro::ObserverSite& place : places) {
    SCOPED_TRACE(testing::Message() << place.latitude << "/" << place.longitude);
    const std::vector<EclipseEvent> events = Events({place, {2000, 1, 1}, {2009, 12, 31}, true}, false);
    EXPECT_GE(events.size(), 15u);
    std::vector<int> listed(std::size(reference::kEclipses2000To2009), 0);
    for (const EclipseEvent& e : events) {
      SCOPED_TRACE(Describe({e}));
      const PublishedKind kind = published(e.kind);
      bool matched = false;
      for (std::size_t i = 0; i < listed.size(); ++i) {
        const reference::PublishedEclipse& p = reference::kEclipses2000To2009[i];
        if (isSolar(p.kind) != isSolar(kind)) continue;
        const CivilDay day{p.year, p.month, p.day};
        const int greatest = p.hour * 60 + p.minute;
        auto minutesTo = [&](const app::EclipseMoment& m) {
          return app::DaysBetween(day, m.day) * 1440 + m.minute - greatest;
        };
        if (std::abs(minutesTo(e.best)) > 4 * 60) continue;
        matched = true;
        ++listed[i];
        EXPECT_LE(kind, p.kind);
        if (!isSolar(kind) && minutesTo(e.start) <= 0 && minutesTo(e.end) >= 0) {
          EXPECT_EQ(kind, p.kind);
          EXPECT_LE(std::abs(minutesTo(e.best)), 2);
        }
      }
      EXPECT_TRUE(matched) << "an eclipse the sky does not have";
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const reference::PublishedEclipse& p = reference::kEclipses2000To2009[i];
      SCOPED_TRACE(testing::Message() << p.year << "-" << p.month << "-" << p.day);
      EXPECT_LE(listed[i], 1);
      if (isSolar(p.kind)) continue;
      const auto instant = precise::InstantFromCivil(
          {double(p.year), double(p.month), double(p.day), p.hour + p.minute / 60.0});
      ASSERT_TRUE(instant.has_value());
      const precise::Sky sky =
          precise::ComputeSunMoonSky(*instant, {place.latitude, place.longitude, 0.0});
      if (sky[precise::Body::kMoon].alt_deg > 1.0) {
        EXPECT_EQ(listed[i], 1);
      }
    }
  }
}

TEST(EclipseFinder, BadRangesExitWith2AndWriteNothing) {
  using Args = std::vector<std::string>;
  const std::string folder = e2e::TempPath("eclipse-pictures");
  const Args place{"--eclipses", "--lat", "46.52", "--lon", "6.63"};
  auto with = [&](const Args& tail) {
    Args args = place;
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
  };
  const Args cases[] = {
      with({"--from", "1997-01-01", "--to", "1996-01-01"}),
      with({"--from", "1-01-01", "--to", "10002-01-01"}),
      with({"--from", "1996-02-30", "--to", "1996-03-01"}),
      with({"--from", "1996-1.5-01", "--to", "1996-03-01"}),
      with({"--from", "1996-01-01"}),
      with({"--from", "1996-01-01", "--to", "1996-12-31", "--render-dir", folder}),
      with({"--from", "1996-01-01", "--to", "1996-12-31", "--time", "0:15"}),
      with({"--from", "-5000-01-01", "--to", "-5000-12-31", "--precise"}),
      // Past the precise years at the end only, where the search skips.
      with({"--from", "9999-12-31", "--to", "10000-01-01", "--precise"}),
      {"--ephemeris", "--lat", "1", "--lon", "1", "--date", "1996-1-1", "--time", "1:00",
       "--from", "1996-01-01"},
  };
  for (const Args& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const e2e::RunResult run = e2e::RunProgram(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.err.empty());
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_FALSE(e2e::FileExists(folder));
}

TEST(EclipseFinder, RenderDirHoldsTheChartOfEachBestMinute) {
  const std::string folder = e2e::TempPath("pictures");
  std::filesystem::create_directories(folder);
  const e2e::RunResult run =
      e2e::RunProgram({"--eclipses", "--lat", "46.52", "--lon", "6.63", "--from", "1996-04-01",
                       "--to", "1996-04-06", "--json", "--render-dir", folder});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<EclipseEvent> events = Events({{46.52f, 6.63f}, {1996, 4, 1}, {1996, 4, 6}, false}, false);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(run.out, Describe(events));
  const EclipseEvent& e = events[0];
  std::string hhmm = app::MomentTime(e.best);
  hhmm.erase(2, 1);
  const std::string picture = folder + "/" + app::MomentDate(e.best) + "_" + hhmm + "_lunar.png";
  const std::string own = e2e::TempPath("own.png");
  app::RenderRequest q;
  q.output = own;
  q.site = {46.52f, 6.63f};
  q.epoch = app::MinuteEpoch(e.best.day, e.best.minute);
  std::string error;
  ASSERT_EQ(app::RunRender(q, error), 0) << error;
  const std::string bytes = e2e::ReadFile(picture);
  EXPECT_FALSE(bytes.empty()) << picture;
  EXPECT_TRUE(bytes == e2e::ReadFile(own));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
  std::filesystem::remove_all(folder);
  std::filesystem::remove(own);
}


TEST(EclipseFinder, RenderDirCutShortLeavesWholePicturesOnly) {
  // A signal while the pictures are written: the pictures already there are
  // whole, and no temporary file is left beside them.
  namespace fs = std::filesystem;
  const std::string folder = e2e::TempPath("cut-pictures");
  fs::remove_all(folder);
  fs::create_directories(folder);
  e2e::Child child = e2e::Spawn({"--eclipses", "--lat", "46.52", "--lon", "6.63", "--from", "1400-01-01",
                                 "--to", "1999-12-31", "--render-dir", folder});
  auto pictures = [&] {
    return std::count_if(fs::directory_iterator(folder), fs::directory_iterator(),
                         [](const fs::directory_entry& e) { return e.path().filename().string()[0] != '.'; });
  };
  for (int i = 0; i < 6000 && pictures() < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // well into the writing
  ::kill(child.pid, SIGTERM);
  ASSERT_EQ(child.Wait(), 143) << "the run ended before the signal";
  ASSERT_GE(pictures(), 5);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    ASSERT_NE(name[0], '.') << name;
    EXPECT_EQ(e2e::ReadPng(entry.path().string()).width, 640) << name;
  }
  fs::remove_all(folder);
}
}  // namespace
