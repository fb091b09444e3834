// The window mode: loads the window module (SDL2 and the X libraries come
// with it, only now), opens the window and runs the program in it.
#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "exit_status.h"
#include "flow/driver.h"
#include "flow/state.h"
#include "precise_chart/precise_chart.h"
#include "modes.h"
#include "screen/screen.h"
#include "output/termination.h"
#include "screen/window/window.h"

namespace app {
namespace {

#ifdef PLANETARIUM_WINDOW_MODULE_DIR
// Where the module may be, beside this program: its installed place, then
// the build tree's.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = self.parent_path();
  return {folder / PLANETARIUM_WINDOW_MODULE_DIR / screen::kWindowModuleName,
          folder / screen::kWindowModuleName};
}

screen::OpenWindowFunction LoadWindowModule(std::string& error) {
  std::string tried;
  for (const std::filesystem::path& path : ModuleCandidates()) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
      tried += (tried.empty() ? "" : ", ") + path.string();
      continue;
    }
    // Never closed: the window's libraries stay until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      error = std::string("cannot load the window: ") + dlerror();
      return nullptr;
    }
    auto open = reinterpret_cast<screen::OpenWindowFunction>(dlsym(module, screen::kOpenWindowSymbol));
    if (open == nullptr) error = "cannot load the window: " + path.string() + " is not the window module";
    return open;
  }
  error = "cannot load the window: " + std::string(screen::kWindowModuleName) + " is not installed (looked at " +
          tried + ")";
  return nullptr;
}
#endif

}  // namespace

int RunWindowMode(const Options& options, std::ostream&, std::ostream& err) {
#ifdef PLANETARIUM_WINDOW_MODULE_DIR
  std::string error;
  const screen::OpenWindowFunction open = LoadWindowModule(error);
  std::unique_ptr<screen::Window> window(open != nullptr ? open(options.today, error) : nullptr);
  if (!window) {
    err << "planetarium: " << error << "\n";
    return kExitCannotRun;
  }
  auto facility = std::make_unique<screen::ScreenFacility>(*window);
  window->Attach(facility->raster());
  auto state = std::make_unique<flow::ProgramState>();
  if (options.precise) state->skySource = &precise_chart::PreciseSkySource();
  try {
    flow::RunProgram(*facility, *state);
  } catch (const screen::ProgramEnded&) {
  }
  const int signal = window->EndSignal();
  window.reset();  // closes the window
  // Ended by a signal: end by it too, once the window is closed, so that
  // whoever sent it sees the usual status (128 + the signal's number).
  if (signal != 0) output::EndBySignal(signal);
  return kExitOk;
#else
  (void)options;
  err << "planetarium: built without the window; run it with --script (see --help)\n";
  return kExitCannotRun;  // it cannot run here, like a window without a display
#endif
}

}  // namespace app
