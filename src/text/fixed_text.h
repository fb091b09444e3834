// Numbers written for reading by people and by programs, in the command-line
// outputs: one fixed-point form and one JSON number form.
#pragma once

#include <string>

namespace text {

// `value` with `decimals` digits after the point ("%.*f"), never "-0.00" (a
// value that rounds to zero loses its sign); "indéfini" when not finite.
std::string FixedText(double value, int decimals);

// The shortest text that reads back to the same value (float or double);
// "null" when not finite, as JSON has no such number.
std::string JsonNumber(float value);
std::string JsonNumber(double value);

}  // namespace text
