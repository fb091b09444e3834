// The numbers the rooms share, each named once: angle units, the day's
// divisions and the Earth's size. Double precision; the chart's own float
// arithmetic keeps its model's constants (astro/precision.h).
#pragma once

#include <cstdint>
#include <numbers>

namespace units {

// Angles.
inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;
inline constexpr double kDegPerRad = 180.0 / std::numbers::pi;
inline constexpr double kDegPerHour = 15.0;  // of right ascension or hour angle

constexpr double Radians(double degrees) { return degrees * kRadPerDeg; }
constexpr double Degrees(double radians) { return radians * kDegPerRad; }
constexpr double DegreesFromHours(double hours) { return hours * kDegPerHour; }
constexpr double HoursFromDegrees(double degrees) { return degrees / kDegPerHour; }

// The day.
inline constexpr std::int64_t kSecondsPerMinute = 60;
inline constexpr std::int64_t kMinutesPerHour = 60;
inline constexpr std::int64_t kMinutesPerDay = 1440;
inline constexpr std::int64_t kSecondsPerHour = 3600;
inline constexpr std::int64_t kSecondsPerDay = 86400;

// The Earth's equatorial radius (WGS84), km.
inline constexpr double kEarthEquatorialRadius_km = 6378.137;

}  // namespace units
