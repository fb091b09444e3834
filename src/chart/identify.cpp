// The nearest catalogue star on the polar map, and the constellation names.
#include "chart/identify.h"

#include <cmath>

#include "astro/precision.h"
#include "chart/catalogue.h"
#include "chart/identification_names.h"

namespace chart {
namespace {

constexpr float kSearchLimit = 100.0f;  // map degrees

struct MapPoint {
  float x;
  float y;
};

// The polar map: angle = right ascension, radius = distance from the north
// celestial pole in degrees.
MapPoint PolarMapPoint(float ra, float dec) {
  const float angle = astro::kPiSingleLow * ra / 180.0f;
  const float radius = 90.0f - dec;
  return {astro::Cos(angle) * radius, astro::Sin(angle) * radius};
}

}  // namespace

float NearestConstellation(float ra_deg, float dec_deg) {
  const MapPoint q = PolarMapPoint(ra_deg, dec_deg);
  float best = kSearchLimit;
  float bestNumber = 0.0f;
  for (const StarRecord& record : StarCatalogue()) {
    if (IsEndRecord(record)) break;
    const MapPoint s = PolarMapPoint(record.ra_deg, record.dec_deg);
    const float dx = q.x - s.x;
    const float dy = q.y - s.y;
    const float d = astro::Sqrt(dx * dx + dy * dy);
    if (d < best) {  // strict: on a tie the earlier record stays
      best = d;
      bestNumber = record.constellation;
    }
  }
  return bestNumber;
}

std::string_view IdentificationName(float constellation) {
  if (!(constellation >= 1.0f && constellation <= 55.0f) ||
      constellation != std::floor(constellation)) {
    return {};
  }
  return kIdentificationNames[static_cast<std::size_t>(constellation) - 1];
}

}  // namespace chart
