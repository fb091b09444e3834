// Time zones through the C library's reading of the time-zone database.
#include "time/zones.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "base/units.h"

namespace tempo {
namespace {

constexpr const char* kZoneFolder = "/usr/share/zoneinfo";
constexpr std::int64_t kDaySeconds = units::kSecondsPerDay;

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '+' || c == '.';
}

// An IANA name: parts of name characters separated by single "/", no part
// "." or "..", not absolute; not under "right/" (clocks that count leap
// seconds, which the program's GMT does not).
bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.starts_with("right/")) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." ||
        !std::all_of(part.begin(), part.end(), IsNameCharacter)) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// A regular file that starts with the time-zone files' magic "TZif".
bool IsZoneFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char magic[4] = {};
  ssize_t got = -1;
  do {
    got = ::read(fd, magic, sizeof magic);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  return got == 4 && std::string_view(magic, 4) == "TZif";
}

// The database name of a zone file, when its real path lies in the folder
// (a copy elsewhere has none).
std::optional<std::string> NameInFolder(const std::string& path, const std::string& folder) {
  char real[PATH_MAX] = {};
  char realFolder[PATH_MAX] = {};
  if (::realpath(path.c_str(), real) == nullptr || ::realpath(folder.c_str(), realFolder) == nullptr) {
    return std::nullopt;
  }
  const std::string_view file(real);
  const std::string prefix = std::string(realFolder) + "/";
  if (!file.starts_with(prefix)) return std::nullopt;
  const std::string_view name = file.substr(prefix.size());
  if (!IsZoneName(name)) return std::nullopt;
  return std::string(name);
}

