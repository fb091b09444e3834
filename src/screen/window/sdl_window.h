// The window front-end (SDL2, software rendering): shows the raster in a
// resizable window at the largest whole-number scale that fits, centred on
// black, and turns keyboard and mouse events into the program's input.
//
// Keys: typed characters one key each (UTF-8); Esc, Enter, Backspace and Tab
// as "\x1b", "\r", "\b", "\t"; arrows, Home, End, Page Up/Down, Insert,
// Delete and F1-F12 as "\0" + their PC scan code. Mouse: presses, releases
// and moves over the picture in raster pixels, with the left button's state;
// events over the black border are dropped. Closing the window ends the
// program (ProgramEnded from then on).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "screen/frontend.h"
#include "screen/raster.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace screen {

class WindowFrontend : public Frontend {
 public:
  // Opens the window (titled "Planétarium"); throws std::runtime_error when
  // no window can be opened. `today` fixes TodayDate; empty for the local date.
  explicit WindowFrontend(std::string today = {});
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  // The raster to show while the program polls (Pump) without waiting.
  void Attach(const Raster& raster) { attached_ = &raster; }

  // Takes the window's events without waiting; shows the attached raster
  // when it changed, at most about 60 times a second.
  void Pump(InputQueues& queues) override;
  // Shows `raster` (with the blinking underline cursor when given) and sleeps
  // until an event arrives or the cursor must blink.
  void Wait(const Raster& raster, std::optional<CursorCell> cursor) override;
  std::string TodayDate() override;

 private:
  struct Shown;  // what the window shows now

  void Handle(const SDL_Event& event);
  void TakeEvents();
  void Present(const Raster& raster, std::optional<CursorCell> underline);
  void PresentIfChanged(const Raster& raster, std::optional<CursorCell> underline);
  bool MapToRaster(int windowX, int windowY, int& x, int& y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string today_;
  const Raster* attached_ = nullptr;
  std::unique_ptr<Shown> shown_;
  bool repaint_ = true;  // the window needs the picture again (exposed, resized)
  std::uint64_t lastPresent_ = 0;
  std::uint64_t lastWaitEnd_ = 0;
  std::optional<CursorCell> blinkCell_;
  std::uint64_t blinkStart_ = 0;
  bool leftHeld_ = false;
  bool ended_ = false;
  std::deque<Key> keys_;
  std::deque<MouseEvent> mouse_;
};

}  // namespace screen
