// The raster as PNG bytes, for the picture outputs of a run (the caller writes
// them as output_file.h writes: a failed write leaves the target as it was).
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "screen/raster.h"

namespace output {

// The scales a picture may be written at: each raster pixel becomes a square
// of that many pixels a side.
inline constexpr int kMinPngScale = 1;
inline constexpr int kMaxPngScale = 8;

// A rectangle of the raster: `width` x `height` pixels from column `x`, row `y`.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = screen::kWidth;
  int height = screen::kHeight;
};

// `area` of `raster` (the whole raster by default) as an indexed-colour PNG
// with the 16 palette colours, each pixel repeated `scale` x `scale` times (no
// smoothing). The bytes depend only on the picture: no time or other varying
// chunk. Fails with the reason (no path in it) when the scale is out of range,
// the area is empty or not wholly inside the raster, or encoding fails.
base::Result<std::vector<unsigned char>> EncodePng(const screen::Raster& raster, int scale);
base::Result<std::vector<unsigned char>> EncodePng(const screen::Raster& raster,
                                                   const PixelArea& area, int scale);

}  // namespace output
