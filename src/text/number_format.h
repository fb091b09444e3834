// How the program writes and reads numbers (single precision throughout).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The standard text of a number: a leading blank for values >= 0, else "-";
// the value rounded to 7 significant digits, no trailing zeros, no "0" before
// the point (0.5 -> " .5"); fixed form when it needs at most 7 digits (for
// values below 1: the places after the point up to the last significant
// digit, so " .00001" but " 1.5E-07"), otherwise an exponent form with at
// least two exponent digits such as " 1E+07" or "-2.5E-08". Zero (also -0)
// is " 0"; NaN is " NaN", the infinities " Inf" and "-Inf".
std::string NumberText(float value);

// Value of the leading number of a text: blanks skipped, optional sign, digits,
// one decimal point, optional exponent E or D with its sign; stops at the first
// other character; no number gives 0. Results beyond single range saturate to
// +-3.4028235E+38; values too small for single precision become 0. Only
// leading blanks are skipped; "+" is accepted as a sign.
float NumberValue(std::string_view text);

// True when the leading number of `text` (read as NumberValue reads it) has a
// magnitude beyond the single-precision maximum, i.e. NumberValue saturates it.
bool NumberOverflows(std::string_view text);

// Whether `text` can still grow into a number answer: optional leading "-",
// digits, at most one ".", one exponent mark E/e/D/d after at least one digit
// and before no ".", the exponent's sign only right after the mark, a leading
// 0 followed by nothing but ".", and a value within single-precision range
// (NumberOverflows false).
bool IsNumberPrefix(std::string_view text);

// The same rule kept up one key at a time, so that a long answer costs time
// in proportion to its length: Push(c) answers IsNumberPrefix(text + c) and
// takes `c` when true; Pop removes the last character taken. Both are O(1).
class NumberPrefixRule {
 public:
  NumberPrefixRule();
  bool Push(char c);
  void Pop();

 private:
  static constexpr int kSignificant = 39;  // digits of the overflow limit
  struct State {
    std::size_t length = 0;
    bool minus = false;        // the first character is "-"
    bool leadingZero = false;  // the first mantissa character is "0"
    bool digits = false;
    bool point = false;
    bool mark = false;
    bool markLast = false;     // the last character is the exponent mark
    bool negativeExponent = false;
    std::int64_t integerDigits = 0;
    std::int64_t allDigits = 0;
    std::int64_t firstNonZero = -1;  // index among the mantissa digits
    std::int64_t exponent = 0;       // magnitude, capped as NumberValue caps it
    int significantCount = 0;
    char significant[kSignificant] = {};
  };
  bool Overflows(const State& s) const;
  std::vector<State> states_;  // states_[k]: after k characters
};

// `value` through a template of "#" places and an optional "." ("##", "#.###",
// "##.##", "#####"): rounded at the last place with halves away from zero,
// right-aligned, "0" before the point when there is a place for it, the minus
// sign taking one integer place; too wide a number is written in full behind "%"
// (with the template's decimals and a "0" before the point: "%123", "%-15").
// Rounding works on the float's exact binary value, so 2.675f (2.67499995...)
// gives "2.67" with "#.##". A value that rounds to zero is written without a
// sign. NaN and the infinities do not fit any template: "%NaN", "%Inf", "%-Inf".
// Characters other than "#" and "." in the template are ignored.
std::string NumberField(std::string_view pattern, float value);

}  // namespace text
