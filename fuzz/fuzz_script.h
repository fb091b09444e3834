// Turns arbitrary bytes into a bounded script of key presses, typed text and
// mouse events, and runs the whole program headless on it. Shared by the
// libFuzzer target and by the test that replays the kept corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/driver.h"
#include "flow/state.h"
#include "screen/headless.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace fuzz {

constexpr std::size_t kMaxEvents = 400;

inline std::vector<screen::ScriptEvent> EventsFromBytes(const std::uint8_t* data, std::size_t size) {
  // Characters worth typing at the program's questions.
  static const char* const kChars[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                       ".", "-", "E", "D", "+", ":", ",", "\"", " ", "O",
                                       "N", "o", "n", "A", "S", "a", "s", "X", "é", "°"};
  constexpr std::size_t kCharCount = sizeof(kChars) / sizeof(kChars[0]);
  std::vector<screen::ScriptEvent> events;
  std::size_t i = 0;
  auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  auto key = [&](std::string k) { events.push_back({std::move(k), {}}); };
  auto mouse = [&](bool left) {
    const int x = next() * screen::kWidth / 256;
    const int y = next() * screen::kHeight / 256;
    events.push_back({std::nullopt, {x, y, left}});
  };
  while (i < size && events.size() < kMaxEvents) {
    const std::uint8_t op = next();
    switch (op % 10) {
      case 0: case 1: case 2: case 3: key(kChars[next() % kCharCount]); break;
      case 4: case 5: key(screen::Key(screen::kEnterKey)); break;
      case 6: key(screen::Key(op & 0x10 ? screen::kBackspaceKey : screen::kTabKey)); break;
      case 7:
        key(op & 0x10 ? screen::Key(screen::kEscKey) : screen::ExtendedKey(screen::ScanCode::Up));
        break;
      case 8: mouse(true); mouse(false); break;
      case 9: mouse(op & 0x10); break;
    }
  }
  return events;
}

// Runs the program on the events until it ends; returns the final screen.
inline void RunProgramOn(std::vector<screen::ScriptEvent> events) {
  screen::HeadlessFrontend frontend(std::move(events), "03-05-1996");
  screen::ScreenFacility screen(frontend);
  flow::ProgramState state;
  try {
    flow::RunProgram(screen, state);
  } catch (const screen::ProgramEnded&) {
  }
}

}  // namespace fuzz
