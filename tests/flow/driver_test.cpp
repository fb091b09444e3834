// The whole program flow, in process: introduction, dialogues, menu, chart,
// interaction loop and the restart branches.
#include "flow/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/sky.h"
#include "base/result.h"
#include "chart/sky_source.h"
#include "reference/sky_fields.h"
#include "flow/session.h"

namespace flowtest {
namespace {

// Introduction and a run of the dialogues that keeps every default.
void Defaults(ScriptedFrontend& f) {
  f.Answer("");                                          // introduction
  for (int i = 0; i < 6; ++i) f.Answer("");              // place, date, time
}

bool RunProgram(Session& s) {
  return s.Run([&] { flow::RunProgram(s.screen, s.state); });
}

// Pixels of the raster that are neither background nor text white.
int ChartPixels(const screen::Raster& raster) {
  int count = 0;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      const int c = raster.At(x, y);
      if (c != 0 && c != 15) ++count;
    }
  }
  return count;
}

constexpr std::string_view kPressAnyKey = "Press any key to continue";

TEST(Driver, StopAnswerEndsBeforeAnyChart) {
  Session s;
  s.state.options = {7.0f, 0.0f};
  Defaults(s.frontend);
  s.frontend.Answer("s");
  ASSERT_TRUE(RunProgram(s));
  const std::string v = s.Visible();
  EXPECT_EQ(RowText(v, 2), "         Entrez les coordonnées du point d'obseervation:");
  EXPECT_EQ(RowText(v, 20), "         Entrez S pour  STOP, ENTER pour continuer? s");
  EXPECT_EQ(RowText(v, 30), kPressAnyKey);
  EXPECT_EQ(ChartPixels(s.screen.raster()), 0);
  EXPECT_EQ(s.state.options.constellationNumber, 7.0f);  // no menu was shown
  EXPECT_EQ(s.state.options.figureLines, 0.0f);          // nor the lines question
}

TEST(Driver, DefaultRunDrawsTheChartAndEndsOnEmptyAnswer) {
  Session s;
  Defaults(s.frontend);
  s.frontend.Answer("").Answer("O").Answer("").Snapshot().Type("\x1b").Answer("");
  ASSERT_TRUE(RunProgram(s));
  EXPECT_TRUE(s.frontend.UsedUp());
  EXPECT_FLOAT_EQ(s.state.site.latitude_deg, 46.52f);
  EXPECT_FLOAT_EQ(s.state.site.longitude_deg, 6.63f);
  EXPECT_EQ(s.state.epoch.year, 2024.0f);
  EXPECT_EQ(s.state.epoch.month, 3.0f);
  EXPECT_EQ(s.state.epoch.day, 15.0f);
  EXPECT_EQ(s.state.epoch.gmt_h, 21.0f);
  EXPECT_EQ(s.state.dayOfYear, 75.0f);  // 31 + 29 + 15
  EXPECT_EQ(s.state.lst_h, astro::SiderealTime(75.0f, 2024.0f, 21.0f, 6.63f).local);
  EXPECT_EQ(s.state.options.figureLines, 1.0f);
  EXPECT_EQ(s.state.options.constellationNumber, 0.0f);
  EXPECT_EQ(s.state.phase, s.state.sky.moon.phase);

  const std::string loop = s.Snapshot(0);
  EXPECT_EQ(Cells(loop, 28, 1, 19), " Continuer avec ESC");
  EXPECT_GT(ChartPixels(s.screen.raster()), 0);
  EXPECT_EQ(RowText(s.Visible(), 30), kPressAnyKey);
}

