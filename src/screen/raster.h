// The raster: 640 x 480 pixels, each a colour number 0-15 of the standard VGA
// palette, with the drawing primitives every picture is made of. Coordinates
// are whole pixels; anything outside the raster is clipped away.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The 16 standard VGA colours as 0xRRGGBB, indexed by colour number.
extern const std::array<std::uint32_t, 16> kPalette;

class Raster {
 public:
  Raster() { Clear(); }

  void Clear(int colour = 0) { pixels_.fill(static_cast<std::uint8_t>(colour)); }
  int At(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : -1; }
  static bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

  void SetPixel(int x, int y, int colour);
  // Straight line including both end points (Bresenham).
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  // Circle outline of the given radius around (cx, cy) (midpoint algorithm).
  void DrawCircle(int cx, int cy, int radius, int colour);
  // 4-neighbour fill from (x, y) over every pixel not of the border colour.
  // Terminates whatever the region already holds, also when fill != border.
  void FloodFill(int x, int y, int fill, int border);
  // Moves every pixel row up by `rows` pixels; the rows freed at the bottom become 0.
  void ScrollUp(int rows);
  // Fills the rectangle [x, x+w) x [y, y+h), clipped.
  void FillRect(int x, int y, int w, int h, int colour);

  const std::uint8_t* Data() const { return pixels_.data(); }
  bool operator==(const Raster&) const = default;

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + x; }
  std::array<std::uint8_t, kWidth * kHeight> pixels_;
};

}  // namespace screen
