// Number texts: the standard form, reading a number back, and templates.
#include "text/number_format.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "text/float_chars.h"

namespace text {

namespace {

// The leading number of a text, taken apart.
struct Scanned {
  bool found = false;  // at least one mantissa digit
  bool negative = false;
  std::string digits;      // significant digits, no leading or trailing zeros
  std::int64_t order = 0;  // value = 0.digits * 10^order
};

// Exponent digits beyond the cap stop growing the value, so a very long exponent cannot overflow
// int64; such exponents are far outside single range anyway.
constexpr std::int64_t kExponentCap = 1'000'000'000;  // saturation while reading

// Example: " -012.50e1" gives negative, all "01250", integerDigits 3, exponent 1; first 1 and last
// 3 leave digits "125", and order 3 - 1 + 1 = 3, so the value is 0.125 * 10^3 = 125.
Scanned Scan(std::string_view text) {
  Scanned s;
  std::size_t i = 0;
  auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    s.negative = text[i] == '-';
    ++i;
  }
  std::string all;  // every mantissa digit
  std::int64_t integerDigits = 0;
  while (digit(i)) {
    all.push_back(text[i++]);
    ++integerDigits;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) all.push_back(text[i++]);
  }
  // Text with no mantissa digits ("-.", "e5") leaves found false and reads as 0; an exponent mark
  // is only looked for after digits.
  if (all.empty()) return s;
  s.found = true;
  std::int64_t exponent = 0;
  // A mark with no digits after it leaves the exponent 0, so "1e" and "1e-" read as 1.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t k = i + 1;
    bool negativeExponent = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
      negativeExponent = text[k] == '-';
      ++k;
    }
    while (digit(k)) {
      exponent = std::min(exponent * 10 + (text[k] - '0'), kExponentCap);
      ++k;
    }
    if (negativeExponent) exponent = -exponent;
  }
  const std::size_t first = all.find_first_not_of('0');
  // An all-zero mantissa keeps digits empty and order 0, which Magnitude treats as zero whatever
  // the exponent.
  if (first == std::string::npos) return s;  // zero: no digits
  const std::size_t last = all.find_last_not_of('0');
  s.digits = all.substr(first, last - first + 1);
  s.order = integerDigits - static_cast<std::int64_t>(first) + exponent;
  return s;
}

enum class Range { Inside, Overflow, Underflow };

// The magnitude rounded to single precision.
Range Magnitude(const Scanned& s, float& out) {
  out = 0.0f;
  if (s.digits.empty()) return Range::Inside;
  // 10^(order-1) <= value < 10^order.
  if (s.order > 39) return Range::Overflow;
  if (s.order < -46) return Range::Underflow;
  // The digits are decimal digits: only the range can fail.
  const base::Result<float> v =
      float_chars::FromDigits(s.digits, s.order - static_cast<std::int64_t>(s.digits.size()));
  // Order above 0 means a value of at least 1, so a failure there can only be overflow; otherwise
  // it is underflow.
  if (!v) return s.order > 0 ? Range::Overflow : Range::Underflow;
  out = *v;
  return Range::Inside;
}

