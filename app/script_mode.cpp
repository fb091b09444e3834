// The --script mode: the interactive program driven by a script of keys and
// mouse events, with the last picture written as PNG and text on request.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exit_status.h"
#include "flow/driver.h"
#include "flow/state.h"
#include "precise_chart/precise_chart.h"
#include "modes.h"
#include "screen/headless.h"
#include "output/output_file.h"
#include "output/png.h"
#include "screen/screen.h"
#include "text/utf8.h"

namespace app {
namespace {


std::string ScriptName(const std::string& path) {
  return path == "-" ? std::string("script - (standard input)") : "script " + text::EscapedPath(path);
}

// The script's file: "-" is the standard input.
int OpenScript(const std::string& path) {
  if (path == "-") return ::dup(STDIN_FILENO);
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads the script, refusing one beyond screen::kMaxScriptBytes or with a
// line beyond screen::kMaxLineBytes as soon as that shows, before it fills the
// memory (a device such as /dev/zero never ends).
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  const int fd = OpenScript(path);
  if (fd < 0) {
    error = "cannot read " + ScriptName(path) + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bool tooLarge = regular && static_cast<std::uintmax_t>(info.st_size) > screen::kMaxScriptBytes;
  int failure = 0;
  char buffer[1 << 16];
  while (!tooLarge) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    if (count == 0) break;
    if (text.size() + static_cast<std::size_t>(count) > screen::kMaxScriptBytes) {
      tooLarge = true;
      break;
    }
    const std::size_t lineStart = text.rfind('\n') + 1;  // 0 when none
    text.append(buffer, static_cast<std::size_t>(count));
    std::size_t line = lineStart;
    while (line < text.size()) {
      std::size_t end = text.find('\n', line);
      if (end == std::string::npos) end = text.size();
      // A "\r" before the "\n" is part of the line end.
      std::size_t length = end - line;
      if (end < text.size() && length > 0 && text[end - 1] == '\r') --length;
      if (length > screen::kMaxLineBytes + (end == text.size() ? 1 : 0)) {
        ::close(fd);
        const auto number =
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(line), '\n') + 1;
        error = text::EscapedPath(path) + ":" + std::to_string(number) +
                ": the line is longer than " + std::to_string(screen::kMaxLineBytes) + " bytes";
        text.clear();
        return false;
      }
      line = end + 1;
    }
  }
  ::close(fd);
  if (tooLarge) {
    error = ScriptName(path) + " is larger than " +
            std::to_string(screen::kMaxScriptBytes >> 20) + " MiB";
    text.clear();
    return false;
  }
  if (failure != 0) error = "cannot read " + ScriptName(path) + ": " + std::strerror(failure);
  return failure == 0;
}

}  // namespace

int RunScriptMode(const Options& options, std::ostream&, std::ostream& err) {
  auto Fail = [&err](const std::string& message) {
    err << "planetarium: " << message << "\n";
    return kExitBadUsage;
  };
  std::string error;
  struct stat script {};
  const bool scriptKnown = options.script == "-" ? ::fstat(STDIN_FILENO, &script) == 0
                                                 : ::stat(options.script.c_str(), &script) == 0;
  if (!scriptKnown) {
    return Fail("cannot read " + ScriptName(options.script) + ": " + std::strerror(errno));
  }
  // The outputs, checked before anything runs: never the script, never one
  // file twice.
  output::OutputFile png, grid;
  const bool withGrid = !options.grid.empty();
  if (!png.Resolve(options.png, error)) return Fail("--png: " + error);
  if (withGrid && !grid.Resolve(options.grid, error)) return Fail("--grid: " + error);
  if (withGrid && png.SameFile(grid)) {
    return Fail("--png and --grid name the same file " + text::EscapedPath(options.grid));
  }
  for (const auto& [option, file] : {std::pair{"--png", &png}, std::pair{"--grid", &grid}}) {
    if (file->Path().empty() || !file->SameFile(script.st_dev, script.st_ino)) continue;
    return Fail(std::string(option) + " names the script " +
                text::EscapedPath(options.script));
  }
  if (!png.Open(error)) return Fail("--png: " + error);
  if (withGrid && !grid.Open(error)) return Fail("--grid: " + error);
  // A link to nothing has its file now: the same check once more.
  if (withGrid && png.SameFile(grid)) {
    return Fail("--png and --grid name the same file " + text::EscapedPath(options.grid));
  }

  std::string text;
  if (!ReadScript(options.script, text, error)) return Fail(error);
  screen::ScriptParse parsed = screen::ParseScript(text);
  text = std::string();
  if (!parsed.Ok()) {
    return Fail(text::EscapedPath(options.script) + ":" + std::to_string(parsed.errorLine) +
                ": " + parsed.error);
  }

  screen::HeadlessFrontend frontend(std::move(parsed.events), options.today);
  auto facility = std::make_unique<screen::ScreenFacility>(frontend);
  auto state = std::make_unique<flow::ProgramState>();
  if (options.precise) state->skySource = &precise_chart::PreciseSkySource();
  try {
    flow::RunProgram(*facility, *state);
  } catch (const screen::ProgramEnded&) {
  }

  std::vector<unsigned char> picture;
  if (!output::EncodePng(facility->raster(), 1, picture, error)) return Fail("--png: " + error);
  const std::string gridText = facility->grid().Visible();
  std::vector<output::OutputFile*> files{&png};
  std::vector<std::string_view> contents{
      {reinterpret_cast<const char*>(picture.data()), picture.size()}};
  if (withGrid) {
    files.push_back(&grid);
    contents.push_back(gridText);
  }
  if (!output::CommitOutputs(files, contents, error)) return Fail(error);
  return kExitOk;
}

}  // namespace app
