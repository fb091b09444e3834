// Private to the eclipse finder: what one minute shows of each kind of
// eclipse, and how many following minutes surely show the same, from the
// chart's own arithmetic (ProbeChart) or from the precise sky (ProbePrecise:
// the sketch, the fitted full theory or the full theory itself, whichever
// decides; ProbeExact: the full theory alone).
#pragma once

#include <limits>

#include "astro/calendar.h"
#include "astro/types.h"
#include "eclipses/search.h"
#include "precise/precise.h"
#include "precise/sun_moon_fit.h"

namespace eclipses::detail {

// What one minute shows of one kind of eclipse (solar or lunar).
struct SideProbe {
  bool on = false;
  EclipseKind kind = EclipseKind::Solar;
  double measure = 0.0;
  double altitude = 0.0;
  // Following minutes surely in the same state, shown or not.
  double same = 0.0;
  // While shown, for finding the smallest measure and the strongest kind in
  // minutes that were not evaluated: how fast the measure can change (per
  // minute; 0: every minute of the event is evaluated), and how far the
  // measure is from a partial and from a total lunar eclipse (reached at 0 or
  // below, changing as fast as the measure).
  double measureRate = 0.0;
  double toPartial = std::numeric_limits<double>::infinity();
  double toTotal = std::numeric_limits<double>::infinity();
  // How far the measure may be from the full theory's (degrees; 0: it is
  // the full theory's, or the chart's own).
  double noise = 0.0;
};

struct MinuteProbe {
  SideProbe solar;
  SideProbe lunar;
  bool surelyOff = false;  // precise: neither shown, whatever the theory
  // precise: every state (shown, kind) is the full theory's, each margin
  // being larger than the noise.
  bool decisive = true;
};

MinuteProbe ProbeChart(const astro::ObserverSite& site, const CivilDay& day, int minute);
MinuteProbe ProbeExact(const precise::Instant& instant, const precise::Observer& observer);
MinuteProbe ProbePrecise(const precise::Instant& instant, const precise::Observer& observer,
                         precise::SunMoonFit& fit);

}  // namespace eclipses::detail
