// The --headless mode: the interactive program driven by a script of keys and
// mouse events, with the last picture written as PNG and text on request.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "flow/driver.h"
#include "flow/state.h"
#include "modes.h"
#include "screen/atomic_file.h"
#include "screen/headless.h"
#include "screen/png.h"
#include "screen/screen.h"

namespace app {
namespace {

int Fail(const std::string& message) {
  std::cerr << "planetarium: " << message << "\n";
  return 2;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read script " + path + ": " + std::strerror(errno);
    return false;
  }
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int saved = errno;
  std::fclose(file);
  if (failed) error = "cannot read script " + path + ": " + std::strerror(saved);
  return !failed;
}

}  // namespace

int RunHeadless(const Options& options) {
  std::string text, error;
  if (!ReadWholeFile(options.script, text, error)) return Fail(error);
  screen::ScriptParse script = screen::ParseScript(text);
  if (!script.Ok()) {
    return Fail(options.script + ":" + std::to_string(script.errorLine) + ": " + script.error);
  }
  // Refuse an output that cannot be written before the run, not after it.
  if (!screen::CheckWritable(options.png, &error)) return Fail(error);
  if (!options.grid.empty() && !screen::CheckWritable(options.grid, &error)) return Fail(error);

  screen::HeadlessFrontend frontend(std::move(script.events), options.today);
  auto facility = std::make_unique<screen::ScreenFacility>(frontend);
  auto state = std::make_unique<flow::ProgramState>();
  try {
    flow::RunProgram(*facility, *state);
  } catch (const screen::ProgramEnded&) {
  }

  if (!screen::WritePng(facility->raster(), options.png, 1, &error)) return Fail(error);
  if (!options.grid.empty() && !screen::WriteGridText(facility->grid(), options.grid, &error)) {
    return Fail(error);
  }
  return 0;
}

}  // namespace app
