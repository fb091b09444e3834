// The chart frame and the chart geometry: zenith at pixel (320, 240), horizon
// at 180 pixels, east on the left; precession of catalogue positions.
#pragma once

#include "astro/types.h"
#include "screen/screen.h"

namespace chart {

// The chart centre (the zenith) in pixels, and the horizon's radius.
constexpr float kCentreX = 320.0f;
constexpr float kCentreY = 240.0f;
constexpr float kHorizonRadius = astro::kChartHorizonRadius;

// Horizon circle, axes with their 35 ticks, the letters N S O W and the four
// azimuth diameters, on a cleared screen, in colour 7.
void DrawChartFrame(screen::ScreenFacility& screen);

// Pixel of a chart-plane point: the symbol rounding (stars, equator, legend)
// and the body rounding (Sun, planets, Moon).
struct Pixel {
  float x;
  float y;
};
Pixel SymbolPixel(float x, float y);  // 320 - floor(X + 0.5), 240 - floor(Y + 0.5)
Pixel BodyPixel(float x, float y);    // 320 - floor(X), 240 - floor(Y)

enum class PrecessionDirection { Forward, Backward };
// Rotation of the sky from the catalogue epoch 1975 to `year` (Forward) or back.
astro::EquatorialPoint PrecessPosition(float ra, float dec, float year,
                                       PrecessionDirection direction);

// A catalogue star (epoch 1975) precessed to `year` and placed on the chart.
astro::ChartPosition PlaceCatalogueStar(const astro::Horizon& horizon,
                                        const astro::EquatorialPoint& star, float year);

}  // namespace chart
