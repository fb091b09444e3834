// The program's icon, drawn at any size: a night sky in a horizon circle with
// a crescent Moon and a constellation figure of bright stars. Strokes and
// stars keep at least about a pixel's width, so the icon still reads at 16
// pixels; edges are smoothed by 4 x 4 samples a pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

// size x size pixels, row by row, each 0xAARRGGBB (not premultiplied);
// transparent outside the circle.
std::vector<std::uint32_t> DrawIcon(int size);

}  // namespace screen
