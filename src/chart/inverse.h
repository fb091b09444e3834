// From a clicked pixel back to the sky, in catalogue coordinates (epoch 1975).
#pragma once

#include "astro/types.h"

namespace chart {

struct SkyPoint {
  float ra_deg = 0.0f;           // right ascension, degrees, epoch 1975
  float dec_deg = 0.0f;          // declination, degrees, epoch 1975
  float alt_deg = 0.0f;          // altitude, degrees; < 0 outside the horizon circle
  bool hasPosition = false;  // false at the centre pixel, which has no azimuth
};

// Azimuth in degrees from north through east of a chart-plane offset (east,
// north) in pixels: 90 due east, 180 south, 270 west, 360 (not 0) due north.
// The offset (0, 0) has no azimuth; the result is then meaningless.
float PixelAzimuth(float east, float north);

// The sky point under pixel (x, y) for the observer's horizon (latitude and
// local sidereal time) and the year of observation: ra and dec for the
// epoch 1975, alt = 90 - (distance from the centre) / 2.
// The centre pixel gives alt 90, hasPosition false and ra = dec = 0. A
// non-finite x or y counts as outside the horizon circle: alt -90, no position.
SkyPoint PixelToSky(float x, float y, const astro::Horizon& horizon, float year);

}  // namespace chart
