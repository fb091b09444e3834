/*
 * Tests the UTF-8 helpers: decoding bytes to code points and encoding them back, counting
 * characters, padding columns by characters rather than bytes, replacing malformed bytes with
 * U+FFFD, and escaping text for messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/utf8.h"

namespace {

using text::DecodeUtf8;
using text::EncodeUtf8;

TEST(Utf8, RoundTripAndLength) {
  const std::string text = "Andromède 12° █";
  EXPECT_EQ(DecodeUtf8(text), U"Andromède 12° █");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // The text has 15 code points, though è and ° take two bytes each and █ takes three.
  EXPECT_EQ(text::Utf8Length(text), 15u);
  // A code point above U+FFFF takes four bytes.
  EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

// Columns of French tables: the blanks count characters, not bytes.
TEST(Utf8, PaddedTextCountsCharacters) {
  EXPECT_EQ(text::PaddedText("λ (°)", 9, text::Align::Right), "    λ (°)");
  EXPECT_EQ(text::PaddedText("Vénus", 8), "Vénus   ");
  EXPECT_EQ(text::PaddedText("hauteur (°)", 5), "hauteur (°)");  // longer: kept whole
  EXPECT_EQ(text::PaddedText("", 3, text::Align::Right), "   ");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  // Each byte of a rejected sequence gives its own U+FFFD, so an overlong pair gives two, a
  // surrogate three and an out-of-range sequence four. A cut-off or interrupted lead byte gives
  // one, and the valid byte after it survives.
  const Case cases[] = {
      {"a\xC3", U"a\uFFFD"},                    // truncated sequence
      {"\xC3(", U"\uFFFD("},                    // bad continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\x80x", U"\uFFFDx"},                    // stray continuation
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
  // Surrogates and values past U+10FFFF encode as the replacement character's three bytes.
  EXPECT_EQ(EncodeUtf8(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(static_cast<char32_t>(0x110000)), "\xEF\xBF\xBD");
}

TEST(Utf8, EscapedTextForMessages) {
  const struct {
    std::string in;
    std::size_t limit;
    std::string out;
  } cases[] = {
      {"plain é °", 80, "plain é °"},
      {"a\tb\nc\x1b[2J\x7f", 80, "a\\x09b\\x0Ac\\x1B[2J\\x7F"},
      {"\xff\xc3(\xe2\x82", 80, "\\xFF\\xC3(\\xE2\\x82"},          // invalid UTF-8
      {"\xc0\xaf \xed\xa0\x80", 80, "\\xC0\\xAF \\xED\\xA0\\x80"},  // overlong, surrogate
      {"\xc2\x9b" "1m", 80, "\\xC2\\x9B1m"},                       // C1 control
      {"\xef\xbf\xbd", 80, "\xef\xbf\xbd"},                        // U+FFFD itself
      {"abcdef", 3, "abc..."},
      {"\x01\x02\x03\x04", 2, "\\x01\\x02..."},
  };
  // The limit counts input characters, not output length: four control bytes with limit 2 keep two
  // escapes, then "...".
  for (const auto& c : cases) EXPECT_EQ(text::EscapedText(c.in, c.limit), c.out) << c.in;
}

}  // namespace
