// Fixed Keplerian elements of the Earth, the eight planets and the Sun's
// apparent orbit, epoch EphemerisDays 0 (31 December 1974, 0 h GMT).
// Columns: period T in tropical years, eccentricity e, longitude at the epoch
// and longitude of the perihelion (of the perigee for the Sun) in degrees,
// semi-major axis in AU, longitude of the ascending node and inclination in
// degrees. Unused entries (Earth: node, inclination; Sun: all but e and the
// two longitudes) are 0.
#pragma once

#include <array>

#include "astro/planets.h"

namespace astro {

enum class ElementRow { Earth, Pluto, Neptune, Uranus, Saturn, Jupiter, Mars, Venus, Mercury, Sun };

inline constexpr std::array<OrbitalElements, 10> kOrbitalElements = {{
    //  T           e          epsilon     varpi       a           Omega       i
    {1.0000387f, 0.01672f, 99.53431f, 102.51044f, 1.0f, 0.0f, 0.0f},                // Earth
    {246.378f, 0.246115f, 202.3345f, 224.258f, 39.29976f, 109.9965f, 17.14451f},    // Pluto
    {164.79558f, 0.008586f, 249.91463f, 44.40592f, 30.05796f, 131.50507f, 1.77236f},  // Neptune
    {84.01247f, 0.04725f, 205.78287f, 170.25471f, 19.181854f, 73.87283f, 0.77316f},   // Uranus
    {29.45771f, 0.05563f, 104.17278f, 92.55833f, 9.538844f, 113.43842f, 2.48933f},    // Saturn
    {11.86224f, 0.04846f, 355.21414f, 13.91992f, 5.202804f, 100.19608f, 1.3045f},     // Jupiter
    {1.88089f, 0.093382f, 249.6292f, 335.59882f, 1.523691f, 49.36466f, 1.84983f},     // Mars
    {0.61521f, 0.006785f, 310.97452f, 131.21928f, 0.723332f, 76.45475f, 3.39438f},    // Venus
    {0.24085f, 0.205629f, 320.66306f, 77.06645f, 0.387099f, 48.03493f, 7.00427f},     // Mercury
    {0.0f, 0.01672f, 279.04147f, 282.5104f, 0.0f, 0.0f, 0.0f},                        // Sun
}};

constexpr const OrbitalElements& Elements(ElementRow row) {
  return kOrbitalElements[static_cast<int>(row)];
}

}  // namespace astro
