// The program driver: the order of the screens and the restart branches.
#include "flow/driver.h"

#include <optional>
#include <utility>

#include "astro/sky.h"
#include "chart/bodies.h"
#include "chart/catalogue.h"
#include "chart/frame.h"
#include "chart/moon_view.h"
#include "chart/panel.h"
#include "flow/dialogues.h"
#include "flow/interaction.h"
#include "flow/menu.h"
#include "flow/upper_case.h"

namespace flow {

void SettleTime(ProgramState& state) {
  const astro::SkyClock clock = astro::ComputeSkyClock(state.site, state.epoch);
  state.dayOfYear = clock.dayOfYear;
  state.lst_h = clock.lst_h;
}

void BuildChart(screen::ScreenFacility& screen, ProgramState& state, bool panel) {
  const ChartOptions& options = state.options;
  // Only "all" (0) and "bodies only" (56) show the sky bodies.
  const bool bodies = options.constellationNumber == 0.0f || options.constellationNumber == 56.0f;
  // The precise mode draws the same chart from the real sky. A date its time
  // scale cannot read (the dialogues take any year) is not an error here:
  // the chart falls back on purpose to the program's own numbers, and the
  // panel's title says so (PanelSky::DefaultForPrecise) in place of the
  // reason, which the chart has no room to show.
  std::optional<chart::ChartSky> real;
  if (state.skySource != nullptr) {
    base::Result<chart::ChartSky> computed = state.skySource->Compute(state.site, state.epoch);
    if (computed) real = std::move(*computed);
  }
  if (bodies) {
    state.sky = real ? real->sky : astro::ComputeSky(state.site, state.epoch);
    state.phase = state.sky.moon.phase;
  }
  const astro::Sky& sky = state.sky;
  const astro::Horizon horizon = real ? real->sky.horizon() : state.horizon();
  const float year = state.epoch.year;
  state.pixelInverse = real ? real->inverse : chart::DefaultPixelInverse(horizon, year);

  chart::DrawChartFrame(screen);  // starts by clearing the screen
  if (real) {
    chart::DrawCatalogue(screen, state.chain, options.constellationNumber, options.figureLines,
                         real->stars);
  } else {
    chart::DrawCatalogue(screen, state.chain, options.constellationNumber, options.figureLines,
                         horizon, year);
  }
  if (bodies) {
    chart::DrawEquator(screen, horizon, options.figureLines);
    chart::DrawBodies(screen, sky.bodies);
    chart::DrawMoonAndEclipses(screen, sky.moon, sky.phase, sky.eclipse);
    chart::EclipticTrace(screen, sky.bodies.sunLongitude, horizon, year);
  }
  if (panel) {
    const chart::PanelSky panelSky = real                          ? chart::PanelSky::Precise
                                     : state.skySource != nullptr ? chart::PanelSky::DefaultForPrecise
                                                                  : chart::PanelSky::Default;
    chart::DataPanel(screen, state.site, state.epoch, state.phase, options.figureLines, panelSky);
  }
}

void RunProgram(screen::ScreenFacility& screen, ProgramState& state) {
  screen.OpenScreen();
  screen.SetColor(15);
  ShowIntroduction(screen);
  for (;;) {  // new dialogues
    screen.ClearScreen();
    state.site = astro::kDefaultSite;
    if (RunDialogues(screen, state) == DialogueResult::Stop) screen.EndProgram();
    SettleTime(state);
    screen.ClearScreen();
    AskFigureLines(screen, state);
    std::string choice;
    do {  // the same sky, other constellations
      ShowMenu(screen, state);
      BuildChart(screen, state);
      RunInteraction(screen, state);
      choice = UpperCase(state.restartChoice);
    } while (choice == "S");
    if (choice != "A") screen.EndProgram();
  }
}

}  // namespace flow
