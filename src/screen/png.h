// Picture outputs of a run: the raster as a PNG file and the text grid as a
// text file. Both are written atomically (see atomic_file.h): a failed write
// leaves the target as it was and no partial file behind.
#pragma once

#include <string>

#include "screen/raster.h"
#include "screen/screen.h"

namespace screen {

// Writes `raster` as an indexed-colour PNG with the 16 palette colours, each
// pixel repeated `scale` x `scale` times (scale 1-8; no smoothing). The bytes
// depend only on the picture: no time or other varying chunk.
bool WritePng(const Raster& raster, const std::string& path, int scale, std::string* error);

// Writes `grid.Visible()` (30 lines of 80 characters, UTF-8).
bool WriteGridText(const TextGrid& grid, const std::string& path, std::string* error);

}  // namespace screen
