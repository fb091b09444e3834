#include "screen/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

using screen::kHeight;
using screen::kWidth;
using screen::Raster;
using Pixels = std::set<std::pair<int, int>>;

Pixels Lit(const Raster& r, int colour) {
  Pixels out;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (r.At(x, y) == colour) out.insert({x, y});
    }
  }
  return out;
}

// A first-octant list (x, y) mirrored eight ways around (cx, cy).
Pixels Mirrored(int cx, int cy, const std::vector<std::pair<int, int>>& octant) {
  Pixels out;
  for (const auto& [x, y] : octant) {
    for (const auto& [px, py] : {std::pair{x, y}, std::pair{y, x}}) {
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) out.insert({cx + sx * px, cy + sy * py});
      }
    }
  }
  return out;
}

// The textbook incremental midpoint circle, clipped, for comparison.
Pixels ReferenceCircle(std::int64_t cx, std::int64_t cy, std::int64_t r) {
  Pixels out;
  std::int64_t x = 0, y = r, d = 1 - r;
  auto plot = [&](std::int64_t px, std::int64_t py) {
    if (px >= 0 && px < kWidth && py >= 0 && py < kHeight) out.insert({int(px), int(py)});
  };
  while (x <= y) {
    for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
      plot(cx + a, cy + b);
      plot(cx - a, cy + b);
      plot(cx + a, cy - b);
      plot(cx - a, cy - b);
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  return out;
}

TEST(Raster, PaletteIsTheStandardVgaSet) {
  EXPECT_EQ(screen::kPalette[0], 0x000000u);
  EXPECT_EQ(screen::kPalette[6], 0xAA5500u);  // brown, not dark yellow
  EXPECT_EQ(screen::kPalette[7], 0xAAAAAAu);
  EXPECT_EQ(screen::kPalette[9], 0x5555FFu);
  EXPECT_EQ(screen::kPalette[14], 0xFFFF55u);
  EXPECT_EQ(screen::kPalette[15], 0xFFFFFFu);
}

TEST(Raster, PixelsAreClippedAndColoursTakenModulo16) {
  Raster r;
  r.SetPixel(-1, 0, 5);
  r.SetPixel(640, 0, 5);
  r.SetPixel(0, 480, 5);
  EXPECT_TRUE(Lit(r, 5).empty());
  r.SetPixel(639, 479, 17);
  EXPECT_EQ(r.At(639, 479), 1);
  EXPECT_EQ(r.At(640, 0), -1);
}

TEST(Raster, LinesIncludeBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels pixels;
  };
  const Case cases[] = {
      {3, 7, 3, 7, {{3, 7}}},
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {5, 2, 5, 0, {{5, 0}, {5, 1}, {5, 2}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},  // ties fall by direction
      {10, 10, 8, 16, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {9, 14}, {8, 15}, {8, 16}}},
  };
  for (const Case& c : cases) {
    Raster r;
    r.DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(Lit(r, 9), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(Raster, LinesAreClipped) {
  Raster r;
  r.DrawLine(-10, -10, 10, 10, 4);
  Pixels diagonal;
  for (int k = 0; k <= 10; ++k) diagonal.insert({k, k});
  EXPECT_EQ(Lit(r, 4), diagonal);

  // Far end points (beyond the direct range) still give the visible part.
  Raster far;
  far.DrawLine(-2000000000, 240, 2000000000, 240, 4);
  far.DrawLine(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
               std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 2);
  Pixels row;
  for (int x = 0; x < kWidth; ++x) row.insert({x, 240});
  row.erase({240, 240});  // crossed by the diagonal
  EXPECT_EQ(Lit(far, 4), row);
  EXPECT_EQ(far.At(0, 0), 2);
  EXPECT_EQ(far.At(479, 479), 2);
  EXPECT_EQ(Lit(far, 2).size(), 480u);

  Raster none;
  none.DrawLine(-100000, -5, 100000, -5, 4);
  EXPECT_TRUE(Lit(none, 4).empty());
}

TEST(Raster, ClipSegmentKeepsTheInsidePart) {
  double x1 = -10, y1 = 5, x2 = 30, y2 = 5;
  ASSERT_TRUE(screen::ClipSegment(x1, y1, x2, y2, 0, 0, 20, 20));
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 20);
  double a = -10, b = -10, c = -1, d = 50;
  EXPECT_FALSE(screen::ClipSegment(a, b, c, d, 0, 0, 20, 20));
  double n = std::nan(""), e = 0, f = 1, g = 1;
  EXPECT_FALSE(screen::ClipSegment(n, e, f, g, 0, 0, 20, 20));
}

TEST(Raster, SmallCircles) {
  // Midpoint steps from (0, r) while x <= y; each step is mirrored eight ways.
  struct Case {
    int radius;
    std::vector<std::pair<int, int>> octant;
    std::size_t count;
  };
  const Case cases[] = {
      {0, {{0, 0}}, 1},                                    // the centre pixel
      {1, {{0, 1}}, 4},                                    // a plus without its centre
      {2, {{0, 2}, {1, 2}}, 12},
      {6, {{0, 6}, {1, 6}, {2, 6}, {3, 5}, {4, 4}}, 32},
  };
  for (const Case& c : cases) {
    Raster r;
    r.DrawCircle(100, 50, c.radius, 3);
    const Pixels lit = Lit(r, 3);
    EXPECT_EQ(lit, Mirrored(100, 50, c.octant)) << c.radius;
    EXPECT_EQ(lit.size(), c.count) << c.radius;
  }
  Raster negative;
  negative.DrawCircle(100, 50, -3, 3);
  EXPECT_TRUE(Lit(negative, 3).empty());
}

TEST(Raster, CirclesMatchTheIncrementalAlgorithm) {
  struct Case {
    int cx, cy, radius;
  };
  const Case cases[] = {
      {320, 240, 180}, {320, 240, 1000}, {0, 0, 57},      {639, 479, 300},
      {239, 239, 239}, {400, 240, 239},  {240, 240, 240},  // touching, crossing the edges
      {-50, 240, 60},  {320, -700, 800}, {320, 100240, 100000},
      {100000, 240, 99700},  // only the leftmost arc shows
  };
  for (const Case& c : cases) {
    Raster r;
    r.DrawCircle(c.cx, c.cy, c.radius, 12);
    EXPECT_EQ(Lit(r, 12), ReferenceCircle(c.cx, c.cy, c.radius))
        << c.cx << "," << c.cy << " r=" << c.radius;
  }
}

TEST(Raster, HugeCirclesCostOnlyTheirVisibleArc) {
  Raster r;
  r.DrawCircle(320, 1'000'000'240, 1'000'000'000, 5);  // top of the circle on row 240
  Pixels row;
  for (int x = 0; x < kWidth; ++x) row.insert({x, 240});
  EXPECT_EQ(Lit(r, 5), row);
  Raster away;
  away.DrawCircle(std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max() / 2, 5);
  EXPECT_TRUE(Lit(away, 5).empty());
}

// A box of border colour 4 from (10,10) to (30,20).
Raster Boxed(int background) {
  Raster r;
  r.Clear(background);
  r.DrawLine(10, 10, 30, 10, 4);
  r.DrawLine(30, 10, 30, 20, 4);
  r.DrawLine(30, 20, 10, 20, 4);
  r.DrawLine(10, 20, 10, 10, 4);
  return r;
}

TEST(Raster, FloodFillStopsAtTheBorderColour) {
  Raster r = Boxed(0);
  r.SetPixel(20, 15, 7);  // any non-border colour belongs to the region
  r.FloodFill(15, 15, 2, 4);
  EXPECT_EQ(Lit(r, 2).size(), 19u * 9u);
  EXPECT_EQ(r.At(20, 15), 2);
  EXPECT_EQ(r.At(10, 15), 4);
  EXPECT_EQ(r.At(5, 5), 0);
  EXPECT_EQ(r.At(31, 15), 0);
}

TEST(Raster, FloodFillCrossesPixelsAlreadyOfTheFillColour) {
  // The region already holds the fill colour except for one far pixel: a fill
  // that stopped at pixels of its own colour would never reach it.
  Raster r = Boxed(0);
  r.FillRect(11, 11, 19, 9, 2);
  r.SetPixel(28, 18, 0);
  r.FloodFill(12, 12, 2, 4);
  EXPECT_EQ(r.At(28, 18), 2);
  EXPECT_EQ(Lit(r, 2).size(), 19u * 9u);

  // A stripe of the fill colour splits the box: both halves are filled.
  Raster split = Boxed(0);
  split.DrawLine(20, 11, 20, 19, 6);
  split.FloodFill(12, 15, 6, 4);
  EXPECT_EQ(split.At(28, 15), 6);
  EXPECT_EQ(Lit(split, 6).size(), 19u * 9u);

  // Everything already filled and no border: ends, unchanged.
  Raster full;
  full.Clear(2);
  full.FloodFill(0, 0, 2, 4);
  EXPECT_EQ(Lit(full, 2).size(), static_cast<std::size_t>(kWidth * kHeight));
}

TEST(Raster, FloodFillWithBorderAsFillAndNoOps) {
  Raster r = Boxed(0);
  r.FloodFill(15, 15, 4, 4);
  EXPECT_EQ(Lit(r, 4).size(), 21u * 11u);
  EXPECT_EQ(r.At(5, 5), 0);

  Raster same = Boxed(0);
  same.FloodFill(10, 10, 2, 4);  // start on the border: nothing
  same.FloodFill(-1, 15, 2, 4);  // outside: nothing
  EXPECT_EQ(same, Boxed(0));

  Raster open;  // no border anywhere: everything
  open.FloodFill(0, 0, 3, 9);
  EXPECT_EQ(Lit(open, 3).size(), static_cast<std::size_t>(kWidth * kHeight));
}

TEST(Raster, EachFloodFillStartsAfresh) {
  // The fill keeps its working memory between calls: a second fill of the
  // same region (other seed, other colour) must repaint all of it, and a fill
  // of the outside must not be held back by pixels an earlier fill reached.
  Raster r = Boxed(0);
  r.FloodFill(15, 15, 2, 4);
  r.FloodFill(25, 18, 5, 4);
  EXPECT_EQ(Lit(r, 5).size(), 19u * 9u);
  EXPECT_TRUE(Lit(r, 2).empty());
  r.FloodFill(0, 0, 6, 4);
  EXPECT_EQ(Lit(r, 6).size(), static_cast<std::size_t>(kWidth * kHeight - 21 * 11));
  r.FloodFill(0, 0, 1, 4);  // the whole outside again, right after the largest fill
  EXPECT_EQ(Lit(r, 1).size(), static_cast<std::size_t>(kWidth * kHeight - 21 * 11));
  EXPECT_EQ(Lit(r, 5).size(), 19u * 9u);
}

TEST(Raster, BitRowsPaintBothColoursAndClip) {
  struct Case {
    int x, y;
    Pixels lit;  // where colour 13 lands for bits 1010 0011
  };
  const Case cases[] = {
      {100, 7, {{100, 7}, {102, 7}, {106, 7}, {107, 7}}},
      {-2, 0, {{0, 0}, {4, 0}, {5, 0}}},            // cut on the left
      {636, 479, {{636, 479}, {638, 479}}},         // cut on the right
      {10, 480, {}},                                // below the raster
  };
  for (const Case& c : cases) {
    Raster r;
    r.FillRect(0, 0, kWidth, kHeight, 6);
    r.DrawBitRow(c.x, c.y, 0xA3, 29);  // colour taken modulo 16
    EXPECT_EQ(Lit(r, 13), c.lit) << c.x << "," << c.y;
    // The zero bits are colour 0, only inside the eight pixels.
    std::size_t zeros = 0;
    for (int i = 0; i < 8; ++i) zeros += r.At(c.x + i, c.y) == 0;
    EXPECT_EQ(Lit(r, 0).size(), zeros);
    EXPECT_EQ(Lit(r, 6).size() + Lit(r, 13).size() + zeros, std::size_t{kWidth * kHeight});
  }
}

TEST(Raster, ScrollUpAndFillRect) {
  Raster r;
  r.FillRect(0, 470, 640, 10, 7);
  r.SetPixel(5, 20, 3);
  r.ScrollUp(16);
  EXPECT_EQ(r.At(5, 4), 3);
  EXPECT_EQ(r.At(5, 20), 0);
  EXPECT_EQ(r.At(0, 454), 7);
  EXPECT_EQ(r.At(0, 463), 7);
  EXPECT_EQ(r.At(0, 464), 0);
  EXPECT_EQ(r.At(639, 479), 0);

  Raster f;
  f.FillRect(-5, -5, 10, 10, 1);
  EXPECT_EQ(Lit(f, 1).size(), 25u);
  f.FillRect(630, 470, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 2);
  EXPECT_EQ(Lit(f, 2).size(), 100u);
  r.ScrollUp(1000);
  EXPECT_EQ(r, Raster{});
}

}  // namespace
