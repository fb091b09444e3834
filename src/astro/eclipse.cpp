// Eclipse measures, in single precision.
#include "astro/eclipse.h"

#include "astro/angles.h"
#include "astro/precision.h"

namespace astro {

float SunMoonSeparation(float sunLongitude, const MoonPosition& moon, float latitude,
                        float gmtHours) {
  const float p = AltitudeParallax(moon.parallax, latitude, moon.dec, gmtHours);
  const float beta = moon.latitude - p;
  const float dl = sunLongitude - moon.longitude;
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

}  // namespace astro
