// Float <-> decimal: the standard path (<charconv>) and the portable one.
#include "text/float_chars.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace text::float_chars {

#if defined(__cpp_lib_to_chars)
#define PLANETARIUM_FLOAT_CHARCONV 1
#else
#define PLANETARIUM_FLOAT_CHARCONV 0
#endif

namespace portable {
namespace {

// An unsigned integer of any size, 32-bit limbs, least significant first,
// no leading zero limbs.
class BigUnsigned {
 public:
  explicit BigUnsigned(std::uint32_t value = 0) {
    if (value != 0) limbs_.push_back(value);
  }

  bool IsZero() const { return limbs_.empty(); }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  void ShiftLeft(int bits) {
    if (IsZero() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
  }

  int BitLength() const {
    if (IsZero()) return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
  }

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // *this -= other; requires *this >= other.
  void Subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                                (i < other.limbs_.size() ? other.limbs_[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    Trim();
  }

  // Divides by `divisor` in place and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  std::string Decimal() const {
    if (IsZero()) return "0";
    BigUnsigned rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
      std::uint32_t chunk = rest.DivideSmall(1'000'000'000u);
      for (int k = 0; k < 9 && (chunk != 0 || !rest.IsZero()); ++k) {
        reversed.push_back(static_cast<char>('0' + chunk % 10));
        chunk /= 10;
      }
    }
    return {reversed.rbegin(), reversed.rend()};
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// The exact value of a finite float magnitude as decimal digits and the
// position of the point: value = 0.digits * 10^point; digits empty for 0.
struct Exact {
  std::string digits;
  int point = 0;
};

Exact ExactDecimal(float magnitude) {
  std::uint32_t bits = 0;  // (memcpy: Emscripten's libc++ has no std::bit_cast)
  std::memcpy(&bits, &magnitude, sizeof bits);
  const std::uint32_t field = (bits >> 23) & 0xFFu;
  const std::uint32_t mantissa = field == 0 ? bits & 0x7FFFFFu : (bits & 0x7FFFFFu) | 0x800000u;
  const int exponent = field == 0 ? -149 : static_cast<int>(field) - 150;  // value = mantissa * 2^exponent
  Exact exact;
  if (mantissa == 0) return exact;
  BigUnsigned number(mantissa);
  int fractionDigits = 0;
  if (exponent >= 0) {
    number.ShiftLeft(exponent);
  } else {
    for (int k = 0; k < -exponent; ++k) number.MultiplyAdd(5, 0);  // m * 2^-k = m * 5^k / 10^k
    fractionDigits = -exponent;
  }
  exact.digits = number.Decimal();
  exact.point = static_cast<int>(exact.digits.size()) - fractionDigits;
  exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
  return exact;
}

// Keeps the first `keep` digits (keep >= 0), rounded to nearest with ties to
// even; true when the rounding carried into a new leading digit ("999" -> "1000"
// keeps its length by dropping the last zero and reports the carry).
bool RoundTo(std::string& digits, std::size_t keep) {
  if (digits.size() <= keep) return false;
  const char first = digits[keep];
  const bool beyondHalf = first > '5' || (first == '5' && digits.find_first_not_of('0', keep + 1) !=
                                                              std::string::npos);
  const bool tie = first == '5' && !beyondHalf;
  const bool lastOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
  digits.resize(keep);
  if (!beyondHalf && !(tie && lastOdd)) return false;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');  // all nines, or keep == 0 with a rounding up
  if (keep > 0) digits.pop_back();
  return true;
}

}  // namespace

std::string Scientific(float magnitude, int precision) {
  Exact exact = ExactDecimal(magnitude);
  int exponent = exact.point - 1;  // value = d.ddd * 10^exponent
  std::string digits = exact.digits;
  const auto keep = static_cast<std::size_t>(precision + 1);
  if (digits.empty()) {
    exponent = 0;
  } else if (RoundTo(digits, keep)) {
    ++exponent;
  }
  digits.resize(keep, '0');
  std::string text(1, digits[0]);
  if (precision > 0) text.append(1, '.').append(digits, 1);
  text.append(1, 'e').append(1, exponent < 0 ? '-' : '+');
  const int size = std::abs(exponent);
  if (size < 10) text.append(1, '0');
  text.append(std::to_string(size));
  return text;
}

std::string Fixed(float magnitude, int places) {
  const Exact exact = ExactDecimal(magnitude);
  // Digits from the units place on: pad on the left up to the units place.
  std::string digits = exact.digits;
  int point = exact.point;
  if (!digits.empty() && point < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - point), '0');
    point = 1;
  }
  if (digits.empty()) point = 0;
  const auto integerDigits = static_cast<std::size_t>(point);
  if (digits.size() < integerDigits) digits.append(integerDigits - digits.size(), '0');
  if (RoundTo(digits, integerDigits + static_cast<std::size_t>(places))) {
    digits.push_back('0');  // the carry added a digit in front
    ++point;
  }
  digits.resize(static_cast<std::size_t>(point + places), '0');
  std::string integer = digits.substr(0, static_cast<std::size_t>(point));
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.empty()) integer.push_back('0');  // (push_back: GCC 12 warns falsely on = "0")
  if (places == 0) return integer;
  return integer + "." + digits.substr(static_cast<std::size_t>(point));
}

base::Result<float> FromDigits(std::string_view digits, std::int64_t exponent) {
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  const std::size_t last = digits.find_last_not_of('0');
  if (first == digits.size()) return 0.0f;
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);  // trailing zeros
  digits = digits.substr(first, last - first + 1);
  // 10^(order-1) <= value < 10^order; floats lie within 1.4e-45 .. 3.5e+38.
  const std::int64_t order = exponent + static_cast<std::int64_t>(digits.size());
  if (order > 40 || order < -46) return base::Fail(kOutOfRange);

