// Fixed-point and JSON number texts.
#include "text/fixed_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text {
namespace {

// The fewest significant digits ("%.*g") that read back to the same value:
// snprintf and strtod/strtof round correctly, also where <charconv> has no
// floating-point to_chars (Emscripten's libc++).
template <typename Number>
std::string Shortest(Number value) {
  if (!std::isfinite(value)) return "null";
  constexpr int kMostDigits = sizeof(Number) == sizeof(float) ? 9 : 17;
  char text[64];
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    const Number back = sizeof(Number) == sizeof(float) ? static_cast<Number>(std::strtof(text, nullptr))
                                                        : static_cast<Number>(std::strtod(text, nullptr));
    if (back == value) break;
  }
  return text;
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
