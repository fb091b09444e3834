// The Moon: position, phase and parallax from mean motions since day 0 of the
// day count with the classical periodic corrections. Degrees, pi = 3.1415927
// (float) in every conversion.
#pragma once

#include "astro/types.h"

namespace astro {

struct LunarResult {
  float longitude = 0.0f;  // lambda_m, not reduced (may lie a little below 0 or above 360)
  float latitude = 0.0f;   // beta_m
  float phase = 0.0f;      // PhaseValue k: 10 x illuminated fraction, < 0 waning
  float parallax = 0.0f;   // horizontal parallax, degrees
};
// dayCount: DayCount of the date (whole days); gmtHours: time of day.
LunarResult LunarPosition(float dayCount, float gmtHours);

// PhaseValue from the phase angle phi = l'' + (180 - lambda_sun): phi is
// brought into [0, 360] by whole turns, then k = (cos phi + 1) / 2 * 10,
// negated when sin phi > 0. phi = 180 gives +0, phi = 0 gives +10. A
// non-finite phi gives NaN.
float PhaseValue(float phaseAngle);

struct MoonPosition {
  float longitude = 0.0f;
  float latitude = 0.0f;
  float ra = 0.0f;
  float dec = 0.0f;
  ChartPosition chart;
  float phase = 0.0f;
  float parallax = 0.0f;
};
// The chart builder's Moon step: DayCount of the date afresh, LunarPosition,
// right ascension, declination and EquatorialToChart.
MoonPosition ComputeMoonPosition(const ObservationEpoch& epoch, float lst, float latitude);

}  // namespace astro
