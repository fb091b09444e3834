// Pixel -> altitude and azimuth -> hour angle and declination -> right
// ascension of date -> catalogue position (epoch 1975).
#include "chart/inverse.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/precision.h"
#include "chart/frame.h"
#include "chart/sky_source.h"

namespace chart {

namespace {

float Radians(float degrees) { return astro::RadiansInSingle(degrees, astro::kPiSingle); }
float Degrees(float radians) { return astro::DegreesInSingle(radians, astro::kPiSingle); }

}  // namespace

float PixelAzimuth(float east, float north) {
  if (north == 0.0f) return east > 0.0f ? 90.0f : 270.0f;
  if (east == 0.0f) return north > 0.0f ? 360.0f : 180.0f;
  const float a = Degrees(astro::Atan(std::fabs(north) / std::fabs(east)));
  if (east > 0.0f) return north > 0.0f ? 90.0f - a : 90.0f + a;
  return north < 0.0f ? 270.0f - a : 270.0f + a;
}

SkyPoint PixelToSky(float x, float y, const astro::Horizon& horizon, float year) {
  const float latitude = horizon.latitude_deg;
  const float lst = horizon.lst_h;
  SkyPoint result;
  // A pixel that is not a number, or infinitely far, lies outside the horizon
  // circle: altitude -90 and no position.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    result.alt_deg = -90.0f;
    return result;
  }

  const float east = kCentreX - x;
  const float north = kCentreY - y;
  const double e = east;
  const double n = north;
  const float h = astro::Store(90.0 - std::sqrt(e * e + n * n) / astro::kChartPixelsPerDegree);
  result.alt_deg = h;
  // The centre pixel (the zenith) has no azimuth and so no hour angle.
  if (east == 0.0f && north == 0.0f) return result;

  const float azimuth = PixelAzimuth(east, north);
  float dec;
  float hourAngle;  // degrees
  if (latitude == 90.0f) {
    dec = h;
    hourAngle = azimuth - 180.0f;
  } else if (latitude == -90.0f) {
    dec = -h;
    hourAngle = 360.0f - azimuth;
  } else {
    // The sine of the declination is formed wholly in double, sines and
    // cosines included, and stored once.
    const double sinH = astro::SinDouble(Radians(h));
    const double cosH = astro::CosDouble(Radians(h));
    const double sinPhi = astro::SinDouble(Radians(latitude));
    const double cosPhi = astro::CosDouble(Radians(latitude));
    const double cosA = astro::CosDouble(Radians(azimuth));
    const float s = astro::Store(cosA * (cosH * cosPhi) + sinH * sinPhi);
    if (s == 1.0f || s == -1.0f) {
      // A celestial pole under the pointer.
      dec = s == 1.0f ? 90.0f : -90.0f;
      hourAngle = 15.0f;
    } else {
      // 1 - s^2 and its root are floats. The numerator and the denominator
      // reuse the double sines and cosine above and are each stored before
      // the division, which can carry the quotient just beyond +-1 (pixels on
      // x = 320).
      const float cosDec = astro::Sqrt(astro::OneMinusSquare(s));
      dec = Degrees(astro::Atan(s / cosDec));
      const float numerator = astro::Store(sinH - sinPhi * s);
      const float denominator = astro::Store(cosDec * cosPhi);
      float c = numerator / denominator;
      if (c < -1.0f) c = -1.0f;
      if (c > 1.0f) c = 1.0f;
      hourAngle = Degrees(astro::ArcCos(c));
      if (!(astro::Sin(Radians(azimuth)) < 0.0f)) hourAngle = 360.0f - hourAngle;
    }
  }

  float t = hourAngle / 15.0f;
  if (t < 0.0f) t = t + 24.0f;
  float ra0 = 15.0f * (lst - t);
  if (ra0 < 0.0f) ra0 = ra0 + 360.0f;

  const astro::EquatorialPoint p = PrecessPosition(ra0, dec, year, PrecessionDirection::Backward);
  result.ra_deg = p.ra_deg;
  result.dec_deg = p.dec_deg;
  result.hasPosition = true;
  return result;
}

PixelInverse DefaultPixelInverse(const astro::Horizon& horizon, float year) {
  return [horizon, year](float x_px, float y_px) { return PixelToSky(x_px, y_px, horizon, year); };
}

}  // namespace chart
