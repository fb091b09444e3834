// The keys' codes: the web page (web/frontend.js) sends the extended keys
// with its own table of PC scan codes, which must stay the one the program
// reads; and an extended key is only ever "\0" and its code.
#include "screen/keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace screen {
namespace {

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
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(std::string("\\b") + key.webName +
                                                      ": (\\d+)")))
        << key.webName;
    EXPECT_EQ(std::stoi(m[1]), static_cast<int>(key.code)) << key.webName;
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
