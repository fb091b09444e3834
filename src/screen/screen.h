// The screen and input facility: the one layer through which the program
// draws, writes text and reads the keyboard and the mouse.
//
// A 640 x 480 raster of colour numbers carries an 80 x 30 grid of 8 x 16 text
// cells. The facility keeps the current colour, the text cursor and the
// graphics cursor; input comes from a Frontend (window or script).
// Pixel arguments are floats rounded to the nearest pixel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/font.h"
#include "screen/frontend.h"
#include "screen/raster.h"
#include "text/number_format.h"

namespace screen {

// The text grid: the raster in glyph cells, 80 columns of 30 rows.
constexpr int kColumns = kWidth / kGlyphWidth;
constexpr int kRows = kHeight / kGlyphHeight;
static_assert(kColumns * kGlyphWidth == kWidth && kRows * kGlyphHeight == kHeight);

// What each text cell last received: its character and the colour it was
// written in. Graphics drawn over a cell do not change it.
struct TextGrid {
  std::array<std::array<char32_t, kColumns>, kRows> chars;
  std::array<std::array<std::uint8_t, kColumns>, kRows> colours;
  TextGrid() { Clear(); }
  void Clear();
  void ScrollUp();
  // The visible grid: 30 lines of 80 characters, UTF-8, each ended by '\n';
  // a cell written in colour 0 shows as a blank.
  std::string Visible() const;
  // One line of the visible grid (1-based row), 80 characters, no line end.
  std::string VisibleRow(int row) const;
};

// Number: a number typed key by key. Text: any text. NumberText: a text read
// for the number it starts with (the place questions), so a comma outside
// double quotes is its decimal point instead of being refused.
enum class AnswerKind { Number, Text, NumberText };

struct Answer {
  std::string text;     // as typed (UTF-8)
  float number = 0.0f;  // NumberValue(text) for number answers, else 0
};

class ScreenFacility {
 public:
  explicit ScreenFacility(Frontend& frontend);

  // --- screen and text -------------------------------------------------
  void OpenScreen();  // cleared to 0, cursor at row 1, column 1
  void SetColor(int colour);  // taken modulo 16
  int Color() const { return colour_; }
  void ClearScreen();
  void MoveCursor(int row, int column);  // clamped to the grid
  // After a write that filled column 80 the cursor column is 81: the next
  // character goes to column 1 of the next row, and a line end moves to the
  // next row only once.
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  // Writes at the cursor. A text that does not fit in the rest of the row
  // starts on the next row unless the cursor is at column 1. A line end goes to
  // column 1 of the next row; on row 30 it scrolls the screen up one row.
  void PrintText(std::string_view utf8, bool lineEnd);
  // At least one blank, then blanks up to the next 14-column zone start (15,
  // 29, 43, 57, 71); from column 71 on it goes to column 1 of the next row.
  void NextZone();
  // Blanks up to `column` (1-80); when the cursor is already past it, first
  // goes to the next row.
  void TabTo(int column);
  void PrintNumberField(std::string_view pattern, float value) {
    PrintText(text::NumberField(pattern, value), false);
  }

  // --- graphics --------------------------------------------------------
  // Each operation moves the graphics cursor (line: its end point; circle: its
  // centre; fill and pixel: the point). A non-finite or huge (beyond 1e9)
  // coordinate is a point off the raster: nothing is drawn there. Colours
  // default to the current colour, the fill border to the fill colour.
  void SetPixel(float x, float y);
  void DrawLine(float x1, float y1, float x2, float y2, std::optional<int> colour = {});
  void DrawCircle(float x, float y, float radius, std::optional<int> colour = {});
  void FloodFill(float x, float y, std::optional<int> fill = {}, std::optional<int> border = {});
  // The point given as an offset from the graphics cursor.
  void FloodFillRelative(float dx, float dy, std::optional<int> fill = {},
                         std::optional<int> border = {});

  // --- input -----------------------------------------------------------
  // Writes "? " and reads one line with a blinking cursor, echoing what it
  // takes. Backspace removes the last character, Tab (not in number answers) adds
  // blanks up to the next multiple of 8 characters, Enter writes a line end
  // and returns; Esc, extended keys and other control keys are ignored. A
  // number answer takes only keys that leave a valid number prefix (optional
  // leading "-", digits, one ".", one exponent E/e/D/d after a digit with an
  // optional sign, single-precision range, a leading 0 followed only by ".");
  // a text answer refuses "," outside double quotes. In number answers, and
  // outside quotes in NumberText answers, "," is taken (and echoed) as the
  // decimal point "." that it is in French: "46,52" reads 46.52.
  Answer ReadAnswer(AnswerKind kind);
  // Next key without waiting: "" if none.
  Key PollKey();
  // Takes the next mouse event (MouseX/MouseY/MouseButton then describe it);
  // false when none is pending. Never waits.
  bool NextMouseEvent();
  float MouseX() const { return static_cast<float>(mouse_.x); }
  float MouseY() const { return static_cast<float>(mouse_.y); }
  bool MouseButton(int button) const { return button == 1 && mouse_.left; }
  // Pacing of a polling loop: returns at once when input is pending, otherwise
  // shows the screen and waits for input.
  void WaitForInput();
  std::string TodayDate() { return frontend_.TodayDate(); }
  // Blanks row 30, writes "Press any key to continue", discards pending keys,
  // waits for a key and ends the program (throws ProgramEnded).
  [[noreturn]] void EndProgram();

  // The text cell where the next character will appear.
  CursorCell InputCursor() const;

  const Raster& raster() const { return raster_; }
  const TextGrid& grid() const { return grid_; }

 private:
  void PutChar(char32_t c);  // one cell at the cursor, cursor advances
  void DrawCell(int row, int column, char32_t c, int colour);
  void LineEnd();
  // Blocks until a key arrives; mouse events met meanwhile are dropped.
  Key WaitKey(std::optional<CursorCell> cursor);

  Frontend& frontend_;
  InputQueues queues_;
  Raster raster_;
  TextGrid grid_;
  int colour_ = 15;
  int row_ = 1;
  int column_ = 1;
  std::uint64_t scrolls_ = 0;  // text scrolls so far (keeps echo positions valid)
  float cursorX_ = 0.0f;  // graphics cursor
  float cursorY_ = 0.0f;
  MouseEvent mouse_;
};

}  // namespace screen
