// An ephemeris request in one call, for the tests of the ephemeris mode.
#pragma once

#include "app/modes.h"

namespace e2e {

inline app::EphemerisRequest Request(float lat, float lon, float y, float m, float d, float h,
                              bool json) {
  app::EphemerisRequest q;
  q.site.latitude_deg = lat;
  q.site.longitude_deg = lon;
  q.epoch.year = y;
  q.epoch.month = m;
  q.epoch.day = d;
  q.epoch.gmt_h = h;
  q.json = json;
  return q;
}

}  // namespace e2e
