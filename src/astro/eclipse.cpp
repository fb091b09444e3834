// Eclipse measures, in single precision, and the rules of their display.
#include "astro/eclipse.h"

#include "astro/angles.h"
#include "astro/precision.h"

namespace astro {

float SunMoonSeparation(float sunLongitude, const MoonPosition& moon, float latitude,
                        float gmtHours) {
  const float p = AltitudeParallax(moon.parallax, latitude, moon.dec_deg, gmtHours);
  const float beta = moon.latitude_deg - p;
  const float dl = sunLongitude - moon.longitude_deg;
  return Sqrt(dl * dl + beta * beta);
}

float ShadowDistance(float xm, float ym, float xs, float ys) {
  const float dx = xm - xs;
  const float dy = ym - ys;
  return Sqrt(dx * dx + dy * dy);
}

int LunarEclipseGrade(float distance) {
  if (distance < 1.0f) return 2;
  if (distance < 2.2f) return 1;
  return 0;
}

MoonSymbols MoonSymbolsDrawn(bool solarEclipse, float moonAltitude) {
  return {solarEclipse, moonAltitude >= 0.0f};
}

bool FullMoonInShadow(PhaseClass phase, int lunarGrade) {
  return phase == PhaseClass::Full && lunarGrade > 0;
}

EclipseMeasures MeasureEclipses(float sunLongitude, const ChartPosition& antiSolar,
                                const MoonPosition& moon, PhaseClass phase, float latitude,
                                float gmtHours) {
  const float separation = SunMoonSeparation(sunLongitude, moon, latitude, gmtHours);
  const float shadowDistance = ShadowDistance(moon.chart.x, moon.chart.y, antiSolar.x, antiSolar.y);
  return ShownEclipses(separation, IsSolarEclipse(separation), shadowDistance,
                       LunarEclipseGrade(shadowDistance), phase, moon.chart.alt_deg);
}

EclipseMeasures ShownEclipses(float separation, bool solar, float shadowDistance, int lunarGrade,
                              PhaseClass phase, float moonAltitude) {
  EclipseMeasures e;
  e.separation = separation;
  e.solar = solar;
  e.shadowDistance = shadowDistance;
  e.lunarGrade = lunarGrade;
  e.moonSymbols = MoonSymbolsDrawn(e.solar, moonAltitude);
  e.lunarShown = FullMoonInShadow(phase, e.lunarGrade) &&
                 (e.moonSymbols.inSolarView || e.moonSymbols.inOwnPlace);
  return e;
}

}  // namespace astro
