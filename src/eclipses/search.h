// The --eclipses mode: every interval of whole GMT minutes in a range of days
// during which the chart of a place announces an eclipse with its body above
// the horizon (the Sun for a solar eclipse, the Moon for a lunar one), or, in
// precise mode, during which the real sky shows one there.
//
// The search evaluates the sky minute by minute only where an eclipse is
// possible; elsewhere it jumps ahead by a safe bound on how fast the measures
// (Sun-Moon distance, Moon-shadow distance, phase, altitudes) can change. In
// precise mode it also jumps over minutes an eclipse surely goes on, and
// evaluates afterwards those that could hold its smallest measure or a
// stronger kind.
// Each minute's epoch is the one the chart forms from the date and "H:MM".
//
// This header holds the search's terms and the calls that collect its
// events; finder.h the finder that gives them one by one (with their
// circumstances), probe.h, open_event.h and finder_minutes.h its private
// parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "astro/calendar.h"
#include "astro/types.h"
#include "base/result.h"
#include "precise/sun_moon_fit.h"

namespace eclipses {

using astro::CivilDay;

enum class EclipseKind { Solar, LunarPenumbral, LunarPartial, LunarTotal };

struct EclipseMoment {
  CivilDay day;
  int minute = 0;  // of the day, 0-1439
};

struct EclipseEvent {
  EclipseKind kind = EclipseKind::Solar;  // the strongest kind of the interval
  EclipseMoment start;                    // first minute shown
  EclipseMoment end;                      // last minute shown
  EclipseMoment best;                     // smallest measure (first such minute)
  // The smallest measure, at the best minute: for a solar eclipse the
  // distance between the centres of the Sun and the Moon; for a lunar one
  // the distance of the Moon from the shadow, in the chart's units (two per
  // degree) as the chart measures it, or in degrees from the shadow's axis in
  // the precise sky. Only the one of the event's kind and sky is set.
  double separation_deg = 0.0;
  double shadow_distance_chart = 0.0;
  double shadow_distance_deg = 0.0;
  double altitude_deg = 0.0;  // of the Sun or the Moon at the best minute
  // Shown already at the range's first minute or still at its last: the
  // eclipse may have begun before or go on after.
  bool cut_start = false;
  bool cut_end = false;
};

struct EclipseSearch {
  astro::ObserverSite site;
  CivilDay from;
  CivilDay to;  // inclusive: up to 23:59 GMT of this day
  bool precise = false;
};

// Longest range searched.
constexpr int kMaxEclipseYears = 10000;

// Whether a range of days (`to` searched to its end, not before `from`) is
// at most kMaxEclipseYears long: from a day to the same day that many years
// later (the last of its month when that month is shorter).
base::Status CheckRangeLength(const CivilDay& from, const CivilDay& to);

// How far a search has come.
struct SearchProgress {
  std::int64_t minutes_done = 0;
  std::int64_t minutes_total = 0;
  std::size_t events_found = 0;
  // Skies evaluated so far (in precise mode each minute probed counts once,
  // whichever theory answered it): what the skip-ahead saves is seen here.
  std::int64_t sky_evaluations = 0;
};
// Takes each event as the search gives it; a failure (the listing cannot be
// written) stops the search at once, with its reason.
using EventSink = std::function<base::Status(const EclipseEvent&)>;
using ProgressSink = std::function<void(const SearchProgress&)>;

// The events of a search in time order (Finder::Find), or a reason.
base::Result<std::vector<EclipseEvent>> FindEclipses(const EclipseSearch& search);
// The same by evaluating every minute of the range (Finder::Scan).
base::Result<std::vector<EclipseEvent>> ScanEclipses(const EclipseSearch& search);

// The fitted precise sky a search and its events' circumstances share: the
// full theory, with the spans of the eclipse seasons made ahead.
precise::SunMoonFit PreciseFit();

}  // namespace eclipses
