// The screen and input facility: text grid, graphics on the raster, keyboard
// and mouse input through the front-end.
#include "screen/screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "screen/font.h"
#include "screen/keys.h"
#include "text/utf8.h"

namespace screen {

namespace {

constexpr int kZoneWidth = 14;
constexpr int kLastZone = 71;  // 1 + 5 * 14: no zone fits after it
constexpr int kTabWidth = 8;
// Coordinates beyond this (or not finite) are treated as off the raster.
constexpr double kCoordinateLimit = 1e9;

bool Usable(double v) { return std::isfinite(v) && std::fabs(v) <= kCoordinateLimit; }

int ToPixel(double v) { return static_cast<int>(std::nearbyint(v)); }

bool Printable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFFFD;
}

}  // namespace

// --- text grid -----------------------------------------------------------

void TextGrid::Clear() {
  for (auto& row : chars) row.fill(U' ');
  for (auto& row : colours) row.fill(0);
}

void TextGrid::ScrollUp() {
  std::copy(chars.begin() + 1, chars.end(), chars.begin());
  std::copy(colours.begin() + 1, colours.end(), colours.begin());
  chars.back().fill(U' ');
  colours.back().fill(0);
}

std::string TextGrid::VisibleRow(int row) const {
  const int r = std::clamp(row, 1, kRows) - 1;
  std::u32string text;
  text.reserve(kColumns);
  for (int c = 0; c < kColumns; ++c) text.push_back(colours[r][c] == 0 ? U' ' : chars[r][c]);
  return text::EncodeUtf8(text);
}

std::string TextGrid::Visible() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += VisibleRow(row) + '\n';
  return text;
}

// --- screen and text -----------------------------------------------------

ScreenFacility::ScreenFacility(Frontend& frontend) : frontend_(frontend) {}

void ScreenFacility::OpenScreen() { ClearScreen(); }

void ScreenFacility::SetColor(int colour) { colour_ = colour & 15; }

void ScreenFacility::ClearScreen() {
  raster_.Clear();
  grid_.Clear();
  row_ = 1;
  column_ = 1;
}

void ScreenFacility::MoveCursor(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
}

void ScreenFacility::DrawCell(int row, int column, char32_t c, int colour) {
  static_assert(kGlyphWidth == 8, "a glyph row is one byte");
  const auto& glyph = Glyph(c);
  const int x0 = (column - 1) * kGlyphWidth;
  const int y0 = (row - 1) * kGlyphHeight;
  for (int gy = 0; gy < kGlyphHeight; ++gy) raster_.DrawBitRow(x0, y0 + gy, glyph[gy], colour);
  grid_.chars[row - 1][column - 1] = c;
  grid_.colours[row - 1][column - 1] = static_cast<std::uint8_t>(colour & 15);
}

void ScreenFacility::LineEnd() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  raster_.ScrollUp(kGlyphHeight);
  grid_.ScrollUp();
  ++scrolls_;
}

void ScreenFacility::PutChar(char32_t c) {
  if (column_ > kColumns) LineEnd();  // the pending wrap after column 80
  DrawCell(row_, column_, c, colour_);
  ++column_;
}

void ScreenFacility::PrintText(std::string_view utf8, bool lineEnd) {
  const std::u32string text = text::DecodeUtf8(utf8);
  const auto room = static_cast<std::size_t>(kColumns - column_ + 1);
  if (column_ != 1 && text.size() > room) LineEnd();
  for (const char32_t c : text) PutChar(c);
  if (lineEnd) LineEnd();
}

void ScreenFacility::NextZone() {
  if (column_ >= kLastZone) {
    LineEnd();
    return;
  }
  do {
    PutChar(U' ');
  } while ((column_ - 1) % kZoneWidth != 0);
}

void ScreenFacility::TabTo(int column) {
  column = std::clamp(column, 1, kColumns);
  if (column_ > column) LineEnd();
  while (column_ < column) PutChar(U' ');
}

CursorCell ScreenFacility::InputCursor() const {
  if (column_ > kColumns) return CursorCell{std::min(row_ + 1, kRows), 1};
  return CursorCell{row_, column_};
}

// --- graphics ------------------------------------------------------------

void ScreenFacility::SetPixel(float x, float y) {
  cursorX_ = x;
  cursorY_ = y;
  if (Usable(x) && Usable(y)) raster_.SetPixel(ToPixel(x), ToPixel(y), colour_);
}

void ScreenFacility::DrawLine(float x1, float y1, float x2, float y2, std::optional<int> colour) {
  cursorX_ = x2;
  cursorY_ = y2;
  double a = x1, b = y1, c = x2, d = y2;
  if (!(Usable(a) && Usable(b) && Usable(c) && Usable(d))) {
    // Finite but far away: keep the part near the raster. Not finite: no line.
    if (!ClipSegment(a, b, c, d, -1.0, -1.0, kWidth, kHeight)) return;
  }
  raster_.DrawLine(ToPixel(a), ToPixel(b), ToPixel(c), ToPixel(d), colour.value_or(colour_));
}

