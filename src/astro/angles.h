// Angle operations and coordinate transformations (degrees; right ascension in
// degrees too; sidereal time and hour angles in hours). Each operation keeps
// its own pi: ArcCos and AltitudeParallax 3.1415927 (float), the ecliptic
// conversions 3.141592654, EquatorialToChart 3.1415926.
#pragma once

#include "astro/types.h"

namespace astro {

// Brings an angle into (0, 360] (0 -> 360, 360 stays) by the float
// subtraction loops of 360000, 36000, 3600 and 360 degrees. Also the single
// turn wrap of the orbits ("while above 360 subtract 360, if not positive add
// 360"): the larger steps before the last loop are exact for |a| < 2^26, so
// the result is the same. Every finite value gives the loops' own result at
// once (runs of identical rounded steps are jumped over); from about 8.8e12
// on, where subtracting 360000 no longer changes a float, the exact remainder
// is used instead. NaN stays NaN; +-inf gives NaN.
float ReduceAngle(float angle);

// A double brought into [0, period), -0 as 0: degrees with 360, hours with
// 24. For what is shown and for the precise sky's places; the chart's own
// arithmetic reduces with ReduceAngle.
double Wrapped(double value, double period);

// Shifts `a` by half turns until -90 <= a - ref <= 90: while a - ref > 90,
// a -= 180; while a - ref < -90, a += 180; both repeated until neither holds.
// Far-off or huge values (more than 1024 half turns) are moved in one jump;
// where floats near `ref` are too coarse to land within 90 degrees the value
// reached is returned. An infinite a or ref gives NaN; NaN passes through.
float QuadrantCorrection(float a, float ref);

// Arc cosine in radians for x in [-1, 1], exact at 0, 1 and -1. NaN outside.
float ArcCos(float x);

// Ecliptic longitude/latitude -> right ascension, within 90 degrees of lambda
// (not reduced); the obliquity depends on the year.
float EclipticToRightAscension(float lambda, float beta, float year);
// Ecliptic longitude/latitude -> declination, fixed obliquity 0.40893063 rad.
float EclipticToDeclination(float lambda, float beta);

// Right ascension and declination -> altitude, azimuth and the chart plane,
// for the observer's latitude and local sidereal time. Points below the
// horizon get a position too (rho > 180).
ChartPosition EquatorialToChart(const Horizon& horizon, const EquatorialPoint& point);

// Displacement (degrees) of a near body of horizontal parallax p by parallax,
// with the hour angle 15 * (gmtHours - 12) degrees.
float AltitudeParallax(float parallax, float latitude, float dec, float gmtHours);

}  // namespace astro
