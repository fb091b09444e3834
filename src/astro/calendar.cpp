// Calendar arithmetic in single precision; products with 30.6, 0.0012, 17.4
// and 20 are formed in double and stored as floats.
#include "astro/calendar.h"

#include <array>
#include <cmath>

#include "astro/precision.h"

namespace astro {
namespace {

constexpr std::array<std::string_view, 7> kWeekdayNames = {
    " dimanche", " lundi", " mardi", " mercredi", " jeudi", " vendredi", " samedi"};

// Day count of 1 January of year 1 is 1; day 0 of the program's count is 720988.
constexpr float kDaysToEpoch = 720988.0f;
// 28 February 1700, a Sunday, in the same count.
constexpr float kSundayReference = 620606.0f;

// Days of the year before the first of `month`, under the given leap rule.
float DaysBeforeMonth(float month, bool leap) {
  if (month < 3.0f) {
    const float s = month - 1.0f;
    return leap ? Trunc(62.0f * s / 2.0f) : Trunc(63.0f * s / 2.0f);
  }
  const float s = month + 1.0f;
  const float days = Trunc(Store(30.6 * s));
  return leap ? days - 62.0f : days - 63.0f;
}

}  // namespace

bool IsLeapYear(float year) {
  const float q4 = year / 4.0f;
  if (q4 != Trunc(q4)) return false;
  const float q100 = year / 100.0f;
  const float q400 = year / 400.0f;
  return q100 != Trunc(q100) || q400 == Trunc(q400);
}

float DayOfYear(float day, float month, float year) {
  return DaysBeforeMonth(month, IsLeapYear(year)) + day;
}

float DayCount(float day, float month, float year) {
  const float adjusted = year < 0.0f ? year + 1.0f : year;
  const float p = DaysBeforeMonth(month, IsLeapYear(adjusted));
  float a;
  if (year > 0.0f) {
    const float y = year - 1.0f;
    a = 365.0f * y + Trunc(y / 4.0f) - Trunc(y / 100.0f) + Trunc(y / 400.0f);
  } else {
    const float y = year + 1.0f;
    a = 365.0f * y - 367.0f + Trunc(y / 4.0f) - Trunc(y / 100.0f) + Trunc(y / 400.0f);
  }
  return a + day + p - kDaysToEpoch;
}

float EphemerisDays(float day, float month, float year, float gmtHours) {
  return DayCount(day, month, year) + gmtHours / 24.0f;
}

int WeekdayIndex(float dayCount) {
  const float r = dayCount + kDaysToEpoch;
  const float s = std::floor(r - kSundayReference);
  if (!std::isfinite(s)) return 0;
  // fmod is exact on floats; the cycle runs on backwards below zero.
  float w = std::fmod(s, 7.0f);
  if (w < 0.0f) w += 7.0f;
  return static_cast<int>(w);  // a whole number in 0..6
}

std::string_view WeekdayName(float dayCount) { return kWeekdayNames[WeekdayIndex(dayCount)]; }

SiderealTimes SiderealTime(float dayOfYear, float year, float gmtHours, float longitude) {
  constexpr float kA = 0.065709f;
  constexpr float kC = 1.002743f;
  const float b = Store(17.4 + 0.0012 * (1975.0 - year) / 20.0);
  const float t0 = kA * dayOfYear - b;
  float gst = t0 + gmtHours * kC;
  if (gst >= 24.0f) gst -= 24.0f;
  if (gst <= 0.0f) gst += 24.0f;
  float lst = gst + longitude / 15.0f;
  if (lst >= 24.0f) lst -= 24.0f;
  if (lst < 0.0f) lst += 24.0f;
  return {gst, lst};
}

}  // namespace astro
