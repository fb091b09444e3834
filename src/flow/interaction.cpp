// The interaction loop, the constellation identification and the final prompt.
#include "flow/interaction.h"

#include <cmath>

#include "astro/precision.h"
#include "chart/catalogue.h"
#include "chart/inverse.h"
#include "flow/identification_names.h"

namespace flow {
namespace {

constexpr int kNameRow = 3;
constexpr int kNameColumn = 45;
constexpr int kNameWidth = 30;
constexpr float kSearchLimit = 100.0f;  // map degrees

struct MapPoint {
  float x;
  float y;
};

// The polar map: angle = right ascension, radius = distance from the north
// celestial pole in degrees.
MapPoint PolarMapPoint(float ra, float dec) {
  const float angle = astro::kPiSingleLow * ra / 180.0f;
  const float radius = 90.0f - dec;
  return {astro::Cos(angle) * radius, astro::Sin(angle) * radius};
}

void PrintName(screen::ScreenFacility& screen, std::string_view name) {
  screen.MoveCursor(kNameRow, kNameColumn);
  screen.PrintText(name, true);
}

void BlankNameArea(screen::ScreenFacility& screen) {
  screen.SetColor(0);
  screen.MoveCursor(kNameRow, kNameColumn);
  screen.PrintText(std::string(kNameWidth, ' '), true);
  screen.SetColor(15);
}

// Takes every pending mouse event; a left-button event moves the click
// position, and blanks the old name when it lies inside the window.
void TakeMouseEvents(screen::ScreenFacility& screen, ProgramState& state) {
  while (screen.NextMouseEvent()) {
    if (!screen.MouseButton(1)) continue;
    state.clickX = screen.MouseX();
    state.clickY = screen.MouseY();
    if (state.clickX > 0.0f && state.clickX < 640.0f && state.clickY > 0.0f &&
        state.clickY < 480.0f) {
      BlankNameArea(screen);
    }
  }
}

void NameClickedConstellation(screen::ScreenFacility& screen, const ProgramState& state) {
  const chart::SkyPoint sky =
      chart::PixelToSky(state.clickX, state.clickY, state.horizon(), state.epoch.year);
  if (!(sky.alt >= 0.0f)) return;
  if (sky.hasPosition) {
    IdentifyConstellation(screen, sky.ra, sky.dec);
  } else {
    PrintName(screen, "");  // the centre pixel has no direction: nothing near it
  }
}

void FinalPrompt(screen::ScreenFacility& screen, ProgramState& state) {
  screen.MoveCursor(30, 2);
  screen.PrintText("Taper A pour recommencer, S pour autres constellations, ENTER pour Stop",
                   false);
  state.restartChoice = screen.ReadAnswer(screen::AnswerKind::Text).text;
}

}  // namespace

float NearestConstellation(float ra, float dec) {
  const MapPoint q = PolarMapPoint(ra, dec);
  float best = kSearchLimit;
  float bestNumber = 0.0f;
  for (const chart::StarRecord& record : chart::StarCatalogue()) {
    if (chart::IsEndRecord(record)) break;
    const MapPoint s = PolarMapPoint(record.ra, record.dec);
    const float dx = q.x - s.x;
    const float dy = q.y - s.y;
    const float d = astro::Sqrt(dx * dx + dy * dy);
    if (d < best) {  // strict: on a tie the earlier record stays
      best = d;
      bestNumber = record.constellation;
    }
  }
  return bestNumber;
}

std::string_view IdentificationName(float constellation) {
  if (!(constellation >= 1.0f && constellation <= 55.0f) ||
      constellation != std::floor(constellation)) {
    return {};
  }
  return kIdentificationNames[static_cast<std::size_t>(constellation) - 1];
}

void IdentifyConstellation(screen::ScreenFacility& screen, float ra, float dec) {
  PrintName(screen, IdentificationName(NearestConstellation(ra, dec)));
}

void RunInteraction(screen::ScreenFacility& screen, ProgramState& state) {
  screen.MoveCursor(28, 2);
  screen.PrintText("continuer avec ESC", true);
  for (;;) {
    if (screen.PollKey() == "\x1b") break;  // any other key is dropped
    TakeMouseEvents(screen, state);
    NameClickedConstellation(screen, state);
    screen.MoveCursor(28, 2);
    screen.PrintText("Continuer avec ESC", true);
    // Nothing changes on screen until new input arrives: wait for it
    // instead of spinning.
    screen.WaitForInput();
  }
  FinalPrompt(screen, state);
}

}  // namespace flow
