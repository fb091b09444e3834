// How the program writes and reads numbers (single precision throughout).
#pragma once

#include <string>
#include <string_view>

namespace screen {

// The standard text of a number: a leading blank for values >= 0, else "-";
// at most 7 significant digits, no trailing zeros, no "0" before the point
// (0.5 -> " .5"); fixed form when it needs at most 7 digits, otherwise an
// exponent form such as " 1E+07" or "-2.5E-08".
std::string NumberText(float value);

// Value of the leading number of a text: blanks skipped, optional sign, digits,
// one decimal point, optional exponent E or D with its sign; stops at the first
// other character; no number gives 0. Results beyond single range saturate to
// +-3.4028235E+38.
float NumberValue(std::string_view text);

// `value` through a template of "#" places and an optional "." ("##", "#.###",
// "##.##", "#####"): rounded at the last place with halves away from zero,
// right-aligned, "0" before the point when there is a place for it, the minus
// sign taking one integer place; too wide a number is written in full behind "%".
std::string NumberField(std::string_view pattern, float value);

}  // namespace screen
