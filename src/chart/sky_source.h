// The seam through which a sky other than the program's own arithmetic (the
// precise mode's) reaches the chart, in both directions: the places drawn,
// and the way back from a pixel to the catalogue point a click names.
#pragma once

#include <functional>
#include <vector>

#include "astro/sky.h"
#include "astro/types.h"
#include "base/result.h"
#include "chart/inverse.h"

namespace chart {

// The catalogue point (epoch 1975) under a pixel of the chart drawn last.
using PixelInverse = std::function<SkyPoint(float x_px, float y_px)>;

// The default chart's way back: the inverse projection for its horizon and
// year (PixelToSky).
PixelInverse DefaultPixelInverse(const astro::Horizon& horizon, float year);

// A chart's sky computed elsewhere: the sky (seen on its own horizon,
// Sky::horizon()), the place of each catalogue record (StarCatalogue() order)
// and the way back from the chart's pixels to the catalogue.
struct ChartSky {
  astro::Sky sky;
  std::vector<astro::ChartPosition> stars;
  PixelInverse inverse;
};

class SkySource {
 public:
  virtual ~SkySource() = default;
  // The chart's sky of this place and time, or why it cannot be computed
  // (a date outside the years its time scale covers); the caller decides
  // what the chart then shows.
  virtual base::Result<ChartSky> Compute(const astro::ObserverSite& site,
                                         const astro::ObservationEpoch& epoch) const = 0;
};

}  // namespace chart
