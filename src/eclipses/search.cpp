// A search's events collected into a list, the longest range, and the fitted
// precise sky a finder starts from.
#include "eclipses/search.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "eclipse_seasons/eclipse_seasons.h"
#include "eclipses/finder.h"

namespace eclipses {
namespace {

base::Result<std::vector<EclipseEvent>> Collect(const EclipseSearch& search, bool skipping) {
  std::vector<EclipseEvent> events;
  Finder finder(search);
  const EventSink sink = [&events](const EclipseEvent& e) {
    events.push_back(e);
    return base::Status{};
  };
  const base::Status status = skipping ? finder.Find(sink) : finder.Scan(sink);
  if (!status) return base::Fail(status.reason());
  return events;
}

}  // namespace

base::Result<std::vector<EclipseEvent>> FindEclipses(const EclipseSearch& search) { return Collect(search, true); }

base::Result<std::vector<EclipseEvent>> ScanEclipses(const EclipseSearch& search) { return Collect(search, false); }

base::Status CheckRangeLength(const CivilDay& from, const CivilDay& to) {
  CivilDay limit = from;  // the same day kMaxEclipseYears later
  limit.year += kMaxEclipseYears;
  if (from.year < 0 && limit.year >= 0) limit.year += 1;  // the calendar has no year 0
  limit.day = std::min(limit.day, astro::DaysInMonth(limit.year, limit.month));
  // `to` is searched to its end: the range holds its days + 1 whole days.
  if (astro::DaysBetween(from, to) + 1 > astro::DaysBetween(from, limit)) {
    return base::Fail("the range is longer than " + std::to_string(kMaxEclipseYears) + " years");
  }
  return {};
}

precise::SunMoonFit PreciseFit() { return precise::SunMoonFit(precise::Theory::kFull, eclipse_seasons::Spans()); }

}  // namespace eclipses
