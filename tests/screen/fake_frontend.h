// A scripted Frontend for the screen tests. Like the headless front-end it
// releases its next event only when both input queues are empty; a Pause in
// the script releases nothing until the program waits once. Wait throws
// ProgramEnded when the script is used up.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/frontend.h"
#include "screen/screen.h"
#include "text/utf8.h"

namespace screen_test {

struct Pause {};
using Event = std::variant<screen::Key, screen::MouseEvent, Pause>;

class FakeFrontend : public screen::Frontend {
 public:
  void Pump(screen::InputQueues& queues) override {
    ++pumps;
    if (!queues.Empty() || script.empty() || std::holds_alternative<Pause>(script.front())) return;
    if (auto* key = std::get_if<screen::Key>(&script.front())) {
      queues.keys.push_back(*key);
    } else {
      queues.mouse.push_back(std::get<screen::MouseEvent>(script.front()));
    }
    script.pop_front();
  }

  void Wait(const screen::Raster&, std::optional<screen::CursorCell> cursor) override {
    waits.push_back(cursor);
    if (!script.empty() && std::holds_alternative<Pause>(script.front())) script.pop_front();
    if (script.empty()) throw screen::ProgramEnded{};
  }

  std::string TodayDate() override { return "01-02-2026"; }

  // Appends one key per character of a UTF-8 text.
  void Type(std::string_view text) {
    for (const char32_t c : text::DecodeUtf8(text)) script.emplace_back(text::EncodeUtf8(c));
  }
  void Click(int x, int y, bool left = true) {
    script.emplace_back(screen::MouseEvent{x, y, left});
  }

  std::deque<Event> script;
  std::vector<std::optional<screen::CursorCell>> waits;
  int pumps = 0;
};

// Row `row` (1-based) of the visible grid, trailing blanks removed.
inline std::string Row(const screen::ScreenFacility& s, int row) {
  std::string line = s.grid().VisibleRow(row);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace screen_test
