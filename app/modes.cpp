// The chosen mode, run.
#include "modes.h"

#include "base/units.h"
#include "time/gmt.h"

namespace app {

base::Status PreciseCovers(bool precise, const astro::ObservationEpoch& epoch) {
  if (!precise) return {};
  // The epoch's date is a civil day (the modes read it so); its hours as seconds.
  const astro::CivilDay day{static_cast<int>(epoch.year), static_cast<int>(epoch.month), static_cast<int>(epoch.day)};
  const auto instant = tempo::PreciseInstant(day, static_cast<double>(epoch.gmt_h) * units::kSecondsPerHour);
  return instant ? base::Status() : base::Fail(instant.reason());
}

int RunMode(const Options& options, std::ostream& out, std::ostream& err) {
  switch (options.mode) {
    case Mode::Window: return RunWindowMode(options, out, err);
    case Mode::Script: return RunScriptMode(options, out, err);
    case Mode::Ephemeris: return RunEphemerisMode(options, out, err);
    case Mode::Render: return RunRenderMode(options, out, err);
    case Mode::Eclipses: return RunEclipsesMode(options, out, err);
  }
  return RunWindowMode(options, out, err);
}

}  // namespace app