TEST(Driver, RestartSShowsOnlyTheMenuAndKeepsFigureLinesAndClick) {
  Session s;
  Defaults(s.frontend);
  s.frontend.Answer("").Answer("n").Answer("0")
      .Mouse(321, 240).Snapshot()       // 0: the name near the zenith
      .Type("\x1b").Answer("s")
      .Snapshot().Answer("23")          // 1: the menu, at once
      .Snapshot()                       // 2: the next loop names the kept click
      .Type("\x1b").Answer("");
  ASSERT_TRUE(RunProgram(s));
  ASSERT_EQ(s.frontend.snapshots().size(), 3u);
  const std::string firstName = Cells(s.Snapshot(0), 3, 45, 74);
  EXPECT_NE(firstName, std::string(30, ' '));
  EXPECT_EQ(RowText(s.Snapshot(1), 1),
            "         Choisir une constelation : 0 toutes les étoiles et planètes");
  EXPECT_EQ(Cells(s.Snapshot(2), 3, 45, 74), firstName);  // same sky, same place
  EXPECT_EQ(s.state.options.figureLines, 0.0f);
  EXPECT_EQ(s.state.options.constellationNumber, 23.0f);
  EXPECT_EQ(s.state.clickX, 321.0f);
  EXPECT_EQ(s.state.clickY, 240.0f);
}

TEST(Driver, RestartAResetsThePlaceAndOffersThePreviousDate) {
  Session s;
  s.frontend.Answer("")                                           // introduction
      .Answer("10").Answer("20").Answer("1999").Answer("7").Answer("4").Answer("10:00")
      .Answer("").Answer("O").Answer("56")
      .Mouse(321, 240).Type("\x1b").Answer("A")
      .Answer("").Answer("").Answer("").Answer("").Answer("").Answer("")
      .Snapshot().Answer("")  // 0: the dialogue screen at the stop question
      .Answer("N").Answer("0")
      .Snapshot()             // 1: the next loop
      .Type("\x1b").Answer("x");
  ASSERT_TRUE(RunProgram(s));
  ASSERT_EQ(s.frontend.snapshots().size(), 2u);
  const std::string d = s.Snapshot(0);
  EXPECT_EQ(RowText(d, 5), "         Latitude + au N, - au S jusqu'à +/- 89.9 ( 46.52 )?");
  EXPECT_EQ(RowText(d, 7), "         Longitude + für E, - für O ( 6.63 )?");
  EXPECT_EQ(RowText(d, 9), "         Entrez l'année JJJJ ( 1999 ); ?");
  EXPECT_EQ(RowText(d, 12), "         Entrez le mois MM ( 7 )?");
  EXPECT_EQ(RowText(d, 14), "         Entrez le jour JJ ( 4 )?");
  EXPECT_EQ(RowText(d, 15), "         Ce jour est un  dimanche");
  EXPECT_EQ(RowText(d, 17), "         Entrez l'heure GMT HH:MM (21:00)?");
  EXPECT_FLOAT_EQ(s.state.site.latitude_deg, 46.52f);
  EXPECT_FLOAT_EQ(s.state.site.longitude_deg, 6.63f);
  EXPECT_EQ(s.state.epoch.year, 1999.0f);
  EXPECT_EQ(s.state.epoch.month, 7.0f);
  EXPECT_EQ(s.state.epoch.day, 4.0f);
  EXPECT_EQ(s.state.epoch.gmt_h, 21.0f);
  EXPECT_EQ(s.state.options.figureLines, 0.0f);  // asked again after new dialogues
  // The kept click is named at once for the new sky.
  EXPECT_NE(Cells(s.Snapshot(1), 3, 45, 74), std::string(30, ' '));
  EXPECT_EQ(RowText(s.Visible(), 30), kPressAnyKey);
}

