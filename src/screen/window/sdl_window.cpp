// The SDL2 window front-end: the raster scaled into a window, keys and mouse in.
#include "screen/window/sdl_window.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
#include <memory>
#include <utility>

#include "screen/font.h"
#include "screen/keys.h"
#include "screen/today.h"
#include "screen/window/icon.h"

// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
// Its Status (an int) is not used here and would hide base::Status.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#undef Status

namespace screen {
namespace {

constexpr std::uint64_t kBlinkMs = 500;       // the cursor is on, then off, this long
constexpr std::uint64_t kPollPresentMs = 16;  // at most ~60 pictures a second while polling
constexpr int kIdleWaitMs = 500;              // no cursor: look at the signals twice a second
constexpr int kWindowIconSize = 64;
constexpr char kTitle[] = "Planétarium";

// SIGINT and SIGTERM are caught here rather than by SDL: SDL's handlers wake a
// waiting program through a second X connection, and that wake-up can reach
// the X server after the window is gone. A caught signal is noticed at the
// next wake-up; the program then closes the window and ends by that signal.
volatile std::sig_atomic_t terminationSignal = 0;
extern "C" void RequestTermination(int signal) { terminationSignal = signal; }

// Xlib's default handlers print "X Error of failed request" and end the
// process. An error about our window means the window was destroyed from
// outside (as the user asked, by whatever means); any other error is about
// a request the program can do without. Handlers are process-wide and set
// before SDL opens the display, so that SDL, which keeps the handler it
// found and puts it back when it closes the display, keeps ours too.
unsigned long watchedWindow = 0;
volatile bool windowDestroyed = false;
std::string displayName;

extern "C" int OnXError(Display*, XErrorEvent* error) {
  if (watchedWindow != 0 && error->resourceid == watchedWindow &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    windowDestroyed = true;
  }
  return 0;
}

// The connection is gone (the X server ended, or the client was killed):
// nothing more can be shown, so end at once with our own line.
extern "C" int OnXConnectionLost(Display*) {
  const std::string line = "planetarium: lost the connection to the display" +
                           (displayName.empty() ? std::string() : " " + displayName) + "\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  _exit(1);
}

// PC scan code of an extended key, nothing for other keys. The keypad's keys
// count as their cursor-key meaning while Num Lock is off. F11 is the window's own.
std::optional<ScanCode> ExtendedScanCode(SDL_Scancode code, Uint16 modifiers) {
  switch (code) {
    case SDL_SCANCODE_HOME: return ScanCode::Home;
    case SDL_SCANCODE_UP: return ScanCode::Up;
    case SDL_SCANCODE_PAGEUP: return ScanCode::PageUp;
    case SDL_SCANCODE_LEFT: return ScanCode::Left;
    case SDL_SCANCODE_RIGHT: return ScanCode::Right;
    case SDL_SCANCODE_END: return ScanCode::End;
    case SDL_SCANCODE_DOWN: return ScanCode::Down;
    case SDL_SCANCODE_PAGEDOWN: return ScanCode::PageDown;
    case SDL_SCANCODE_INSERT: return ScanCode::Insert;
    case SDL_SCANCODE_DELETE: return ScanCode::Delete;
    case SDL_SCANCODE_F12: return ScanCode::F12;
    default: break;
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
    return FunctionKeyCode(1 + (code - SDL_SCANCODE_F1));
  }
  if ((modifiers & KMOD_NUM) == 0) {
    switch (code) {
      case SDL_SCANCODE_KP_7: return ScanCode::Home;
      case SDL_SCANCODE_KP_8: return ScanCode::Up;
      case SDL_SCANCODE_KP_9: return ScanCode::PageUp;
      case SDL_SCANCODE_KP_4: return ScanCode::Left;
      case SDL_SCANCODE_KP_6: return ScanCode::Right;
      case SDL_SCANCODE_KP_1: return ScanCode::End;
      case SDL_SCANCODE_KP_2: return ScanCode::Down;
      case SDL_SCANCODE_KP_3: return ScanCode::PageDown;
      case SDL_SCANCODE_KP_0: return ScanCode::Insert;
      case SDL_SCANCODE_KP_PERIOD: return ScanCode::Delete;
      default: break;
    }
  }
  return std::nullopt;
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

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

std::string NoDisplayHint() {
  return HasText(SDL_getenv("DISPLAY")) || HasText(SDL_getenv("WAYLAND_DISPLAY"))
             ? ""
             : " (DISPLAY is not set; --script runs without a window)";
}

// The title in ISO 8859-1 for the legacy WM_NAME property, whose STRING type
// is Latin-1 (SDL writes UTF-8 bytes there, read back as "PlanÃ©tarium").
std::string Latin1(const char* utf8) {
  std::string text;
  for (const char* p = utf8; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if ((byte & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
      text.push_back(static_cast<char>(((byte & 0x1F) << 6) | (p[1] & 0x3F)));
      ++p;
    } else {
      text.push_back(static_cast<char>(byte));
    }
  }
  return text;
}

// Whether the window manager can show a window full screen (EWMH's
// _NET_WM_STATE_FULLSCREEN). Without one SDL would take the screen's size for
// the window's while the window keeps its own.
bool FullscreenOffered(Display* display) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullscreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool offered = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    offered = std::find(atoms, atoms + count, fullscreen) != atoms + count;
  }
  if (data != nullptr) XFree(data);
  return offered;
}

// The window's icon, drawn by the program at one size.
void SetIcon(SDL_Window* window) {
  const std::vector<std::uint32_t> pixels = DrawIcon(kWindowIconSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels.data()), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

WindowFrontend::WindowFrontend(std::string today) : today_(std::move(today)) {}

base::Result<std::unique_ptr<WindowFrontend>> WindowFrontend::Open(std::string today) {
  std::unique_ptr<WindowFrontend> window(new WindowFrontend(std::move(today)));
  if (base::Status started = window->Start(); !started) return base::Fail(started.reason());
  return window;
}

base::Status WindowFrontend::Start() {
  // Plain software drawing on the window's own pixels: no OpenGL, no GPU.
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
  // SDL's own messages stay quiet: a failure is reported in one line of ours.
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  std::signal(SIGINT, RequestTermination);
  std::signal(SIGTERM, RequestTermination);
  if (HasText(SDL_getenv("DISPLAY"))) displayName = SDL_getenv("DISPLAY");
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXConnectionLost);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string error = SDL_GetError();
    return base::Fail("cannot open the window: " + error + NoDisplayHint());
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    const char* display = SDL_getenv("DISPLAY");
    return base::Fail("cannot open the window: no display" +
                      (HasText(display) ? std::string(" at ") + display : NoDisplayHint()));
  }
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                             kHeight, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    const std::string error = SDL_GetError();
    window_ = nullptr;
    SDL_Quit();
    return base::Fail("cannot open the window: " + error);
  }
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
  SetIcon(window_);

  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    xWindow_ = info.info.x11.window;
    watchedWindow = xWindow_;
    const std::string title = Latin1(kTitle);
    XChangeProperty(info.info.x11.display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    // The X events themselves, to see the window destroyed from outside.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  if (SDL_GetWindowSurface(window_) == nullptr) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    watchedWindow = 0;
    SDL_Quit();
    return base::Fail("cannot draw in the window: " + error);
  }
  SDL_StartTextInput();
  return {};
}

