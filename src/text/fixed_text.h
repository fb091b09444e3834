// Numbers written for reading by people and by programs, in the command-line
// outputs: one fixed-point form, one JSON number form, hours in hours,
// minutes and seconds, and printf's forms for the rest.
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

// Hours of the day, [0, 24), as "12h 34m 56.7s" (" 9h 05m 03.0s": the hour
// padded to two places), to the nearest tenth of a second (24h becomes
// " 0h"); "indéfini" when not finite.
std::string HoursMinutesSeconds(double hours_of_day);

// printf's text of `format` and its values, whole whatever its length.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace text
