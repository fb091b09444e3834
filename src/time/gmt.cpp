// GMT instants, their civil dates, the precise and chart epochs, text forms.
#include "time/gmt.h"

#include <cmath>
#include <cstdio>

#include "base/units.h"

namespace tempo {
namespace {

constexpr astro::CivilDay kUnixDay{1970, 1, 1};
constexpr double kMjdOf1970_days = 40587.0;

}  // namespace

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

UnixSeconds FromGmt(astro::CivilDay day, std::int64_t secondOfDay) {
  return astro::DaysBetween(kUnixDay, day) * units::kSecondsPerDay + secondOfDay;
}

CivilTime ToGmt(UnixSeconds instant) {
  const std::int64_t days = FloorDiv(instant, units::kSecondsPerDay);
  return {astro::DayAfter(kUnixDay, days), static_cast<int>(instant - days * units::kSecondsPerDay)};
}

GmtInstant FromUt1Mjd(double ut1_mjd_days) {
  // Seconds of the MJD count first (the fraction is then exact), 1970 after.
  const double seconds = ut1_mjd_days * static_cast<double>(units::kSecondsPerDay);
  const double whole = std::floor(seconds);
  return {static_cast<std::int64_t>(whole) -
              static_cast<std::int64_t>(kMjdOf1970_days) * units::kSecondsPerDay,
          seconds - whole};
}

UnixSeconds NearestSecond(const GmtInstant& instant) {
  return instant.whole_s + (instant.fraction_s >= 0.5 ? 1 : 0);
}

UnixSeconds NearestMinute(const GmtInstant& instant) {
  const std::int64_t minute = FloorDiv(instant.whole_s, units::kSecondsPerMinute);
  const double into_s = static_cast<double>(instant.whole_s - minute * units::kSecondsPerMinute) +
                        instant.fraction_s;
  return (minute + (into_s >= 30.0 ? 1 : 0)) * units::kSecondsPerMinute;
}

CivilTime SecondOfUt1(double ut1_mjd_days) { return ToGmt(NearestSecond(FromUt1Mjd(ut1_mjd_days))); }

base::Result<precise::Instant> PreciseInstant(astro::CivilDay day, double secondOfDay) {
  // Hours as second / 3600: for a whole minute the same double as minute / 60.
  return precise::InstantFromCivil({static_cast<double>(day.year), static_cast<double>(day.month),
                                    static_cast<double>(day.day),
                                    secondOfDay / static_cast<double>(units::kSecondsPerHour)});
}

astro::ObservationEpoch ChartEpoch(astro::CivilDay day, std::int64_t minuteOfDay) {
  return astro::MinuteEpoch(day, minuteOfDay);
}

astro::ObservationEpoch ChartEpoch(UnixSeconds instant) {
  const CivilTime gmt = ToGmt(instant);
  astro::ObservationEpoch epoch = ChartEpoch(gmt.day, gmt.second / units::kSecondsPerMinute);
  const int beyond_s = gmt.second % units::kSecondsPerMinute;
  if (beyond_s != 0) {
    epoch.gmt_h += static_cast<float>(beyond_s) / static_cast<float>(units::kSecondsPerHour);
  }
  return epoch;
}

std::string IsoDateText(astro::CivilDay day) {
  char text[48];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

std::string DayText(astro::CivilDay day) {
  return std::to_string(day.day) + "." + std::to_string(day.month) + "." + std::to_string(day.year);
}

std::string MinuteText(int minuteOfDay) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
  return text;
}

std::string SecondText(int secondOfDay) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60,
                secondOfDay % 60);
  return text;
}

}  // namespace tempo