TEST(Driver, FinalAnswerDecidesWhatFollows) {
  enum class Next { End, Menu, Dialogues };
  struct Case {
    std::string answer;
    Next next;
  };
  const std::vector<Case> cases = {
      {"", Next::End},   {"X", Next::End},  {" S", Next::End},       {"SA", Next::End},
      {"s", Next::Menu}, {"S", Next::Menu}, {"a", Next::Dialogues}, {"A", Next::Dialogues},
  };
  for (const Case& c : cases) {
    Session s;
    Defaults(s.frontend);
    // Choice 57 draws an empty sky: the quickest chart.
    s.frontend.Answer("").Answer("O").Answer("57").Type("\x1b").Answer(c.answer).Snapshot();
    ASSERT_TRUE(RunProgram(s)) << c.answer;
    const std::string v = s.Snapshot(0);
    const bool ended = RowText(v, 30) == kPressAnyKey;
    const bool menu = RowText(v, 1).find("Choisir une constelation") != std::string::npos;
    const bool dialogues =
        RowText(v, 2).find("Entrez les coordonnées du point") != std::string::npos;
    EXPECT_EQ(ended, c.next == Next::End) << "'" << c.answer << "'";
    EXPECT_EQ(menu, c.next == Next::Menu) << "'" << c.answer << "'";
    EXPECT_EQ(dialogues, c.next == Next::Dialogues) << "'" << c.answer << "'";
    EXPECT_EQ(s.state.restartChoice, c.answer);
  }
}

// Prepares a settled default sky without any dialogue.
void DefaultSky(flow::ProgramState& state) {
  state.epoch = {2024.0f, 3.0f, 15.0f, 21.0f};
  flow::SettleTime(state);
}

TEST(BuildChart, BodiesOnlyForChoicesZeroAndFiftySix) {
  const astro::Sky want = astro::ComputeSky(astro::kDefaultSite, {2024.0f, 3.0f, 15.0f, 21.0f});
  for (float choice : {0.0f, 56.0f}) {
    Session s;
    s.screen.OpenScreen();
    DefaultSky(s.state);
    s.state.options.constellationNumber = choice;
    flow::BuildChart(s.screen, s.state);
    // The chart keeps the sky of its place and time, bit for bit.
    EXPECT_EQ(sky_fields::Differences(s.state.sky, want), "") << choice;
    EXPECT_EQ(s.state.phase, want.moon.phase) << choice;
    EXPECT_EQ(s.screen.Color(), 15);
  }
  for (float choice : {5.0f, 23.0f, 57.0f, -1.0f, 2.5f, 0.5f}) {
    Session s;
    s.screen.OpenScreen();
    DefaultSky(s.state);
    s.state.options.constellationNumber = choice;
    s.state.phase = 4.0f;  // from an earlier chart: the panel shows it again
    flow::BuildChart(s.screen, s.state);
    EXPECT_EQ(s.state.phase, 4.0f) << choice;
    EXPECT_EQ(RowText(s.Visible(), 13), " Phase lune: 0.40") << choice;
  }
}

// A sky source that cannot compute the place and time: the chart falls back
// to the program's own sky, bit for bit, and its panel's title says so.
TEST(BuildChart, AFailingSkySourceFallsBackToTheOwnSkyAndSaysSo) {
  struct Failing final : chart::SkySource {
    mutable int asked = 0;
    base::Result<chart::ChartSky> Compute(const astro::ObserverSite&,
                                          const astro::ObservationEpoch&) const override {
      ++asked;
      return base::Fail("outside the years");
    }
  };
  const Failing failing;
  Session s;
  s.screen.OpenScreen();
  DefaultSky(s.state);
  s.state.skySource = &failing;
  flow::BuildChart(s.screen, s.state);
  EXPECT_EQ(failing.asked, 1);
  const astro::Sky own = astro::ComputeSky(astro::kDefaultSite, {2024.0f, 3.0f, 15.0f, 21.0f});
  EXPECT_EQ(sky_fields::Differences(s.state.sky, own), "");
  EXPECT_NE(s.Visible().find("(ciel ordinaire)"), std::string::npos) << s.Visible();
  ASSERT_TRUE(s.state.pixelInverse);
}

TEST(BuildChart, StartsFromAClearedScreen) {
  Session s;
  s.screen.OpenScreen();
  s.screen.PrintText("old text", true);
  DefaultSky(s.state);
  s.state.options.constellationNumber = 57.0f;
  flow::BuildChart(s.screen, s.state);
  EXPECT_EQ(RowText(s.Visible(), 1).find("old text"), std::string::npos);
}

}  // namespace
}  // namespace flowtest
