// Picture outputs of a run: the raster as a PNG file and the text grid as a
// text file. Both are written as output_file.h writes: a failed write leaves
// the target as it was and no partial file behind.
#pragma once

#include <string>
#include <vector>

#include "screen/raster.h"
#include "screen/screen.h"

namespace screen {

// Writes `raster` as an indexed-colour PNG with the 16 palette colours, each
// pixel repeated `scale` x `scale` times (scale 1-8; no smoothing). The bytes
// depend only on the picture: no time or other varying chunk.
bool WritePng(const Raster& raster, const std::string& path, int scale, std::string& error);

// The bytes WritePng writes, into `bytes` (replaced). False with the reason in
// `error` (no path in it) when the scale is out of range or encoding fails.
bool EncodePng(const Raster& raster, int scale, std::vector<unsigned char>& bytes,
               std::string& error);

// A rectangle of the raster: `width` x `height` pixels from column `x`, row `y`.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = kWidth;
  int height = kHeight;
};

// As above, for `area` of the raster only (the picture is area.width x
// area.height pixels times the scale). An area that is empty or not wholly
// inside the raster is refused like a bad scale.
bool WritePng(const Raster& raster, const PixelArea& area, const std::string& path, int scale,
              std::string& error);
bool EncodePng(const Raster& raster, const PixelArea& area, int scale,
               std::vector<unsigned char>& bytes, std::string& error);

// Writes `grid.Visible()` (30 lines of 80 characters, UTF-8).
bool WriteGridText(const TextGrid& grid, const std::string& path, std::string& error);

}  // namespace screen
