// JSON strings and objects.
#include "text/json_text.h"

#include <cstdio>

#include "text/fixed_text.h"

namespace text {

// Only the quote, the backslash and bytes below 0x20 are escaped; every other byte, UTF-8
// sequences included, passes through unchanged.
std::string JsonString(std::string_view value) {
  std::string json = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The separator goes only before the second and later members, so a single member has none; keys
// are written in call order and are not checked for duplicates.
JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
  if (!members_.empty()) members_ += between_;
  members_ += JsonString(key);
  members_ += ": ";
  members_ += json;
  return *this;
}

JsonObject& JsonObject::Number(std::string_view key, float value) { return Raw(key, JsonNumber(value)); }
JsonObject& JsonObject::Number(std::string_view key, double value) { return Raw(key, JsonNumber(value)); }
JsonObject& JsonObject::String(std::string_view key, std::string_view value) { return Raw(key, JsonString(value)); }
JsonObject& JsonObject::Bool(std::string_view key, bool value) { return Raw(key, value ? "true" : "false"); }

}  // namespace text
