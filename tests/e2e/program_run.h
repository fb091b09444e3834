// Runs the real program (PLANETARIUM_BIN) for end-to-end tests and collects
// what it left: exit status, stdout, stderr, and in headless mode the text
// grid and the decoded PNG.
//
//   e2e::RunResult run = e2e::RunScript("enter\ntype O\nenter\n");
//   EXPECT_EQ(run.status, 0);
//   EXPECT_EQ(run.Row(30).substr(0, 25), "Press any key to continue");
//   EXPECT_EQ(run.picture.Colour(320, 240), 15);
//
// Files live under PLANETARIUM_TMP with names unique to the process and call,
// and are removed after reading. A run that lasts over two minutes is killed
// (status 128 + SIGALRM).
#pragma once

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/raster.h"
#include "text/utf8.h"

namespace e2e {

// A decoded PNG; empty (0 x 0) when there was none or it could not be read.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row

  bool Empty() const { return rgb.empty(); }
  std::uint32_t Rgb(int x, int y) const { return rgb.at(static_cast<std::size_t>(y) * width + x); }
  // The palette colour number of the pixel, -1 when it is none of the 16.
  int Colour(int x, int y) const {
    const std::uint32_t value = Rgb(x, y);
    for (int i = 0; i < 16; ++i) {
      if (screen::kPalette[static_cast<std::size_t>(i)] == value) return i;
    }
    return -1;
  }
  // Every pixel's colour number (-1 for non-palette colours), row by row.
  std::vector<int> Colours() const {
    std::vector<int> colours;
    colours.reserve(rgb.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) colours.push_back(Colour(x, y));
    }
    return colours;
  }
};

struct RunResult {
  int status = -1;  // exit status; 128 + signal number when killed
  std::string out;  // stdout
  std::string err;  // stderr
  bool pngWritten = false;
  bool gridWritten = false;
  Picture picture;   // the --png file
  std::string grid;  // the --grid file: 30 lines of 80 characters

  // Row 1-30 of the grid without its line end; "" when there is no such row.
  std::string Row(int row) const {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) {
      start = grid.find('\n', start);
      if (start == std::string::npos) return {};
      ++start;
    }
    if (row < 1 || start >= grid.size()) return {};
    return grid.substr(start, grid.find('\n', start) - start);
  }
  // `count` cells of row `row` from column `column` (both 1-based), counted
  // in characters, not bytes; shorter at the end of the row.
  std::string Cells(int row, int column, int count) const {
    const std::u32string cells = text::DecodeUtf8(Row(row));
    if (column < 1 || static_cast<std::size_t>(column) > cells.size() || count < 0) return {};
    return text::EncodeUtf8(std::u32string_view(cells).substr(column - 1, count));
  }
};

// A fresh path under PLANETARIUM_TMP ending in `name`; nothing is created.
inline std::string TempPath(std::string_view name) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::create_directories(PLANETARIUM_TMP);
  return std::string(PLANETARIUM_TMP) + "/e2e-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + "-" + std::string(name);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

inline Picture ReadPng(const std::string& path) {
  Picture picture;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(bytes.size() / 3);
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    picture.rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) |
                     (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
  }
  return picture;
}

// Runs PLANETARIUM_BIN with `args` (no shell: each string is one argument),
// stdin from /dev/null, without the environment variables named in `unset`.
// Only status, out and err are filled.
inline RunResult RunProgram(const std::vector<std::string>& args,
                            const std::vector<std::string>& unset = {}) {
  RunResult result;
  const std::string outPath = TempPath("stdout.txt");
  const std::string errPath = TempPath("stderr.txt");
  std::vector<std::string> argv_strings{PLANETARIUM_BIN};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    for (const std::string& name : unset) ::unsetenv(name.c_str());
    ::alarm(120);  // survives exec: a hanging program is killed by SIGALRM
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) return result;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status)     ? WEXITSTATUS(status)
                  : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                        : -1;
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

// e2e::ScriptOptions().Today("12-31-1999").Args({"--bogus"})
struct ScriptOptions {
  std::string today = "03-15-2024";  // --today; empty for none
  bool grid = true;                  // ask for --grid too
  std::vector<std::string> extraArgs;

  ScriptOptions& Today(std::string date) {
    today = std::move(date);
    return *this;
  }
  ScriptOptions& NoGrid() {
    grid = false;
    return *this;
  }
  ScriptOptions& Args(std::vector<std::string> args) {
    extraArgs = std::move(args);
    return *this;
  }
};

// The program refuses `args`: status 2, this one line on the standard error
// ("planetarium: " + message) and nothing on the standard output.
inline void ExpectRefused(const std::vector<std::string>& args, const std::string& message) {
  const RunResult run = RunProgram(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "planetarium: " + message + "\n");
  EXPECT_TRUE(run.out.empty()) << run.out;
}

// Runs the program headless on `script` (the text of a script file) and reads
// back the PNG and the grid it wrote.
inline RunResult RunScript(std::string_view script, const ScriptOptions& options = {}) {
  const std::string scriptPath = TempPath("script.txt");
  const std::string pngPath = TempPath("screen.png");
  const std::string gridPath = TempPath("grid.txt");
  std::ofstream(scriptPath, std::ios::binary) << script;
  std::vector<std::string> args{"--script", scriptPath, "--png", pngPath};
  if (options.grid) args.insert(args.end(), {"--grid", gridPath});
  if (!options.today.empty()) args.insert(args.end(), {"--today", options.today});
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
  RunResult result = RunProgram(args);
  result.pngWritten = FileExists(pngPath);
  result.gridWritten = FileExists(gridPath);
  if (result.pngWritten) result.picture = ReadPng(pngPath);
  if (result.gridWritten) result.grid = ReadFile(gridPath);
  for (const std::string& path : {scriptPath, pngPath, gridPath}) std::filesystem::remove(path);
  return result;
}

// Answers for a whole first pass with every default: the introduction, the
// place, date and time dialogues and the stop question (Enter each), the
// figure-lines question ("O") and the menu (Enter, all constellations). The
// program then shows the chart and waits in its interaction loop.
inline std::string DefaultsToChart() {
  return "# introduction\nenter\n"
         "# latitude, longitude, year, month, day, time, stop question\n"
         "enter\nenter\nenter\nenter\nenter\nenter\nenter\n"
         "# figure lines, menu\ntype O\nenter\nenter\n";
}

// One scripted answer: Enter alone for an empty answer (the default), else
// the text typed and then Enter.
inline std::string Answer(std::string_view text) {
  return text.empty() ? std::string("enter\n") : "type " + std::string(text) + "\nenter\n";
}

// The answers of one pass from the place question to the chart; an empty
// field keeps the default. The stop question always gets Enter.
//
//   e2e::RunScript("enter\n" + e2e::Answers{.year = "1996", .time = "00:15"}.ToChart());
struct Answers {
  std::string latitude{}, longitude{}, year{}, month{}, day{}, time{};
  std::string lines = "O";  // figure-lines question
  std::string menu{};       // constellation menu; empty is 0

  std::string ToChart() const {
    std::string script = "# place, date, time, stop question\n";
    for (const std::string* a : {&latitude, &longitude, &year, &month, &day, &time}) {
      script += Answer(*a);
    }
    return script + "enter\n# figure lines, menu\n" + Answer(lines) + Answer(menu);
  }
};

}  // namespace e2e
