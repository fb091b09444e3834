// Time zones: a civil date and time in a zone of the system's time-zone
// database (/usr/share/zoneinfo, or the machine's own zone) and the GMT
// instant it names, both ways.
//
// The C library does the zone arithmetic (its reading of the database,
// including the rules beyond the last listed change): each question sets TZ
// for the zone, tells the C library (tzset), asks localtime_r for the UTC
// offset of an instant and puts TZ's value back as it was, without telling
// the C library again: a TZ the run does not use is never read (it may name
// a file that blocks, such as a FIFO). The program is single-threaded;
// nothing else reads TZ meanwhile. Only offsets are taken from the C library: dates are counted in
// the program's own calendar (astro/calendar.h), which agrees with the C
// library's over the years the zones serve (1 to 9999, see kFirstZoneYear).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/calendar.h"
#include "base/result.h"
#include "time/gmt.h"

namespace tempo {

// The years a zone's civil dates may lie in.
inline constexpr int kFirstZoneYear = 1;
inline constexpr int kLastZoneYear = 9999;

struct Zone {
  std::string name;  // as shown: the IANA name, else a true name of the zone read
  std::string tz;    // the TZ value that selects it; empty: GMT
};

// An IANA name ("Europe/Paris", "UTC") naming a time-zone file under the
// database's folder: letters, digits, "_", "-", "+" and "." in parts
// separated by "/", no part "." or "..", not absolute. A name that is not a
// zone of the database fails with one line (without the name, which the
// caller quotes).
//
// Or "local", the machine's zone, read as the C library reads it and fixed
// then (a later change of TZ does not move it):
//   - TZ unset: /etc/localtime, named by the database file it links to or
//     is a copy of (/etc/timezone's name), else by its path;
//   - TZ empty: UTC, named "UTC";
//   - TZ ":path" or "/path": that zone file, named in the database when it
//     lies there, else by its path;
//   - TZ a name (":" first or not): that file of the database, by its name;
//   - else a POSIX rule ("CET-1CEST,M3.5.0,M10.5.0/3"), named by itself.
// A TZ (or /etc/localtime) that is none of these, or names a file that is
// not a regular time-zone file (missing, a folder, a FIFO), is refused with
// a reason that quotes TZ; nothing is ever read from a FIFO.
base::Result<Zone> OpenZone(std::string_view name);
// The same with another database folder (tests).
base::Result<Zone> OpenZone(std::string_view name, const std::string& folder);

// The zone's offset from GMT at an instant, in seconds (east positive).
int OffsetAt(const Zone& zone, UnixSeconds instant);

// The instant a zone's civil date and time names: when the clocks go back
// and the time is repeated, the first; nothing when the clocks skip it. The
// second of the day may be 86400 (the next day's midnight).
std::optional<UnixSeconds> FromLocal(const Zone& zone, astro::CivilDay day,
                                     std::int64_t secondOfDay);

// An instant in a zone: the civil date and time there and the offset.
struct LocalTime {
  CivilTime civil;
  int offset_s = 0;
};
LocalTime ToLocal(const Zone& zone, UnixSeconds instant);

// "+01:00", "-03:30", "+00:00"; "+00:09:21" for an offset with seconds
// (local mean times before the zones).
std::string OffsetText(int offset_s);

// A civil day of a zone (GMT without one) as GMT instants: [start, end), whole
// GMT minutes; 23 or 25 hours when the clocks change that day. When the
// clocks skip midnight the day starts when they jump; an offset with seconds
// (a local mean time) is cut to the minute before.
struct DayRange {
  UnixSeconds start = 0;
  UnixSeconds end = 0;
};
DayRange ZoneDay(const std::optional<Zone>& zone, astro::CivilDay day);

}  // namespace tempo
