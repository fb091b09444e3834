// Today's date from the local calendar, and the check of a given date text.
#include "screen/today.h"

#include <ctime>

namespace screen {
namespace {

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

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

bool IsDateText(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const int month = number(0, 2), day = number(3, 2), year = number(6, 4);
  if (month < 1 || month > 12 || year < 0) return false;
  return day >= 1 && day <= DaysInMonth(month, year);
}

}  // namespace screen
