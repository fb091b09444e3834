// Solar and lunar eclipse tests.
#pragma once

#include "astro/moon.h"

namespace astro {

constexpr float kSolarEclipseLimit = 0.5624f;  // degrees

float SunMoonSeparation(float sunLongitude, const MoonPosition& moon, float latitude,
                        float gmtHours);
inline bool IsSolarEclipse(float separation) { return separation <= kSolarEclipseLimit; }

// Distance of the Moon from the anti-solar point in the chart plane (chart units).
float ShadowDistance(float xm, float ym, float xs, float ys);
// 0 none, 1 partial (d < 2.2), 2 total (d < 1).
int LunarEclipseGrade(float distance);

}  // namespace astro
