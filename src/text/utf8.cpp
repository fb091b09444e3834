// UTF-8 decoding and encoding; malformed input never stops decoding.
#include "text/utf8.h"

namespace text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at text[i] and its length in bytes; 0 when the bytes there do
// not start a well-formed character (overlong forms, surrogates and values
// beyond U+10FFFF included).
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& c) {
  // Callers pass i < text.size().
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t length = 0;
  char32_t minimum = 0;
  // Continuation bytes and lead bytes of 0xF8 and above match no pattern and leave length 0.
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    c = b0 & 0x1F;
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    c = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    c = b0 & 0x07;
    minimum = 0x10000;
  }
  // A sequence cut short by the end of the text is malformed.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if (!Continuation(b)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 would decode to 0, below 0x80.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t length = DecodeOne(text, i, c);
    // Only the first byte is skipped after a failure, so the next byte is examined afresh: a
    // trailing E2 82 gives two U+FFFD.
    out.push_back(length != 0 ? c : kReplacement);  // one replacement per bad byte
    i += length != 0 ? length : 1;
  }
  return out;
}

std::string EncodeUtf8(char32_t c) {
  // Values no UTF-8 form exists for are written as U+FFFD, so the output is always well-formed.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) out += EncodeUtf8(c);
  return out;
}

// Each malformed byte counts as one character, as DecodeUtf8 shows it.
std::size_t Utf8Length(std::string_view text) { return DecodeUtf8(text).size(); }

std::string EscapedText(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t shown = 0;
  std::size_t i = 0;
  auto escape = [&](unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  };
  while (i < text.size()) {
    // The limit is checked before each character, so "..." appears only when text remains: a text
    // of exactly `limit` characters is not cut, and a limit of 0 gives "..." for any non-empty
    // text.
    if (shown == limit) {
      out += "...";
      break;
    }
    ++shown;
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      if (b0 < 0x20 || b0 == 0x7F) {
        escape(b0);
      } else {
        out.push_back(static_cast<char>(b0));
      }
      ++i;
      continue;
    }
    // One character as DecodeUtf8 reads it; a malformed byte alone.
    char32_t c = 0;
    const std::size_t used = DecodeOne(text, i, c);
    if (used == 0) {
      escape(b0);
      ++i;
    } else if (c >= 0x80 && c < 0xA0) {
      for (std::size_t k = 0; k < used; ++k) escape(static_cast<unsigned char>(text[i + k]));
      i += used;
    } else {
      out.append(text.substr(i, used));
      i += used;
    }
  }
  return out;
}

std::string PaddedText(std::string_view text, std::size_t width, Align align) {
  const std::size_t length = Utf8Length(text);
  // Width is counted in characters, so multi-byte letters take one place each.
  const std::string blanks(length < width ? width - length : 0, ' ');
  return align == Align::Right ? blanks + std::string(text) : std::string(text) + blanks;
}

std::string QuotedText(std::string_view word) {
  // Appended piecewise: GCC 12 warns falsely on chains of string + literal.
  std::string text(1, '"');
  text += EscapedText(word, 40);
  text += '"';
  return text;
}

}  // namespace text
