// Today's date in the "MM-DD-YYYY" form the program asks TodayDate for.
#pragma once

#include <string>

namespace screen {

// The local calendar date now.
std::string LocalDate();

}  // namespace screen
