// The precise sky as the chart's sky source: the sky of precise_sky (the
// precise numbers in the chart's terms) with the catalogue stars placed at
// their apparent places of date, and the way back from a pixel to the
// catalogue point it shows. The chart itself is drawn exactly as in the
// default mode; only the numbers differ.
#pragma once

#include <vector>

#include "astro/types.h"
#include "chart/sky_source.h"
#include "precise/precise.h"

namespace precise_chart {

// Where the catalogue's records stand on the chart, one per record of
// chart::StarCatalogue() in order (the end record included).
std::vector<astro::ChartPosition> PreciseStarPlaces(const precise::Sky& sky);

// The catalogue point (epoch 1975) under pixel (x, y) of the chart drawn from
// `sky`: the pixel's altitude and azimuth, the apparent place there, and the
// mean place of 1975 that appears there. alt is that of the pixel, as for
// the default chart (90 - distance from the centre / 2).
chart::SkyPoint PixelToCatalogue(const precise::Sky& sky, float x_px, float y_px);

// The precise sky as the chart's sky source (both directions).
const chart::SkySource& PreciseSkySource();

}  // namespace precise_chart