// The whole content of a small regular file; nothing when it cannot be read.
std::optional<std::string> SmallFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > (1 << 20)) {
    return std::nullopt;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      if (got < 0) return std::nullopt;
      return content;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

// ---- POSIX TZ rules ("CET-1CEST,M3.5.0,M10.5.0/3"), checked as the C library
// reads them: std offset [dst [offset] [,start[/time],end[/time]]].
class PosixRule {
 public:
  static bool Valid(std::string_view rule) {
    PosixRule r(rule);
    if (!r.Name() || !r.Offset(24)) return false;
    if (r.AtEnd()) return true;
    if (!r.Name()) return false;
    if (!r.AtEnd() && r.Peek() != ',' && !r.Offset(24)) return false;
    if (r.AtEnd()) return true;
    return r.Eat(',') && r.Date() && r.Eat(',') && r.Date() && r.AtEnd();
  }

 private:
  explicit PosixRule(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // Three letters or more, or "<...>" of letters, digits, "+" and "-".
  bool Name() {
    const std::size_t from = at_;
    if (Eat('<')) {
      while (IsAlpha(Peek()) || IsDigit(Peek()) || Peek() == '+' || Peek() == '-') ++at_;
      return at_ - from - 1 >= 3 && Eat('>');
    }
    while (IsAlpha(Peek())) ++at_;
    return at_ - from >= 3;
  }
  bool Number(int low, int high) {
    const std::size_t from = at_;
    int value = 0;
    while (IsDigit(Peek()) && at_ - from < 3) value = value * 10 + (text_[at_++] - '0');
    return at_ > from && value >= low && value <= high;
  }
  // [+-]hh[:mm[:ss]], hours up to `maxHours`.
  bool Offset(int maxHours) {
    if (!Eat('+')) Eat('-');
    if (!Number(0, maxHours)) return false;
    if (Eat(':') && !Number(0, 59)) return false;
    if (Peek() == ':' && (!Eat(':') || !Number(0, 59))) return false;
    return true;
  }
  // Jn, n or Mm.w.d, then an optional /time.
  bool Date() {
    bool ok = false;
    if (Eat('J')) {
      ok = Number(1, 365);
    } else if (Eat('M')) {
      ok = Number(1, 12) && Eat('.') && Number(1, 5) && Eat('.') && Number(0, 6);
    } else {
      ok = Number(0, 365);
    }
    return ok && (!Eat('/') || Offset(167));
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The machine's zone as the C library reads it, with a true name: TZ unset,
// /etc/localtime (named by the database file it links to or, for a copy, by
// the name /etc/timezone gives when that file is the same, else by its path);
// TZ empty, UTC; TZ ":path" or "path", that zone file (named in the database
// when it lies there, else by its path); TZ a name, that file of the
// database; else a POSIX rule, named by itself. Anything else is refused.
base::Result<Zone> LocalZone(const std::string& folder) {
  const char* value = std::getenv("TZ");
  if (value == nullptr) {
    const std::string path = "/etc/localtime";
    if (!IsZoneFile(path)) {
      return base::Fail("TZ is not set and " + path +
                        " is not a time-zone file: name the zone (an IANA name such as Europe/Paris)");
    }
    // The name of the database file it links to (Debian's way), or of the
    // one it is the same file as, or that /etc/timezone gives for a copy.
    std::vector<std::string> names;
    char target[PATH_MAX] = {};
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    const std::string_view link(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    if (const std::size_t at = link.find("zoneinfo/"); at != std::string_view::npos) {
      names.emplace_back(link.substr(at + 9));
    }
    if (std::optional<std::string> declared = SmallFile("/etc/timezone")) {
      while (!declared->empty() && std::isspace(static_cast<unsigned char>(declared->back()))) {
        declared->pop_back();
      }
      names.push_back(*declared);
    }
    const std::optional<std::string> content = SmallFile(path);
    for (const std::string& name : names) {
      const std::string file = folder + "/" + name;
      if (IsZoneName(name) && !name.starts_with("right/") && IsZoneFile(file) && SmallFile(file) == content) {
        return Zone{name, ":" + file};
      }
    }
    if (const std::optional<std::string> named = NameInFolder(path, folder)) {
      return Zone{*named, ":" + folder + "/" + *named};
    }
    return Zone{path, ":" + path};
  }
  std::string_view tz(value);
  if (tz.empty()) return Zone{"UTC", "UTC0"};
  const std::string shown(tz);
  if (tz.front() == ':') tz.remove_prefix(1);
  if (!tz.empty() && tz.front() == '/') {
    const std::string path(tz);
    if (!IsZoneFile(path)) {
      return base::Fail("TZ (\"" + shown + "\") names no time-zone file that can be read");
    }
    if (const std::optional<std::string> named = NameInFolder(path, folder)) {
      return Zone{*named, ":" + folder + "/" + *named};
    }
    return Zone{path, ":" + path};
  }
  if (IsZoneName(tz) && IsZoneFile(folder + "/" + std::string(tz))) {
    return Zone{std::string(tz), ":" + folder + "/" + std::string(tz)};
  }
  if (PosixRule::Valid(tz)) return Zone{std::string(tz), std::string(tz)};
  return base::Fail("TZ (\"" + shown + "\") names no zone of " + folder + " nor a POSIX TZ rule");
}

// TZ set to a zone and the C library told, for the time of one question; TZ
// is then put back as it was, without telling the C library (which would
// read the old TZ: perhaps a file that blocks, such as a FIFO, and never one
// the program asks of). The next question sets its own zone again.
class ZoneScope {
 public:
  explicit ZoneScope(const Zone& zone) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    ::setenv("TZ", zone.tz.empty() ? "UTC0" : zone.tz.c_str(), 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (hadOld_) {
      ::setenv("TZ", old_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  bool hadOld_ = false;
  std::string old_;
};

}  // namespace

base::Result<Zone> OpenZone(std::string_view name, const std::string& folder) {
  if (name == "local") return LocalZone(folder);
  if (!IsZoneName(name)) {
    return base::Fail("not a time-zone name (an IANA name such as Europe/Paris, or local)");
  }
  const std::string path = folder + "/" + std::string(name);
  if (!IsZoneFile(path)) return base::Fail("unknown time zone (not in " + folder + ")");
  return Zone{std::string(name), ":" + path};
}

base::Result<Zone> OpenZone(std::string_view name) { return OpenZone(name, std::string(kZoneFolder)); }

int OffsetAt(const Zone& zone, UnixSeconds instant) {
  ZoneScope scope(zone);
  const std::time_t t = static_cast<std::time_t>(instant);
  std::tm civil{};
  if (::localtime_r(&t, &civil) == nullptr) return 0;
  return static_cast<int>(civil.tm_gmtoff);
}

std::optional<UnixSeconds> FromLocal(const Zone& zone, astro::CivilDay day,
                                     std::int64_t secondOfDay) {
  // The wall clock read as if it were GMT; the instant is that minus the
  // offset in force then. The offsets a day either side cover any change
  // near it (zones change at most once in two days).
  const UnixSeconds wall = FromGmt(day, secondOfDay);
  std::vector<int> offsets;
  for (const std::int64_t shift : {-kDaySeconds, std::int64_t{0}, kDaySeconds}) {
    const int offset = OffsetAt(zone, wall + shift);
    if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
      offsets.push_back(offset);
    }
  }
  std::optional<UnixSeconds> first;
  for (const int offset : offsets) {
    const UnixSeconds candidate = wall - offset;
    if (OffsetAt(zone, candidate) != offset) continue;
    if (!first || candidate < *first) first = candidate;
  }
  return first;
}

LocalTime ToLocal(const Zone& zone, UnixSeconds instant) {
  const int offset = OffsetAt(zone, instant);
  return {ToGmt(instant + offset), offset};
}

std::string OffsetText(int offset_s) {
  const char sign = offset_s < 0 ? '-' : '+';
  const int magnitude = offset_s < 0 ? -offset_s : offset_s;
  char text[16];
  if (magnitude % 60 != 0) {
    std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, magnitude / 3600,
                  magnitude / 60 % 60, magnitude % 60);
  } else {
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, magnitude / 3600, magnitude / 60 % 60);
  }
  return text;
}

DayRange ZoneDay(const std::optional<Zone>& zone, astro::CivilDay day) {
  const astro::CivilDay next = astro::NextDay(day);
  if (!zone) return {FromGmt(day, 0), FromGmt(next, 0)};
  // Midnight itself may be skipped: the day then starts when the clocks jump.
  auto midnight = [&zone](astro::CivilDay d) {
    if (const std::optional<UnixSeconds> t = FromLocal(*zone, d, 0)) return *t;
    const UnixSeconds wall = FromGmt(d, 0);
    return wall - OffsetAt(*zone, wall - kDaySeconds);
  };
  auto minute = [](UnixSeconds t) {
    return FloorDiv(t, units::kSecondsPerMinute) * units::kSecondsPerMinute;
  };
  return {minute(midnight(day)), minute(midnight(next))};
}

}  // namespace tempo
