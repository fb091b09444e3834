// From a clicked pixel back to the sky, in catalogue coordinates (epoch 1975).
#pragma once

namespace chart {

struct SkyPoint {
  float ra = 0.0f;
  float dec = 0.0f;
  float alt = 0.0f;          // < 0 outside the horizon circle
  bool hasPosition = false;  // false at the centre pixel, which has no azimuth
};

SkyPoint PixelToSky(float x, float y, float latitude, float lst, float year);

}  // namespace chart
