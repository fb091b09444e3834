// A screen facility over a scripted front-end, with helpers to read the text
// grid by row and column (1-based, counted in characters).
#pragma once

#include <string>
#include <string_view>

#include "flow/state.h"
#include "screen/screen.h"
#include "text/utf8.h"
#include "flow/scripted_frontend.h"

namespace flowtest {

// Row `row` (1-30) of a visible grid, 80 characters.
inline std::u32string GridRow(const std::string& visible, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = visible.find('\n', start) + 1;
  const std::size_t end = visible.find('\n', start);
  return text::DecodeUtf8(std::string_view(visible).substr(start, end - start));
}

// The row without its trailing blanks, as UTF-8.
inline std::string RowText(const std::string& visible, int row) {
  std::u32string text = GridRow(visible, row);
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return text::EncodeUtf8(text);
}

// 1-based column of the first occurrence of `needle` in the row, 0 if absent.
inline int ColumnOf(const std::string& visible, int row, std::string_view needle) {
  const std::size_t at = GridRow(visible, row).find(text::DecodeUtf8(needle));
  return at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
}

// The text of columns first..last of a row, as UTF-8.
inline std::string Cells(const std::string& visible, int row, int first, int last) {
  return text::EncodeUtf8(GridRow(visible, row).substr(first - 1, last - first + 1));
}

struct Session {
  explicit Session(std::string today = "03-15-2024") : frontend(std::move(today)) {
    frontend.Attach(&screen);
  }
  // Runs `body` until the script is used up (ProgramEnded) or it returns.
  template <typename Body>
  bool Run(Body&& body) {
    try {
      body();
    } catch (const screen::ProgramEnded&) {
      return true;
    }
    return false;
  }
  std::string Visible() const { return screen.grid().Visible(); }
  const std::string& Snapshot(std::size_t i) const { return frontend.snapshots().at(i); }

  ScriptedFrontend frontend;
  screen::ScreenFacility screen{frontend};
  flow::ProgramState state;
};

}  // namespace flowtest
