#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using text::NumberField;
using text::NumberOverflows;
using text::NumberText;
using text::NumberValue;

TEST(NumberText, StandardForms) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {46.52f, " 46.52"},
      {6.63f, " 6.63"},
      {-33.9f, "-33.9"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {2026.0f, " 2026"},
      {21.0f, " 21"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1.0f / 3.0f, " .3333333"},
      {12345.678f, " 12345.68"},      // rounded to 7 significant digits
      {123456.7f, " 123456.7"},
      {1234567.0f, " 1234567"},       // 7 integer digits: still fixed
      {9999999.0f, " 9999999"},
      {1e7f, " 1E+07"},               // 8 digits: exponent form
      {99999999.0f, " 1E+08"},        // rounding carries into the exponent
      {1e-5f, " .00001"},             // 5 places
      {1e-7f, " .0000001"},           // 7 places: the longest fixed fraction
      {1.5e-7f, " 1.5E-07"},          // 8 places
      {1e-8f, " 1E-08"},
      {-2.5e-8f, "-2.5E-08"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {std::numeric_limits<float>::quiet_NaN(), " NaN"},
      {std::numeric_limits<float>::infinity(), " Inf"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberValue, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    float value;
  };
  const Case cases[] = {
      {"46.52", 46.52f},
      {"  21", 21.0f},
      {"21:30", 21.0f},
      {"-5", -5.0f},
      {"+5", 5.0f},
      {".5", 0.5f},
      {"-.25", -0.25f},
      {"0.1", 0.1f},
      {"1E3", 1000.0f},
      {"1D3", 1000.0f},
      {"1d-3", 0.001f},
      {"2.5E+2", 250.0f},
      {"1E", 1.0f},       // an exponent mark without digits is ignored
      {"1E+", 1.0f},
      {"1 2", 1.0f},      // only leading blanks are skipped
      {"- 5", 0.0f},
      {"abc", 0.0f},
      {"", 0.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"0E999999", 0.0f},
      {"16777217", 16777216.0f},  // correctly rounded to single precision
      {"3.4028235E38", FLT_MAX},
      {"1e-40", 1e-40f},          // subnormal results are kept
      {"1E-50", 0.0f},            // too small: 0
      {"1e39", FLT_MAX},          // too large: saturated
      {"-1e39", -FLT_MAX},
      {"1E99999999999999999999999", FLT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
  EXPECT_EQ(NumberValue(std::string(400, '9')), FLT_MAX);
  // Leading zeros of the fraction count against the exponent: 1E-50 * 1E60.
  EXPECT_EQ(NumberValue("0." + std::string(49, '0') + "1E60"), 1e10f);
}

TEST(NumberValue, OverflowIsReported) {
  EXPECT_FALSE(NumberOverflows("1E38"));
  EXPECT_FALSE(NumberOverflows("3.4028235E38"));
  EXPECT_FALSE(NumberOverflows("1E-99"));
  EXPECT_FALSE(NumberOverflows("x"));
  EXPECT_TRUE(NumberOverflows("1E39"));
  EXPECT_TRUE(NumberOverflows("-1E39"));
  EXPECT_TRUE(NumberOverflows(std::string(39, '9')));
  EXPECT_FALSE(NumberOverflows(std::string(38, '9')));
}

TEST(NumberField, Templates) {
  struct Case {
    const char* pattern;
    float value;
    const char* text;
  };
  const Case cases[] = {
      {"##", 5.0f, " 5"},
      {"##", 0.0f, " 0"},
      {"##", 21.0f, "21"},
      {"##", 0.5f, " 1"},          // halves away from zero
      {"##", 2.5f, " 3"},
      {"##", -2.5f, "-3"},
      {"##", 0.49999997f, " 0"},
      {"##", 123.0f, "%123"},      // too wide
      {"##", -15.0f, "%-15"},      // the minus sign takes an integer place
      {"##", -5.0f, "-5"},
      {"#####", -44.0f, "  -44"},
      {"#####", 12345.0f, "12345"},
      {"#####", 123456.0f, "%123456"},
      {"#####", -1234.0f, "-1234"},
      {"#####", -12345.0f, "%-12345"},
      {"##.##", -0.73f, "-0.73"},
      {"##.##", 0.5f, " 0.50"},
      {"##.##", 46.52f, "46.52"},
      {"##.##", 9.996f, "10.00"},
      {"##.##", 99.996f, "%100.00"},
      {"##.##", -0.001f, " 0.00"},  // rounds to zero: no sign
      {"#.###", 0.34f, "0.340"},
      {"#.###", -0.5f, "-.500"},   // no room for the 0
      {"#.###", 12.5f, "%12.500"},
      {"#.##", 2.675f, "2.67"},    // the float is 2.6749999523...
      {"#.##", 0.125f, "0.13"},    // an exact half rounds away from zero
      {"#.##", -0.125f, "-.13"},
      {".##", -0.5f, "%-0.50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberField(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

TEST(NumberField, ExtremeValuesAreWrittenInFull) {
  EXPECT_EQ(NumberField("##", FLT_MAX), "%340282346638528859811704183484516925440");
  EXPECT_EQ(NumberField("#.##", -FLT_MAX), "%-340282346638528859811704183484516925440.00");
  EXPECT_EQ(NumberField("#.##", std::numeric_limits<float>::denorm_min()), "0.00");
  // More places than the exact expansion needs: the rest are zeros.
  EXPECT_EQ(NumberField("#." + std::string(1100, '#'), 0.5f), "0.5" + std::string(1099, '0'));
  // The smallest float, 1.4012984643...E-45, to 49 places: 14012|98... rounds up.
  EXPECT_EQ(NumberField("#." + std::string(49, '#'), std::numeric_limits<float>::denorm_min()),
            "0." + std::string(44, '0') + "14013");
  EXPECT_EQ(NumberField("##", std::numeric_limits<float>::quiet_NaN()), "%NaN");
  EXPECT_EQ(NumberField("##", std::numeric_limits<float>::infinity()), "%Inf");
  EXPECT_EQ(NumberField("##", -std::numeric_limits<float>::infinity()), "%-Inf");
}

}  // namespace

namespace {

// The key-by-key rule gives IsNumberPrefix(text + c) at every key, also after
// Backspace, on typed sequences that reach every branch of the rule and the
// overflow limit 2^128 - 2^103 = 340282356779733661637539395458142568448.
TEST(NumberPrefixRule, AgreesWithTheWholeTextRuleKeyByKey) {
  const std::string limit = "340282356779733661637539395458142568448";
  // Built piecewise: GCC 12 warns falsely on chains of literal + string.
  auto join = [](std::initializer_list<std::string> parts) {
    std::string all;
    for (const std::string& part : parts) all += part;
    return all;
  };
  std::vector<std::string> typed = {
      "-0.5E-7", "00", "-05", "0E5", "0.0e+3", "1d-2", "1E+-5", "1.2.3", "E5", "-.5e", "--1",
      "1e99999999999999", "1e-99999", "0.000000000000000000000000000000000000000000000001e10",
      limit, join({limit, "0"}), join({limit.substr(0, 38), "7"}),
      join({limit.substr(0, 38), "79"}), "3.4028236e38", "3.4028235e38",
      "3402823669209384634633746074317682114559",
      "340282356779733661637539395458142568447999999999", join({"0.0000", limit, "e43"}), "9e38",
      join({"1", std::string(40, '0')}), join({"1.", std::string(60, '0'), "1"}),
      join({"-", limit.substr(0, 20), ".", limit.substr(20)})};
  std::uint32_t seed = 12345;
  const std::string alphabet = "0123456789.-+eEdDx3";
  for (int n = 0; n < 3000; ++n) {
    std::string s;
    const int length = 1 + static_cast<int>(seed % 45);
    for (int k = 0; k < length; ++k) {
      seed = seed * 1664525u + 1013904223u;
      s += alphabet[(seed >> 16) % alphabet.size()];
    }
    typed.push_back(s);
  }
  for (const std::string& keys : typed) {
    SCOPED_TRACE(keys);
    text::NumberPrefixRule rule;
    std::string text;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const bool expected = text::IsNumberPrefix(text + keys[k]);
      ASSERT_EQ(rule.Push(keys[k]), expected) << "at " << text << "+" << keys[k];
      if (expected) text += keys[k];
      if (k % 7 == 6 && !text.empty()) {  // a Backspace now and then
        rule.Pop();
        text.pop_back();
      }
    }
  }
}

}  // namespace