WindowFrontend::~WindowFrontend() {
  watchedWindow = 0;
  if (window_ == nullptr) return;  // never opened: Start has let SDL go
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

int WindowFrontend::EndSignal() const { return terminationSignal; }

std::string WindowFrontend::TodayDate() { return today_.empty() ? LocalDate() : today_; }

void WindowFrontend::CheckEnded() {
  if (terminationSignal != 0 || windowDestroyed) ended_ = true;
  if (ended_) throw ProgramEnded{};
}

void WindowFrontend::ToggleFullscreen() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      !FullscreenOffered(info.info.x11.display)) {
    return;
  }
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  repaint_ = true;
}

bool WindowFrontend::Layout() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr || surface_->w <= 0 || surface_->h <= 0) return false;
  if (surface_->w == surfaceW_ && surface_->h == surfaceH_ && !sourceColumn_.empty()) return true;
  surfaceW_ = surface_->w;
  surfaceH_ = surface_->h;
  // The largest 4:3 rectangle that fits, centred.
  if (static_cast<long long>(surfaceW_) * kHeight >= static_cast<long long>(surfaceH_) * kWidth) {
    height_ = surfaceH_;
    width_ = static_cast<int>(static_cast<long long>(surfaceH_) * kWidth / kHeight);
  } else {
    width_ = surfaceW_;
    height_ = static_cast<int>(static_cast<long long>(surfaceW_) * kHeight / kWidth);
  }
  left_ = (surfaceW_ - width_) / 2;
  top_ = (surfaceH_ - height_) / 2;
  // Nearest neighbour, sampled at each window pixel's centre: every raster
  // pixel covers the largest whole scale of window pixels or one more.
  auto map = [](int size, int rasterSize, std::vector<int>& source, std::vector<int>& first) {
    source.resize(size);
    first.assign(rasterSize + 1, size);
    for (int i = size - 1; i >= 0; --i) {
      source[i] = static_cast<int>((2LL * i + 1) * rasterSize / (2LL * size));
      first[source[i]] = i;
    }
    // A raster line no window line samples (a window narrower than the
    // raster) starts where the next sampled one does.
    for (int c = rasterSize - 1; c >= 0; --c) first[c] = std::min(first[c], first[c + 1]);
  };
  map(width_, kWidth, sourceColumn_, firstColumn_);
  map(height_, kHeight, sourceRow_, firstRow_);
  for (int c = 0; c < 16; ++c) {
    colours_[c] = SDL_MapRGB(surface_->format, (kPalette[c] >> 16) & 0xFF, (kPalette[c] >> 8) & 0xFF,
                             kPalette[c] & 0xFF);
  }
  line_.resize(width_);
  return true;
}

