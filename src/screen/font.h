// The 8 x 16 bitmap font of the text grid (Lat15-VGA16 from Debian's
// console-setup-linux, public domain), looked up by Unicode code point.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The 16 rows of the glyph for `codePoint`, most significant bit leftmost.
// Characters the font lacks show as the glyph of '?'.
const std::array<std::uint8_t, kGlyphHeight>& Glyph(char32_t codePoint);
bool HasGlyph(char32_t codePoint);

}  // namespace screen
