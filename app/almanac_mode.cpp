// The --almanac mode: the days and the zone from the command line, the
// almanac searched and written by the report room (report/almanac_listing.h).
#include <cerrno>
#include <cstring>

#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "report/almanac_listing.h"

namespace app {

int RunAlmanacMode(const Options& o, std::ostream& out, std::ostream& err) {
  auto refuse = [&err](const std::string& reason) {
    err << "planetarium: " << reason << "\n";
    return kExitBadUsage;
  };
  if (o.from.empty() || o.to.empty()) return refuse("--almanac needs --from and --to");
  const base::Result<astro::CivilDay> from = ParseCivilDay(o.from);
  if (!from) return refuse("--from: " + from.reason());
  const base::Result<astro::CivilDay> to = ParseCivilDay(o.to);
  if (!to) return refuse("--to: " + to.reason());
  if (astro::DaysBetween(*from, *to) < 0) return refuse("--to comes before --from: the range is empty");
  const base::Result<std::optional<tempo::Zone>> zone = ParseZone(o);
  if (!zone) return refuse(zone.reason());
  const base::Status written = report::WriteAlmanac({*from, *to, *zone ? &**zone : nullptr}, {o.json, o.ics}, out);
  if (!written) return refuse(written.reason());
  if (!out.flush()) {
    return refuse(std::string("cannot write the almanac to the standard output: ") +
                  std::strerror(errno != 0 ? errno : EIO));
  }
  return kExitOk;
}

}  // namespace app
