// The finder's loop: the minutes of the range probed one after the other,
// each skipping ahead over the minutes its state surely lasts; the events
// assembled as they close and given in time order.
#include "eclipses/finder.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "astro/calendar.h"
#include "base/units.h"
#include "eclipses/finder_minutes.h"
#include "eclipses/open_event.h"
#include "eclipses/probe.h"
#include "precise/precise.h"
#include "time/gmt.h"

namespace eclipses {

using detail::kMinutesPerDay;
using detail::Minute;
using detail::MinuteProbe;
using detail::ProbeChart;
using detail::ProbeExact;
using detail::ProbePrecise;
using detail::OpenEvent;
using detail::Pending;
using detail::SideProbeOf;

Finder::Finder(const EclipseSearch& search) : Finder(search, PreciseFit()) {}

Finder::Finder(const EclipseSearch& search, precise::SunMoonFit fit) : search_(search), fit_(std::move(fit)) {}

base::Status Finder::Find(const EventSink& sink, const ProgressSink& progress) {
  return Run(true, sink, progress);
}

base::Status Finder::Scan(const EventSink& sink) { return Run(false, sink, {}); }

std::optional<Circumstances> Finder::CircumstancesOf(const EclipseEvent& event) {
  // The finder's events lie in the years it checked before searching: the
  // precise instant of their best minute is always readable.
  return ComputeCircumstances(search_, event, &fit_).value();
}

base::Status Finder::Run(bool skipping, const EventSink& sink, const ProgressSink& progress) {
  const EclipseSearch& s = search_;
  const std::int64_t days = astro::DaysBetween(s.from, s.to) + 1;
  if (days <= 0) return {};
  const std::int64_t minutes = days * kMinutesPerDay;
  const precise::Observer observer{s.site.latitude_deg, s.site.longitude_deg, 0.0};
  auto instantOf = [](const CivilDay& day, int minute) {
    return tempo::PreciseInstant(day, minute * static_cast<double>(units::kSecondsPerMinute));
  };
  // The precise time scale covers one span of years: both ends inside it, the
  // whole range is (checked first, as the search may skip over any minute).
  if (s.precise && (!instantOf(s.from, 0) || !instantOf(s.to, kMinutesPerDay - 1))) {
    return base::Fail(precise::kPreciseYearsMessage);
  }
  std::int64_t evaluations = 0;
  auto evaluate = [&](const Minute& m) {
    ++evaluations;
    if (!s.precise) return ProbeChart(s.site, m.at.day, m.at.minute);
    return ProbePrecise(instantOf(m.at.day, m.at.minute).value(), observer, fit_);
  };
  const SideProbeOf evaluateSolar = [&](const Minute& m) { return evaluate(m).solar; };
  const SideProbeOf evaluateLunar = [&](const Minute& m) { return evaluate(m).lunar; };
  // Only precise samples carry noise: the chart's are never re-evaluated.
  const SideProbeOf exactSolar = [&](const Minute& m) {
    return ProbeExact(instantOf(m.at.day, m.at.minute).value(), observer).solar;
  };
  const SideProbeOf exactLunar = [&](const Minute& m) {
    return ProbeExact(instantOf(m.at.day, m.at.minute).value(), observer).lunar;
  };

  OpenEvent solar(s.precise);
  OpenEvent lunar(s.precise);
  // Closed events go out in time order (by start; solar first at the same
  // minute) as soon as no event still open or still to come can start
  // before them.
  std::vector<Pending> pending;
  std::size_t given = 0;
  auto giveBefore = [&](std::int64_t bound) -> base::Status {
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
      if (a.start != b.start) return a.start < b.start;
      return a.event.kind == EclipseKind::Solar && b.event.kind != EclipseKind::Solar;
    });
    std::size_t n = 0;
    while (n < pending.size() && pending[n].start < bound) {
      if (base::Status taken = sink(pending[n++].event); !taken) return taken;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n));
    given += n;
    return {};
  };
  constexpr std::int64_t kProgressStep = 30 * kMinutesPerDay;
  std::int64_t nextProgress = kProgressStep;
  Minute now{0, {s.from, 0}};
  Minute previous = now;
  while (now.index < minutes) {
    const MinuteProbe p = evaluate(now);
    if (p.solar.on) solar.Add(now, p.solar);
    else solar.Close(previous, minutes, evaluateSolar, exactSolar, pending);
    if (p.lunar.on) lunar.Add(now, p.lunar);
    else lunar.Close(previous, minutes, evaluateLunar, exactLunar, pending);
    if (!pending.empty()) {
      std::int64_t bound = now.index;
      if (solar.open()) bound = std::min(bound, solar.StartIndex());
      if (lunar.open()) bound = std::min(bound, lunar.StartIndex());
      if (base::Status taken = giveBefore(bound); !taken) return taken;
    }
    if (progress && now.index >= nextProgress) {
      progress({now.index, minutes, given + pending.size(), evaluations});
      nextProgress = now.index + kProgressStep;
    }
    // Every minute up to the next one evaluated is in the state of this one.
    std::int64_t step = 1;
    if (skipping) {
      const double same = std::min(p.solar.same, p.lunar.same);
      if (same >= 1.0) step += static_cast<std::int64_t>(std::min(same, 1e12));
    }
    step = std::min(step, minutes - now.index);
    previous = Advance(now, step - 1);
    now = Advance(previous, 1);
  }
  solar.Close(previous, minutes, evaluateSolar, exactSolar, pending);
  lunar.Close(previous, minutes, evaluateLunar, exactLunar, pending);
  if (base::Status last = giveBefore(minutes); !last) return last;
  if (progress) progress({minutes, minutes, given, evaluations});
  return {};
}

}  // namespace eclipses
