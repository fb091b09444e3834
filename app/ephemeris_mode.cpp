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
  EphemerisRequest r;
  SkyTime time;
  std::string error;
  if (!ParseSkyTime(o, "--ephemeris", r.site, time, error)) return base::Fail(error);
  r.epoch = time.epoch;
  r.zone = time.zone;
  r.instant = time.instant;
  r.day = time.day;
  if (const base::Status covered = PreciseCovers(o.precise, r.epoch); !covered) return base::Fail(covered.reason());
  if (o.precise && r.day) {
    const risings::Span span = risings::DaySpan(tempo::ZoneDay(r.zone, *r.day));
    if (const base::Status covered = risings::PreciseCovers(span); !covered) return base::Fail(covered.reason());
  }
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
    // The request checked that the precise sky covers the day.
    base::Result<risings::DayEvents> computed =
        risings::ComputeDayEvents(request.site, risings::DaySpan(range), request.precise && result.precise);
    if (!computed) return false;
    events = *computed;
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
