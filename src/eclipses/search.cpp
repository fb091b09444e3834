// A search's events collected into a list, and the fitted precise sky a
// finder starts from.
#include "eclipses/search.h"

#include "eclipse_seasons/eclipse_seasons.h"
#include "eclipses/finder.h"

namespace eclipses {
namespace {

base::Result<std::vector<EclipseEvent>> Collect(const EclipseSearch& search, bool skipping) {
  std::vector<EclipseEvent> events;
  Finder finder(search);
  const EventSink sink = [&events](const EclipseEvent& e) { events.push_back(e); };
  const base::Status status = skipping ? finder.Find(sink) : finder.Scan(sink);
  if (!status) return base::Fail(status.reason());
  return events;
}

}  // namespace

base::Result<std::vector<EclipseEvent>> FindEclipses(const EclipseSearch& search) { return Collect(search, true); }

base::Result<std::vector<EclipseEvent>> ScanEclipses(const EclipseSearch& search) { return Collect(search, false); }

precise::SunMoonFit PreciseFit() { return precise::SunMoonFit(precise::Theory::kFull, eclipse_seasons::Spans()); }

}  // namespace eclipses
