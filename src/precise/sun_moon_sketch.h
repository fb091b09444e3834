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

// Degrees; for TT within the precise years (the last era's bound beyond).
double SketchErrorDeg(const Instant& instant);

}  // namespace precise
