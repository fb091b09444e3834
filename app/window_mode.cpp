// The default mode: the interactive program in the SDL2 window, when built.
#include <iostream>
#include <memory>

#include "flow/driver.h"
#include "flow/state.h"
#include "modes.h"
#include "screen/screen.h"
#ifdef PLANETARIUM_HAS_WINDOW
#include "screen/window/sdl_window.h"
#endif

namespace app {

int RunWindow(const Options& options) {
#ifdef PLANETARIUM_HAS_WINDOW
  screen::WindowFrontend frontend(options.today);
  auto facility = std::make_unique<screen::ScreenFacility>(frontend);
  frontend.Attach(facility->raster());
  auto state = std::make_unique<flow::ProgramState>();
  try {
    flow::RunProgram(*facility, *state);
  } catch (const screen::ProgramEnded&) {
  }
  return 0;
#else
  (void)options;
  std::cerr << "planetarium: built without the window; run it with --script (see --help)\n";
  return 2;
#endif
}

}  // namespace app
