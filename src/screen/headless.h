// The headless front-end: input comes from a script of typed keys and mouse
// events, one event a line, and the picture is only kept in the raster.
//
// Script lines:
//   type TEXT      each UTF-8 character of TEXT (everything after "type ",
//                  blanks and tabs included; no other control character)
//                  is one key
//   enter | esc | backspace | tab     the keys "\r", "\x1b", "\b", "\t"
//   right | left | up | down | pageup | pagedown
//                  the extended keys "\0" + scan code 77, 75, 72, 80, 73, 81
//   click X Y      left button pressed, then released, at raster pixel (X, Y)
//   press X Y | release X Y           the left button alone
//   move X Y       the pointer moves with the button up
// X is 0-639 and Y 0-479. Blank lines and lines starting with '#' are ignored;
// a line ending "\r\n" counts as ending "\n", and a leading byte-order mark
// is skipped.
//
// Bounds: a script holds at most kMaxScriptBytes bytes (the reader's limit)
// and kMaxScriptEvents events, a line at most kMaxLineBytes bytes (its line
// end not counted) and the text of a "type" line at most kMaxTypeBytes bytes;
// beyond them the script is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "screen/frontend.h"

namespace screen {

constexpr std::size_t kMaxScriptBytes = 64u << 20;  // 64 MiB
constexpr std::size_t kMaxScriptEvents = 1'000'000;
constexpr std::size_t kMaxLineBytes = 8192;
constexpr std::size_t kMaxTypeBytes = 4096;

// One input event: a key, or a mouse event when `key` is empty.
struct ScriptEvent {
  std::optional<Key> key;
  MouseEvent mouse;
};
bool operator==(const ScriptEvent& a, const ScriptEvent& b);

struct ScriptParse {
  std::vector<ScriptEvent> events;
  int errorLine = 0;  // 1-based line of the first malformed line, 0 when none
  std::string error;  // what is wrong with it
  bool Ok() const { return errorLine == 0; }
};

ScriptParse ParseScript(std::string_view text);

// "script PATH" in a message; "-" is the standard input.
std::string ScriptName(const std::string& path);
// Reads the script's file ("-": the standard input), refusing one beyond
// kMaxScriptBytes or with a line beyond kMaxLineBytes as soon as that shows,
// before it fills the memory (a device such as /dev/zero never ends).
base::Result<std::string> ReadScript(const std::string& path);

// Releases the scripted events one at a time, each only once the program has
// taken everything released before it (as from a person who waits for the
// screen). When the script is used up and the program waits, it has ended.
class HeadlessFrontend : public Frontend {
 public:
  // `today` is the "MM-DD-YYYY" TodayDate answers; empty for the local date.
  explicit HeadlessFrontend(std::vector<ScriptEvent> events, std::string today = {});

  void Pump(InputQueues& queues) override;
  // Never waits. Throws ProgramEnded when the script is used up and nothing
  // released is pending, or when the program then waits twice in a row
  // without taking what is pending. While events remain, a wait with input
  // pending (a click during a dialogue, which nothing takes) lets the next
  // event through, so such input never blocks the rest of the script.
  void Wait(const Raster& raster, std::optional<CursorCell> cursor) override;
  std::string TodayDate() override;

  bool UsedUp() const { return next_ >= events_.size(); }
  std::size_t Released() const { return next_; }

 private:
  std::vector<ScriptEvent> events_;
  std::string today_;
  std::size_t next_ = 0;
  std::size_t pendingAfterPump_ = 0;  // events queued after the last Pump
  bool tookSinceWait_ = false;        // the program took input since the last Wait
  int idleWaits_ = 0;                 // waits in a row with input pending, none taken
  bool releaseAnyway_ = false;
};

}  // namespace screen
