// The headless front-end: the script's keys and mouse events as input.
#include "screen/headless.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/result.h"
#include "screen/keys.h"
#include "screen/today.h"
#include "text/utf8.h"

namespace screen {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Splits UTF-8 text into its characters; fails on a malformed sequence
// (truncated, overlong, surrogate or beyond U+10FFFF).
base::Result<std::vector<std::string>> SplitUtf8(std::string_view text) {
  const base::Error malformed = base::Fail("not valid UTF-8");
  std::vector<std::string> chars;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    char32_t c;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else {
      return malformed;
    }
    if (text.size() - i < length) return malformed;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return malformed;
      c = (c << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return malformed;
    chars.emplace_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

// The pixel coordinate `name` ("X" or "Y"): a whole number of at most 4
// digits, no sign, from 0 to `size` - 1.
base::Result<int> Coordinate(std::string_view word, std::string_view name, int size) {
  const base::Error refused =
      base::Fail(std::string(name) + " must be a whole number from 0 to " +
                 std::to_string(size - 1) + ", not " + text::QuotedText(word));
  if (word.empty() || word.size() > 4) return refused;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return refused;
    value = value * 10 + (c - '0');
  }
  if (value >= size) return refused;
  return value;
}

std::string LineTooLong() {
  return "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
}

ScriptEvent KeyEvent(Key key) { return ScriptEvent{std::move(key), {}}; }
ScriptEvent MouseAt(int x, int y, bool left) { return ScriptEvent{std::nullopt, {x, y, left}}; }

// Parses one line into `events`, or says what is wrong with it.
base::Status ParseLine(std::string_view line, std::vector<ScriptEvent>& events) {
  if (line.size() > kMaxLineBytes) return base::Fail(LineTooLong());
  const std::string_view left = TrimLeft(line);
  if (left.substr(0, 5) == "type ") {
    if (left.size() - 5 > kMaxTypeBytes) {
      return base::Fail("the text after \"type \" is longer than " +
                        std::to_string(kMaxTypeBytes) + " bytes");
    }
    base::Result<std::vector<std::string>> chars = SplitUtf8(left.substr(5));
    if (!chars) return base::Fail("the text after \"type \" is " + chars.reason());
    for (const std::string& c : *chars) {
      const auto byte = static_cast<unsigned char>(c[0]);
      if (c.size() == 1 && ((byte < 0x20 && c[0] != '\t') || byte == 0x7F)) {
        return base::Fail("the text after \"type \" holds a control character");
      }
    }
    for (std::string& c : *chars) events.push_back(KeyEvent(std::move(c)));
    return {};
  }
  const std::string_view body = Trim(left);
  if (body.empty() || body.front() == '#') return {};

  const std::vector<std::string_view> words = Words(body);
  const std::string_view command = words.front();
  static const std::pair<std::string_view, Key> kKeys[] = {
      {"enter", Key(kEnterKey)},
      {"esc", Key(kEscKey)},
      {"backspace", Key(kBackspaceKey)},
      {"tab", Key(kTabKey)},
      {"right", ExtendedKey(ScanCode::Right)},
      {"left", ExtendedKey(ScanCode::Left)},
      {"up", ExtendedKey(ScanCode::Up)},
      {"down", ExtendedKey(ScanCode::Down)},
      {"pageup", ExtendedKey(ScanCode::PageUp)},
      {"pagedown", ExtendedKey(ScanCode::PageDown)}};
  for (const auto& [name, key] : kKeys) {
    if (command != name) continue;
    if (words.size() != 1) return base::Fail(text::QuotedText(name) += " takes nothing after it");
    events.push_back(KeyEvent(key));
    return {};
  }
  const bool click = command == "click", press = command == "press";
  const bool release = command == "release", move = command == "move";
  if (!click && !press && !release && !move) {
    if (command == "type") return base::Fail("\"type\" needs a text after one blank");
    return base::Fail("unknown command " + text::QuotedText(command));
  }
  if (words.size() != 3) return base::Fail(text::QuotedText(command) += " needs X and Y");
  const base::Result<int> x = Coordinate(words[1], "X", kWidth);
  if (!x) return x.error();
  const base::Result<int> y = Coordinate(words[2], "Y", kHeight);
  if (!y) return y.error();
  if (click || press) events.push_back(MouseAt(*x, *y, true));
  if (click || release || move) events.push_back(MouseAt(*x, *y, false));
  return {};
}

}  // namespace

bool operator==(const ScriptEvent& a, const ScriptEvent& b) {
  if (a.key || b.key) return a.key == b.key;
  return a.mouse.x == b.mouse.x && a.mouse.y == b.mouse.y && a.mouse.left == b.mouse.left;
}

ScriptParse ParseScript(std::string_view text) {
  ScriptParse result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    base::Status parsed = ParseLine(line, result.events);
    if (parsed && result.events.size() > kMaxScriptEvents) {
      parsed = base::Fail("the script holds more than " + std::to_string(kMaxScriptEvents) +
                          " events");
    }
    if (!parsed) {
      result.errorLine = number;
      result.error = parsed.reason();
      result.events.clear();
      return result;
    }
  }
  return result;
}

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptEvent> events, std::string today)
    : events_(std::move(events)), today_(std::move(today)) {}

