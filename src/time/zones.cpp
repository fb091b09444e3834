// Time zones through the C library's reading of the time-zone database.
#include "time/zones.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// The machine's zone's name: TZ's value when set, else the zone file
// /etc/localtime links to; "local" when neither is a zone's name (a POSIX
// rule such as "CET-1CEST", a copied file).
std::string LocalZoneName() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    std::string_view name(tz);
    if (name.front() == ':') name.remove_prefix(1);
    if (const std::size_t at = name.find("zoneinfo/"); at != std::string_view::npos) {
      name.remove_prefix(at + 9);
    }
    return IsZoneName(name) && IsZoneFile(std::string(kZoneFolder) + "/" + std::string(name))
               ? std::string(name)
               : "local";
  }
  char target[PATH_MAX] = {};
  const ssize_t length = ::readlink("/etc/localtime", target, sizeof target - 1);
  if (length > 0) {
    const std::string_view path(target, static_cast<std::size_t>(length));
    if (const std::size_t at = path.find("zoneinfo/"); at != std::string_view::npos) {
      const std::string_view name = path.substr(at + 9);
      if (IsZoneName(name)) return std::string(name);
    }
  }
  return "local";
}

// TZ set to a zone for the time of one question, then put back (and the C
// library told of both changes); the machine's zone leaves TZ alone.
class ZoneScope {
 public:
  explicit ZoneScope(const Zone& zone) : active_(!zone.tz.empty()) {
    if (active_) {
      const char* old = std::getenv("TZ");
      hadOld_ = old != nullptr;
      if (hadOld_) old_ = old;
      ::setenv("TZ", zone.tz.c_str(), 1);
    }
    ::tzset();
  }
  ~ZoneScope() {
    if (!active_) return;
    if (hadOld_) {
      ::setenv("TZ", old_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  bool active_;
  bool hadOld_ = false;
  std::string old_;
};

}  // namespace

base::Result<Zone> OpenZone(std::string_view name, const std::string& folder) {
  if (name == "local") return Zone{LocalZoneName(), ""};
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
