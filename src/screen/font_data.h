// The generated font tables behind font.h: the glyph bitmaps and the sorted
// map from code point to glyph number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "screen/font.h"

namespace screen::font_data {

constexpr std::size_t kGlyphCount = 256;
constexpr std::size_t kMappedCodePoints = 528;

struct CodePointGlyph {
  char32_t codePoint;
  std::uint8_t glyph;
};

extern const std::array<std::array<std::uint8_t, kGlyphHeight>, kGlyphCount> kGlyphs;
// Sorted by code point, each code point once.
extern const std::array<CodePointGlyph, kMappedCodePoints> kCodePoints;

}  // namespace screen::font_data
