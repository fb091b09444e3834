// Code point -> glyph lookup in the generated font tables.
#include "screen/font.h"

#include <algorithm>
#include <optional>

#include "screen/font_data.h"

namespace screen {

namespace {

std::optional<std::uint8_t> Find(char32_t codePoint) {
  const auto& table = font_data::kCodePoints;
  const auto it = std::lower_bound(
      table.begin(), table.end(), codePoint,
      [](const font_data::CodePointGlyph& entry, char32_t c) { return entry.codePoint < c; });
  if (it == table.end() || it->codePoint != codePoint) return std::nullopt;
  return it->glyph;
}

}  // namespace

const std::array<std::uint8_t, kGlyphHeight>& Glyph(char32_t codePoint) {
  static const std::uint8_t question = *Find(U'?');
  // Most text is ASCII: its glyph numbers are looked up once.
  static const std::array<std::uint8_t, 128> ascii = [] {
    std::array<std::uint8_t, 128> table{};
    for (char32_t c = 0; c < table.size(); ++c) table[c] = Find(c).value_or(question);
    return table;
  }();
  if (codePoint < ascii.size()) return font_data::kGlyphs[ascii[codePoint]];
  return font_data::kGlyphs[Find(codePoint).value_or(question)];
}

bool HasGlyph(char32_t codePoint) { return Find(codePoint).has_value(); }

}  // namespace screen
