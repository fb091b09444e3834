// The three eclipses named on the introduction screen, typed into the
// dialogues of the real program, and the blanking of the message rows on a
// later chart without an eclipse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "app/modes.h"
#include "ephemeris/ephemeris.h"
#include "e2e/program_run.h"

namespace {

using e2e::Answers;
using e2e::RunResult;

struct Pixel {
  int x = 0;
  int y = 0;
};

// Place and GMT time of a chart.
struct When {
  float lat, lon, year, month, day, hours;
};

// The Moon's symbol centre as the chart places it (offsets floored), from the
// same computation the program runs; the test checks what is drawn there.
Pixel MoonPixel(const When& w) {
  app::EphemerisRequest q;
  q.site.latitude_deg = w.lat;
  q.site.longitude_deg = w.lon;
  q.epoch.year = w.year;
  q.epoch.month = w.month;
  q.epoch.day = w.day;
  q.epoch.gmt_h = w.hours;
  const ephemeris::Ephemeris r = ephemeris::ComputeEphemeris(q.site, q.epoch, q.precise);
  for (const ephemeris::Body& body : r.bodies) {
    if (body.row->key != "moon") continue;
    return {320 - static_cast<int>(std::floor(body.chart.x)),
            240 - static_cast<int>(std::floor(body.chart.y))};
  }
  ADD_FAILURE() << "no Moon in the ephemeris";
  return {};
}

// The number printed in the "#.###" field after `label` on `row`; NaN when
// the row does not start with the label or no number follows.
float FieldAfter(const RunResult& run, int row, const std::string& label) {
  const std::string text = run.Row(row);
  if (text.rfind(label, 0) != 0) return std::nanf("");
  return std::stof(text.substr(label.size(), 5));
}

// Pixels of each colour within `radius` of the centre.
std::array<int, 16> ColoursAround(const e2e::Picture& picture, Pixel c, int radius) {
  std::array<int, 16> counts{};
  for (int y = c.y - radius; y <= c.y + radius; ++y) {
    for (int x = c.x - radius; x <= c.x + radius; ++x) {
      if ((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) > radius * radius) continue;
      const int colour = picture.Colour(x, y);
      if (colour >= 0) ++counts[static_cast<std::size_t>(colour)];
    }
  }
  return counts;
}

// 4 April 1996, 00:15 GMT, region of Lausanne: a partial lunar eclipse.
TEST(EclipseRun, LunarEclipseOfApril1996) {
  const RunResult run = e2e::RunScript(
      "enter\n" + Answers{.year = "1996", .month = "4", .day = "4", .time = "00:15"}.ToChart());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Cells(26, 1, 16), " Eclipse de lune");
  const std::string label = " Ecart lune-ombre de la terre:";
  const float distance = FieldAfter(run, 27, label);
  EXPECT_GE(distance, 1.0f) << run.Row(27);
  EXPECT_LE(distance, 2.2f) << run.Row(27);
  EXPECT_EQ(run.Row(27).substr(label.size() + 5, 2), "°") << run.Row(27);
  EXPECT_EQ(run.Cells(28, 1, 19), " Continuer avec ESC");

  // Full Moon: the panel prints k / 10 as +1.00 or -1.00 by the sign of k.
  app::EphemerisRequest q;
  q.epoch.year = 1996;
  q.epoch.month = 4;
  q.epoch.day = 4;
  q.epoch.gmt_h = 0.0f + 15.0f / 60.0f;
  const ephemeris::Ephemeris eph = ephemeris::ComputeEphemeris(q.site, q.epoch, q.precise);
  ASSERT_GT(std::fabs(eph.sky.moon.phase), 9.9f);
  EXPECT_EQ(run.Cells(13, 1, 17), eph.sky.moon.phase > 0 ? " Phase lune: 1.00" : " Phase lune:-1.00");

  // The Moon is a light grey disc (partial eclipse), not the yellow full Moon.
  const Pixel moon = MoonPixel({46.52f, 6.63f, 1996, 4, 4, q.epoch.gmt_h});
  EXPECT_EQ(run.picture.Colour(moon.x, moon.y), 7) << moon.x << ", " << moon.y;
  const std::array<int, 16> disc = ColoursAround(run.picture, moon, 6);
  EXPECT_GT(disc[7], 90) << "radius-6 disc has " << disc[7] << " grey pixels";
  EXPECT_EQ(disc[14], 0);
}

