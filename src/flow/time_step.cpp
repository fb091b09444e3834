// Time steps on the chart.
#include "flow/time_step.h"

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "base/units.h"
#include "screen/keys.h"

namespace flow {
namespace {

constexpr int kMinutesPerDay = static_cast<int>(units::kMinutesPerDay);
constexpr int kMinutesPerHour = static_cast<int>(units::kMinutesPerHour);
constexpr float kYearLimit = 16777216.0f;  // 2^24: beyond it floats skip years

// A float holding a whole number within (-limit, limit), as an int.
base::Result<int> WholeNumber(float value, float limit, const std::string& what) {
  if (!(std::fabs(value) < limit) || std::trunc(value) != value) {
    return base::Fail("the " + what + " is not a whole number below " +
                      std::to_string(static_cast<long>(limit)));
  }
  return static_cast<int>(value);
}

}  // namespace

int StepMinutes(const screen::Key& key) {
  using screen::ScanCode;
  static constexpr struct {
    ScanCode code;
    int minutes;
  } kSteps[] = {
      {ScanCode::Right, 10},           {ScanCode::Left, -10},
      {ScanCode::Up, kMinutesPerHour}, {ScanCode::Down, -kMinutesPerHour},
      {ScanCode::PageUp, kMinutesPerDay}, {ScanCode::PageDown, -kMinutesPerDay},
  };
  for (const auto& step : kSteps) {
    if (screen::IsExtendedKey(key, step.code)) return step.minutes;
  }
  return 0;
}

base::Result<astro::ObservationEpoch> SteppedEpoch(const astro::ObservationEpoch& epoch,
                                                   int minutes) {
  const base::Result<int> year = WholeNumber(epoch.year, kYearLimit, "year");
  if (!year) return year.error();
  const base::Result<int> month = WholeNumber(epoch.month, 13.0f, "month");
  if (!month) return month.error();
  const base::Result<int> day = WholeNumber(epoch.day, 32.0f, "day");
  if (!day) return day.error();
  astro::CivilDay civil{*year, *month, *day};
  if (!astro::IsCivilDay(civil)) return base::Fail("the date is not a day of the calendar");
  if (!(epoch.gmt_h >= 0.0f && epoch.gmt_h <= 24.0f)) {
    return base::Fail("the time is outside 0-24 hours");
  }

  // Minutes from the start of the day; whole days carry into the date.
  const double startMinute =
      static_cast<double>(epoch.gmt_h) * static_cast<double>(kMinutesPerHour);
  return astro::MinuteEpoch(civil, std::lround(startMinute) + minutes);
}

}  // namespace flow
