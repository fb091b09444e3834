// The eclipse finder of one search: the events a place sees over the
// search's range (search.h), each given as soon as it is final, and the local
// circumstances of each (circumstances.h). In precise mode the finder holds
// the fitted precise sky its search and its events' circumstances share, so
// that the spans fitted around an event serve again for its circumstances.
#pragma once

#include <optional>

#include "base/result.h"
#include "eclipses/circumstances.h"
#include "eclipses/search.h"
#include "precise/sun_moon_fit.h"

namespace eclipses {

class Finder {
 public:
  // The fitted sky of PreciseFit(), or one given (a fit without the spans
  // made ahead fits its own as it goes).
  explicit Finder(const EclipseSearch& search);
  Finder(const EclipseSearch& search, precise::SunMoonFit fit);

  const EclipseSearch& search() const { return search_; }
  const precise::SunMoonFit& fit() const { return fit_; }

  // The events in time order (by start; solar before lunar at the same
  // minute), each given to `sink` as soon as it is final: no event still
  // open or still to come starts before it. `progress`, when set, hears
  // about every 30 days searched and at the end. Fails, giving nothing, in
  // precise mode for a year the precise time scale does not cover; stops at
  // once with the sink's reason when the sink fails.
  base::Status Find(const EventSink& sink, const ProgressSink& progress = {});
  // The same by evaluating every minute of the range: the reference the
  // finder is tested against.
  base::Status Scan(const EventSink& sink);

  // The circumstances of an event this finder gave, on its fitted sky;
  // nothing outside precise mode. The event's best minute lies in the years
  // the search checked: its instant never fails.
  std::optional<Circumstances> CircumstancesOf(const EclipseEvent& event);

 private:
  base::Status Run(bool skipping, const EventSink& sink, const ProgressSink& progress);

  EclipseSearch search_;
  precise::SunMoonFit fit_;
};

}  // namespace eclipses
