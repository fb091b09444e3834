// Today's date from the local calendar.
#include "screen/today.h"

#include <ctime>

namespace screen {

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32];
  if (localtime_r(&now, &local) == nullptr ||
      std::strftime(text, sizeof text, "%m-%d-%Y", &local) != 10) {
    return "01-01-1970";  // no usable clock: the epoch of the system clock
  }
  return text;
}

}  // namespace screen
