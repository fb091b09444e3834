// The Moon symbol with its phase, the lunar and solar eclipse messages and the
// blanking of their rows.
#include "chart/moon_view.h"

#include <array>
#include <cmath>
#include <string>

#include "astro/eclipse.h"
#include "chart/frame.h"

namespace chart {
namespace {

constexpr float kMoonRadius = 6.0f;

// The partial phases: a disc in the body colour, split by a second circle or
// by a vertical line, the lit side filled, then both outlines redrawn in black
// so that only the filled lit area keeps the body colour.
struct PartialPhase {
  astro::PhaseClass shape;
  bool splitByCircle;  // else a vertical line through the disc
  float splitDx;       // centre of the splitting circle or x of the line, from X
  float seedDx;        // fill start, from X (on the row Y)
};

constexpr std::array<PartialPhase, 6> kPartialPhases{{
    {astro::PhaseClass::WaxingCrescent, true, -4.0f, 5.0f},
    {astro::PhaseClass::FirstQuarter, false, 0.0f, 2.0f},
    {astro::PhaseClass::WaxingGibbous, false, -3.0f, 0.0f},
    {astro::PhaseClass::WaningGibbous, false, 3.0f, 0.0f},
    {astro::PhaseClass::LastQuarter, false, 0.0f, -2.0f},
    {astro::PhaseClass::WaningCrescent, true, 4.0f, -5.0f},
}};

// Fills started at the centre and 5 pixels below, left, above and right of it.
void FillFromFiveSeeds(screen::ScreenFacility& screen, float x, float y, int fill, int border) {
  screen.FloodFill(x, y, fill, border);
  screen.FloodFill(x, y + 5.0f, fill, border);
  screen.FloodFill(x - 5.0f, y, fill, border);
  screen.FloodFill(x, y - 5.0f, fill, border);
  screen.FloodFill(x + 5.0f, y, fill, border);
}

void DrawSplit(screen::ScreenFacility& screen, float x, float y, const PartialPhase& phase,
               int colour) {
  const float sx = x + phase.splitDx;
  if (phase.splitByCircle) {
    screen.DrawCircle(sx, y, kMoonRadius, colour);
  } else {
    screen.DrawLine(sx, y + 6.0f, sx, y - 6.0f, colour);
  }
}

// Every shape but the full Moon. The new Moon is filled from the five seeds on
// the chart and from the centre alone in the legend.
void DrawPhaseShape(screen::ScreenFacility& screen, float x, float y, astro::PhaseClass shape, int dark,
                    int body, bool singleSeed) {
  switch (shape) {
    case astro::PhaseClass::New:
      screen.DrawCircle(x, y, kMoonRadius, body);
      if (singleSeed) {
        screen.FloodFill(x, y, dark, body);
      } else {
        FillFromFiveSeeds(screen, x, y, dark, body);
      }
      return;
    case astro::PhaseClass::AlmostFullWaxing:
    case astro::PhaseClass::AlmostFullWaning:
      screen.DrawCircle(x, y, kMoonRadius, body);
      screen.FloodFill(x, y, body, body);
      return;
    case astro::PhaseClass::Full:
    case astro::PhaseClass::None:
      return;
    default:
      break;
  }
  for (const PartialPhase& phase : kPartialPhases) {
    if (phase.shape != shape) continue;
    screen.DrawCircle(x, y, kMoonRadius, body);
    DrawSplit(screen, x, y, phase, body);
    screen.FloodFill(x + phase.seedDx, y, body, body);
    screen.DrawCircle(x, y, kMoonRadius, 0);
    DrawSplit(screen, x, y, phase, 0);
    return;
  }
}

std::string Blocks(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "█";
  return text;
}

void PrintLunarMessage(screen::ScreenFacility& screen, float distance) {
  screen.MoveCursor(26, 2);
  screen.PrintText("Eclipse de lune", true);
  screen.MoveCursor(27, 2);
  screen.PrintText("Ecart lune-ombre de la terre:", false);
  screen.PrintNumberField("#.###", distance);
  screen.PrintText("°", true);
}

// Erases the lunar message area (rows 26 and 27, and the start of row 28) by
// writing full blocks in black.
void BlankLunarMessage(screen::ScreenFacility& screen) {
  screen.SetColor(0);
  screen.MoveCursor(26, 2);
  screen.PrintText(Blocks(16), true);
  screen.PrintText(Blocks(23) + "      █", true);
  screen.PrintText(Blocks(8), true);
  screen.SetColor(15);
}

void BlankSolarMessage(screen::ScreenFacility& screen) {
  screen.SetColor(0);
  screen.MoveCursor(26, 1);
  screen.PrintText(Blocks(18), true);
  screen.PrintText(Blocks(25), true);
  screen.SetColor(15);
}

}  // namespace

void MoonSymbol(screen::ScreenFacility& screen, float xm, float ym, astro::PhaseClass phase,
                float shadowDistance, int lunarGrade, const MoonColours& colours) {
  const Pixel p = BodyPixel(xm, ym);
  if (phase != astro::PhaseClass::Full) {
    DrawPhaseShape(screen, p.x, p.y, phase, colours.dark, colours.body, false);
    return;
  }
  if (!astro::FullMoonInShadow(phase, lunarGrade)) {
    BlankLunarMessage(screen);
    screen.DrawCircle(p.x, p.y, kMoonRadius, colours.body);
    FillFromFiveSeeds(screen, p.x, p.y, colours.body, colours.body);
    return;
  }
  const int colour = lunarGrade == 2 ? colours.total : colours.partial;
  PrintLunarMessage(screen, shadowDistance);
  screen.DrawCircle(p.x, p.y, kMoonRadius, colour);
  FillFromFiveSeeds(screen, p.x, p.y, colour, colour);
}

void LegendMoonSymbol(screen::ScreenFacility& screen, float x, float y, float k) {
  constexpr int kDark = 8;
  constexpr int kBody = 14;
  const astro::PhaseClass shape = astro::ClassifyPhase(k);
  if (shape == astro::PhaseClass::Full) {
    screen.DrawCircle(x, y, kMoonRadius, kBody);
    screen.FloodFill(x, y, kBody, kBody);
    return;
  }
  DrawPhaseShape(screen, x, y, shape, kDark, kBody, true);
}

void DrawMoonAndEclipses(screen::ScreenFacility& screen, const astro::MoonPosition& moon,
                         astro::PhaseClass phase, const astro::EclipseMeasures& eclipse) {
  if (eclipse.solar) {
    screen.MoveCursor(26, 1);
    screen.PrintText("Eclipse de soleil", true);
    screen.PrintText("Ecart soleil-lune:", false);
    screen.PrintNumberField("#.###", eclipse.separation);
    screen.PrintText("°", true);
  } else {
    BlankSolarMessage(screen);
  }
  if (eclipse.moonSymbols.inSolarView) {
    MoonSymbol(screen, moon.chart.x, moon.chart.y, phase, eclipse.shadowDistance,
               eclipse.lunarGrade, MoonColours{8, 14, 7, 8});
  }
  if (eclipse.moonSymbols.inOwnPlace) {
    MoonSymbol(screen, moon.chart.x, moon.chart.y, phase, eclipse.shadowDistance,
               eclipse.lunarGrade, MoonColours{8, 14, 7, 6});
  }
}

}  // namespace chart
