// Solar and lunar eclipse tests: the Sun-Moon separation in ecliptic degrees,
// the Moon's distance from the anti-solar point in chart units (two per
// degree of zenith distance), and the rules that decide what the chart shows.
#pragma once

#include "astro/moon.h"
#include "astro/types.h"

namespace astro {

constexpr float kSolarEclipseLimit = 0.5624f;  // degrees

// sqrt((lambda_sun - lambda_m)^2 + (beta_m - p)^2), p the parallax
// displacement at the observer's latitude; longitudes used unreduced.
float SunMoonSeparation(float sunLongitude, const MoonPosition& moon, float latitude,
                        float gmtHours);
inline bool IsSolarEclipse(float separation) { return separation <= kSolarEclipseLimit; }

// Distance of the Moon from the anti-solar point in the chart plane (chart units).
float ShadowDistance(float xm, float ym, float xs, float ys);
// 0 none, 1 partial (d < 2.2), 2 total (d < 1). NaN gives 0.
int LunarEclipseGrade(float distance);

// Where the chart draws the Moon's symbol: over the Sun in the solar-eclipse
// view, whatever the Moon's altitude, and in its own place when it stands
// above the horizon (both, one or neither).
struct MoonSymbols {
  bool inSolarView = false;
  bool inOwnPlace = false;
};
MoonSymbols MoonSymbolsDrawn(bool solarEclipse, float moonAltitude);

// A full Moon in the Earth's shadow: its symbol takes the eclipse colour and
// carries the lunar-eclipse message. Any other phase ignores the shadow.
bool FullMoonInShadow(PhaseClass phase, int lunarGrade);

// The eclipse measures of one sky and what the chart shows of them.
struct EclipseMeasures {
  float separation = 0.0f;      // Sun-Moon, ecliptic degrees
  bool solar = false;           // separation within the limit: the solar-eclipse view
  float shadowDistance = 0.0f;  // Moon to anti-solar point, chart units
  int lunarGrade = 0;           // 0 none, 1 partial, 2 total
  MoonSymbols moonSymbols;
  // A lunar eclipse is announced only for a full Moon in the shadow whose
  // symbol is drawn (FullMoonInShadow and one of moonSymbols).
  bool lunarShown = false;
};
EclipseMeasures MeasureEclipses(float sunLongitude, const ChartPosition& antiSolar,
                                const MoonPosition& moon, PhaseClass phase, float latitude,
                                float gmtHours);
// What the chart shows of given measures (another sky's, the precise one's):
// the measures with the Moon's symbols and the announcement filled in.
EclipseMeasures ShownEclipses(float separation, bool solar, float shadowDistance, int lunarGrade,
                              PhaseClass phase, float moonAltitude);

}  // namespace astro
