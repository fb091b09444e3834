// Answers are compared in upper case: letters a-z become A-Z, every other
// character (accented ones included) stays as typed.
#pragma once

#include <string>
#include <string_view>

namespace flow {

inline std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

}  // namespace flow
