// UTF-8 <-> code points. Program texts are UTF-8 in the source; the screen
// counts characters, not bytes. Malformed bytes decode as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace screen {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);
// Number of characters in a UTF-8 text.
std::size_t Utf8Length(std::string_view text);

}  // namespace screen
