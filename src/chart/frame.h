// The chart frame and the chart geometry: zenith at pixel (320, 240), horizon
// at 180 pixels, east on the left; precession of catalogue positions.
#pragma once

#include "astro/types.h"
#include "screen/screen.h"

namespace chart {

// The chart centre (the zenith), the middle of the raster, in pixels, and the
// horizon's radius.
constexpr float kCentreX = static_cast<float>(screen::kWidth / 2);
constexpr float kCentreY = static_cast<float>(screen::kHeight / 2);
constexpr float kHorizonRadius = astro::kChartHorizonRadius;

// The square of whole pixels around the horizon circle, without the panel:
// from column `left` and row `top`, `size` pixels a side (the circle's
// diameter and its centre pixel).
struct ChartSquare {
  int left;
  int top;
  int size;
};
inline constexpr ChartSquare kChartSquare{static_cast<int>(kCentreX - kHorizonRadius),
                                          static_cast<int>(kCentreY - kHorizonRadius),
                                          2 * static_cast<int>(kHorizonRadius) + 1};
static_assert(kChartSquare.left == 140 && kChartSquare.top == 60 && kChartSquare.size == 361);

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
