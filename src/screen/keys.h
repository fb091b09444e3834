// The keys as the program receives them, named once for every front-end, the
// flow and the tests: Esc, Enter, Backspace and Tab as one control character,
// and the extended keys (arrows, Home, End, the page keys, Insert, Delete,
// F1-F10, F12) as two characters, "\0" and their PC scan code. (The web page's
// frontend.js keeps its own copy of the scan codes, in JavaScript; a test
// holds it to this one.)
#pragma once

#include <string_view>

#include "screen/frontend.h"

namespace screen {

// The keys of one control character.
inline constexpr std::string_view kEscKey = "\x1b";
inline constexpr std::string_view kEnterKey = "\r";
inline constexpr std::string_view kBackspaceKey = "\b";
inline constexpr std::string_view kTabKey = "\t";

// PC scan codes of the extended keys.
enum class ScanCode : unsigned char {
  F1 = 59,  // F2-F10 follow: 60-68
  F10 = 68,
  Home = 71,
  Up = 72,
  PageUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PageDown = 81,
  Insert = 82,
  Delete = 83,
  F12 = 134,
};

// The scan code of function key F`n`, n from 1 to 10.
constexpr ScanCode FunctionKeyCode(int n) {
  return static_cast<ScanCode>(static_cast<int>(ScanCode::F1) + n - 1);
}

// The key an extended key arrives as: "\0" and its scan code.
inline Key ExtendedKey(ScanCode code) { return Key{'\0', static_cast<char>(code)}; }

// Whether `key` is the extended key of `code`.
inline bool IsExtendedKey(const Key& key, ScanCode code) {
  return key.size() == 2 && key[0] == '\0' &&
         static_cast<unsigned char>(key[1]) == static_cast<unsigned char>(code);
}

}  // namespace screen
