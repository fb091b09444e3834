// The Moon symbol with its phase, the eclipse messages and their blanking.
#pragma once

#include "astro/eclipse.h"
#include "astro/moon.h"
#include "screen/screen.h"

namespace chart {

struct MoonColours {
  int dark;     // fills the disc of a new Moon
  int body;     // rim and lit part
  int partial;  // full Moon in a partial lunar eclipse
  int total;    // full Moon in a total lunar eclipse
};


// The shape of each phase class is drawn; a full Moon in the Earth's shadow
// (astro::FullMoonInShadow) takes the eclipse colour of its grade and the
// lunar message, any other full Moon blanks the message rows. xm, ym: the
// Moon's chart offsets; shadowDistance in chart units, lunarGrade 0-2.
void MoonSymbol(screen::ScreenFacility& screen, float xm, float ym, astro::PhaseClass phase,
                float shadowDistance, int lunarGrade, const MoonColours& colours);
// The phase shape of the legend at pixel (x, y) for a phase value k: no
// test, no messages.
void LegendMoonSymbol(screen::ScreenFacility& screen, float x, float y, float k);

// After the body symbols: the solar-eclipse view (or the blanking of its
// rows), then the ordinary Moon step, where eclipse.moonSymbols says.
void DrawMoonAndEclipses(screen::ScreenFacility& screen, const astro::MoonPosition& moon,
                         astro::PhaseClass phase, const astro::EclipseMeasures& eclipse);

}  // namespace chart
