/*
 * Checks the built-in font: every printable ASCII character and each accented or symbol character
 * the program prints has a glyph, unknown code points share the very glyph object of '?', and a
 * few glyph shapes have the expected bit rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/font.h"

namespace {

TEST(Font, CoversTheProgramsCharacters) {
  std::u32string needed = U"éèàêüöäçôîûâëÉÈÀ°█'«»";
  for (char32_t c = 32; c <= 126; ++c) needed.push_back(c);
  for (const char32_t c : needed) EXPECT_TRUE(screen::HasGlyph(c)) << static_cast<unsigned>(c);
}

TEST(Font, UnknownCharactersShowAsQuestionMark) {
  EXPECT_FALSE(screen::HasGlyph(U'\u4E00'));
  EXPECT_EQ(&screen::Glyph(U'\u4E00'), &screen::Glyph(U'?'));
  // 0x110000 lies just past the last Unicode code point, so out-of-range values fall back to '?'
  // as well.
  EXPECT_EQ(&screen::Glyph(0x110000), &screen::Glyph(U'?'));
  EXPECT_NE(screen::Glyph(U'é'), screen::Glyph(U'e'));
}

TEST(Font, GlyphShapes) {
  for (const auto row : screen::Glyph(U'█')) EXPECT_EQ(row, 0xFF);
  for (const auto row : screen::Glyph(U' ')) EXPECT_EQ(row, 0x00);
  int lit = 0;
  for (const auto row : screen::Glyph(U'A')) lit += __builtin_popcount(row);
  EXPECT_GT(lit, 10);
}

}  // namespace
