// The raster: 640 x 480 pixels, each a colour number 0-15 of the standard VGA
// palette, with the drawing primitives every picture is made of. Coordinates
// are whole pixels; anything outside the raster is clipped away. Colour
// arguments are taken modulo 16, so a pixel always holds a palette index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace screen {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The 16 standard VGA colours as 0xRRGGBB, indexed by colour number.
extern const std::array<std::uint32_t, 16> kPalette;

class Raster {
 public:
  Raster() { Clear(); }

  void Clear(int colour = 0) { pixels_.fill(static_cast<std::uint8_t>(colour & 15)); }
  int At(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : -1; }
  static bool Inside(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

  void SetPixel(int x, int y, int colour) {  // inline: every primitive draws through it
    if (Inside(x, y)) pixels_[Index(x, y)] = static_cast<std::uint8_t>(colour & 15);
  }
  // Straight line including both end points (Bresenham). A line with an end
  // point beyond +-16384 is first clipped (in double) to the raster's
  // surroundings, so far-away end points cost nothing.
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  // Circle outline of the given radius around (cx, cy) (midpoint algorithm,
  // first octant from (0, r) while x <= y, mirrored eight ways); radius 0 is
  // the centre pixel, a negative radius draws nothing. Only the steps that can
  // reach the raster are evaluated, so any radius is cheap.
  void DrawCircle(int cx, int cy, int radius, int colour);
  // 4-neighbour fill from (x, y) over every connected pixel not of the border
  // colour. Nothing happens when (x, y) is outside or has the border colour.
  // Terminates whatever the region already holds, also when fill != border.
  void FloodFill(int x, int y, int fill, int border);
  // Moves every pixel row up by `rows` pixels; the rows freed at the bottom become 0.
  void ScrollUp(int rows);
  // Eight pixels from (x, y) rightwards, one per bit of `bits` (most
  // significant bit leftmost): `colour` for a 1, colour 0 for a 0. Clipped.
  void DrawBitRow(int x, int y, std::uint8_t bits, int colour);
  // Fills the rectangle [x, x+w) x [y, y+h), clipped.
  void FillRect(int x, int y, int w, int h, int colour);

  const std::uint8_t* Data() const { return pixels_.data(); }
  bool operator==(const Raster&) const = default;

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + x; }
  std::array<std::uint8_t, kWidth * kHeight> pixels_;
};

// Clips the segment (x1, y1)-(x2, y2) to the rectangle [xmin, xmax] x
// [ymin, ymax] (Liang-Barsky). Returns false when no part of it is inside.
// Non-finite input gives false.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                 double xmax, double ymax);

}  // namespace screen
