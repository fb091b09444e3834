// The --almanac listing: the events of an almanac (almanac/almanac.h) as a
// French table, times to the second in GMT or in the zone of --tz with its
// offset, or as a JSON array of objects (`kind`, `time` in GMT whatever the
// zone, and `distance_au` or `distance_km` for the apsides).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "time/zones.h"

namespace report {

// An event kind's words: the table's French, the JSON key.
struct AlmanacWords {
  const char* french;
  const char* json;
};
AlmanacWords WordsOf(almanac::Kind kind);

// The days of the listing as typed (the zone's with one) and the zone.
struct AlmanacDays {
  astro::CivilDay from;
  astro::CivilDay to;
  const tempo::Zone* zone = nullptr;  // none: GMT
};

// The almanac of the days (almanac::SpanOfDays, almanac::FindEvents) written
// as the table or the JSON array; or why not, with nothing written.
base::Status WriteAlmanac(const AlmanacDays& days, bool json, std::ostream& out);

void WriteAlmanacTable(const AlmanacDays& days, const std::vector<almanac::Event>& events, std::ostream& out);
void WriteAlmanacJson(const std::vector<almanac::Event>& events, std::ostream& out);

}  // namespace report
