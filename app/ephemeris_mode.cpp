// The --ephemeris mode: the request from the command line, and the listing
// of its positions and its day's rise and set times (report/ephemeris_listing.h).
#include <cerrno>
#include <cstring>

#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "report/ephemeris_listing.h"

namespace app {

base::Result<EphemerisRequest> MakeEphemerisRequest(const Options& o) {
  const base::Result<SkyTime> time = ParseSkyTime(o, "--ephemeris");
  if (!time) return time.error();
  EphemerisRequest r{time->site, time->epoch, o.json, o.precise, time->zone, time->instant, time->day};
  return r;
}

int RunEphemerisMode(const Options& options, std::ostream& out, std::ostream& err) {
  const base::Result<EphemerisRequest> request = MakeEphemerisRequest(options);
  if (!request) {
    err << "planetarium: " << request.reason() << "\n";
    return kExitBadUsage;
  }
  errno = 0;  // the reason of a failing write, if any
  if (report::WriteEphemeris(*request, out)) return kExitOk;
  err << "planetarium: cannot write the ephemeris to the standard output: "
      << std::strerror(errno != 0 ? errno : EIO) << "\n";
  return kExitBadUsage;
}

}  // namespace app
