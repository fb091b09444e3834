// JSON written member by member: strings escaped, numbers of their own
// precision, members joined as asked.
#include "text/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonString, EscapesWhatJsonForbidsAndKeepsUtf8) {
  const struct {
    const char* value;
    const char* json;
  } cases[] = {
      {"Europe/Paris", "\"Europe/Paris\""},
      {"ΔT = 69.2 s", "\"ΔT = 69.2 s\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"tab\there\n", "\"tab\\u0009here\\u000a\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::JsonString(c.value), c.json) << c.value;
}

TEST(JsonObject, MembersInOrderWithTheirSeparator) {
  text::JsonObject line;
  EXPECT_EQ(line.Text(), "{}");
  line.Number("f", 0.1f).Number("d", 0.1).Bool("b", false).String("s", "x").Raw("n", "null");
  EXPECT_EQ(line.Text(), "{\"f\": 0.1, \"d\": 0.1, \"b\": false, \"s\": \"x\", \"n\": null}");

  // A float keeps its own shortest digits, not the double's.
  EXPECT_EQ(text::JsonObject().Number("v", 1.0f / 3.0f).Text(), "{\"v\": 0.33333334}");
  EXPECT_EQ(text::JsonObject().Number("v", 1.0 / 3.0).Text(), "{\"v\": 0.3333333333333333}");

  text::JsonObject lines(",\n  ");
  lines.Number("a", 1.0).Number("b", 2.0);
  EXPECT_EQ(lines.Members(), "\"a\": 1,\n  \"b\": 2");
}

}  // namespace
