// The Moon: position, phase and parallax.
#pragma once

#include "astro/types.h"

namespace astro {

struct LunarResult {
  float longitude = 0.0f;  // lambda_m, not reduced
  float latitude = 0.0f;   // beta_m
  float phase = 0.0f;      // PhaseValue k: 10 x illuminated fraction, < 0 waning
  float parallax = 0.0f;   // horizontal parallax, degrees
};
LunarResult LunarPosition(float dayCount, float gmtHours);

struct MoonPosition {
  float longitude = 0.0f;
  float latitude = 0.0f;
  float ra = 0.0f;
  float dec = 0.0f;
  ChartPosition chart;
  float phase = 0.0f;
  float parallax = 0.0f;
};
// The chart builder's Moon step.
MoonPosition ComputeMoonPosition(const ObservationEpoch& epoch, float lst, float latitude);

}  // namespace astro
