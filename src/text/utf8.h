// UTF-8 <-> code points. Program texts are UTF-8 in the source; the screen
// counts characters, not bytes. Malformed bytes decode as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);
// Number of characters in a UTF-8 text.
std::size_t Utf8Length(std::string_view text);

// A UTF-8 text padded with blanks to `width` characters, on the right (left
// aligned) or on the left (right aligned); a longer text is kept whole.
enum class Align { Left, Right };
std::string PaddedText(std::string_view text, std::size_t width, Align align = Align::Left);

// Text from outside the program (a path, an option's value, a script line)
// made fit for a one-line message: control characters (C0, DEL, C1) and bytes
// that are not valid UTF-8 are written \xNN (each byte of a C1 character),
// and after `limit` characters (an escape counting as one) the rest is cut
// and "..." follows.
std::string EscapedText(std::string_view text, std::size_t limit = 80);
// As above for a path, cut later.
inline std::string EscapedPath(std::string_view path) { return EscapedText(path, 240); }
// A word of outside text in double quotes, cut short, for a message.
std::string QuotedText(std::string_view word);

}  // namespace text