// Adds one unit in the last place of a decimal digit string.
void Increment(std::string& digits) {
  // A run of nines carries leftward; "999" becomes "1000", one digit longer.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string NumberText(float value) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
  if (value == 0.0f) return " 0";
  // Seven significant digits of the exact value: "d.dddddde+XX".
  const std::string buffer = float_chars::Scientific(std::fabs(value), 6);
  std::string digits;
  digits.push_back(buffer[0]);
  // The buffer is the lead digit, the point, six digits, "e" and a signed exponent from index 9,
  // which atoi reads with its sign.
  digits.append(buffer, 2, 6);
  const int exponent = std::atoi(buffer.c_str() + 9);  // value = d.ddd * 10^exponent
  // A non-zero value has a non-zero lead digit, so digits never becomes empty here.
  digits.erase(digits.find_last_not_of('0') + 1);
  const int count = static_cast<int>(digits.size());

  std::string text = value < 0 ? "-" : " ";
  // Example: 1.5e6 gives digits "15" and seven integer places, so five zeros are appended: "
  // 1500000".
  if (exponent >= 0 && exponent <= 6) {
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    text.append(digits, 0, integerDigits);
    if (digits.size() < integerDigits) text.append(integerDigits - digits.size(), '0');
    if (digits.size() > integerDigits) text.append(1, '.').append(digits, integerDigits);
    return text;
  }
  // The zeros after the point plus the digits must fit in 7: 1e-5 needs 4 + 1 = 5 places ("
  // .00001"), 1.5e-7 needs 6 + 2 = 8 and takes the exponent form.
  if (exponent < 0 && -exponent - 1 + count <= 7) {
    text.append(1, '.').append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    return text;
  }
  text.append(digits, 0, 1);
  if (count > 1) text.append(1, '.').append(digits, 1);
  text.append(1, 'E').append(1, exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(exponent);  // 1 to 45
  if (magnitude < 10) text.append(1, '0');
  text.append(std::to_string(magnitude));
  return text;
}

// The sign is applied after saturation, so "-1e50" gives -FLT_MAX and "-1e-50" gives negative
// zero.
float NumberValue(std::string_view text) {
  const Scanned s = Scan(text);
  float magnitude = 0.0f;
  switch (Magnitude(s, magnitude)) {
    case Range::Overflow:
      magnitude = FLT_MAX;
      break;
    case Range::Underflow:
      magnitude = 0.0f;
      break;
    case Range::Inside:
      break;
  }
  return s.negative ? -magnitude : magnitude;
}

bool NumberOverflows(std::string_view text) {
  float magnitude = 0.0f;
  return Magnitude(Scan(text), magnitude) == Range::Overflow;
}

// Only the first "." splits the template; "#" after it counts as decimals, a second "." is
// skipped.
std::string NumberField(std::string_view pattern, float value) {
  std::size_t integerPlaces = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (const char c : pattern) {
    if (c == '.' && !point) {
      point = true;
    } else if (c == '#') {
      ++(point ? decimals : integerPlaces);
    }
  }
  if (std::isnan(value)) return "%NaN";
  if (std::isinf(value)) return value > 0 ? "%Inf" : "%-Inf";

  // The exact decimal expansion of the float (it ends within 149 places after
  // the point), so that rounding sees the true value, not a rounded text.
  // Formatting stops at 1024 places; any places wanted beyond are zeros.
  const int places =
      static_cast<int>(std::min<std::size_t>(std::max<std::size_t>(decimals + 1, 160), 1024));
  std::string exact = float_chars::Fixed(std::fabs(value), places);
  if (decimals + 1 > static_cast<std::size_t>(places)) {
    exact.append(decimals + 1 - static_cast<std::size_t>(places), '0');  // exact zeros
  }
  const std::size_t dot = exact.find('.');
  std::string kept = exact.substr(0, dot) + exact.substr(dot + 1, decimals);
  // The digits past the kept ones are exact, so a first dropped digit of 5 or more means at least
  // a half. Example: 2.675f with "#.##" keeps "267", next digit 4, no increment, giving "2.67".
  if (exact[dot + 1 + decimals] >= '5') Increment(kept);  // halves away from zero

  // A carry that lengthens kept lands in the integer part, since the fraction is always the last
  // `decimals` digits.
  std::string integer = kept.substr(0, kept.size() - decimals);
  const std::string fraction = kept.substr(kept.size() - decimals);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  const bool zero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  const std::string sign = (value < 0 && !zero) ? "-" : "";
  const std::string tail = point ? "." + fraction : "";

  // The minus sign takes an integer place: -15 with "##" needs 3 places against 2, giving "%-15".
  const std::size_t width = sign.size() + integer.size();
  if (width > integerPlaces) {
    return "%" + sign + (integer.empty() ? "0" : integer) + tail;
  }
  // With "#.##", 0.5 gives "0.50"; with ".##" there is no integer place and it gives ".50".
  if (integer.empty() && width < integerPlaces) integer = "0";
  return std::string(integerPlaces - sign.size() - integer.size(), ' ') + sign + integer + tail;
}

bool IsNumberPrefix(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t start = i;
  // A leading 0 followed by anything but "." is refused ("01", "0e"); "0", "0." and "-0" pass.
  if (start + 1 < text.size() && text[start] == '0' && text[start + 1] != '.') return false;
  bool digits = false;
  bool point = false;
  std::size_t mark = std::string_view::npos;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    if (mark != std::string_view::npos) {
      // After the mark only digits are allowed, and a sign only directly after the mark.
      if (!digit && !((c == '+' || c == '-') && i == mark + 1)) return false;
    } else if (digit) {
      digits = true;
    } else if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      if (!digits) return false;
      mark = i;
    } else {
      return false;
    }
  }
  // Unfinished texts such as "-" or "1e" have no digits or a zero exponent, so only a genuinely
  // large value is refused.
  return !NumberOverflows(text);
}

