// The portable float <-> decimal path (the one the browser build uses) must
// give exactly what the standard library gives: the same characters for every
// number text and the same float for every number read.
#include "text/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fc = text::float_chars;

// Positive finite floats: a sweep over every exponent with a stride through the
// bit patterns, random ones, and the edges (subnormals, FLT_MIN, FLT_MAX,
// integers near 2^24 whose seventh digit is followed by an exact 5).
std::vector<float> Samples() {
  std::vector<float> values;
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 40009u) {
    values.push_back(std::bit_cast<float>(bits));
  }
  std::mt19937 random(15);
  std::uniform_int_distribution<std::uint32_t> pattern(0, 0x7F7FFFFFu);
  for (int i = 0; i < 10000; ++i) values.push_back(std::bit_cast<float>(pattern(random)));
  const float edges[] = {0.0f,     std::numeric_limits<float>::denorm_min(), FLT_MIN,
                         FLT_MAX,  std::nextafter(FLT_MIN, 0.0f), 0.5f, 1.5f, 2.5f,
                         12345685.0f, 16777215.0f, 1234567.5f, 1e7f, 99999999.0f, 0.1f,
                         46.52f, 6.63f, 2.675f, 0.125f, 9.5f, 1e-45f, 3e38f};
  values.insert(values.end(), std::begin(edges), std::end(edges));
  for (std::uint32_t integer = 16777000; integer <= 16777216; ++integer) {
    values.push_back(static_cast<float>(integer));
  }
  return values;
}

TEST(FloatChars, BuildHasTheStandardPathToCompareWith) {
  // The comparisons below need <charconv> floating point, which the native
  // builds have; only the browser build goes without it.
  ASSERT_TRUE(fc::HasStandardPath());
}

TEST(FloatChars, PortableTextsEqualTheStandardOnes) {
  const std::vector<float> values = Samples();
  for (const float value : values) {
    ASSERT_EQ(fc::portable::Scientific(value, 6), fc::standard::Scientific(value, 6)) << value;
    // The number templates ask for 160 places: the whole exact expansion.
    ASSERT_EQ(fc::portable::Fixed(value, 160), fc::standard::Fixed(value, 160)) << value;
  }
  // Fewer places round (ties to even on the exact value).
  for (std::size_t i = 0; i < values.size(); i += 7) {
    for (const int places : {0, 1, 2, 3, 8}) {
      ASSERT_EQ(fc::portable::Fixed(values[i], places), fc::standard::Fixed(values[i], places))
          << values[i] << " with " << places << " places";
    }
    for (const int precision : {0, 1, 3, 9, 20}) {
      ASSERT_EQ(fc::portable::Scientific(values[i], precision),
                fc::standard::Scientific(values[i], precision))
          << values[i] << " with precision " << precision;
    }
  }
}

// The digits and the exponent of a decimal text "d.ddd...e+XX".
void Split(const std::string& text, std::string& digits, std::int64_t& exponent) {
  const std::size_t e = text.find('e');
  digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
  exponent = std::stoll(text.substr(e + 1)) - static_cast<std::int64_t>(digits.size() - 1);
}

// Both paths read the same float, or both refuse for the same reason; `out`
// is the reading (failed or not).
void ExpectSameRead(const std::string& digits, std::int64_t exponent,
                    base::Result<float>* out = nullptr) {
  const base::Result<float> portable = fc::portable::FromDigits(digits, exponent);
  const base::Result<float> standard = fc::standard::FromDigits(digits, exponent);
  if (out != nullptr) *out = standard;
  ASSERT_EQ(portable.ok(), standard.ok()) << digits << "e" << exponent;
  if (!portable.ok()) {
    ASSERT_EQ(portable.reason(), standard.reason()) << digits << "e" << exponent;
    return;
  }
  ASSERT_EQ(std::bit_cast<std::uint32_t>(*portable), std::bit_cast<std::uint32_t>(*standard))
      << digits << "e" << exponent;
}

TEST(FloatChars, PortableReadingEqualsTheStandardOne) {
  const std::vector<float> values = Samples();
  std::string digits;
  std::int64_t exponent = 0;
  for (std::size_t i = 0; i < values.size(); i += 3) {
    const float value = values[i];
    // The float's own 9-digit text, and the exact half-way point to the next
    // float (a tie, which goes to the even one) with a digit more or less on it.
    char buffer[128];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                             std::chars_format::scientific, 8).ptr;
    Split(std::string(buffer, end), digits, exponent);
    ExpectSameRead(digits, exponent);
    const double next = std::nextafter(value, std::numeric_limits<float>::infinity());
    const double middle = (static_cast<double>(value) + next) / 2;  // exact in double
    end = std::to_chars(buffer, buffer + sizeof buffer, middle, std::chars_format::scientific).ptr;
    Split(std::string(buffer, end), digits, exponent);
    ExpectSameRead(digits, exponent);
    ExpectSameRead(digits + "000001", exponent - 6);
    ExpectSameRead(digits.substr(0, digits.size() - 1) + "4999999", exponent + 1 - 7);
  }
  // Edges of the range, zeros and long texts; which of them lie outside.
  const struct {
    const char* digits;
    std::int64_t exponent;
    bool inside;
  } cases[] = {{"0", 0, true},           {"000", 5, true},          {"1", 0, true},
               {"34028235", 31, true},   {"34028236", 31, false},   {"3402823466", 29, true},
               {"3402823467", 29, true}, {"1", 39, false},          {"1", 38, true},
               {"1", -45, true},         {"7", -46, false},         {"71", -47, true},
               {"701", -48, true},       {"1", -46, false},         {"14", -46, true},
               {"1175494", -44, true},
               {"1000000000000000000000000000000000000000000000000001", -51, true},
               {"123456789012345678901234567890", -10, true}, {"999999999", 30, false}};
  for (const auto& c : cases) {
    base::Result<float> read = 0.0f;
    ExpectSameRead(c.digits, c.exponent, &read);
    EXPECT_EQ(read.ok(), c.inside) << c.digits << "e" << c.exponent;
    if (!read.ok()) {
      EXPECT_STREQ(read.reason().c_str(), fc::kOutOfRange);
    }
  }
}

}  // namespace
