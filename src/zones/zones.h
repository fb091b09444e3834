// Time zones: a civil date and time in a zone of the system's time-zone
// database (/usr/share/zoneinfo, or the machine's own zone) and the GMT
// instant it names, both ways.
//
// The C library does the zone arithmetic (its reading of the database,
// including the rules beyond the last listed change): each question sets TZ
// for the zone, asks localtime_r for the UTC offset of an instant and puts TZ
// back as it was. The program is single-threaded; nothing else reads TZ
// meanwhile. Only offsets are taken from the C library: dates are counted in
// the program's own calendar (astro/calendar.h), which agrees with the C
// library's over the years the zones serve (1 to 9999, see kFirstZoneYear).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/calendar.h"

namespace zones {

// The years a zone's civil dates may lie in.
inline constexpr int kFirstZoneYear = 1;
inline constexpr int kLastZoneYear = 9999;

struct Zone {
  std::string name;  // as shown: the IANA name, or the machine's zone's name
  std::string tz;    // the TZ value that selects it; empty: the machine's own
};

// "local" (the machine's zone: TZ when set, else /etc/localtime) or an IANA
// name ("Europe/Paris", "UTC") naming a time-zone file under the database's
// folder: letters, digits, "_", "-", "+" and "." in parts separated by "/",
// no part "." or "..", not absolute. Nothing, with one line in `error`
// (without the name, which the caller quotes), for a name that is not a zone
// of the database.
std::optional<Zone> OpenZone(std::string_view name, std::string& error);
// The same with another database folder (tests).
std::optional<Zone> OpenZone(std::string_view name, const std::string& folder,
                             std::string& error);

// An instant: seconds since 1970-01-01 00:00 GMT.
using UnixSeconds = std::int64_t;

// A date and a time of day, in GMT or in a zone.
struct CivilTime {
  astro::CivilDay day{1970, 1, 1};
  int second = 0;  // of the day, 0-86399
};

// The instant of a GMT date and second of the day (which may run past the day).
UnixSeconds FromGmt(astro::CivilDay day, std::int64_t secondOfDay);
// The GMT date and time of an instant.
CivilTime ToGmt(UnixSeconds instant);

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

}  // namespace zones
