// Fixed-point and JSON number texts.
#include "text/fixed_text.h"

#include <cmath>
#include <cstdarg>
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

std::string HoursMinutesSeconds(double hours_of_day) {
  if (!std::isfinite(hours_of_day)) return "indéfini";
  long long tenths = std::llround(hours_of_day * 36000.0);  // tenths of a second, 0..864000
  if (tenths >= 864000) tenths -= 864000;
  const long long h = tenths / 36000;
  const long long m = tenths / 600 % 60;
  const long long s = tenths % 600;
  return FormatText("%2lldh %02lldm %02lld.%llds", h, m, s / 10, s % 10);
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

}  // namespace text
