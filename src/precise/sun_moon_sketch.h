// A rough Sun-Moon sky for ruling out eclipses at a few microseconds a
// minute: the Moon from eraMoon98, the Sun opposite eraPlan94's Earth-Moon
// barycentre, carried to the mean equator of date by precession alone and
// turned by the mean sidereal time; no nutation, aberration nor light time.
// Everything seen from the observer (places, altitudes, semi-diameters, the
// eclipses, the phase) is computed from those vectors by the code
// ComputeSunMoonSky uses.
//
// SketchErrorDeg bounds how far any angle of the sketch (equatorial and
// ecliptic places, altitudes, semi-diameters, the Sun-Moon separation, the
// shadow's distance and radii) lies from the full theory's at that instant.
// eraMoon98 follows ELP-2000/82B to about 20" near 2000, but its mean
// elements drift from it by degrees at the ends of the precise years, so the
// bound is a table by era (precise/sketch_error_table.h), checked by the
// tests at instants of their own.
#pragma once

#include "precise/precise.h"

namespace precise {

Sky SketchSunMoonSky(const Instant& instant, const Observer& observer);

// The sketch's sky with the rate at which its elongation (the Moon's
// ecliptic longitude of date less the Sun's) grows, from the two theories'
// velocities; within kSketchElongationRateErrorDegPerH of the full theory's.
struct SunMoonSketch {
  Sky sky;
  double elongation_rate_deg_per_h = 0.0;
  double moon_latitude_rate_deg_per_h = 0.0;  // the Moon's ecliptic latitude
};
SunMoonSketch SketchSunMoon(const Instant& instant, const Observer& observer);

// How far the full theory's elongation can run ahead of the sketch's rate,
// for skipping towards the next syzygy. The sketch's rate is within 0.0026
// degrees per hour of the full theory's (measured every four centuries from
// -4800 to 9999 and over years at both ends; 0.0001 around 2000: eraMoon98's
// periodic terms turn with its drifting mean elements); the bound has about
// twice that.
inline constexpr double kSketchElongationRateErrorDegPerH = 0.005;
// The full theory's elongation changes its rate by at most 0.00089 degrees
// per hour per hour in every era (measured at hourly second differences over
// four years at -4800, 2000 and 9995 and every 400 years between): the
// equation of the centre (6.3 degrees over the anomalistic month) and the
// evection and variation. The bound has a margin of 70 %.
inline constexpr double kElongationAccelerationDegPerH2 = 0.0015;
// The same for the Moon's ecliptic latitude: the sketch's rate within 0.0014
// degrees per hour of the full theory's (the Sun's latitude moves by less
// than 0.00005), and the full theory's latitudes of the Moon less or plus the
// Sun's change their rate by at most 0.00063 degrees per hour per hour (the
// Moon's 5.1 degrees turned by the draconic month), measured at eras from
// -4800 to 9995.
inline constexpr double kSketchLatitudeRateErrorDegPerH = 0.003;
inline constexpr double kLatitudeAccelerationDegPerH2 = 0.001;

// Degrees; for TT within the precise years (the last era's bound beyond).
double SketchErrorDeg(const Instant& instant);

}  // namespace precise
