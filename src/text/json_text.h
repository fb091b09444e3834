// JSON texts written by hand, member by member: one object's members in
// order, each value a JSON text, a number (text::JsonNumber, float or
// double kept as given), a string or a boolean. The command-line listings
// write their JSON through it, one object a line or one member a line.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A string in JSON: quoted, with quotes, backslashes and control characters
// escaped.
std::string JsonString(std::string_view value);

class JsonObject {
 public:
  // `between`: what separates the members (", " on one line, ",\n  " one a
  // line two places in).
  explicit JsonObject(std::string_view between = ", ") : between_(between) {}

  JsonObject& Raw(std::string_view key, std::string_view json);  // a value already JSON
  JsonObject& Number(std::string_view key, float value);
  JsonObject& Number(std::string_view key, double value);
  JsonObject& String(std::string_view key, std::string_view value);
  JsonObject& Bool(std::string_view key, bool value);

  bool empty() const { return members_.empty(); }
  // The members without the braces, and the object in braces.
  const std::string& Members() const { return members_; }
  std::string Text() const { return "{" + members_ + "}"; }

 private:
  std::string between_;
  std::string members_;
};

}  // namespace text
