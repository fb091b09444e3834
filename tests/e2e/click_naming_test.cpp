// A click on a drawn star names its constellation whichever sky the chart is
// drawn from: the way back from a pixel is that of the sky that placed it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "chart/catalogue.h"
#include "chart/frame.h"
#include "chart/identify.h"
#include "e2e/program_run.h"
#include "flow/driver.h"
#include "flow/state.h"
#include "precise_chart/precise_chart.h"
#include "screen/no_input_frontend.h"
#include "screen/screen.h"

namespace {

struct Tally {
  int drawn = 0;
  int misnamed = 0;
};

// Draws the chart of each constellation alone, as the program does, then
// clicks the pixel of each of its drawn stars the way the interaction loop
// does (the chart's way back, then the nearest catalogue star).
Tally ClickEveryDrawnStar(float year, const chart::SkySource* source) {
  screen::NoInputFrontend frontend;
  screen::ScreenFacility screen(frontend);
  flow::ProgramState state;
  state.epoch = {year, 3.0f, 15.0f, 21.0f};
  state.skySource = source;
  flow::SettleTime(state);

  chart::ChartSky placed;
  if (source != nullptr) {
    base::Result<chart::ChartSky> computed = source->Compute(state.site, state.epoch);
    EXPECT_TRUE(computed.ok()) << (computed.ok() ? "" : computed.reason());
    if (computed) placed = std::move(*computed);
  }
  const auto catalogue = chart::StarCatalogue();
  Tally tally;
  for (int number = 1; number <= 55; ++number) {
    state.options.constellationNumber = static_cast<float>(number);
    flow::BuildChart(screen, state);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      const chart::StarRecord& star = catalogue[i];
      if (chart::IsEndRecord(star) || star.constellation != state.options.constellationNumber) {
        continue;
      }
      const astro::ChartPosition where =
          source != nullptr ? placed.stars[i]
                            : chart::PlaceCatalogueStar(state.horizon(), {star.ra_deg, star.dec_deg}, year);
      if (!(where.alt_deg >= 0.0f)) continue;
      const chart::Pixel pixel = chart::SymbolPixel(where.x, where.y);
      const chart::SkyPoint back = state.pixelInverse(pixel.x, pixel.y);
      ++tally.drawn;
      if (!back.hasPosition ||
          chart::NearestConstellation(back.ra_deg, back.dec_deg) != star.constellation) {
        ++tally.misnamed;
      }
    }
  }
  return tally;
}

TEST(ClickNaming, EveryDrawnStarIsNamedAsOftenWithThePreciseSky) {
  for (const float year : {-2000.0f, 1000.0f, 2024.0f, 6000.0f}) {
    const Tally own = ClickEveryDrawnStar(year, nullptr);
    const Tally real = ClickEveryDrawnStar(year, &precise_chart::PreciseSkySource());
    SCOPED_TRACE("year " + std::to_string(year));
    EXPECT_GT(own.drawn, 100);
    EXPECT_GT(real.drawn, 100);
    // The pixel's rounding can put a star closer to a neighbour of another
    // figure on the polar map: a few such stars in either sky.
    EXPECT_LE(own.misnamed, 3);
    EXPECT_LE(real.misnamed, own.misnamed + 1);
  }
}

// Through the program: the precise chart of Andromeda alone for 6000-03-15
// 21:00 GMT draws Mirach at (381, 216); a click there names Andromeda.
TEST(ClickNaming, PreciseChartNamesTheClickedStarThroughTheProgram) {
  const e2e::RunResult run = e2e::RunScript(
      "enter\n" + e2e::Answers{.year = "6000", .month = "3", .day = "15", .time = "21:00",
                               .menu = "3"}.ToChart() + "click 381 216\n",
      e2e::ScriptOptions().Args({"--precise"}));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.gridWritten);
  EXPECT_NE(run.grid.find("Andromède"), std::string::npos) << run.grid;
  EXPECT_EQ(run.grid.find("Poissons"), std::string::npos) << run.grid;
}

}  // namespace
