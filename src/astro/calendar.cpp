// Calendar arithmetic in single precision; products with 30.6, 0.0012, 17.4
// and 20 are formed in double and stored as floats.
#include "astro/calendar.h"

#include <cstdio>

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

float LeapRuleYear(float year) { return year < 0.0f ? year + 1.0f : year; }

float DayOfYear(float day, float month, float year) {
  return DaysBeforeMonth(month, IsLeapYear(year)) + day;
}

float DayCount(float day, float month, float year) {
  const float p = DaysBeforeMonth(month, IsLeapYear(LeapRuleYear(year)));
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

namespace {

// The astronomical year of a year of the count (-1 is 0).
std::int64_t AstronomicalYear(int year) { return year < 0 ? std::int64_t{year} + 1 : year; }

bool IsLeapInCount(int year) {
  const std::int64_t y = AstronomicalYear(year);
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1 March of astronomical year 0 (1 BC) to a day.
std::int64_t DayNumber(CivilDay d) {
  std::int64_t y = AstronomicalYear(d.year);
  std::int64_t m = d.month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m - 3) + 2) / 5 + d.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapInCount(year)) return 29;
  return kDays[month - 1];
}

bool IsCivilDay(CivilDay d) {
  return d.year != 0 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

CivilDay NextDay(CivilDay d) {
  if (d.day < DaysInMonth(d.year, d.month)) return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year == -1 ? 1 : d.year + 1, 1, 1};
}

CivilDay PreviousDay(CivilDay d) {
  if (d.day > 1) return {d.year, d.month, d.day - 1};
  if (d.month > 1) return {d.year, d.month - 1, DaysInMonth(d.year, d.month - 1)};
  const int year = d.year == 1 ? -1 : d.year - 1;
  return {year, 12, 31};
}

std::int64_t DaysBetween(CivilDay from, CivilDay to) { return DayNumber(to) - DayNumber(from); }

ObservationEpoch MinuteEpoch(CivilDay day, int minuteOfDay) {
  const float hours = static_cast<float>(minuteOfDay / 60) +
                      static_cast<float>(minuteOfDay % 60) / 60.0f;
  return {static_cast<float>(day.year), static_cast<float>(day.month),
          static_cast<float>(day.day), hours};
}

std::optional<CivilDay> DayFromDateText(std::string_view text) {
  // MM-DD-YYYY, or Y-M-D: three runs of digits of the allowed lengths.
  const bool monthFirst = text.size() == 10 && text[2] == '-' && text[5] == '-';
  const std::size_t maxDigits[3] = {monthFirst ? 2u : 4u, 2, monthFirst ? 4u : 2u};
  int parts[3] = {0, 0, 0};
  std::size_t part = 0;
  std::size_t digits = 0;
  for (const char c : text) {
    if (c == '-' && part < 2 && digits > 0) {
      ++part;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < maxDigits[part]) {
      parts[part] = parts[part] * 10 + (c - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || digits == 0) return std::nullopt;
  const CivilDay day = monthFirst ? CivilDay{parts[2], parts[0], parts[1]}
                                  : CivilDay{parts[0], parts[1], parts[2]};
  if (day.year < 1 || !IsCivilDay(day)) return std::nullopt;
  return day;
}

std::string DateText(CivilDay day) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day.month, day.day, day.year);
  return text;
}

}  // namespace astro
