// The assembly of an event: the gaps its bounds leave open evaluated, the
// best minute's measures made exact, the event's fields filled.
#include "eclipses/open_event.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "search/search.h"

namespace eclipses::detail {

void OpenEvent::Close(const Minute& last, std::int64_t rangeMinutes, const SideProbeOf& evaluate,
                      const SideProbeOf& exact, std::vector<Pending>& out) {
  if (!open()) return;
  for (;;) {
    while (const auto gap = NeededMinute(last)) {
      const auto at = std::lower_bound(samples_.begin(), samples_.end(), *gap,
                                       [](const Sample& s, std::int64_t i) { return s.minute.index < i; });
      const Minute before = std::prev(at)->minute;
      const Minute minute = Advance(before, *gap - before.index);
      samples_.insert(at, {minute, evaluate(minute)});
    }
    // The samples that could hold the smallest measure, made exact: the
    // best minute and its figures are the full theory's.
    const double best = Best().probe.measure;
    bool refined = false;
    for (Sample& s : samples_) {
      if (s.probe.noise > 0.0 && s.probe.measure - s.probe.noise <= best + Noise()) {
        s.probe = exact(s.minute);
        refined = true;
      }
    }
    if (!refined) break;
  }
  const Sample& best = Best();
  EclipseEvent e;
  e.kind = Strongest();
  e.start = samples_.front().minute.at;
  e.end = last.at;
  e.best = best.minute.at;
  const double measure = best.probe.measure;
  if (e.kind == EclipseKind::Solar) {
    e.separation_deg = measure;
  } else if (precise_) {
    e.shadow_distance_deg = measure;
  } else {
    e.shadow_distance_chart = measure;
  }
  e.altitude_deg = best.probe.altitude;
  e.cut_start = samples_.front().minute.index == 0;
  e.cut_end = last.index == rangeMinutes - 1;
  out.push_back({samples_.front().minute.index, e});
  samples_.clear();
}

const Sample& OpenEvent::Best() const {
  return *std::min_element(samples_.begin(), samples_.end(), [](const Sample& a, const Sample& b) {
    return a.probe.measure < b.probe.measure;
  });
}

EclipseKind OpenEvent::Strongest() const {
  EclipseKind k = samples_.front().probe.kind;
  for (const Sample& s : samples_) k = std::max(k, s.probe.kind);
  return k;
}

double OpenEvent::Noise() const {
  double n = 0.0;
  for (const Sample& s : samples_) n = std::max(n, s.probe.noise);
  return n;
}

std::optional<std::int64_t> OpenEvent::NeededMinute(const Minute& last) const {
  const double noise = Noise();
  const EclipseKind strongest = Strongest();
  // A stronger kind is reached when this falls to zero.
  auto toStronger = [strongest](const SideProbe& p) {
    if (strongest == EclipseKind::LunarPenumbral) return p.toPartial;
    if (strongest == EclipseKind::LunarPartial) return p.toTotal;
    return std::numeric_limits<double>::infinity();
  };
  std::vector<std::int64_t> known;
  known.reserve(samples_.size());
  for (const Sample& s : samples_) known.push_back(s.minute.index);
  // A minute as small as the best (within the noise), or one of a stronger kind.
  const std::vector<search::GridQuantity> quantities = {
      {[this](std::size_t k) { return samples_[k].probe.measure; }, Best().probe.measure - noise},
      {[&](std::size_t k) { return toStronger(samples_[k].probe); }, 0.0},
  };
  return search::NeededGridPoint(
      known, last.index, [this](std::size_t k) { return samples_[k].probe.measureRate; }, quantities,
      kPreciseNoise + noise);
}

}  // namespace eclipses::detail
