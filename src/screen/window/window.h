// The window front-end as the program sees it. The window (SDL2 and the X
// libraries) lives in a module of its own, planetarium-window.so, loaded only
// when the window opens, so that the modes without a window never load those
// libraries. The program finds the module beside itself (build tree) or in
// its library folder (installed tree) and opens the window through the one
// function the module exports.
#pragma once

#include <memory>
#include <string>

#include "base/result.h"

#include "screen/frontend.h"
#include "screen/raster.h"

namespace screen {

class Window : public Frontend {
 public:
  // The raster to show while the program polls (Pump) without waiting.
  virtual void Attach(const Raster& raster) = 0;
  // After ProgramEnded: the signal that ended the program (SIGINT, SIGTERM),
  // or 0 when the user closed the window or pressed the last key.
  virtual int EndSignal() const = 0;
};

// The module's entry point: opens the window (titled "Planétarium") and
// returns it, or returns null with `error` set (one line). `today` fixes
// TodayDate ("MM-DD-YYYY"); empty for the local date. The caller deletes the
// window, which closes it.
using OpenWindowFunction = Window* (*)(const std::string& today, std::string& error);
inline constexpr const char* kOpenWindowSymbol = "planetarium_open_window";
inline constexpr const char* kWindowModuleName = "planetarium-window.so";

// In the program (window/loader.cpp): loads the module and opens the window
// through it, or says why not (one line).
base::Result<std::unique_ptr<Window>> OpenWindow(const std::string& today);

}  // namespace screen
