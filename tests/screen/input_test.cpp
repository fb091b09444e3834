// Keyboard and mouse input: answers, polling and the end prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/screen.h"
#include "fake_frontend.h"

namespace {

using screen::AnswerKind;
using screen::ExtendedKey;
using screen::ScanCode;
using screen::Key;
using screen::ScreenFacility;

using screen_test::Row;

class Input : public ::testing::Test {
 protected:
  screen::Answer Read(AnswerKind kind, const std::string& typed) {
    frontend.Type(typed);
    return s.ReadAnswer(kind);
  }
  screen_test::FakeFrontend frontend;
  ScreenFacility s{frontend};
};

TEST_F(Input, NumberAnswersTakeOnlyKeysThatKeepANumber) {
  struct Case {
    const char* typed;
    const char* text;
    float number;
  };
  const Case cases[] = {
      {"46.52\r", "46.52", 46.52f},
      {"\r", "", 0.0f},
      {"05\r", "0", 0.0f},        // a leading zero takes only "."
      {"-05\r", "-0", 0.0f},
      {"0E5\r", "0", 0.0f},
      {"0.05\r", "0.05", 0.05f},
      {"--5\r", "-5", -5.0f},
      {"5-\r", "5", 5.0f},
      {"+5\r", "5", 5.0f},
      {".5\r", ".5", 0.5f},
      {"1.2.3\r", "1.23", 1.23f},
      {"1E5E\r", "1E5", 1e5f},
      {"1E5.\r", "1E5", 1e5f},
      {"E1\r", "1", 1.0f},        // no exponent before a digit
      {"-.E5\r", "-.5", -0.5f},
      {"1e+-5\r", "1e+5", 1e5f},
      {"1d-3\r", "1d-3", 0.001f},
      {"1E38\r", "1E38", 1e38f},
      {"1E39\r", "1E3", 1000.0f},  // the 9 would leave single range
      {"-4E39\r", "-4E3", -4000.0f},
      {"1E-99\r", "1E-99", 0.0f},
      {"12a,b 3\r", "12.3", 12.3f},
      {"46,52\r", "46.52", 46.52f},  // the decimal comma, echoed as a point
      {"1,5E3\r", "1.5E3", 1500.0f},
      {"0,5\r", "0.5", 0.5f},
      {"1,2.3,4\r", "1.234", 1.234f},  // still one decimal point
      {"1E2,5\r", "1E25", 1e25f},    // none in the exponent
      {"1\t2\r", "12", 12.0f},     // no Tab in numbers
  };
  for (const Case& c : cases) {
    const screen::Answer a = Read(AnswerKind::Number, c.typed);
    EXPECT_EQ(a.text, c.text) << c.typed;
    EXPECT_EQ(a.number, c.number) << c.typed;
  }
  // 39 nines exceed single range: the last one is refused.
  const screen::Answer big = Read(AnswerKind::Number, std::string(39, '9') + "\r");
  EXPECT_EQ(big.text, std::string(38, '9'));
}

TEST_F(Input, TextAnswersRefuseCommasOutsideQuotes) {
  struct Case {
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {"s\r", "s"},
      {"\r", ""},
      {"a,b\r", "ab"},
      {"\"a,b\",c\r", "\"a,b\"c"},
      {"Genève 2\r", "Genève 2"},
      {"ab\tc\r", "ab      c"},     // Tab: blanks to the next multiple of 8
      {"\tx\r", "        x"},
      {"abcdefgh\t.\r", "abcdefgh        ."},
      {"1,5\r", "15"},
  };
  for (const Case& c : cases) {
    const screen::Answer a = Read(AnswerKind::Text, c.typed);
    EXPECT_EQ(a.text, c.text) << c.typed;
    EXPECT_EQ(a.number, 0.0f);
  }
}

// The place questions: text answers whose comma outside quotes is the
// decimal point, not refused.
TEST_F(Input, NumberTextAnswersTakeTheCommaAsDecimalPoint) {
  struct Case {
    const char* typed;
    const char* text;
  };
  const Case cases[] = {
      {"46,52\r", "46.52"},
      {"-6,63\r", "-6.63"},
      {"N\r", "N"},
      {"\"a,b\",c\r", "\"a,b\".c"},
      {"1\t,5\r", "1       .5"},
  };
  for (const Case& c : cases) {
    const screen::Answer a = Read(AnswerKind::NumberText, c.typed);
    EXPECT_EQ(a.text, c.text) << c.typed;
  }
}

TEST_F(Input, EscExtendedKeysAndClicksAreIgnored) {
  frontend.script.emplace_back(Key("\x1b"));
  frontend.script.emplace_back(ExtendedKey(ScanCode::Up));  // an arrow key
  frontend.Click(10, 10);
  frontend.Type("a");
  frontend.Click(20, 20);
  frontend.script.emplace_back(Key("\x7f"));
  frontend.Type("\r");
  EXPECT_EQ(s.ReadAnswer(AnswerKind::Text).text, "a");
  EXPECT_FALSE(s.NextMouseEvent());
}

TEST_F(Input, AnswerIsEchoedAfterTheQuestionMark) {
  s.MoveCursor(30, 2);
  s.PrintText("Taper A pour recommencer, S pour autres constellations, ENTER pour Stop", false);
  EXPECT_EQ(s.CursorColumn(), 73);
  frontend.script.emplace_back(screen_test::Pause{});
  frontend.Type("s\r");
  EXPECT_EQ(s.ReadAnswer(AnswerKind::Text).text, "s");
  // The waiting cursor blinks right after "? "; the line end scrolled row 30 up.
  ASSERT_EQ(frontend.waits.size(), 1u);
  ASSERT_TRUE(frontend.waits[0].has_value());
  EXPECT_EQ(frontend.waits[0]->row, 30);
  EXPECT_EQ(frontend.waits[0]->column, 75);
  EXPECT_EQ(Row(s, 29),
            " Taper A pour recommencer, S pour autres constellations, ENTER pour Stop? s");
  EXPECT_EQ(Row(s, 30), "");
  EXPECT_EQ(s.CursorRow(), 30);
  EXPECT_EQ(s.CursorColumn(), 1);
}

TEST_F(Input, BackspaceRemovesTheLastCharacterAndItsCell) {
  s.MoveCursor(3, 1);
  frontend.Type("12\b");
  frontend.script.emplace_back(screen_test::Pause{});
  frontend.Type("3\b\b\b7\r");
  const screen::Answer a = s.ReadAnswer(AnswerKind::Number);
  EXPECT_EQ(a.text, "7");
  EXPECT_EQ(a.number, 7.0f);
  EXPECT_EQ(frontend.waits.at(0)->column, 4);  // after "? 1"
  EXPECT_EQ(Row(s, 3), "? 7");

  // Across the end of a row: the cursor returns to column 80 of the row above.
  s.MoveCursor(6, 77);
  EXPECT_EQ(Read(AnswerKind::Text, "abc\b\bx\r").text, "ax");
  EXPECT_EQ(Row(s, 6), std::string(76, ' ') + "? ax");
  EXPECT_EQ(Row(s, 7), "");

  // Tab blanks come off one at a time.
  s.MoveCursor(9, 1);
  EXPECT_EQ(Read(AnswerKind::Text, "a\t\bb\r").text, "a      b");
}

TEST_F(Input, BackspaceAfterTheAnswerScrolledTheScreen) {
  s.MoveCursor(30, 70);
  // "? " at 70-71, 9 characters to column 80, then the 10th scrolls.
  EXPECT_EQ(Read(AnswerKind::Text, "123456789AB\b\b\bz\r").text, "12345678z");
  EXPECT_EQ(Row(s, 29), std::string(69, ' ') + "? 12345678z");
  EXPECT_EQ(Row(s, 30), "");
}

TEST_F(Input, PollingKeepsArrivalOrder) {
  frontend.Type("a");
  frontend.Click(5, 6);
  frontend.Click(7, 8, false);
  frontend.Type("b");
  EXPECT_EQ(s.PollKey(), "a");
  EXPECT_EQ(s.PollKey(), "");  // the click waits to be taken
  ASSERT_TRUE(s.NextMouseEvent());
  EXPECT_EQ(s.MouseX(), 5.0f);
  EXPECT_EQ(s.MouseY(), 6.0f);
  EXPECT_TRUE(s.MouseButton(1));
  EXPECT_FALSE(s.MouseButton(2));
  ASSERT_TRUE(s.NextMouseEvent());
  EXPECT_EQ(s.MouseX(), 7.0f);
  EXPECT_FALSE(s.MouseButton(1));
  EXPECT_FALSE(s.NextMouseEvent());  // "b" arrived instead
  EXPECT_EQ(s.MouseX(), 7.0f);       // the last event is kept
  EXPECT_EQ(s.PollKey(), "b");
  EXPECT_EQ(s.PollKey(), "");
  EXPECT_TRUE(frontend.waits.empty());  // polling never waits
}

TEST_F(Input, WaitForInputWaitsOnlyWhenNothingIsPending) {
  frontend.script.emplace_back(screen_test::Pause{});
  frontend.Type("x");
  s.WaitForInput();  // nothing pending: waits, without a cursor
  ASSERT_EQ(frontend.waits.size(), 1u);
  EXPECT_FALSE(frontend.waits[0].has_value());
  s.WaitForInput();  // "x" is pending now
  EXPECT_EQ(frontend.waits.size(), 1u);
  EXPECT_EQ(s.PollKey(), "x");
  EXPECT_THROW(s.WaitForInput(), screen::ProgramEnded);
}

TEST_F(Input, ReadAnswerEndsTheProgramWhenInputRunsOut) {
  frontend.Type("12");
  EXPECT_THROW(s.ReadAnswer(AnswerKind::Number), screen::ProgramEnded);
}

TEST_F(Input, EndProgramWritesItsPromptAndWaitsForAFreshKey) {
  s.SetColor(4);
  s.MoveCursor(30, 1);
  s.PrintText(std::string(80, '#'), false);
  s.MoveCursor(29, 1);
  s.PrintText("kept", false);
  frontend.Type("x");
  frontend.Click(1, 1);
  frontend.Type("y");
  EXPECT_FALSE(s.NextMouseEvent());  // "x" is now pending...
  EXPECT_THROW(s.EndProgram(), screen::ProgramEnded);
  EXPECT_TRUE(frontend.script.empty());  // ...was discarded; the click passed, "y" was awaited
  EXPECT_EQ(Row(s, 29), "kept");
  EXPECT_EQ(Row(s, 30), "Press any key to continue");
  EXPECT_EQ(s.grid().colours[29][0], 15);
  EXPECT_EQ(s.grid().colours[29][79], 0);
}

TEST_F(Input, EndProgramEndsAlsoWithoutAKey) {
  EXPECT_THROW(s.EndProgram(), screen::ProgramEnded);
  EXPECT_EQ(Row(s, 30), "Press any key to continue");
}

}  // namespace
