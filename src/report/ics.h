// The almanac as an iCalendar file (RFC 5545, --ics): one VEVENT per event,
// at its instant in UTC ("...Z") or, with a zone, in the zone's local time
// with one VTIMEZONE for the zone built from its offsets over the range.
//
// The file is byte-identical from one run to the next: each event's UID is
// its JSON kind and its GMT second ("new_moon-20240111T115724Z@planetarium"),
// so that importing the file again replaces the events rather than adding
// them twice, and its DTSTAMP is the event's own instant (see Calendar).
// Lines end in CRLF and are folded at 75 octets, never inside a UTF-8
// sequence. The calendar holds the years 1 to 9999 only (four-digit years).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "base/result.h"
#include "time/zones.h"

namespace report {

// A TEXT value with its backslashes, semicolons, commas and line ends escaped.
std::string IcsEscaped(std::string_view text);

// A content line (without its line end) folded at 75 octets: each piece ends
// in CRLF, and each piece after the first starts with one space; a UTF-8
// sequence is never split.
std::string IcsFolded(std::string_view line);

// The range of the almanac as GMT instants [start_s, end_s) and its zone
// (none: UTC times, no VTIMEZONE).
struct IcsRange {
  tempo::UnixSeconds start_s = 0;
  tempo::UnixSeconds end_s = 0;
  const tempo::Zone* zone = nullptr;
};

// The zone's offset changes in [start_s, end_s): the instant each new offset
// starts and the offsets before and after, in time order.
struct OffsetChange {
  tempo::UnixSeconds at_s = 0;
  int from_s = 0;
  int to_s = 0;
};
std::vector<OffsetChange> OffsetChanges(const tempo::Zone& zone, tempo::UnixSeconds start_s,
                                        tempo::UnixSeconds end_s);

// The whole calendar file of the events; fails when an event's date, in UTC or
// in the zone, lies outside the years 1 to 9999.
base::Result<std::string> AlmanacCalendar(const std::vector<almanac::Event>& events, const IcsRange& range);

}  // namespace report
