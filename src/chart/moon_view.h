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