// states_[0] stands for the empty text and Pop never removes it, so Pop with nothing taken does
// nothing.
NumberPrefixRule::NumberPrefixRule() { states_.emplace_back(); }

void NumberPrefixRule::Pop() {
  if (states_.size() > 1) states_.pop_back();
}

bool NumberPrefixRule::Overflows(const State& s) const {
  if (s.firstNonZero < 0) return false;  // zero
  // The value is 0.ddd * 10^order; past 10^39 it overflows, below 10^38 it
  // cannot, and in between its first 39 significant digits decide against
  // the smallest decimal that rounds to infinity, 2^128 - 2^103.
  const std::int64_t exponent = s.negativeExponent ? -s.exponent : s.exponent;
  const std::int64_t order = s.integerDigits - s.firstNonZero + exponent;
  // Order 39 is the band from 10^38 up to 10^39, the only one where the digits decide.
  if (order != 39) return order > 39;
  static constexpr char kLimit[kSignificant + 1] = "340282356779733661637539395458142568448";
  for (int k = 0; k < kSignificant; ++k) {
    const char d = k < s.significantCount ? s.significant[k] : '0';
    if (d != kLimit[k]) return d > kLimit[k];
  }
  // All 39 digits equal to the limit means the value is at least that limit, which already rounds
  // to infinity.
  return true;
}

bool NumberPrefixRule::Push(char c) {
  // Working on a copy means a refused character leaves the rule unchanged; the state is pushed
  // only on success.
  State s = states_.back();
  const std::size_t at = s.length - (s.minus ? 1 : 0);  // place after the sign
  const bool digit = c >= '0' && c <= '9';
  if (s.length == 0 && c == '-') {
    s.minus = true;
  } else if (at == 1 && s.leadingZero && c != '.') {
    return false;
  } else if (s.mark) {
    if (digit) {
      // Capping as Scan caps keeps Overflows in step with NumberOverflows on long exponents.
      s.exponent = std::min(s.exponent * 10 + (c - '0'), kExponentCap);
    } else if ((c == '+' || c == '-') && s.markLast) {
      s.negativeExponent = c == '-';
    } else {
      return false;
    }
    s.markLast = false;
  } else if (digit) {
    if (at == 0) s.leadingZero = c == '0';
    s.digits = true;
    if (!s.point) ++s.integerDigits;
    // The index counts digits on both sides of the point, so integerDigits - firstNonZero +
    // exponent is Scan's order.
    if (c != '0' && s.firstNonZero < 0) s.firstNonZero = s.allDigits;
    if (s.firstNonZero >= 0 && s.significantCount < kSignificant) {
      s.significant[s.significantCount++] = c;
    }
    ++s.allDigits;
  } else if (c == '.') {
    if (s.point) return false;
    s.point = true;
  } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    if (!s.digits) return false;
    s.mark = true;
    s.markLast = true;
  } else {
    return false;
  }
  ++s.length;
  // The range is checked after each character: "4e3" is taken, then "8" makes order 39 with 4
  // above 3 and is refused.
  if (Overflows(s)) return false;
  states_.push_back(s);
  return true;
}

}  // namespace text
