// Angle operations and coordinate transformations (degrees; right ascension in
// degrees too; sidereal time and hour angles in hours).
#pragma once

#include "astro/types.h"

namespace astro {

// Brings an angle into (0, 360] (0 -> 360, 360 stays). Reduces in place and
// returns the result. Huge values end at once with a defined result; NaN stays NaN.
float ReduceAngle(float& angle);
inline float Reduced(float angle) { return ReduceAngle(angle); }

// Arc cosine in radians for x in [-1, 1], exact at 0, 1 and -1.
float ArcCos(float x);

// Ecliptic longitude/latitude -> right ascension, within 90 degrees of lambda
// (not reduced); the obliquity depends on the year.
float EclipticToRightAscension(float lambda, float beta, float year);
// Ecliptic longitude/latitude -> declination, fixed obliquity.
float EclipticToDeclination(float lambda, float beta);

// Right ascension and declination -> altitude, azimuth and the chart plane,
// for latitude `latitude` and local sidereal time `lst` (hours).
ChartPosition EquatorialToChart(float lst, float latitude, float ra, float dec);

// Displacement (degrees) of a near body of horizontal parallax p by parallax.
float AltitudeParallax(float parallax, float latitude, float dec, float gmtHours);

}  // namespace astro