// The two solar eclipses: 12 October 1996, 15:00 GMT at Lausanne (partial) and
// 29 April 1976, 10:45 GMT at 19° N, 8.2° E (total). The Moon is drawn as a
// new Moon, a dark grey disc with a yellow rim, over the Sun.
TEST(EclipseRun, SolarEclipsesOfTheIntroduction) {
  const struct {
    const char* name;
    Answers answers;
    When when;
    float low, high;  // the printed separation lies in [low, high]
  } cases[] = {
      {"12.10.1996",
       {.year = "1996", .month = "10", .day = "12", .time = "15:00"},
       {46.52f, 6.63f, 1996, 10, 12, 15.0f},
       0.3435f,
       0.3445f},
      {"29.4.1976",
       {.latitude = "19",
        .longitude = "8.2",
        .year = "1976",
        .month = "4",
        .day = "29",
        .time = "10:45"},
       {19.0f, 8.2f, 1976, 4, 29, 10.0f + 45.0f / 60.0f},
       0.0f,
       0.05f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = e2e::RunScript("enter\n" + c.answers.ToChart());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Cells(26, 1, 18), "Eclipse de soleil ");
    const std::string label = "Ecart soleil-lune:";
    const float separation = FieldAfter(run, 27, label);
    EXPECT_GE(separation, c.low) << run.Row(27);
    EXPECT_LE(separation, c.high) << run.Row(27);
    EXPECT_EQ(run.Row(27).substr(label.size() + 5, 2), "°") << run.Row(27);
    EXPECT_EQ(run.Cells(13, 1, 17), " Phase lune: 0.00");

    const Pixel moon = MoonPixel(c.when);
    // (The ecliptic dots, drawn later, run through the Moon.)
    const std::array<int, 16> disc = ColoursAround(run.picture, moon, 4);
    EXPECT_GT(disc[8], 40) << "radius-4 disc about (" << moon.x << ", " << moon.y << ") has "
                           << disc[8] << " dark grey pixels";
    EXPECT_EQ(run.picture.Colour(moon.x + 6, moon.y), 14);  // the rim
    EXPECT_EQ(run.picture.Colour(moon.x - 6, moon.y), 14);
  }
}

// A chart without an eclipse after one that showed the messages (restart A,
// then a new date) blanks rows 26 and 27: the message cells are written in
// black and the grid shows them empty. Restart S keeps the date, so the
// messages come back.
TEST(EclipseRun, MessagesBlankedOnTheNextChartWithoutEclipse) {
  const Answers lunar{.year = "1996", .month = "4", .day = "4", .time = "00:15"};
  const Answers solar{.year = "1996", .month = "10", .day = "12", .time = "15:00"};
  const std::string restartA = "esc\ntype A\nenter\n";
  const std::string restartS = "esc\ntype S\nenter\n" + e2e::Answer("");  // menu: 0
  const struct {
    const char* name;
    std::string script;
    const char* date;   // row 6 of the later chart
    const char* row26;  // its first 18 cells of row 26
  } cases[] = {
      {"lunar, A, 10.4.1996 21:00",
       "enter\n" + lunar.ToChart() + restartA + Answers{.day = "10"}.ToChart(), " Date:10. 4. 1996",
       "                  "},
      {"solar, A, 20.10.1996 21:00",
       "enter\n" + solar.ToChart() + restartA + Answers{.day = "20"}.ToChart(), " Date:20.10. 1996",
       "                  "},
      {"lunar, S", "enter\n" + lunar.ToChart() + restartS, " Date: 4. 4. 1996",
       " Eclipse de lune  "},
      {"solar, S", "enter\n" + solar.ToChart() + restartS, " Date:12.10. 1996",
       "Eclipse de soleil "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = e2e::RunScript(c.script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Cells(6, 1, 17), c.date);
    EXPECT_EQ(run.Cells(28, 1, 19), " Continuer avec ESC");  // the later chart is done
    EXPECT_EQ(run.Cells(26, 1, 18), c.row26);
    if (std::string(c.row26).find("Eclipse") != std::string::npos) {
      EXPECT_NE(run.Cells(27, 1, 30), std::string(30, ' '));
      continue;
    }
    EXPECT_EQ(run.Cells(27, 1, 30), std::string(30, ' '));
    // The message area is black on the picture too (the horizon circle stays
    // right of x = 200 on these rows).
    int lit = 0;
    for (int y = 400; y < 432; ++y) {
      for (int x = 0; x < 200; ++x) lit += run.picture.Colour(x, y) != 0;
    }
    EXPECT_EQ(lit, 0);
  }
}

}  // namespace
