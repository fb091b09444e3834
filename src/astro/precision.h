// The program's arithmetic, in one place.
//
// Every quantity the program keeps is a single-precision float. Sines,
// cosines, tangents, arc tangents and square roots are evaluated in double
// precision on their (float or double) argument and the result is rounded to
// float, as if stored in a single-precision variable. Constants written with
// more digits than a float holds are doubles: an expression that uses one is
// evaluated in double and rounded to float where its result is stored (Store).
// Each operation keeps its own value of pi; the common ones are named here.
#pragma once

#include <cmath>

namespace astro {

inline float Store(double value) { return static_cast<float>(value); }

inline float Sin(double radians) { return static_cast<float>(std::sin(radians)); }
inline float Cos(double radians) { return static_cast<float>(std::cos(radians)); }
inline float Tan(double radians) { return static_cast<float>(std::tan(radians)); }
inline float Atan(double x) { return static_cast<float>(std::atan(x)); }
inline float Sqrt(double x) { return static_cast<float>(std::sqrt(x)); }

// The values of pi in use. A "single" pi is the float nearest the decimal;
// the others are double constants.
constexpr float kPiSingle = 3.1415927f;      // ArcCos, AltitudeParallax, precession, ...
constexpr float kPiSingleLow = 3.1415925f;   // constellation identification
constexpr double kPi7 = 3.1415926;           // EquatorialToChart, planet projections
constexpr double kPi10 = 3.141592654;        // ecliptic conversions, Kepler

}  // namespace astro
