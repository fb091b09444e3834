// The program's arithmetic, in one place.
//
// Every quantity the program keeps is a single-precision float. Sines,
// cosines, tangents, arc tangents and square roots are evaluated in double
// precision on their (float or double) argument and the result is rounded to
// float, as if stored in a single-precision variable. Constants written with
// more digits than a float holds are doubles: an expression that uses one is
// evaluated in double as a whole and rounded to float where its result is
// stored (Store). An expression of floats and small whole constants only
// stays in float arithmetic.
// Each operation keeps its own value of pi; the common ones are named here.
// The type of the pi passed to Radians/Degrees selects the precision of the
// conversion: a float pi converts in float, a double pi in double.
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
constexpr float kPiSingle = 3.1415927f;      // ArcCos, AltitudeParallax, precession, Sun, Moon
constexpr float kPiSingleLow = 3.1415925f;   // constellation identification
constexpr double kPi7 = 3.1415926;           // EquatorialToChart, planet projections
constexpr double kPi10 = 3.141592654;        // ecliptic conversions, Kepler

// Degrees to radians as pi * x / 180, in the precision of the given pi.
constexpr float Radians(float degrees, float pi) { return pi * degrees / 180.0f; }
constexpr double Radians(float degrees, double pi) { return pi * degrees / 180.0; }
// Radians to degrees as x * 180 / pi, in the precision of the given pi.
constexpr float Degrees(float radians, float pi) { return radians * 180.0f / pi; }
constexpr double Degrees(float radians, double pi) { return radians * 180.0 / pi; }

// 1 - s^2 in float, for the square roots of arc sines and arc cosines. When
// rounding has pushed |s| a hair above 1 the difference would be negative and
// its root NaN; it is taken as 0 then (|s| = 1, an angle of +-90 degrees).
// NaN stays NaN.
inline float OneMinusSquare(float s) {
  const float v = 1.0f - s * s;
  return v < 0.0f ? 0.0f : v;
}

// Truncation toward zero of a float, as a float (never through an integer).
inline float Trunc(float x) { return std::trunc(x); }

}  // namespace astro
