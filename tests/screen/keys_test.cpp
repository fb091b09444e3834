// The keys' codes: the web page (web/frontend.js) sends the extended keys
// with its own table of PC scan codes, which must stay the one the program
// reads; and an extended key is only ever "\0" and its code.
#include "screen/keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace screen {
namespace {

// The number after "NAME: " in the page's text, NAME standing as a word of
// its own (not the tail of a longer name); -1 when it is not there.
int CodeAfter(const std::string& text, const std::string& name) {
  const std::string entry = name + ": ";
  for (std::size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1)) {
    const char before = at == 0 ? ' ' : text[at - 1];
    if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
    std::size_t end = at + entry.size();
    int code = 0;
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
      code = code * 10 + (text[end++] - '0');
      digits = true;
    }
    if (digits) return code;
  }
  return -1;
}

TEST(Keys, WebPageSendsTheSameScanCodes) {
  std::ifstream in(std::string(PLANETARIUM_SOURCE) + "/web/frontend.js");
  ASSERT_TRUE(in) << "web/frontend.js";
  std::stringstream page;
  page << in.rdbuf();
  const std::string text = page.str();
  const struct {
    const char* webName;
    ScanCode code;
  } keys[] = {{"Home", ScanCode::Home},         {"ArrowUp", ScanCode::Up},
              {"PageUp", ScanCode::PageUp},     {"ArrowLeft", ScanCode::Left},
              {"ArrowRight", ScanCode::Right},  {"End", ScanCode::End},
              {"ArrowDown", ScanCode::Down},    {"PageDown", ScanCode::PageDown},
              {"Insert", ScanCode::Insert},     {"Delete", ScanCode::Delete}};
  for (const auto& key : keys) {
    EXPECT_EQ(CodeAfter(text, key.webName), static_cast<int>(key.code)) << key.webName;
  }
}

TEST(Keys, ExtendedKeyIsZeroAndItsCode) {
  EXPECT_EQ(ExtendedKey(ScanCode::Up), std::string("\0H", 2));
  EXPECT_EQ(ExtendedKey(ScanCode::F12), std::string("\0\x86", 2));
  EXPECT_EQ(FunctionKeyCode(1), ScanCode::F1);
  EXPECT_EQ(FunctionKeyCode(10), ScanCode::F10);
  EXPECT_TRUE(IsExtendedKey(ExtendedKey(ScanCode::F12), ScanCode::F12));
  // The code's character alone, or after another byte, is not the key.
  for (const Key& other : {Key("H"), Key("xH"), Key(std::string("\0H\0", 3)),
                           ExtendedKey(ScanCode::Down)}) {
    EXPECT_FALSE(IsExtendedKey(other, ScanCode::Up)) << testing::PrintToString(other);
  }
}

}  // namespace
}  // namespace screen
