// The window front-end (SDL2 on the window's own pixels, no renderer): shows
// the raster filling the window at any size, keeping 4:3, centred on black.
// Each raster pixel becomes a block of the largest whole scale or one pixel
// more (nearest neighbour, so the picture stays crisp); clicks map back
// through the same blocks. Only what changed is drawn again: the rows that
// differ from the picture shown, or the cursor's cell when it blinks.
//
// Keys: typed characters one key each (UTF-8); Esc, Enter, Backspace and Tab
// as "\x1b", "\r", "\b", "\t"; arrows, Home, End, Page Up/Down, Insert,
// Delete, F1-F10 and F12 as "\0" + their PC scan code. F11 and Alt+Enter
// switch between the window and the full screen (under X11 when the window
// manager offers it) and reach the program as nothing. Mouse: presses, releases and moves over the picture in raster
// pixels, with the left button's state; events over the black border are
// dropped.
//
// Ends: the window closed by the user (a close request, or the window
// destroyed from outside) ends the program normally (ProgramEnded from then
// on); SIGINT and SIGTERM end it the same way and are told by EndSignal; a
// lost connection to the display ends the process at once with status 1 and
// one line on stderr. X protocol errors never end the program or print.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "screen/window/window.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace screen {

class WindowFrontend : public Window {
 public:
  // Opens the window, or says why none can be opened.
  static base::Result<std::unique_ptr<WindowFrontend>> Open(std::string today = {});
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  void Attach(const Raster& raster) override { attached_ = &raster; }
  int EndSignal() const override;

  // Takes the window's events without waiting; shows the attached raster
  // when it changed, at most about 60 times a second.
  void Pump(InputQueues& queues) override;
  // Shows `raster` (with the blinking underline cursor when given) and sleeps
  // until input arrives; meanwhile only the cursor's cell is drawn again.
  void Wait(const Raster& raster, std::optional<CursorCell> cursor) override;
  std::string TodayDate() override;

 private:
  explicit WindowFrontend(std::string today);
  // Starts SDL and opens the window; on failure lets SDL go again.
  base::Status Start();

  // A rectangle of raster pixels, [x0, x1) x [y0, y1).
  struct Area {
    int x0, y0, x1, y1;
  };

  void Handle(const SDL_Event& event);
  void TakeEvents();
  void CheckEnded();
  void ToggleFullscreen();
  // Takes `raster` as the picture and draws the rows that changed (all of it
  // after an exposure or a resize) and the cursor when it changed.
  void Show(const Raster& raster, std::optional<CursorCell> underline);
  void ShowCursor(std::optional<CursorCell> underline);
  bool Layout();  // fits the picture to the window's pixels; false if none
  void Draw(const Area& area);  // from shown_ into the window's pixels
  void Flush();                 // puts the drawn rectangles on the screen
  bool MapToRaster(int windowX, int windowY, int& x, int& y) const;
  std::optional<CursorCell> BlinkPhase(std::optional<CursorCell> cursor) const;

  SDL_Window* window_ = nullptr;
  unsigned long xWindow_ = 0;  // the X window's id under X11, else 0
  std::string today_;
  const Raster* attached_ = nullptr;

  // What the window shows: the raster and the underlined cell.
  Raster shown_;
  std::optional<CursorCell> underline_;

  // The picture's place in the window: the window's surface and its size,
  // the picture's rectangle in it, and for each window column and row of the
  // picture its raster column and row.
  SDL_Surface* surface_ = nullptr;
  int surfaceW_ = 0, surfaceH_ = 0;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<int> sourceColumn_, sourceRow_;
  std::vector<int> firstColumn_, firstRow_;  // raster column/row -> first window one
  std::uint32_t colours_[16] = {};
  std::vector<std::uint32_t> line_;  // one window row being built
  std::vector<int> dirty_;           // window rectangles drawn, x y w h each

  bool repaint_ = true;  // the window needs the whole picture again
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
