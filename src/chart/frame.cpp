// The chart frame, the two pixel roundings, the precession of catalogue
// positions and the placement of a catalogue star.
#include "chart/frame.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/precision.h"

namespace chart {

namespace {

constexpr int kFrameColour = 7;

// Degrees to radians the way the precession does it: in single precision with
// the single pi.
float Radians(float degrees) { return astro::RadiansInSingle(degrees, astro::kPiSingle); }

}  // namespace

void DrawChartFrame(screen::ScreenFacility& screen) {
  screen.ClearScreen();

  // The axes reach 20 pixels beyond the horizon.
  constexpr float kAxis = kHorizonRadius + 20.0f;
  screen.DrawLine(kCentreX, kCentreY - kAxis, kCentreX, kCentreY + kAxis, kFrameColour);
  screen.DrawLine(kCentreX - kAxis, kCentreY, kCentreX + kAxis, kCentreY, kFrameColour);

  // One tick every 5 degrees of altitude: long ticks every 10 degrees of
  // zenith distance (y = 80, 100, ...), short ones between, from y = 70 to the
  // bottom of the horizon circle (y = 420). None at its top (y = 60).
  const int top = kChartSquare.top;
  const int bottom = top + kChartSquare.size - 1;
  for (int y = top + 10; y <= bottom; y += 10) {
    if (y == static_cast<int>(kCentreY)) continue;
    const float half = (y % 20 == 0) ? 4.0f : 2.0f;
    const float fy = static_cast<float>(y);
    screen.DrawLine(kCentreX - half, fy, kCentreX + half, fy, kFrameColour);
  }

  screen.DrawCircle(kCentreX, kCentreY, kHorizonRadius, kFrameColour);

  screen.SetColor(15);
  screen.MoveCursor(3, 40);
  screen.PrintText("N", true);
  screen.MoveCursor(28, 40);
  screen.PrintText("S", true);
  screen.MoveCursor(15, 16);
  screen.PrintText("O", true);
  screen.MoveCursor(15, 65);
  screen.PrintText("W", true);

  // Diameters at 30 and 60 degrees from the horizontal axis.
  const float angles[2] = {astro::kPiSingle / 6.0f, astro::kPiSingle / 3.0f};
  float c[2];
  float s[2];
  for (int i = 0; i < 2; ++i) {
    c[i] = std::trunc(kHorizonRadius * astro::Cos(angles[i]));
    s[i] = std::trunc(kHorizonRadius * astro::Sin(angles[i]));
  }
  for (int i = 0; i < 2; ++i) {
    screen.DrawLine(kCentreX + c[i], kCentreY - s[i], kCentreX - c[i], kCentreY + s[i],
                    kFrameColour);
  }
  for (int i = 0; i < 2; ++i) {
    screen.DrawLine(kCentreX - c[i], kCentreY - s[i], kCentreX + c[i], kCentreY + s[i],
                    kFrameColour);
  }
  screen.SetColor(15);
}

// Both roundings work in double on the float offset and store a float; no
// integer conversion takes place, so huge or non-finite offsets stay defined
// (they come out huge or non-finite and the screen clips them).
Pixel SymbolPixel(float x, float y) {
  return {astro::Store(kCentreX - std::floor(static_cast<double>(x) + 0.5)),
          astro::Store(kCentreY - std::floor(static_cast<double>(y) + 0.5))};
}

Pixel BodyPixel(float x, float y) {
  return {astro::Store(kCentreX - std::floor(static_cast<double>(x))),
          astro::Store(kCentreY - std::floor(static_cast<double>(y)))};
}

// The position is written as a polar offset (polar distance, angle) around the
// north celestial pole; the sky is rotated by P about a pivot 23.82 degrees
// from the pole towards right ascension 270. Northern and southern stars use
// mirrored forms of the same rotation.
astro::EquatorialPoint PrecessPosition(float ra, float dec, float year,
                                       PrecessionDirection direction) {
  constexpr double kPivot = 23.82;
  const bool north = dec >= 0.0f;

  const float rho = 90.0f - dec;
  const float theta = north ? 360.0f - ra : ra + 180.0f;
  const float x = rho * astro::Sin(Radians(theta));
  const float y = rho * astro::Cos(Radians(theta));

  const float turn = 360.0f * (year - 1975.0f) / 25700.0f;
  const float p = direction == PrecessionDirection::Forward ? turn : -turn;
  const double sinP = astro::Sin(Radians(p));
  const double cosP = astro::Cos(Radians(p));

  // X - 23.82 stays in double; only Yr and Xr are stored.
  const double x2 = static_cast<double>(x) - kPivot;
  const double y2 = y;
  float yr;
  float xr;
  if (north) {
    yr = astro::Store(x2 * sinP + y2 * cosP);
    xr = astro::Store(x2 * cosP - y2 * sinP);
  } else {
    yr = astro::Store(y2 * cosP - x2 * sinP);
    xr = astro::Store(x2 * cosP + y2 * sinP);
  }
  xr = astro::Store(static_cast<double>(xr) + kPivot);

  // xr + 23.82 can never be exactly 0 for a float xr, so r > 0 and
  // |yr / r| <= 1 for every finite input.
  const float r = astro::Sqrt(yr * yr + xr * xr);
  const float dec2 = 90.0f - r;
  float a = astro::DegreesInSingle(astro::ArcCos(yr / r), astro::kPiSingle);
  if (xr < 0.0f) a = 360.0f - a;

  float ra2;
  if (north) {
    ra2 = 360.0f - a;
  } else {
    ra2 = a - 180.0f;
    if (ra2 < 0.0f) ra2 = ra2 + 360.0f;
  }
  return {ra2, dec2};
}

astro::ChartPosition PlaceCatalogueStar(const astro::Horizon& horizon,
                                        const astro::EquatorialPoint& star, float year) {
  const astro::EquatorialPoint p =
      PrecessPosition(star.ra_deg, star.dec_deg, year, PrecessionDirection::Forward);
  return astro::EquatorialToChart(horizon, p);
}

}  // namespace chart
