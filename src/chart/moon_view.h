// The Moon symbol with its phase, the eclipse messages and their blanking.
#pragma once

#include "astro/moon.h"
#include "astro/planets.h"
#include "screen/screen.h"

namespace chart {

struct MoonColours {
  int dark;     // fills the disc of a new Moon
  int body;     // rim and lit part
  int partial;  // full Moon in a partial lunar eclipse
  int total;    // full Moon in a total lunar eclipse
};

// The shape drawn for a phase value k; None only for a k that is not a number.
// The ranges are closed towards new Moon and open towards full Moon; the two
// almost-full ranges (8.75 <= |k| <= 9.9) are closed on both sides.
enum class PhaseShape {
  New,               // |k| < 1.25
  WaxingCrescent,    // 1.25 <= k < 3.75
  FirstQuarter,      // 3.75 <= k < 6.25
  WaxingGibbous,     // 6.25 <= k < 8.75
  AlmostFullWaxing,  // 8.75 <= k <= 9.9
  Full,              // |k| > 9.9
  AlmostFullWaning,  // -9.9 <= k <= -8.75
  WaningGibbous,     // -8.75 < k <= -6.25
  LastQuarter,       // -6.25 < k <= -3.75
  WaningCrescent,    // -3.75 < k <= -1.25
  None,
};
PhaseShape ClassifyPhase(float k);

// Runs the lunar eclipse test and draws the Moon (xm, ym chart offsets of the
// Moon, xs, ys of the anti-solar point, k the phase value).
void MoonSymbol(screen::ScreenFacility& screen, float xm, float ym, float xs, float ys,
                float k, const MoonColours& colours);
// The phase shape of the legend at pixel (x, y): no test, no messages.
void LegendMoonSymbol(screen::ScreenFacility& screen, float x, float y, float k);

// After the body symbols: the solar-eclipse view (or the blanking of its
// rows), then the ordinary Moon step.
void DrawMoonAndEclipses(screen::ScreenFacility& screen, const astro::MoonPosition& moon,
                         const astro::BodyPositions& bodies, float separation);

}  // namespace chart