  // value = numerator / denominator.
  BigUnsigned numerator, denominator(1);
  for (const char c : digits) numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
  for (std::int64_t k = 0; k < exponent; ++k) numerator.MultiplyAdd(10, 0);
  for (std::int64_t k = 0; k < -exponent; ++k) denominator.MultiplyAdd(10, 0);

  // A binary exponent b with 2^23 <= value / 2^b < 2^24, at least that of the
  // subnormals (-149).
  int binary = numerator.BitLength() - denominator.BitLength() - 24;
  auto scaled = [&](int b, BigUnsigned& top, BigUnsigned& bottom) {
    top = numerator;
    bottom = denominator;
    if (b >= 0) {
      bottom.ShiftLeft(b);
    } else {
      top.ShiftLeft(-b);
    }
  };
  BigUnsigned top, bottom;
  scaled(binary, top, bottom);
  BigUnsigned limit = bottom;
  limit.ShiftLeft(24);
  if (Compare(top, limit) >= 0) ++binary;
  binary = std::max(binary, -149);
  scaled(binary, top, bottom);

  std::uint32_t quotient = 0;  // below 2^24
  for (int bit = 24; bit >= 0; --bit) {
    BigUnsigned step = bottom;
    step.ShiftLeft(bit);
    if (Compare(top, step) >= 0) {
      top.Subtract(step);
      quotient |= 1u << bit;
    }
  }
  top.ShiftLeft(1);  // twice the remainder against the divisor: the rounding
  const int half = Compare(top, bottom);
  if (half > 0 || (half == 0 && (quotient & 1u) != 0)) ++quotient;
  if (quotient == (1u << 24)) {
    quotient >>= 1;
    ++binary;
  }
  if (quotient == 0 || binary > 104) return base::Fail(kOutOfRange);
  return std::ldexp(static_cast<float>(quotient), binary);
}

}  // namespace portable

bool HasStandardPath() { return PLANETARIUM_FLOAT_CHARCONV != 0; }

#if PLANETARIUM_FLOAT_CHARCONV
namespace standard {

std::string Scientific(float magnitude, int precision) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                                     std::chars_format::scientific, precision);
  return {buffer, written.ptr};
}

std::string Fixed(float magnitude, int places) {
  std::vector<char> buffer(static_cast<std::size_t>(places) + 64);
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                     static_cast<double>(magnitude), std::chars_format::fixed, places);
  return {buffer.data(), written.ptr};
}

base::Result<float> FromDigits(std::string_view digits, std::int64_t exponent) {
  const std::string text = std::string(digits) + "e" + std::to_string(exponent);
  float parsed = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  const bool infinite = result.ec == std::errc() && std::isinf(parsed);
  if (result.ec == std::errc::result_out_of_range || infinite) return base::Fail(kOutOfRange);
  if (result.ec != std::errc()) return base::Fail(kNotDigits);
  return parsed;
}

}  // namespace standard

namespace chosen = standard;
#else
namespace chosen = portable;
#endif

std::string Scientific(float magnitude, int precision) {
  return chosen::Scientific(magnitude, precision);
}
std::string Fixed(float magnitude, int places) { return chosen::Fixed(magnitude, places); }
base::Result<float> FromDigits(std::string_view digits, std::int64_t exponent) {
  return chosen::FromDigits(digits, exponent);
}

}  // namespace text::float_chars
