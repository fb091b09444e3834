// The platform side of the screen: where input comes from and where the
// raster is shown. Two implementations: a window (SDL2) and a headless
// scripted one. The program never sees which one runs.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "screen/raster.h"

namespace screen {

// One key: a UTF-8 character, "\x1b" for Esc, "\r" for Enter, "\b" for
// Backspace, "\t" for Tab, or two characters ("\0" + scan code) for an
// extended key.
using Key = std::string;

struct MouseEvent {
  int x = 0;
  int y = 0;
  bool left = false;  // left button down in this event
};

// Input that has arrived and not been taken yet, in arrival order.
struct InputQueues {
  std::deque<Key> keys;
  std::deque<MouseEvent> mouse;
  bool Empty() const { return keys.empty() && mouse.empty(); }
};

// Thrown when no input will ever come again (the window was closed, the
// script is used up): the program then ends at once.
struct ProgramEnded {};

// The text cell of the input cursor, 1-based, shown blinking while the
// program waits for an answer.
struct CursorCell {
  int row = 1;
  int column = 1;
  bool operator==(const CursorCell&) const = default;
};

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Moves newly arrived input into `queues`; never waits. The headless front-end
  // releases its next scripted event only when both queues are empty, so that
  // events reach the program one at a time and in order.
  virtual void Pump(InputQueues& queues) = 0;

  // Shows `raster` and waits until input may have arrived, blinking the cursor
  // at `cursor` when one is given. Throws ProgramEnded when no input can come.
  virtual void Wait(const Raster& raster, std::optional<CursorCell> cursor) = 0;

  // Today's local date as "MM-DD-YYYY".
  virtual std::string TodayDate() = 0;
};

}  // namespace screen
