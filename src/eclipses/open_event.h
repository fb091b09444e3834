// Private to the eclipse finder: the assembly of one event from the minutes
// the search evaluated. Closing an event evaluates the minutes the bounds
// cannot rule out as its smallest measure or its strongest kind, makes the
// listed measures exact, and gives the finished event.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "eclipses/finder_minutes.h"
#include "eclipses/probe.h"
#include "eclipses/search.h"

namespace eclipses::detail {

// An evaluated minute of an event.
struct Sample {
  Minute minute;
  SideProbe probe;
};

// A closed event waiting for every event that may start before it.
struct Pending {
  std::int64_t start = 0;  // minutes from the range's first
  EclipseEvent event;
};

// Probes one side (solar or lunar) of a minute.
using SideProbeOf = std::function<SideProbe(const Minute&)>;

// The minutes of one event: those evaluated (in time order), the others
// known to show it from the bounds.
class OpenEvent {
 public:
  explicit OpenEvent(bool precise) : precise_(precise) {}
  bool open() const { return !samples_.empty(); }
  // The first minute of the open event.
  std::int64_t StartIndex() const { return samples_.front().minute.index; }

  void Add(const Minute& minute, const SideProbe& probe) { samples_.push_back({minute, probe}); }

  // Ends the open event at `last` (nothing when none is open) and puts it in
  // `out`. `evaluate` probes a minute as the search does; `exact` with the
  // full theory (its noise 0), for the measures listed.
  void Close(const Minute& last, std::int64_t rangeMinutes, const SideProbeOf& evaluate,
             const SideProbeOf& exact, std::vector<Pending>& out);

 private:
  // First sample of the smallest measure.
  const Sample& Best() const;
  EclipseKind Strongest() const;
  // The largest noise of the samples' measures.
  double Noise() const;
  // A minute not evaluated that could hold a measure as small as the best
  // or a stronger kind than seen, or nothing (the search primitive's branch
  // and bound over the minutes, from the samples' rate bounds).
  std::optional<std::int64_t> NeededMinute(const Minute& last) const;

  bool precise_;  // measures of the precise sky
  std::vector<Sample> samples_;
};

}  // namespace eclipses::detail
