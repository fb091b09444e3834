// The precise sky (precise::ComputeSky, on ERFA) put in the chart's terms:
// the same astro::Sky the chart draws from, with every position, the Moon's
// phase and the eclipse measures taken from the real sky, and the catalogue
// stars placed at their apparent places of date. The chart itself is drawn
// exactly as in the default mode; only the numbers differ.
#pragma once

#include <optional>
#include <vector>

#include "astro/sky.h"
#include "astro/types.h"
#include "chart/sky_source.h"
#include "precise/precise.h"

namespace precise_chart {

struct PreciseChartSky {
  precise::Sky precise;
  astro::Sky sky;  // the chart's sky with the precise numbers (its horizon:
                   // the latitude and the local apparent sidereal time)
  // Pluto lies outside the span of its series (1885-2099): the default mode's
  // place is kept for it.
  bool plutoFromDefault = false;
};

// The precise sky of a place and a GMT time, or nothing when the date cannot
// be read by the precise time scale (a year that is not a whole number, a
// month outside 1-12, a year outside -4800 to 9999).
std::optional<PreciseChartSky> ComputePreciseChartSky(const astro::ObserverSite& site,
                                                      const astro::ObservationEpoch& epoch);

// The precise sky's body of a chart body; none for the anti-solar point.
std::optional<precise::Body> PreciseBodyOf(astro::Body body);

// A place of the sky seen from the observer as a chart position: two pixels
// per degree of zenith distance, X east, Y north.
astro::ChartPosition ChartFromHorizontal(double alt_deg, double az_deg);

// Where the catalogue's records stand on the chart, one per record of
// chart::StarCatalogue() in order (the end record included).
std::vector<astro::ChartPosition> PreciseStarPlaces(const precise::Sky& sky);

// The precise eclipse kinds in the default mode's grading: a partial or total
// lunar eclipse is grade 1 or 2; a penumbral one is no eclipse for the chart.
int LunarGradeOf(precise::LunarEclipseKind kind);

// The catalogue point (epoch 1975) under pixel (x, y) of the chart drawn from
// `sky`: the pixel's altitude and azimuth, the apparent place there, and the
// mean place of 1975 that appears there. alt is that of the pixel, as for
// the default chart (90 - distance from the centre / 2).
chart::SkyPoint PixelToCatalogue(const precise::Sky& sky, float x_px, float y_px);

// The precise sky as the chart's sky source (both directions).
const chart::SkySource& PreciseSkySource();

}  // namespace precise_chart
