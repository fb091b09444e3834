// The SDL2 window front-end: the raster scaled into a window, keys and mouse in.
#include "screen/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "screen/today.h"

namespace screen {
namespace {

constexpr std::uint64_t kBlinkMs = 500;       // the cursor is on, then off, this long
constexpr std::uint64_t kPollPresentMs = 16;  // at most ~60 pictures a second while polling
constexpr int kIdleWaitMs = 500;              // no cursor: sleep until an event comes,
                                              // looking at the signals twice a second

// SIGINT and SIGTERM are caught here rather than by SDL: SDL's handlers wake a
// waiting program through a second X connection, and that wake-up can reach
// the X server after the window is gone, which Xlib answers by ending the
// program with status 1. A caught signal is noticed at the next wake-up.
volatile std::sig_atomic_t terminationRequested = 0;
extern "C" void RequestTermination(int) { terminationRequested = 1; }

// PC scan code of an extended key, 0 for other keys. The keypad's keys count
// as their cursor-key meaning while Num Lock is off.
int ScanCode(SDL_Scancode code, Uint16 modifiers) {
  switch (code) {
    case SDL_SCANCODE_HOME: return 71;
    case SDL_SCANCODE_UP: return 72;
    case SDL_SCANCODE_PAGEUP: return 73;
    case SDL_SCANCODE_LEFT: return 75;
    case SDL_SCANCODE_RIGHT: return 77;
    case SDL_SCANCODE_END: return 79;
    case SDL_SCANCODE_DOWN: return 80;
    case SDL_SCANCODE_PAGEDOWN: return 81;
    case SDL_SCANCODE_INSERT: return 82;
    case SDL_SCANCODE_DELETE: return 83;
    case SDL_SCANCODE_F11: return 133;
    case SDL_SCANCODE_F12: return 134;
    default: break;
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return 59 + (code - SDL_SCANCODE_F1);
  if ((modifiers & KMOD_NUM) == 0) {
    switch (code) {
      case SDL_SCANCODE_KP_7: return 71;
      case SDL_SCANCODE_KP_8: return 72;
      case SDL_SCANCODE_KP_9: return 73;
      case SDL_SCANCODE_KP_4: return 75;
      case SDL_SCANCODE_KP_6: return 77;
      case SDL_SCANCODE_KP_1: return 79;
      case SDL_SCANCODE_KP_2: return 80;
      case SDL_SCANCODE_KP_3: return 81;
      case SDL_SCANCODE_KP_0: return 82;
      case SDL_SCANCODE_KP_PERIOD: return 83;
      default: break;
    }
  }
  return 0;
}

// Splits SDL's UTF-8 text into characters by their lead bytes.
void AppendCharacters(const char* text, std::deque<Key>& keys) {
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size = std::min(size, length - i);
    keys.emplace_back(text + i, size);
    i += size;
  }
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

std::string NoDisplayHint() {
  return HasText(SDL_getenv("DISPLAY")) || HasText(SDL_getenv("WAYLAND_DISPLAY"))
             ? ""
             : " (DISPLAY is not set; --script runs without a window)";
}

}  // namespace

struct WindowFrontend::Shown {
  Raster raster;
  std::optional<CursorCell> underline;
};

WindowFrontend::WindowFrontend(std::string today) : today_(std::move(today)) {
  // Plain software rendering: no OpenGL, no GPU; a picture of this size
  // needs none.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An ordinary desktop program: let the screen saver and the compositor be.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Without a display SDL would fall back to drawing off screen, and the
  // program would wait for a user who cannot see it. Unless a driver is asked
  // for, only a real screen will do: X11 or Wayland, else the console (KMSDRM).
  const bool driverAsked = HasText(SDL_getenv("SDL_VIDEODRIVER"));
  if (!driverAsked && !HasText(SDL_getenv("DISPLAY")) && !HasText(SDL_getenv("WAYLAND_DISPLAY"))) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGINT, RequestTermination);
  std::signal(SIGTERM, RequestTermination);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string error = SDL_GetError();
    throw std::runtime_error("cannot open the window: " + error + NoDisplayHint());
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    const char* display = SDL_getenv("DISPLAY");
    throw std::runtime_error("cannot open the window: no display" +
                             (HasText(display) ? std::string(" at ") + display : NoDisplayHint()));
  }
  window_ = SDL_CreateWindow("Planétarium", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    const std::string error = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open the window: " + error);
  }
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  }
  if (texture_ == nullptr) {
    const std::string error = SDL_GetError();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("cannot draw in the window: " + error);
  }
  SDL_StartTextInput();
}

WindowFrontend::~WindowFrontend() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string WindowFrontend::TodayDate() { return today_.empty() ? LocalDate() : today_; }

bool WindowFrontend::MapToRaster(int windowX, int windowY, int& x, int& y) const {
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  if (SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) != 0 || windowW <= 0 ||
      windowH <= 0) {
    return false;
  }
  // Window coordinates to output pixels (they differ on high-density screens).
  const int px = static_cast<int>(static_cast<long long>(windowX) * outputW / windowW);
  const int py = static_cast<int>(static_cast<long long>(windowY) * outputH / windowH);
  const int scale = std::max(1, std::min(outputW / kWidth, outputH / kHeight));
  x = FloorDiv(px - (outputW - kWidth * scale) / 2, scale);
  y = FloorDiv(py - (outputH - kHeight * scale) / 2, scale);
  return Raster::Inside(x, y);
}

