// The program-wide state: the chart parameters and what survives from one
// chart to the next. One instance, owned by the driver, passed by reference.
#pragma once

#include <string>
#include <vector>

#include "astro/sky.h"
#include "astro/types.h"
#include "chart/catalogue.h"

namespace flow {

struct ChartOptions {
  float constellationNumber = 0.0f;  // 0 all, 1-55 one, 56 bodies only
  float figureLines = 1.0f;          // 1 with figure lines, 0 without
};

// A chart's sky from another computation than the program's own (the precise
// mode gives one): the sky (seen on its own horizon, Sky::horizon()) and the
// place of each catalogue record (chart::StarCatalogue() order).
struct ChartSky {
  astro::Sky sky;
  std::vector<astro::ChartPosition> stars;
};
class ChartSkySource {
 public:
  virtual ~ChartSkySource() = default;
  // False when it cannot compute this place and time: the chart keeps the
  // program's own numbers.
  virtual bool Compute(const astro::ObserverSite& site, const astro::ObservationEpoch& epoch,
                       ChartSky& out) const = 0;
};

struct ProgramState {
  astro::ObserverSite site;
  astro::ObservationEpoch epoch;
  float dayOfYear = 0.0f;
  float lst = 0.0f;  // local sidereal time, hours
  astro::Horizon horizon() const { return {site.latitude, lst}; }
  ChartOptions options;
  // --precise: the sky from this source instead of the program's arithmetic,
  // and "(précis)" in the panel's title.
  const ChartSkySource* skySource = nullptr;
  std::string restartChoice;  // last answer to the final prompt

  // Per chart.
  chart::FigureChain chain;
  astro::Sky sky;      // the sky of the last chart
  float phase = 0.0f;  // PhaseValue of the last chart of 0 or 56

  // The last click, kept across charts and restarts.
  float clickX = 0.0f;
  float clickY = 0.0f;
};

}  // namespace flow
