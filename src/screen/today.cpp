// Today's date from the local calendar, and the check of a given date text.
#include "screen/today.h"

#include <cstdio>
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
  if (month < 1 || month > 12 || year < 1) return false;  // no year 0
  return day >= 1 && day <= DaysInMonth(month, year);
}

std::optional<std::string> ToDateText(std::string_view text) {
  if (IsDateText(text)) return std::string(text);
  // Y-M-D: three runs of digits of the allowed lengths between two hyphens.
  int parts[3] = {0, 0, 0};
  constexpr std::size_t kMaxDigits[3] = {4, 2, 2};
  std::size_t part = 0, digits = 0;
  for (const char c : text) {
    if (c == '-' && part < 2 && digits > 0) {
      ++part;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < kMaxDigits[part]) {
      parts[part] = parts[part] * 10 + (c - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || digits == 0) return std::nullopt;
  char converted[40];
  std::snprintf(converted, sizeof converted, "%02d-%02d-%04d", parts[1], parts[2], parts[0]);
  if (!IsDateText(converted)) return std::nullopt;
  return std::string(converted);
}

}  // namespace screen
