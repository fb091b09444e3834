// Drawing primitives on the 640 x 480 raster.
#include "screen/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace screen {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// End points up to this far out are drawn pixel by pixel (at most ~33000
// steps); beyond it the segment is clipped first.
constexpr int kDirectLimit = 16384;

bool Near(int v) { return v >= -kDirectLimit && v <= kDirectLimit; }

// For each byte of bits, the eight pixels it stands for with colour 1 (in
// memory order, leftmost first): multiplied by a colour they are the pixels.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kBitSpread = [] {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int i = 0; i < 8; ++i) table[bits][i] = (bits & (0x80 >> i)) != 0 ? 1 : 0;
  }
  return table;
}();

}  // namespace

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                 double xmax, double ymax) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return false;
  }
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t0 = 0.0;
  double t1 = 1.0;
  // Each boundary: p * t <= q keeps the point inside.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;  // parallel and outside
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double ox = x1;
  const double oy = y1;
  if (t1 < 1.0) {
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
  }
  if (t0 > 0.0) {
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
  }
  // Rounding of t * d may leave a hair outside the box.
  x1 = std::clamp(x1, xmin, xmax);
  x2 = std::clamp(x2, xmin, xmax);
  y1 = std::clamp(y1, ymin, ymax);
  y2 = std::clamp(y2, ymin, ymax);
  return true;
}

void Raster::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  if (!Near(x1) || !Near(y1) || !Near(x2) || !Near(y2)) {
    double a = x1, b = y1, c = x2, d = y2;
    if (!ClipSegment(a, b, c, d, -1.0, -1.0, kWidth, kHeight)) return;
    x1 = static_cast<int>(std::nearbyint(a));
    y1 = static_cast<int>(std::nearbyint(b));
    x2 = static_cast<int>(std::nearbyint(c));
    y2 = static_cast<int>(std::nearbyint(d));
  }
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1;
  int y = y1;
  const auto walk = [&](auto plot) {
    for (;;) {
      plot(x, y);
      if (x == x2 && y == y2) return;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  };
  if (Inside(x1, y1) && Inside(x2, y2)) {
    // Every step lies between the end points: no clipping on the way.
    const auto c = static_cast<std::uint8_t>(colour & 15);
    walk([&](int px, int py) { pixels_[Index(px, py)] = c; });
  } else {
    walk([&](int px, int py) { SetPixel(px, py, colour); });
  }
}

namespace {

// The midpoint algorithm's y at step x of the first octant. Its decision
// variable is d = (x+1)^2 + y^2 - y - r^2 and it keeps y while d < 0, which
// makes y the largest value with x^2 + y^2 - y < r^2 (-1 when there is none).
// Computing it directly lets a huge circle skip the steps that miss the raster.
std::int64_t OctantY(std::int64_t x, std::int64_t r) {
  const __int128 limit = static_cast<__int128>(r) * r - static_cast<__int128>(x) * x;
  if (limit <= 0) return -1;
  auto y = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(limit))) + 2;
  while (y >= 0 && static_cast<__int128>(y) * y - y >= limit) --y;
  return y;
}

// The eight points of step (x, y) around the centre, in the circle's order.
template <typename Plot>
void PlotOctants(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y, Plot&& plot) {
  plot(x0 + x, y0 + y);
  plot(x0 - x, y0 + y);
  plot(x0 + x, y0 - y);
  plot(x0 - x, y0 - y);
  plot(x0 + y, y0 + x);
  plot(x0 - y, y0 + x);
  plot(x0 + y, y0 - x);
  plot(x0 - y, y0 - x);
}

}  // namespace

void Raster::DrawCircle(int cx, int cy, int radius, int colour) {
  if (radius < 0) return;
  if (radius == 0) {
    SetPixel(cx, cy, colour);
    return;
  }
  const std::int64_t r = radius;
  const std::int64_t x0 = cx;
  const std::int64_t y0 = cy;
  if (x0 - r >= 0 && x0 + r < kWidth && y0 - r >= 0 && y0 + r < kHeight) {
    // Wholly on the raster (every circle of a chart): the midpoint steps
    // incrementally. y only decreases with x, so each step lowers the last y
    // until it is again the largest with x^2 + y^2 - y < r^2 (OctantY).
    std::int64_t y = r;
    for (std::int64_t x = 0;; ++x) {
      while (y >= 0 && y * y - y >= r * r - x * x) --y;
      if (x > y) break;
      PlotOctants(x0, y0, x, y, [&](std::int64_t px, std::int64_t py) {
        pixels_[Index(static_cast<int>(px), static_cast<int>(py))] =
            static_cast<std::uint8_t>(colour & 15);
      });
    }
    return;
  }
  // Last step: the largest x with x <= y (x <= y holds on an initial run of steps).
  auto lastX = static_cast<std::int64_t>(static_cast<double>(r) / std::sqrt(2.0));
  while (lastX + 1 <= OctantY(lastX + 1, r)) ++lastX;
  while (lastX > 0 && lastX > OctantY(lastX, r)) --lastX;

  auto plot = [&](std::int64_t px, std::int64_t py) {
    if (px >= 0 && px < kWidth && py >= 0 && py < kHeight) {
      SetPixel(static_cast<int>(px), static_cast<int>(py), colour);
    }
  };
  auto steps = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t x = from; x <= to; ++x) {
      PlotOctants(x0, y0, x, OctantY(x, r), plot);
    }
  };
  // A step can only reach the raster when x itself lands inside it as a
  // horizontal offset (cx +- x) or as a vertical one (cy +- x). The four
  // ranges overlap (entirely for a circle on the raster): each step is taken
  // once, over their union.
  std::array<std::array<std::int64_t, 2>, 4> ranges{{{-x0, kWidth - 1 - x0},
                                                     {x0 - (kWidth - 1), x0},
                                                     {-y0, kHeight - 1 - y0},
                                                     {y0 - (kHeight - 1), y0}}};
  for (auto& range : ranges) {
    range[0] = std::max<std::int64_t>(range[0], 0);
    range[1] = std::min(range[1], lastX);
  }
  std::sort(ranges.begin(), ranges.end());
  std::int64_t next = 0;  // steps below this are done
  for (const auto& range : ranges) {
    const std::int64_t from = std::max(range[0], next);
    if (from > range[1]) continue;
    steps(from, range[1]);
    next = range[1] + 1;
  }
}

