// The command-line outputs' number texts: fixed-point without "-0.00", and
// JSON numbers in the fewest digits that read back to the same value.
#include "text/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

TEST(FixedText, RoundsWithoutANegativeZero) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {46.52, 2, "46.52"}, {-0.001, 2, "0.00"}, {-0.0, 3, "0.000"},   {-0.006, 2, "-0.01"},
      {2.5, 0, "2"},       {1e20, 1, "100000000000000000000.0"},   {-33.9, 1, "-33.9"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::FixedText(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(text::FixedText(std::nan(""), 2), "indéfini");
  EXPECT_EQ(text::FixedText(-std::numeric_limits<double>::infinity(), 2), "indéfini");
}

TEST(JsonNumber, FewestDigitsThatReadBack) {
  EXPECT_EQ(text::JsonNumber(46.52f), "46.52");
  EXPECT_EQ(text::JsonNumber(0.1), "0.1");
  EXPECT_EQ(text::JsonNumber(1e-7f), "1e-07");
  EXPECT_EQ(text::JsonNumber(std::nanf("")), "null");
  EXPECT_EQ(text::JsonNumber(std::numeric_limits<double>::infinity()), "null");
  // Every value reads back exactly, floats as floats and doubles as doubles.
  for (const float f : {0.48025787f, 3.4028235e38f, 1.4e-45f, -123.456f, 13.536301f}) {
    EXPECT_EQ(std::strtof(text::JsonNumber(f).c_str(), nullptr), f) << f;
  }
  for (const double d : {0.1 + 0.2, 1.0 / 3.0, -2.2250738585072014e-308, 8.23771480212861}) {
    EXPECT_EQ(std::strtod(text::JsonNumber(d).c_str(), nullptr), d) << d;
  }
}

}  // namespace

TEST(HoursMinutesSeconds, TenthsOfASecondWithTheDayWrapped) {
  const struct {
    double hours;
    const char* text;
  } cases[] = {
      {0.0, " 0h 00m 00.0s"},
      {12.5, "12h 30m 00.0s"},
      {9.0 + 5.0 / 60.0 + 3.04 / 3600.0, " 9h 05m 03.0s"},
      {23.0 + 59.0 / 60.0 + 59.96 / 3600.0, " 0h 00m 00.0s"},  // rounds to 24h
      {23.0 + 59.0 / 60.0 + 59.94 / 3600.0, "23h 59m 59.9s"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::HoursMinutesSeconds(c.hours), c.text) << c.hours;
  EXPECT_EQ(text::HoursMinutesSeconds(std::nan("")), "indéfini");
}

TEST(FormatText, WholeWhateverItsLength) {
  EXPECT_EQ(text::FormatText("%02dh%02d'", 6, 5), "06h05'");
  const std::string long_text = text::FormatText("%0600d|%s", 7, "end");
  EXPECT_EQ(long_text.size(), 604u);
  EXPECT_EQ(long_text.substr(596), "0007|end");
  EXPECT_EQ(text::FormatText("%s", ""), "");
}
