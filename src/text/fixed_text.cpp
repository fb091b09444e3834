// Fixed-point and JSON number texts.
#include "text/fixed_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace text {
namespace {

template <typename Number>
std::string Shortest(Number value) {
  if (!std::isfinite(value)) return "null";
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "indéfini";
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos) {
    result.erase(0, 1);
  }
  return result;
}

std::string JsonNumber(float value) { return Shortest(value); }
std::string JsonNumber(double value) { return Shortest(value); }

}  // namespace text