void ScreenFacility::DrawCircle(float x, float y, float radius, std::optional<int> colour) {
  cursorX_ = x;
  cursorY_ = y;
  if (!Usable(x) || !Usable(y) || !Usable(radius)) return;
  raster_.DrawCircle(ToPixel(x), ToPixel(y), ToPixel(radius), colour.value_or(colour_));
}

void ScreenFacility::FloodFill(float x, float y, std::optional<int> fill,
                               std::optional<int> border) {
  cursorX_ = x;
  cursorY_ = y;
  const int fillColour = fill.value_or(colour_);
  if (!Usable(x) || !Usable(y)) return;
  raster_.FloodFill(ToPixel(x), ToPixel(y), fillColour, border.value_or(fillColour));
}

void ScreenFacility::FloodFillRelative(float dx, float dy, std::optional<int> fill,
                                       std::optional<int> border) {
  FloodFill(cursorX_ + dx, cursorY_ + dy, fill, border);
}

// --- input ---------------------------------------------------------------

Key ScreenFacility::PollKey() {
  frontend_.Pump(queues_);
  if (queues_.keys.empty()) return {};
  Key key = std::move(queues_.keys.front());
  queues_.keys.pop_front();
  return key;
}

bool ScreenFacility::NextMouseEvent() {
  frontend_.Pump(queues_);
  if (queues_.mouse.empty()) return false;
  mouse_ = queues_.mouse.front();
  queues_.mouse.pop_front();
  return true;
}

void ScreenFacility::WaitForInput() {
  frontend_.Pump(queues_);
  if (!queues_.Empty()) return;
  frontend_.Wait(raster_, std::nullopt);
}

Key ScreenFacility::WaitKey(std::optional<CursorCell> cursor) {
  for (;;) {
    frontend_.Pump(queues_);
    // Clicks mean nothing while a key is awaited; dropping them also lets a
    // scripted front-end release its next event.
    queues_.mouse.clear();
    if (!queues_.keys.empty()) {
      Key key = std::move(queues_.keys.front());
      queues_.keys.pop_front();
      return key;
    }
    frontend_.Wait(raster_, cursor);
  }
}

Answer ScreenFacility::ReadAnswer(AnswerKind kind) {
  PrintText("? ", false);
  std::u32string answer;
  // Where each character of the answer was echoed, for Backspace.
  struct Echoed {
    int row;
    int column;
    std::uint64_t scrolls;
  };
  std::vector<Echoed> echoed;
  // The answer's rules are kept up key by key, never by reading the whole
  // answer again: a long answer costs time in proportion to its length.
  text::NumberPrefixRule numberRule;
  std::size_t quotes = 0;  // double quotes in the answer
  auto take = [&](char32_t c) {
    PrintText(text::EncodeUtf8(c), false);
    echoed.push_back({row_, column_ - 1, scrolls_});
    answer.push_back(c);
    if (c == U'"') ++quotes;
  };

  for (;;) {
    const Key key = WaitKey(InputCursor());
    if (key == kEnterKey) break;
    if (key == kBackspaceKey) {
      if (answer.empty()) continue;
      const Echoed cell = echoed.back();
      echoed.pop_back();
      if (answer.back() == U'"') --quotes;
      answer.pop_back();
      if (kind == AnswerKind::Number) numberRule.Pop();
      // Rows scrolled since the echo moved the cell up; a cell scrolled off
      // the screen has nothing left to blank.
      const std::uint64_t moved = scrolls_ - cell.scrolls;
      if (moved < static_cast<std::uint64_t>(cell.row)) {
        const int row = cell.row - static_cast<int>(moved);
        DrawCell(row, cell.column, U' ', colour_);
        row_ = row;
      } else {
        row_ = 1;
      }
      column_ = cell.column;
      continue;
    }
    if (key == kTabKey) {
      if (kind != AnswerKind::Number) {
        do {
          take(U' ');
        } while (answer.size() % kTabWidth != 0);
      }
      continue;
    }
    const std::u32string decoded = text::DecodeUtf8(key);
    if (decoded.size() != 1 || !Printable(decoded[0])) continue;  // Esc, extended keys
    char32_t c = decoded[0];
    if (kind == AnswerKind::Number) {
      if (c == U',') c = U'.';  // the decimal comma
      // Only ASCII can be part of a number.
      if (c >= 0x80 || !numberRule.Push(static_cast<char>(c))) continue;
    } else if (c == U',' && quotes % 2 == 0) {
      if (kind == AnswerKind::Text) continue;  // a comma would end the answer outside quotes
      c = U'.';
    }
    take(c);
  }
  LineEnd();

  Answer result;
  result.text = text::EncodeUtf8(answer);
  if (kind == AnswerKind::Number) result.number = text::NumberValue(result.text);
  return result;
}

void ScreenFacility::EndProgram() {
  for (int column = 1; column <= kColumns; ++column) DrawCell(kRows, column, U' ', 0);
  MoveCursor(kRows, 1);
  colour_ = 15;
  PrintText("Press any key to continue", false);
  queues_.keys.clear();
  queues_.mouse.clear();
  WaitKey(InputCursor());
  throw ProgramEnded{};
}

}  // namespace screen
