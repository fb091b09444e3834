// The sky computation: clock, bodies, Moon, phase class and eclipse measures,
// in the order of a chart.
#include "astro/sky.h"

#include "astro/calendar.h"

namespace astro {

SkyClock ComputeSkyClock(const ObserverSite& site, const ObservationEpoch& epoch) {
  SkyClock c;
  c.dayCount = DayCount(epoch.day, epoch.month, epoch.year);
  c.dayOfYear = DayOfYear(epoch.day, epoch.month, epoch.year);
  const SiderealTimes t = SiderealTime(c.dayOfYear, epoch.year, epoch.gmt_h, site.longitude_deg);
  c.gst_h = t.greenwich;
  c.lst_h = t.local;
  return c;
}

Sky ComputeSky(const ObserverSite& site, const ObservationEpoch& epoch) {
  Sky sky;
  sky.site = site;
  sky.epoch = epoch;
  sky.clock = ComputeSkyClock(site, epoch);
  const Horizon horizon = sky.horizon();
  sky.bodies = ComputeBodyPositions(epoch, horizon);
  sky.moon = ComputeMoonPosition(epoch, horizon);
  sky.phase = ClassifyPhase(sky.moon.phase);
  sky.eclipse = MeasureEclipses(sky.bodies.sunLongitude, sky.bodies[Body::AntiSolar].chart,
                                sky.moon, sky.phase, site.latitude_deg, epoch.gmt_h);
  return sky;
}

EclipseSky ComputeEclipseSky(const ObserverSite& site, const ObservationEpoch& epoch) {
  EclipseSky sky;
  sky.clock = ComputeSkyClock(site, epoch);
  const Horizon horizon{site.latitude_deg, sky.clock.lst_h};
  const float t = sky.clock.dayCount + epoch.gmt_h / 24.0f;  // EphemerisDays
  sky.sun = ComputeSun(t, epoch.year, horizon);
  sky.moon = ComputeMoonPosition(epoch, horizon);
  sky.phase = ClassifyPhase(sky.moon.phase);
  sky.eclipse = MeasureEclipses(sky.sun.longitude, sky.sun.antiSolar.chart, sky.moon, sky.phase,
                                site.latitude_deg, epoch.gmt_h);
  return sky;
}

}  // namespace astro
