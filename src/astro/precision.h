// The program's arithmetic, in one place.
//
// Every quantity the program keeps is a single-precision float, and an
// operation between two floats (or a float and a small whole number such as
// 2, 180 or 360) is a float operation with a float result. Only the constants
// an operation names as double (the values of pi written with more digits, the
// Moon's periods and amplitudes, the year lengths of the orbits, 23.82 of the
// precession) are doubles: an operation with one of them is done in double and
// its result rounded to float where it is stored (Store).
//
// Sines, cosines, tangents, arc tangents and square roots take a float
// argument, are evaluated in double and give a float. A radian value is itself
// a float: pi * x / 180 is formed in float with a float pi (RadiansInSingle),
// or in double with a double pi and rounded once (RadiansViaDouble). Only two
// steps keep an angle and its sine or cosine in double, and say so where they
// do: the projection into the chart plane (RadiansInDouble, SinDouble) and the
// sine of the declination in the inverse projection.
//
// Back to degrees, x * 180 / pi is evaluated left to right: x * 180 is a float
// product, and the division by a double pi is in double (DegreesOverDoublePi,
// stored by the caller where the step stores it) or by a float pi in float
// (DegreesInSingle).
//
// Each operation keeps its own value of pi; the common ones are named here.
#pragma once

#include <cmath>

namespace astro {

inline float Store(double value) { return static_cast<float>(value); }

// Trigonometry on a float argument, evaluated in double, rounded to float.
// The double overloads are deleted so that an angle formed in double cannot
// slip in without being rounded first.
// (The argument is widened first: std::sin of a float would be the float
// function.)
inline float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
inline float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
inline float Tan(float radians) { return static_cast<float>(std::tan(static_cast<double>(radians))); }
inline float Atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
inline float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Sin(double) = delete;
float Cos(double) = delete;
float Tan(double) = delete;
float Atan(double) = delete;
float Sqrt(double) = delete;

// Sine and cosine kept in double, for the steps stated wholly in double.
inline double SinDouble(double radians) { return std::sin(radians); }
inline double CosDouble(double radians) { return std::cos(radians); }

// The values of pi in use. A "single" pi is the float nearest the decimal;
// the others are double constants.
constexpr float kPiSingle = 3.1415927f;      // ArcCos, AltitudeParallax, precession, Sun, Moon
constexpr float kPiSingleLow = 3.1415925f;   // constellation identification
constexpr double kPi7 = 3.1415926;           // EquatorialToChart, planet projections
constexpr double kPi10 = 3.141592654;        // ecliptic conversions, Kepler

// Degrees to radians, pi * x / 180.
// In float throughout, with a float pi.
constexpr float RadiansInSingle(float degrees, float pi) { return pi * degrees / 180.0f; }
// In double with a double pi, rounded once to the float a trig function takes.
inline float RadiansViaDouble(float degrees, double pi) { return Store(pi * degrees / 180.0); }
// In double and kept in double: the chart-plane projection only.
constexpr double RadiansInDouble(float degrees, double pi) { return pi * degrees / 180.0; }

// Radians to degrees, x * 180 / pi.
// In float throughout, with a float pi.
constexpr float DegreesInSingle(float radians, float pi) { return radians * 180.0f / pi; }
// x * 180 rounded to float, then divided by a double pi in double; the
// caller stores (or adds to a float first and then stores) the result.
constexpr double DegreesOverDoublePi(float radians, double pi) {
  const float product = radians * 180.0f;
  return product / pi;
}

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
