// Private to the eclipse finder (search.cpp, probe.cpp, open_event.cpp): a
// minute of a search's range and the rounding floor of the precise measures.
// Not for the other rooms: they call search.h and finder.h.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "base/units.h"
#include "eclipses/search.h"

namespace eclipses::detail {

constexpr int kMinutesPerDay = static_cast<int>(units::kMinutesPerDay);

// How far the full theory's measures may be from their exact values
// (degrees): the computation rounds at 1e-12.
constexpr double kPreciseNoise = 1e-7;

// A minute of the range: its place in the search (minutes from the first)
// and its day and minute.
struct Minute {
  std::int64_t index = 0;
  EclipseMoment at;
};

inline Minute Advance(Minute m, std::int64_t minutes) {
  m.index += minutes;
  const std::int64_t next = m.at.minute + minutes;
  if (next >= kMinutesPerDay) m.at.day = astro::DayAfter(m.at.day, next / kMinutesPerDay);
  m.at.minute = static_cast<int>(next % kMinutesPerDay);
  return m;
}

}  // namespace eclipses::detail
