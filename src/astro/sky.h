// The sky of one chart, computed from the place and the time by one pure
// function: the day numbers and sidereal times, every body, the Moon with its
// phase, and the eclipse measures. The chart draws from it and the ephemeris
// formats it; nothing else computes these values.
#pragma once

#include "astro/eclipse.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/types.h"

namespace astro {

// The time quantities of a place and an epoch.
struct SkyClock {
  float dayCount = 0.0f;   // whole days since 31 December 1974 (day 0)
  float dayOfYear = 0.0f;  // 1 January = 1
  float gst_h = 0.0f;        // Greenwich sidereal time, hours
  float lst_h = 0.0f;        // local sidereal time, hours
};
SkyClock ComputeSkyClock(const ObserverSite& site, const ObservationEpoch& epoch);

struct Sky {
  ObserverSite site;
  ObservationEpoch epoch;
  SkyClock clock;
  BodyPositions bodies;  // Sun, planets, anti-solar point
  MoonPosition moon;
  PhaseClass phase = PhaseClass::None;  // class of moon.phase
  EclipseMeasures eclipse;

  Horizon horizon() const { return {site.latitude_deg, clock.lst_h}; }
};
Sky ComputeSky(const ObserverSite& site, const ObservationEpoch& epoch);

// The part of the sky the eclipse tests read: the Sun, the anti-solar point
// and the Moon, without the planets. Its fields hold the values of the full
// sky, bit for bit.
struct EclipseSky {
  SkyClock clock;
  SunPositions sun;
  MoonPosition moon;
  PhaseClass phase = PhaseClass::None;
  EclipseMeasures eclipse;
};
EclipseSky ComputeEclipseSky(const ObserverSite& site, const ObservationEpoch& epoch);

}  // namespace astro