void WindowFrontend::Draw(const Area& area) {
  if (area.x0 >= area.x1 || area.y0 >= area.y1) return;
  const int wx0 = firstColumn_[area.x0], wx1 = firstColumn_[area.x1];
  const int wy0 = firstRow_[area.y0], wy1 = firstRow_[area.y1];
  if (wx0 >= wx1 || wy0 >= wy1) return;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  const int bytes = surface_->format->BytesPerPixel;
  const int underlineTop = underline_ ? underline_->row * kGlyphHeight - 2 : -1;
  int builtRow = -1;
  for (int wy = wy0; wy < wy1; ++wy) {
    const int y = sourceRow_[wy];
    if (y != builtRow) {  // a new raster row; else the same window row again
      const std::uint8_t* pixels = shown_.Data() + static_cast<std::size_t>(y) * kWidth;
      for (int wx = wx0; wx < wx1; ++wx) line_[wx] = colours_[pixels[sourceColumn_[wx]] & 15];
      // The cursor is an underline on the two bottom pixel rows of its cell,
      // in colour 15, on the window only (never in the raster).
      if (underline_ && y >= underlineTop && y < underlineTop + 2) {
        const int cx0 = (underline_->column - 1) * kGlyphWidth;
        const int end = std::min(wx1, firstColumn_[cx0 + kGlyphWidth]);
        for (int wx = std::max(wx0, firstColumn_[cx0]); wx < end; ++wx) line_[wx] = colours_[15];
      }
      builtRow = y;
    }
    auto* row = static_cast<std::uint8_t*>(surface_->pixels) +
                static_cast<std::size_t>(top_ + wy) * surface_->pitch;
    for (int wx = wx0; wx < wx1; ++wx) {
      std::uint8_t* at = row + static_cast<std::size_t>(left_ + wx) * bytes;
      const std::uint32_t value = line_[wx];
      switch (bytes) {
        case 4: std::memcpy(at, &value, 4); break;
        case 2: { const auto v = static_cast<std::uint16_t>(value); std::memcpy(at, &v, 2); break; }
        case 3: at[0] = value & 0xFF; at[1] = (value >> 8) & 0xFF; at[2] = (value >> 16) & 0xFF; break;
        default: *at = static_cast<std::uint8_t>(value); break;
      }
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  dirty_.insert(dirty_.end(), {left_ + wx0, top_ + wy0, wx1 - wx0, wy1 - wy0});
}

void WindowFrontend::Flush() {
  if (dirty_.empty()) return;
  std::vector<SDL_Rect> rects;
  for (std::size_t i = 0; i + 3 < dirty_.size(); i += 4) {
    rects.push_back(SDL_Rect{dirty_[i], dirty_[i + 1], dirty_[i + 2], dirty_[i + 3]});
  }
  dirty_.clear();
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  lastPresent_ = SDL_GetTicks64();
}

void WindowFrontend::Show(const Raster& raster, std::optional<CursorCell> underline) {
  if (underline && (underline->row < 1 || underline->row > kHeight / kGlyphHeight ||
                    underline->column < 1 || underline->column > kWidth / kGlyphWidth)) {
    underline.reset();
  }
  if (!Layout()) return;
  if (repaint_) {
    shown_ = raster;
    underline_ = underline;
    repaint_ = false;
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    Draw({0, 0, kWidth, kHeight});
    dirty_.clear();
    dirty_.insert(dirty_.end(), {0, 0, surfaceW_, surfaceH_});
    Flush();
    return;
  }
  // The band of rows that differ from what is shown.
  int first = kHeight, last = -1;
  for (int y = 0; y < kHeight; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kWidth;
    if (std::memcmp(raster.Data() + at, shown_.Data() + at, kWidth) != 0) {
      first = std::min(first, y);
      last = y;
    }
  }
  if (last >= 0) {
    shown_ = raster;
    Draw({0, first, kWidth, last + 1});
  }
  ShowCursor(underline);
  Flush();
}

void WindowFrontend::ShowCursor(std::optional<CursorCell> underline) {
  if (underline == underline_ || !Layout()) return;
  const auto cell = [](const CursorCell& c) {
    return Area{(c.column - 1) * kGlyphWidth, c.row * kGlyphHeight - 2, c.column * kGlyphWidth,
                c.row * kGlyphHeight};
  };
  const std::optional<CursorCell> old = underline_;
  underline_ = underline;
  if (old) Draw(cell(*old));
  if (underline_) Draw(cell(*underline_));
}

bool WindowFrontend::MapToRaster(int windowX, int windowY, int& x, int& y) const {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  if (windowW <= 0 || windowH <= 0 || surfaceW_ <= 0 || sourceColumn_.empty()) return false;
  // Window coordinates to the surface's pixels (the same unless scaled).
  const long long px = static_cast<long long>(windowX) * surfaceW_ / windowW - left_;
  const long long py = static_cast<long long>(windowY) * surfaceH_ / windowH - top_;
  if (px < 0 || px >= width_ || py < 0 || py >= height_) return false;
  x = sourceColumn_[px];
  y = sourceRow_[py];
  return true;
}

void WindowFrontend::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      ended_ = true;
      break;
    case SDL_SYSWMEVENT:
      if (event.syswm.msg != nullptr && event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
          event.syswm.msg->msg.x11.event.type == DestroyNotify &&
          event.syswm.msg->msg.x11.event.xdestroywindow.window == xWindow_) {
        windowDestroyed = true;
      }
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
      const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER || key.sym == SDLK_RETURN2;
      if (key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT) != 0)) {
        if (event.key.repeat == 0) ToggleFullscreen();
      } else if (key.sym == SDLK_ESCAPE) {
        keys_.emplace_back(kEscKey);
      } else if (enter) {
        keys_.emplace_back(kEnterKey);
      } else if (key.sym == SDLK_BACKSPACE) {
        keys_.emplace_back(kBackspaceKey);
      } else if (key.sym == SDLK_TAB) {
        keys_.emplace_back(kTabKey);
      } else if (const std::optional<ScanCode> code = ExtendedScanCode(key.scancode, key.mod)) {
        keys_.push_back(ExtendedKey(*code));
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

std::optional<CursorCell> WindowFrontend::BlinkPhase(std::optional<CursorCell> cursor) const {
  if (!cursor) return std::nullopt;
  const std::uint64_t phase = (SDL_GetTicks64() - blinkStart_) % (2 * kBlinkMs);
  return phase < kBlinkMs ? cursor : std::nullopt;
}

void WindowFrontend::Pump(InputQueues& queues) {
  CheckEnded();
  TakeEvents();
  CheckEnded();
  // A program that computes and polls without waiting still shows its
  // picture; right after a wait, the next wait shows it (with its cursor).
  const std::uint64_t now = SDL_GetTicks64();
  if (attached_ != nullptr && now - std::max(lastPresent_, lastWaitEnd_) >= kPollPresentMs) {
    Show(*attached_, std::nullopt);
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
  CheckEnded();
  attached_ = &raster;
  if (cursor != blinkCell_) {
    blinkCell_ = cursor;
    blinkStart_ = SDL_GetTicks64();  // a cursor that appears or moves starts visible
  }
  Show(raster, BlinkPhase(cursor));
  // Sleep until input comes. Meanwhile the picture does not change: only the
  // cursor blinks, and an exposed or resized window gets the picture again.
  while (keys_.empty() && mouse_.empty()) {
    const std::uint64_t phase = cursor ? (SDL_GetTicks64() - blinkStart_) % kBlinkMs : 0;
    const int timeout = cursor ? static_cast<int>(kBlinkMs - phase) : kIdleWaitMs;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) == 1) {
      Handle(event);
      TakeEvents();
    }
    CheckEnded();
    if (repaint_) {
      Show(shown_, BlinkPhase(cursor));
    } else if (cursor) {
      ShowCursor(BlinkPhase(cursor));
      Flush();
    }
  }
  lastWaitEnd_ = SDL_GetTicks64();
}

}  // namespace screen

// The module's one entry point (see window.h).
extern "C" __attribute__((visibility("default"))) screen::Window* planetarium_open_window(
    const std::string& today, std::string& error) {
  base::Result<std::unique_ptr<screen::WindowFrontend>> window =
      screen::WindowFrontend::Open(today);
  if (!window) {
    error = window.reason();
    return nullptr;
  }
  return window->release();
}
