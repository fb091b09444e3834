// Today's date in the "MM-DD-YYYY" form the program asks TodayDate for, and
// the check of such a text given from outside (a fixed date for a run).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screen {

// The local calendar date now.
std::string LocalDate();

// Whether `text` is "MM-DD-YYYY" naming a real Gregorian calendar date with a
// four-digit year (0000-9999).
bool IsDateText(std::string_view text);

// A real date given as "MM-DD-YYYY" or as "Y-M-D" (the year 0-9999 in 1 to 4
// digits, the month and day in 1 or 2: "2024-03-15", "2024-3-5"), in the
// "MM-DD-YYYY" form; nothing for anything else.
std::optional<std::string> ToDateText(std::string_view text);

}  // namespace screen