void Raster::FloodFill(int x, int y, int fill, int border) {
  if (!Inside(x, y)) return;
  const auto borderColour = static_cast<std::uint8_t>(border & 15);
  const auto fillColour = static_cast<std::uint8_t>(fill & 15);
  if (pixels_[Index(x, y)] == borderColour) return;
  // A pixel joins the region when first reached; painting it cannot change
  // whether a not-yet-reached pixel belongs, so the visited mask alone
  // decides termination. The region is the same whatever the visiting order.
  //
  // The mask and the list of reached pixels are kept between calls, and only
  // the entries a fill set are cleared again: most fills (the star symbols)
  // cover a few pixels, and clearing a whole-raster mask each time would cost
  // far more than the fill.
  //
  // The mask comes from calloc: fresh zero pages, so a program that fills
  // once (a picture) neither clears nor touches the whole mask.
  struct Scratch {
    std::unique_ptr<std::uint8_t, decltype(&std::free)> visited{
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kWidth) * kHeight, 1)),
        &std::free};
    std::vector<std::uint32_t> reached;
  };
  thread_local Scratch scratch;
  if (scratch.visited == nullptr) throw std::bad_alloc();
  std::uint8_t* const visited = scratch.visited.get();
  std::vector<std::uint32_t>& reached = scratch.reached;
  struct ClearMask {  // also when a push_back throws
    Scratch& s;
    ~ClearMask() {
      for (const std::uint32_t i : s.reached) s.visited.get()[i] = 0;
      s.reached.clear();
      // A large region's list (up to 1.2 MB) is not kept for the next fill.
      if (s.reached.capacity() > 4096) s.reached.shrink_to_fit();
    }
  } clearMask{scratch};

  const auto start = static_cast<std::uint32_t>(Index(x, y));
  visited[start] = 1;
  reached.push_back(start);
  // `reached` doubles as the work queue: entries before `next` are done.
  for (std::size_t next = 0; next < reached.size(); ++next) {
    const std::uint32_t i = reached[next];
    pixels_[i] = fillColour;
    const std::uint32_t px = i % kWidth;
    const std::uint32_t py = i / kWidth;
    auto visit = [&](std::uint32_t n) {
      if (visited[n] || pixels_[n] == borderColour) return;
      visited[n] = 1;
      reached.push_back(n);
    };
    if (px > 0) visit(i - 1);
    if (px + 1 < kWidth) visit(i + 1);
    if (py > 0) visit(i - kWidth);
    if (py + 1 < kHeight) visit(i + kWidth);
  }
}

void Raster::ScrollUp(int rows) {
  if (rows <= 0) return;
  if (rows >= kHeight) {
    Clear();
    return;
  }
  const std::size_t shift = static_cast<std::size_t>(rows) * kWidth;
  std::copy(pixels_.begin() + static_cast<std::ptrdiff_t>(shift), pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - static_cast<std::ptrdiff_t>(shift), pixels_.end(), std::uint8_t{0});
}

void Raster::DrawBitRow(int x, int y, std::uint8_t bits, int colour) {
  const auto c = static_cast<std::uint8_t>(colour & 15);
  if (x >= 0 && x <= kWidth - 8 && y >= 0 && y < kHeight) {
    // All eight bytes at once: each is 0 or 1 before the multiplication and
    // at most 15 after it, so no byte carries into the next.
    std::uint64_t row;
    std::memcpy(&row, kBitSpread[bits].data(), sizeof row);
    row *= c;
    std::memcpy(&pixels_[Index(x, y)], &row, sizeof row);
    return;
  }
  for (int i = 0; i < 8; ++i) SetPixel(x + i, y, (bits & (0x80 >> i)) != 0 ? c : 0);
}

void Raster::FillRect(int x, int y, int w, int h, int colour) {
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(x) + w, kWidth);
  const std::int64_t bottom = std::min<std::int64_t>(static_cast<std::int64_t>(y) + h, kHeight);
  const auto c = static_cast<std::uint8_t>(colour & 15);
  for (std::int64_t py = top; py < bottom; ++py) {
    for (std::int64_t px = left; px < right; ++px) {
      pixels_[Index(static_cast<int>(px), static_cast<int>(py))] = c;
    }
  }
}

}  // namespace screen
