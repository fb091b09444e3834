#include "screen/window/icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace screen {
namespace {

struct Colour {
  double r, g, b, a;
};

// Paints `top` over `base` with coverage `alpha`.
Colour Over(const Colour& base, const Colour& top, double alpha) {
  const double a = top.a * alpha;
  const double outA = a + base.a * (1 - a);
  if (outA <= 0) return {0, 0, 0, 0};
  auto mix = [&](double t, double b) { return (t * a + b * base.a * (1 - a)) / outA; };
  return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), outA};
}

struct Point {
  double x, y;
};

// The figure: five bright stars of a "W" under the Moon, in the icon's unit
// square (y downwards), joined in order.
constexpr std::array<Point, 5> kFigure{{{0.17, 0.50}, {0.31, 0.66}, {0.45, 0.55},
                                        {0.60, 0.73}, {0.78, 0.62}}};
// A few fainter stars around.
constexpr std::array<Point, 4> kStars{{{0.30, 0.26}, {0.47, 0.17}, {0.22, 0.37}, {0.52, 0.36}}};

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The colour at one point of the unit square; `pixel` is one pixel's size in
// unit lengths, so that thin parts keep a visible width at small sizes.
Colour Sample(Point p, double pixel) {
  const Colour sky{0.04, 0.08, 0.24, 1.0};
  const Colour rim{0.62, 0.72, 0.90, 1.0};
  const Colour line{0.45, 0.60, 0.90, 1.0};
  const Colour star{1.0, 1.0, 1.0, 1.0};
  const Colour moon{1.0, 0.90, 0.45, 1.0};
  Colour c{0, 0, 0, 0};

  const double r = std::hypot(p.x - 0.5, p.y - 0.5);
  const double radius = 0.48;
  if (r > radius) return c;
  c = sky;
  const double rimWidth = std::max(0.035, 1.0 * pixel);
  if (r > radius - rimWidth) return Over(c, rim, 1);

  // The crescent: a disc less a disc shifted towards the upper right.
  const double moonR = 0.15;
  const bool inMoon = std::hypot(p.x - 0.66, p.y - 0.31) < moonR;
  const bool inShadow = std::hypot(p.x - 0.72, p.y - 0.25) < moonR * 0.88;
  if (inMoon && !inShadow) return Over(c, moon, 1);

  const double lineWidth = std::max(0.018, 0.9 * pixel);
  for (std::size_t i = 0; i + 1 < kFigure.size(); ++i) {
    if (SegmentDistance(p, kFigure[i], kFigure[i + 1]) < lineWidth / 2) c = Over(c, line, 1);
  }
  const double bright = std::max(0.042, 1.1 * pixel);
  for (const Point& s : kFigure) {
    const double d = std::hypot(p.x - s.x, p.y - s.y);
    if (d < bright) return Over(c, star, 1);
    // A short four-pointed sparkle around each bright star, from 32 pixels up.
    if (pixel < 1.0 / 32 && (std::abs(p.x - s.x) < pixel * 0.6 || std::abs(p.y - s.y) < pixel * 0.6) &&
        d < bright * 2.2) {
      c = Over(c, star, 0.8);
    }
  }
  const double faint = std::max(0.022, 0.7 * pixel);
  for (const Point& s : kStars) {
    if (std::hypot(p.x - s.x, p.y - s.y) < faint) return Over(c, star, 0.85);
  }
  return c;
}

}  // namespace

std::vector<std::uint32_t> DrawIcon(int size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0));
  if (size <= 0) return pixels;
  constexpr int kSamples = 4;
  const double pixel = 1.0 / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{(x + (sx + 0.5) / kSamples) * pixel, (y + (sy + 0.5) / kSamples) * pixel};
          const Colour c = Sample(p, pixel);
          r += c.r * c.a;  // averaged premultiplied
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      constexpr double n = kSamples * kSamples;
      auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
      const std::uint32_t alpha = byte(a / n);
      const double unpremultiply = a > 0 ? 1.0 / a : 0.0;
      pixels[static_cast<std::size_t>(y) * size + x] =
          alpha << 24 | byte(r * unpremultiply) << 16 | byte(g * unpremultiply) << 8 | byte(b * unpremultiply);
    }
  }
  return pixels;
}

}  // namespace screen
