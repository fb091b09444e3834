// The window module's loader, in the program (the module is a shared object
// of its own): finds planetarium-window.so beside the program, loads it and
// opens the window through its one exported function.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "screen/window/window.h"

namespace screen {
namespace {

// Where the module may be, beside this program: its installed place, then
// the build tree's.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = self.parent_path();
  return {folder / PLANETARIUM_WINDOW_MODULE_DIR / kWindowModuleName, folder / kWindowModuleName};
}

base::Result<OpenWindowFunction> LoadWindowModule() {
  std::string tried;
  for (const std::filesystem::path& path : ModuleCandidates()) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
      tried += (tried.empty() ? "" : ", ") + path.string();
      continue;
    }
    // Never closed: the window's libraries stay until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) return base::Fail(std::string("cannot load the window: ") + dlerror());
    auto open = reinterpret_cast<OpenWindowFunction>(dlsym(module, kOpenWindowSymbol));
    if (open == nullptr) return base::Fail("cannot load the window: " + path.string() + " is not the window module");
    return open;
  }
  return base::Fail("cannot load the window: " + std::string(kWindowModuleName) + " is not installed (looked at " +
                    tried + ")");
}

}  // namespace

base::Result<std::unique_ptr<Window>> OpenWindow(const std::string& today) {
  const base::Result<OpenWindowFunction> open = LoadWindowModule();
  if (!open) return open.error();
  std::string error;
  std::unique_ptr<Window> window((*open)(today, error));
  if (!window) return base::Fail(error);
  return window;
}

}  // namespace screen