void HeadlessFrontend::Pump(InputQueues& queues) {
  std::size_t pending = queues.keys.size() + queues.mouse.size();
  if (pending < pendingAfterPump_) tookSinceWait_ = true;
  if (!UsedUp() && (pending == 0 || releaseAnyway_)) {
    const ScriptEvent& event = events_[next_++];
    if (event.key) {
      queues.keys.push_back(*event.key);
    } else {
      queues.mouse.push_back(event.mouse);
    }
    ++pending;
    releaseAnyway_ = false;
  }
  pendingAfterPump_ = pending;
}

void HeadlessFrontend::Wait(const Raster&, std::optional<CursorCell>) {
  const bool took = std::exchange(tookSinceWait_, false);
  if (pendingAfterPump_ == 0) {
    if (UsedUp()) throw ProgramEnded{};
    return;
  }
  // The program waits although input is pending: it wants something else.
  if (!UsedUp()) {
    releaseAnyway_ = true;
    return;
  }
  idleWaits_ = took ? 1 : idleWaits_ + 1;
  if (idleWaits_ >= 2) throw ProgramEnded{};
}

std::string HeadlessFrontend::TodayDate() { return today_.empty() ? LocalDate() : today_; }

namespace {

// The script's file: "-" is the standard input.
int OpenScript(const std::string& path) {
  if (path == "-") return ::dup(STDIN_FILENO);
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::string ScriptName(const std::string& path) {
  return path == "-" ? std::string("script - (standard input)") : "script " + text::EscapedPath(path);
}

base::Result<std::string> ReadScript(const std::string& path) {
  const int fd = OpenScript(path);
  if (fd < 0) return base::Fail("cannot read " + ScriptName(path) + ": " + std::strerror(errno));
  std::string text;
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bool tooLarge = regular && static_cast<std::uintmax_t>(info.st_size) > kMaxScriptBytes;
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
    if (text.size() + static_cast<std::size_t>(count) > kMaxScriptBytes) {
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
      if (length > kMaxLineBytes + (end == text.size() ? 1 : 0)) {
        ::close(fd);
        const auto number =
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(line), '\n') + 1;
        return base::Fail(text::EscapedPath(path) + ":" + std::to_string(number) +
                          ": the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      }
      line = end + 1;
    }
  }
  ::close(fd);
  if (tooLarge) {
    return base::Fail(ScriptName(path) + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
  }
  if (failure != 0) return base::Fail("cannot read " + ScriptName(path) + ": " + std::strerror(failure));
  return text;
}

}  // namespace screen
