// Exact conversions between single-precision values and decimal digits, as
// the number texts need them: the standard library's <charconv> where it has
// floating-point to_chars/from_chars, otherwise (Emscripten's libc++) a
// portable path on big integers that gives the same characters and values.
// Both paths are compiled wherever the standard one exists, so that the tests
// can hold them against each other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace text::float_chars {

// `magnitude` (finite, >= 0) in scientific form with `precision` digits after
// the point, rounded to nearest with ties to even on the exact binary value:
// "d.dddddde+XX", at least two exponent digits (std::to_chars, scientific).
std::string Scientific(float magnitude, int precision);

// `magnitude` (finite, >= 0) in fixed form with exactly `places` digits after
// the point (none and no point for 0), rounded as Scientific (std::to_chars,
// fixed).
std::string Fixed(float magnitude, int places);

// The float nearest to digits * 10^exponent (ties to even), `digits` being
// decimal digits without sign. Fails with kOutOfRange when that is beyond the
// single-precision range or rounds to zero from non-zero digits (where
// std::from_chars reports result_out_of_range), with kNotDigits when `digits`
// are not decimal digits.
inline constexpr const char* kOutOfRange = "beyond the single-precision range";
inline constexpr const char* kNotDigits = "not decimal digits";
base::Result<float> FromDigits(std::string_view digits, std::int64_t exponent);

namespace portable {
std::string Scientific(float magnitude, int precision);
std::string Fixed(float magnitude, int places);
base::Result<float> FromDigits(std::string_view digits, std::int64_t exponent);
}  // namespace portable

// True when the standard path exists in this build (namespace `standard`).
bool HasStandardPath();

namespace standard {
std::string Scientific(float magnitude, int precision);
std::string Fixed(float magnitude, int places);
base::Result<float> FromDigits(std::string_view digits, std::int64_t exponent);
}  // namespace standard

}  // namespace text::float_chars