void WindowFrontend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      ended_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        repaint_ = true;
      }
      break;
    case SDL_TEXTINPUT:
      AppendCharacters(event.text.text, keys_);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if (key.sym == SDLK_ESCAPE) {
        keys_.emplace_back("\x1b");
      } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER || key.sym == SDLK_RETURN2) {
        keys_.emplace_back("\r");
      } else if (key.sym == SDLK_BACKSPACE) {
        keys_.emplace_back("\b");
      } else if (key.sym == SDLK_TAB) {
        keys_.emplace_back("\t");
      } else if (const int code = ScanCode(key.scancode, key.mod); code != 0) {
        keys_.push_back(Key{'\0', static_cast<char>(code)});
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button == SDL_BUTTON_LEFT) leftHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
      int x = 0, y = 0;
      if (MapToRaster(event.button.x, event.button.y, x, y)) mouse_.push_back({x, y, leftHeld_});
      break;
    }
    case SDL_MOUSEMOTION: {
      leftHeld_ = (event.motion.state & SDL_BUTTON_LMASK) != 0;
      int x = 0, y = 0;
      if (MapToRaster(event.motion.x, event.motion.y, x, y)) mouse_.push_back({x, y, leftHeld_});
      break;
    }
    default:
      break;
  }
}

void WindowFrontend::TakeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) Handle(event);
}

void WindowFrontend::Present(const Raster& raster, std::optional<CursorCell> underline) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  auto* bytes = static_cast<unsigned char*>(pixels);
  const std::uint8_t* source = raster.Data();
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(bytes + static_cast<std::size_t>(y) * pitch);
    for (int x = 0; x < kWidth; ++x) row[x] = 0xFF000000u | kPalette[source[y * kWidth + x] & 0x0F];
  }
  // The cursor is an underline on the two bottom pixel rows of its cell, in
  // colour 15, on the picture shown only (never in the raster).
  if (underline && underline->row >= 1 && underline->row <= kHeight / 16 &&
      underline->column >= 1 && underline->column <= kWidth / 8) {
    for (int y = underline->row * 16 - 2; y < underline->row * 16; ++y) {
      auto* row = reinterpret_cast<Uint32*>(bytes + static_cast<std::size_t>(y) * pitch);
      for (int x = (underline->column - 1) * 8; x < underline->column * 8; ++x) {
        row[x] = 0xFF000000u | kPalette[15];
      }
    }
  }
  SDL_UnlockTexture(texture_);

  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  const int scale = std::max(1, std::min(outputW / kWidth, outputH / kHeight));
  const SDL_Rect target{(outputW - kWidth * scale) / 2, (outputH - kHeight * scale) / 2,
                        kWidth * scale, kHeight * scale};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);

  if (!shown_) shown_ = std::make_unique<Shown>();
  shown_->raster = raster;
  shown_->underline = underline;
  repaint_ = false;
  lastPresent_ = SDL_GetTicks64();
}

void WindowFrontend::PresentIfChanged(const Raster& raster, std::optional<CursorCell> underline) {
  const bool sameCursor = shown_ && shown_->underline.has_value() == underline.has_value() &&
                          (!underline || (shown_->underline->row == underline->row &&
                                          shown_->underline->column == underline->column));
  if (repaint_ || !shown_ || !sameCursor || !(shown_->raster == raster)) {
    Present(raster, underline);
  }
}

void WindowFrontend::Pump(InputQueues& queues) {
  if (terminationRequested) ended_ = true;
  if (ended_) throw ProgramEnded{};
  TakeEvents();
  if (ended_) throw ProgramEnded{};
  // A program that computes and polls without waiting still shows its
  // picture; right after a wait, the next wait shows it (with its cursor).
  const std::uint64_t now = SDL_GetTicks64();
  if (attached_ != nullptr && now - std::max(lastPresent_, lastWaitEnd_) >= kPollPresentMs &&
      (repaint_ || !shown_ || !(shown_->raster == *attached_))) {
    Present(*attached_, std::nullopt);
  }
  while (!keys_.empty()) {
    queues.keys.push_back(std::move(keys_.front()));
    keys_.pop_front();
  }
  while (!mouse_.empty()) {
    queues.mouse.push_back(mouse_.front());
    mouse_.pop_front();
  }
}

void WindowFrontend::Wait(const Raster& raster, std::optional<CursorCell> cursor) {
  if (terminationRequested) ended_ = true;
  if (ended_) throw ProgramEnded{};
  attached_ = &raster;
  const std::uint64_t now = SDL_GetTicks64();
  const bool cellMoved = cursor.has_value() != blinkCell_.has_value() ||
                         (cursor && (cursor->row != blinkCell_->row ||
                                     cursor->column != blinkCell_->column));
  if (cellMoved) {
    blinkCell_ = cursor;
    blinkStart_ = now;  // a cursor that appears or moves starts visible
  }
  const std::uint64_t phase = cursor ? (now - blinkStart_) % (2 * kBlinkMs) : 0;
  PresentIfChanged(raster, cursor && phase < kBlinkMs ? cursor : std::nullopt);
  if (!keys_.empty() || !mouse_.empty()) {  // input already here
    lastWaitEnd_ = SDL_GetTicks64();
    return;
  }

  const int timeout = cursor ? static_cast<int>(kBlinkMs - phase % kBlinkMs) : kIdleWaitMs;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout) == 1) {
    Handle(event);
    TakeEvents();
  }
  lastWaitEnd_ = SDL_GetTicks64();
  if (terminationRequested) ended_ = true;
  if (ended_) throw ProgramEnded{};
}

}  // namespace screen
