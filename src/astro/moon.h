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

// The class of a phase value: the shape of the Moon symbol and the name of the
// phase. The ranges are closed towards new Moon and open towards full Moon;
// the two almost-full ranges (8.75 <= |k| <= 9.9) are closed on both sides.
enum class PhaseClass {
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
  None,              // k is not a number
};
PhaseClass ClassifyPhase(float k);

struct MoonPosition {
  float longitude_deg = 0.0f;  // lambda_m, degrees, not reduced
  float latitude_deg = 0.0f;   // beta_m, degrees
  float ra_deg = 0.0f;         // right ascension, degrees, within 90 of lambda_m
  float dec_deg = 0.0f;        // declination, degrees
  ChartPosition chart;
  float phase = 0.0f;      // PhaseValue k
  float parallax = 0.0f;   // horizontal parallax, degrees
};
// The chart builder's Moon step: DayCount of the date afresh, LunarPosition,
// right ascension, declination and EquatorialToChart.
MoonPosition ComputeMoonPosition(const ObservationEpoch& epoch, const Horizon& horizon);

}  // namespace astro
