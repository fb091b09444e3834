// The program driver: the order of the screens and the restart branches.
#include "flow/driver.h"

#include "astro/calendar.h"
#include "astro/eclipse.h"
#include "astro/moon.h"
#include "astro/planets.h"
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
  const astro::ObservationEpoch& e = state.epoch;
  state.dayOfYear = astro::DayOfYear(e.day, e.month, e.year);
  state.lst = astro::SiderealTime(state.dayOfYear, e.year, e.hours, state.site.longitude).local;
}

void BuildChart(screen::ScreenFacility& screen, ProgramState& state, bool panel) {
  const float latitude = state.site.latitude;
  const float year = state.epoch.year;
  const ChartOptions& options = state.options;

  chart::DrawChartFrame(screen);  // starts by clearing the screen
  chart::DrawCatalogue(screen, state.chain, options.constellationNumber, options.figureLines,
                       state.lst, latitude, year);
  // Only "all" (0) and "bodies only" (56) show the sky bodies.
  if (options.constellationNumber == 0.0f || options.constellationNumber == 56.0f) {
    chart::DrawEquator(screen, state.lst, latitude, options.figureLines);
    state.bodies = astro::ComputeBodyPositions(state.epoch, state.lst, latitude);
    state.moon = astro::ComputeMoonPosition(state.epoch, state.lst, latitude);
    state.phase = state.moon.phase;
    const float separation = astro::SunMoonSeparation(state.bodies.sunLongitude, state.moon,
                                                      latitude, state.epoch.hours);
    chart::DrawBodies(screen, state.bodies);
    chart::DrawMoonAndEclipses(screen, state.moon, state.bodies, separation);
    chart::EclipticTrace(screen, state.bodies.sunLongitude, state.lst, latitude, year);
  }
  if (panel) chart::DataPanel(screen, state.site, state.epoch, state.phase, options.figureLines);
}

void RunProgram(screen::ScreenFacility& screen, ProgramState& state) {
  screen.OpenScreen();
  screen.SetColor(15);
  ShowIntroduction(screen);
  for (;;) {  // new dialogues
    screen.ClearScreen();
    state.site = astro::ObserverSite{46.52f, 6.63f};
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
