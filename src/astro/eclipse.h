// Solar and lunar eclipse tests: the Sun-Moon separation in ecliptic degrees
// and the Moon's distance from the anti-solar point in chart units (two per
// degree of zenith distance).
#pragma once

#include "astro/moon.h"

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

}  // namespace astro
