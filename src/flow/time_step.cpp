// Time steps on the chart.
#include "flow/time_step.h"

#include <cmath>

#include "astro/calendar.h"

namespace flow {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr float kYearLimit = 16777216.0f;  // 2^24: beyond it floats skip years

// A float holding a whole number within (-limit, limit), as an int.
std::optional<int> WholeNumber(float value, float limit) {
  if (!(std::fabs(value) < limit) || std::trunc(value) != value) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

int StepMinutes(const screen::Key& key) {
  if (key.size() != 2 || key[0] != '\0') return 0;
  switch (key[1]) {
    case 77: return 10;                // Right
    case 75: return -10;               // Left
    case 72: return 60;                // Up
    case 80: return -60;               // Down
    case 73: return kMinutesPerDay;    // PageUp
    case 81: return -kMinutesPerDay;   // PageDown
    default: return 0;
  }
}

std::optional<astro::ObservationEpoch> SteppedEpoch(const astro::ObservationEpoch& epoch,
                                                    int minutes) {
  const std::optional<int> year = WholeNumber(epoch.year, kYearLimit);
  const std::optional<int> month = WholeNumber(epoch.month, 13.0f);
  const std::optional<int> day = WholeNumber(epoch.day, 32.0f);
  if (!year || !month || !day) return std::nullopt;
  astro::CivilDay civil{*year, *month, *day};
  if (!astro::IsCivilDay(civil)) return std::nullopt;
  if (!(epoch.gmt_h >= 0.0f && epoch.gmt_h <= 24.0f)) return std::nullopt;

  // Minutes from the start of the day; whole days carry into the date.
  return astro::MinuteEpoch(civil, std::lround(static_cast<double>(epoch.gmt_h) * 60.0) + minutes);
}

}  // namespace flow
