// The raster as PNG bytes, for the picture outputs of a run (the caller writes
// them as output_file.h writes: a failed write leaves the target as it was).
#pragma once

#include <string>
#include <vector>

#include "screen/raster.h"

namespace output {

// `raster` as an indexed-colour PNG with the 16 palette colours, each pixel
// repeated `scale` x `scale` times (scale 1-8; no smoothing), into `bytes`
// (replaced). The bytes depend only on the picture: no time or other varying
// chunk. False with the reason in `error` (no path in it) when the scale is out
// of range or encoding fails.
bool EncodePng(const screen::Raster& raster, int scale, std::vector<unsigned char>& bytes,
               std::string& error);

// A rectangle of the raster: `width` x `height` pixels from column `x`, row `y`.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = screen::kWidth;
  int height = screen::kHeight;
};

// As above, for `area` of the raster only (the picture is area.width x
// area.height pixels times the scale). An area that is empty or not wholly
// inside the raster is refused like a bad scale.
bool EncodePng(const screen::Raster& raster, const PixelArea& area, int scale,
               std::vector<unsigned char>& bytes, std::string& error);

}  // namespace output
