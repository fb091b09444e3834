// The precise sky as the chart's sky source: stars and the way back.
#include "precise_chart/precise_chart.h"

#include <cmath>
#include <utility>

#include "base/units.h"
#include "chart/catalogue.h"
#include "chart/frame.h"
#include "precise_sky/precise_sky.h"

namespace precise_chart {
std::vector<astro::ChartPosition> PreciseStarPlaces(const precise::Sky& sky) {
  const auto catalogue = chart::StarCatalogue();
  std::vector<astro::ChartPosition> places;
  places.reserve(catalogue.size());
  for (const chart::StarRecord& star : catalogue) {
    const precise::EquatorialPlace apparent =
        precise::StarApparentPlace(sky.stars, units::HoursFromDegrees(star.ra_deg), star.dec_deg);
    const precise::HorizontalPlace h = precise::ToHorizontal(sky, apparent);
    places.push_back(precise_sky::ChartFromHorizontal(h.alt_deg, h.az_deg));
  }
  return places;
}

chart::SkyPoint PixelToCatalogue(const precise::Sky& sky, float x_px, float y_px) {
  chart::SkyPoint result;
  if (!std::isfinite(x_px) || !std::isfinite(y_px)) {
    result.alt_deg = -90.0f;
    return result;
  }
  const double east = chart::kCentreX - x_px;
  const double north = chart::kCentreY - y_px;
  const double rho = std::hypot(east, north);
  const double alt_deg = 90.0 - rho / astro::kChartPixelsPerDegree;
  result.alt_deg = static_cast<float>(alt_deg);
  if (rho == 0.0) return result;  // the zenith has no azimuth
  const precise::HorizontalPlace seen{alt_deg, units::Degrees(std::atan2(east, north))};
  const precise::EquatorialPlace mean =
      precise::CatalogueFromApparent(sky.stars, precise::FromHorizontal(sky, seen));
  result.ra_deg = static_cast<float>(units::DegreesFromHours(mean.ra_h));
  result.dec_deg = static_cast<float>(mean.dec_deg);
  result.hasPosition = true;
  return result;
}

namespace {

class PreciseSource final : public chart::SkySource {
 public:
  base::Result<chart::ChartSky> Compute(const astro::ObserverSite& site,
                                        const astro::ObservationEpoch& epoch) const override {
    base::Result<precise_sky::PreciseChartSky> real = precise_sky::ComputePreciseChartSky(site, epoch);
    if (!real) return real.error();
    chart::ChartSky out;
    out.sky = real->sky;
    out.stars = PreciseStarPlaces(real->precise);
    out.inverse = [sky = std::move(real->precise)](float x_px, float y_px) {
      return PixelToCatalogue(sky, x_px, y_px);
    };
    return out;
  }
};

}  // namespace

const chart::SkySource& PreciseSkySource() {
  static const PreciseSource source;
  return source;
}

}  // namespace precise_chart
