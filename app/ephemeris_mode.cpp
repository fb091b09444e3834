// The --ephemeris mode: the request from the command line, the positions and
// the day's rise and set times computed, and the listing written
// (report/ephemeris_listing.h).
#include <cerrno>
#include <cstring>

#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "report/ephemeris_listing.h"
#include "risings/risings.h"

namespace app {

base::Result<EphemerisRequest> MakeEphemerisRequest(const Options& o) {
  const base::Result<SkyTime> time = ParseSkyTime(o, "--ephemeris");
  if (!time) return time.error();
  EphemerisRequest r;
  r.site = time->site;
  r.epoch = time->epoch;
  r.zone = time->zone;
  r.instant = time->instant;
  r.day = time->day;
  if (const base::Status covered = PreciseCovers(o.precise, r.epoch); !covered) return base::Fail(covered.reason());
  r.json = o.json;
  r.precise = o.precise;
  return r;
}

bool WriteEphemeris(const EphemerisRequest& request, std::ostream& out) {
  const ephemeris::Ephemeris result = ephemeris::ComputeEphemeris(request.site, request.epoch, request.precise);
  // The day's events: the civil day of the request, in its zone.
  report::DayList day;
  risings::DayEvents events;
  if (request.day) {
    const tempo::DayRange range = tempo::ZoneDay(request.zone, *request.day);
    const tempo::CivilTime first = tempo::ToGmt(range.start);
    const risings::Span span{first.day, first.second / 60, static_cast<int>((range.end - range.start) / 60)};
    events = risings::ComputeDayEvents(request.site, span, request.precise && result.precise);
    day = {&events, range.start};
  }
  if (request.json) {
    report::WriteEphemerisJson(request, result, request.day ? &day : nullptr, out);
  } else {
    report::WriteEphemerisTable(request, result, out);
    if (request.day) report::WriteDayTable(request, day, out);
  }
  out.flush();
  return static_cast<bool>(out);
}

int RunEphemerisMode(const Options& options, std::ostream& out, std::ostream& err) {
  const base::Result<EphemerisRequest> request = MakeEphemerisRequest(options);
  if (!request) {
    err << "planetarium: " << request.reason() << "\n";
    return kExitBadUsage;
  }
  errno = 0;  // the reason of a failing write, if any
  if (WriteEphemeris(*request, out)) return kExitOk;
  err << "planetarium: cannot write the ephemeris to the standard output: "
      << std::strerror(errno != 0 ? errno : EIO) << "\n";
  return kExitBadUsage;
}

}  // namespace app
