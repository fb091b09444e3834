// Today's date in the "MM-DD-YYYY" form the program asks TodayDate for, and
// the check of such a text given from outside (a fixed date for a run).
#pragma once

#include <string>
#include <string_view>

namespace screen {

// The local calendar date now.
std::string LocalDate();

// Whether `text` is "MM-DD-YYYY" naming a real Gregorian calendar date with a
// four-digit year (0000-9999).
bool IsDateText(std::string_view text);

}  // namespace screen
