// The headless front-end: the script language, the order in which scripted
// input reaches the program, and the end of a run when the script is used up.
#include "screen/headless.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/keys.h"
#include "screen/today.h"

namespace screen {
namespace {

using screen::ScanCode;

// K and M build expected events: a key event holds only its text and no mouse part, a mouse event
// only position and button and no key text.
ScriptEvent K(const std::string& key) { return ScriptEvent{key, {}}; }
ScriptEvent M(int x, int y, bool left) { return ScriptEvent{std::nullopt, {x, y, left}}; }

// Each case is parsed as a one-line script: "type" keeps every character after the one blank that
// follows it, including later and trailing blanks, while other commands ignore surrounding
// whitespace, and blank or # lines yield nothing.
TEST(ParseScript, EachKindOfLine) {
  struct Case {
    const char* line;
    std::vector<ScriptEvent> events;
  };
  // A "click" yields two events, a press then a release at the same place, whereas "move" is a
  // release-like event with the button flag false.
  const Case cases[] = {
      {"type Aé b ", {K("A"), K("é"), K(" "), K("b"), K(" ")}},
      {"type  two  blanks", {K(" "), K("t"), K("w"), K("o"), K(" "), K(" "), K("b"), K("l"),
                             K("a"), K("n"), K("k"), K("s")}},
      {"  type x", {K("x")}},
      {"type 😀°█", {K("😀"), K("°"), K("█")}},
      {"type ", {}},
      {"enter", {K("\r")}},
      {"esc", {K("\x1b")}},
      {"backspace", {K("\b")}},
      {"tab", {K("\t")}},
      // The arrow and page keys: "\0" + their PC scan code, as the window gives them.
      {"right", {K(ExtendedKey(ScanCode::Right))}},
      {"left", {K(ExtendedKey(ScanCode::Left))}},
      {"up", {K(ExtendedKey(ScanCode::Up))}},
      {"down", {K(ExtendedKey(ScanCode::Down))}},
      {"pageup", {K(ExtendedKey(ScanCode::PageUp))}},
      {"pagedown", {K(ExtendedKey(ScanCode::PageDown))}},
      {"  enter  ", {K("\r")}},
      {"click 10 20", {M(10, 20, true), M(10, 20, false)}},
      {"click 639 479", {M(639, 479, true), M(639, 479, false)}},
      {"press 0 0", {M(0, 0, true)}},
      {"release 5\t6", {M(5, 6, false)}},
      {"move 320 240", {M(320, 240, false)}},
      {"", {}},
      {"   ", {}},
      {"# enter", {}},
      {"  # indented comment", {}},
  };
  for (const Case& c : cases) {
    const ScriptParse parse = ParseScript(c.line);
    ASSERT_TRUE(parse.Ok()) << c.line << ": " << parse.error;
    EXPECT_EQ(parse.events, c.events) << c.line;
  }
}

TEST(ParseScript, LinesInOrderWithCrLfEndingsAndByteOrderMark) {
  // The leading byte order mark is skipped and each "\r\n" ends a line without leaving "\r" in the
  // typed text, so "type ab " gives a, b and one blank; events follow line order across comment
  // and blank lines.
  const ScriptParse parse = ParseScript("\xEF\xBB\xBFtype ab \r\n# note\r\n\r\nclick 1 2\r\nesc");
  ASSERT_TRUE(parse.Ok()) << parse.error;
  EXPECT_EQ(parse.events, (std::vector<ScriptEvent>{K("a"), K("b"), K(" "), M(1, 2, true),
                                                    M(1, 2, false), K("\x1b")}));
}

TEST(ParseScript, MalformedLineIsNamedByItsNumberAndWhatIsWrong) {
  const std::string x = "X must be a whole number from 0 to 639, not ";
  // The bounds 0..639 and 0..479 are the pixel ranges; only plain decimal digits are accepted, so
  // signs, fractions and exponents are refused.
  const std::string y = "Y must be a whole number from 0 to 479, not ";
  const std::string utf8 = "the text after \"type \" is not valid UTF-8";
  const struct {
    const char* line;
    std::string error;
  } bad[] = {
      {"jump", "unknown command \"jump\""},
      {"jump 1 2", "unknown command \"jump\""},
      {"Enter", "unknown command \"Enter\""},
      {"Right", "unknown command \"Right\""},
      {"page up", "unknown command \"page\""},
      {"typex", "unknown command \"typex\""},
      {"enter now", "\"enter\" takes nothing after it"},
      {"up 1", "\"up\" takes nothing after it"},
      {"type", "\"type\" needs a text after one blank"},
      {"click", "\"click\" needs X and Y"},
      {"click 1", "\"click\" needs X and Y"},
      {"click 1 2 3", "\"click\" needs X and Y"},
      {"click 640 0", x + "\"640\""},
      {"click 0 480", y + "\"480\""},
      {"click -1 0", x + "\"-1\""},
      {"click +1 0", x + "\"+1\""},
      {"click 1.5 2", x + "\"1.5\""},
      {"click 99999 1", x + "\"99999\""},
      {"click 700 2", x + "\"700\""},
      {"move 7 480", y + "\"480\""},
      {"move 1 2e1", y + "\"2e1\""},
      {"press a b", x + "\"a\""},  // X is looked at first
      {"type a\x01", "the text after \"type \" holds a control character"},
      {"type \xff", utf8},
      {"type \xc3", utf8},          // truncated
      {"type \xed\xa0\x80", utf8},  // a surrogate
      {"type \xe0\x80\xaf", utf8},  // overlong
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.line);
    // Valid lines, a comment and a blank line before it: the number counts them all.
    const ScriptParse parse = ParseScript(std::string("enter\n# c\n\ntype x\n") + c.line + "\nesc\n");
    EXPECT_FALSE(parse.Ok());
    EXPECT_EQ(parse.errorLine, 5);
    EXPECT_EQ(parse.error, c.error);
    EXPECT_TRUE(parse.events.empty());
  }
}

// Takes everything the front-end releases, like a program that reads all of
// its input, and records the order.
std::vector<ScriptEvent> Drain(HeadlessFrontend& frontend, InputQueues& queues) {
  std::vector<ScriptEvent> seen;
  // The 100-pass bound turns a script that never ends into a test failure instead of a hang.
  for (int pass = 0; pass < 100; ++pass) {
    frontend.Pump(queues);
    while (!queues.keys.empty()) {
      seen.push_back(K(queues.keys.front()));
      queues.keys.pop_front();
    }
    while (!queues.mouse.empty()) {
      seen.push_back(ScriptEvent{std::nullopt, queues.mouse.front()});
      queues.mouse.pop_front();
    }
    try {
      // Waiting after the queues are emptied mirrors a program idle for input; once the script is
      // used up Wait throws ProgramEnded, which ends the drain normally.
      frontend.Wait(Raster{}, std::nullopt);
    } catch (const ProgramEnded&) {
      return seen;
    }
  }
  ADD_FAILURE() << "the script never ended";
  return seen;
}

TEST(HeadlessFrontend, ReleasesOneEventAtATimeAfterTheLastIsTaken) {
  HeadlessFrontend frontend(ParseScript("click 5 6\nesc\n").events);
  InputQueues queues;
  // The first pump releases only the press of the click; the second pump, with the press still
  // queued, must add nothing.
  frontend.Pump(queues);
  ASSERT_EQ(queues.mouse.size(), 1u);
  EXPECT_TRUE(queues.mouse.front().left);  // the press first
  EXPECT_TRUE(queues.keys.empty());
  frontend.Pump(queues);  // not taken yet: nothing more comes
  EXPECT_EQ(queues.mouse.size(), 1u);
  EXPECT_TRUE(queues.keys.empty());
  queues.mouse.pop_front();

  frontend.Pump(queues);
  ASSERT_EQ(queues.mouse.size(), 1u);
  EXPECT_FALSE(queues.mouse.front().left);  // then the release
  EXPECT_EQ(queues.mouse.front().x, 5);
  EXPECT_EQ(queues.mouse.front().y, 6);
  EXPECT_TRUE(queues.keys.empty());
  queues.mouse.pop_front();

  frontend.Pump(queues);
  ASSERT_EQ(queues.keys.size(), 1u);
  EXPECT_EQ(queues.keys.front(), "\x1b");
  queues.keys.pop_front();
  // UsedUp already holds once the last event has been released, before any Wait.
  EXPECT_TRUE(frontend.UsedUp());
}

TEST(HeadlessFrontend, WaitReturnsWhileEventsRemainThenTheProgramEnds) {
  HeadlessFrontend frontend(ParseScript("type a").events);
  InputQueues queues;
  EXPECT_NO_THROW(frontend.Wait(Raster{}, CursorCell{1, 1}));
  frontend.Pump(queues);
  EXPECT_NO_THROW(frontend.Wait(Raster{}, std::nullopt));  // "a" is still pending
  queues.keys.clear();
  frontend.Pump(queues);
  EXPECT_THROW(frontend.Wait(Raster{}, CursorCell{1, 1}), ProgramEnded);

  // An empty script ends the program at the very first Wait.
  HeadlessFrontend empty({});
  EXPECT_THROW(empty.Wait(Raster{}, std::nullopt), ProgramEnded);
}

TEST(HeadlessFrontend, AllEventsArriveInScriptOrder) {
  HeadlessFrontend frontend(ParseScript("type é\nclick 1 2\nmove 3 4\nenter\n").events);
  InputQueues queues;
  EXPECT_EQ(Drain(frontend, queues),
            (std::vector<ScriptEvent>{K("é"), M(1, 2, true), M(1, 2, false), M(3, 4, false),
                                      K("\r")}));
}

// A click during a dialogue is never taken; the keys after it must still
// come, and the run must still end, instead of both sides waiting forever.
TEST(HeadlessFrontend, InputTheProgramLeavesPendingDoesNotBlockTheScript) {
  // This loop takes only keys, so the press and release stay in the mouse queue throughout; the
  // test needs the keys "7" and Enter to arrive and Wait to throw regardless.
  HeadlessFrontend frontend(ParseScript("click 1 1\ntype 7\nenter\n").events);
  InputQueues queues;
  std::vector<Key> keys;
  bool ended = false;
  for (int pass = 0; pass < 100 && !ended; ++pass) {
    frontend.Pump(queues);
    if (!queues.keys.empty()) {
      keys.push_back(queues.keys.front());
      queues.keys.pop_front();
      continue;
    }
    try {
      frontend.Wait(Raster{}, CursorCell{1, 1});
    } catch (const ProgramEnded&) {
      ended = true;
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(keys, (std::vector<Key>{"7", "\r"}));
  // Both mouse events remain queued, showing they were released but never consumed.
  EXPECT_EQ(queues.mouse.size(), 2u);  // press and release, still untaken
}

TEST(HeadlessFrontend, TodayDateIsTheFixedOneOrTheLocalDate) {
  // A date given to the constructor is returned as it stands; without one TodayDate matches
  // LocalDate().
  HeadlessFrontend fixed({}, "12-31-1999");
  EXPECT_EQ(fixed.TodayDate(), "12-31-1999");
  HeadlessFrontend local({});
  EXPECT_EQ(local.TodayDate(), LocalDate());
}

}  // namespace
}  // namespace screen

namespace screen {
namespace {

TEST(ParseScript, BoundsAreStatedLimits) {
  const std::string longest(kMaxTypeBytes, 'x');
  EXPECT_TRUE(ParseScript("type " + longest + "\n").Ok());
  const ScriptParse tooLong = ParseScript("enter\ntype " + longest + "y\n");
  EXPECT_EQ(tooLong.errorLine, 2);
  EXPECT_EQ(tooLong.error, "the text after \"type \" is longer than 4096 bytes");
  // A comment line is length-checked too: "# " plus kMaxLineBytes characters is two bytes over the
  // limit.
  const ScriptParse longLine = ParseScript("# " + std::string(kMaxLineBytes, '#') + "\n");
  EXPECT_EQ(longLine.error, "the line is longer than 8192 bytes");

  std::string many;
  for (std::size_t n = 0; n * kMaxTypeBytes <= kMaxScriptEvents; ++n) many += "type " + longest + "\n";
  const ScriptParse tooMany = ParseScript(many);
  EXPECT_EQ(tooMany.error, "the script holds more than 1000000 events");
  EXPECT_EQ(tooMany.errorLine, static_cast<int>(kMaxScriptEvents / kMaxTypeBytes) + 1);
}

}  // namespace
}  // namespace screen
