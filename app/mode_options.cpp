// The options of the --ephemeris and --render modes: read, checked and turned
// into their requests, then the chosen mode run.
#include "mode_options.h"

#include <CLI/CLI.hpp>

#include <cmath>

#include "exit_status.h"
#include "screen/utf8.h"

namespace app {
namespace {

constexpr const char* kGroup = "Ephemeris and picture";

// Place, date and time, common to both modes.
bool ParseSky(const ModeArguments& a, const char* mode, astro::ObserverSite& site,
              astro::ObservationEpoch& epoch, std::string& error) {
  if (a.latitude.empty() || a.longitude.empty() || a.date.empty() || a.time.empty()) {
    error = std::string(mode) + " needs --lat, --lon, --date and --time";
    return false;
  }
  std::string why;
  if (!ParseNumber(a.latitude, site.latitude, why)) {
    error = "--lat: " + why;
    return false;
  }
  if (!ParseNumber(a.longitude, site.longitude, why)) {
    error = "--lon: " + why;
    return false;
  }
  if (!ParseDate(a.date, epoch.year, epoch.month, epoch.day, why)) {
    error = "--date: " + why;
    return false;
  }
  if (!ParseTime(a.time, epoch.hours, why)) {
    error = "--time: " + why;
    return false;
  }
  return true;
}

}  // namespace

void AddModeOptions(CLI::App& cli, ModeArguments& a) {
  CLI::Option* ephemeris =
      cli.add_flag("--ephemeris", a.ephemeris,
                   "Print the positions of the Sun, the Moon and the\nplanets for --lat, --lon, --date and --time")
          ->group(kGroup);
  CLI::Option* render =
      cli.add_option("--render", a.renderPath,
                     "Draw the chart for --lat, --lon, --date and --time\ninto a PNG file")
          ->type_name("OUT.png")
          ->each([&a](const std::string&) { a.render = true; })
          ->group(kGroup);
  ephemeris->excludes(render);
  cli.add_option("--lat", a.latitude, "Latitude in degrees, north positive")
      ->type_name("DEG")
      ->group(kGroup);
  cli.add_option("--lon", a.longitude, "Longitude in degrees, east positive")
      ->type_name("DEG")
      ->group(kGroup);
  cli.add_option("--date", a.date, "Date; a negative year is before the common era")
      ->type_name("Y-M-D")
      ->group(kGroup);
  cli.add_option("--time", a.time, "GMT time of day, HH:MM or decimal hours")
      ->type_name("T")
      ->group(kGroup);
  cli.add_flag("--json", a.json, "--ephemeris: one JSON object instead of the table")
      ->needs(ephemeris)
      ->group(kGroup);
  cli.add_option("--constellation", a.constellation,
                 "--render: 0 all (default), 1-55 one constellation,\n56 the bodies only")
      ->type_name("N")
      ->needs(render)
      ->group(kGroup);
  cli.add_flag("--no-lines", a.noLines, "--render: constellation figures without lines")
      ->needs(render)
      ->group(kGroup);
  cli.add_option("--scale", a.scale, "--render: K times larger, 1 to 8 (default 1)")
      ->type_name("K")
      ->needs(render)
      ->group(kGroup);
  cli.add_flag("--crop-chart", a.cropChart,
               "--render: only the chart's 361 x 361 square")
      ->needs(render)
      ->group(kGroup);
}

bool MakeEphemerisRequest(const ModeArguments& a, EphemerisRequest& q, std::string& error) {
  EphemerisRequest r;
  if (!ParseSky(a, "--ephemeris", r.site, r.epoch, error)) {
    return false;
  }
  r.json = a.json;
  r.precise = a.precise;
  q = r;
  return true;
}

bool MakeRenderRequest(const ModeArguments& a, RenderRequest& q, std::string& error) {
  RenderRequest r;
  if (!ParseSky(a, "--render", r.site, r.epoch, error)) {
    return false;
  }
  std::string why;
  if (!ParseNumber(a.constellation, r.constellation, why)) {
    error = "--constellation: " + why;
    return false;
  }
  float scale = 0.0f;
  const bool whole = ParseNumber(a.scale, scale, why) && scale == std::floor(scale);
  if (!whole || !(scale >= kMinRenderScale && scale <= kMaxRenderScale)) {
    error = "--scale wants a whole number from 1 to 8, not \"" + screen::EscapedText(a.scale, 40) +
            "\"";
    return false;
  }
  r.scale = static_cast<int>(scale);  // 1-8, checked above
  r.lines = !a.noLines;
  r.cropChart = a.cropChart;
  r.precise = a.precise;
  r.output = a.renderPath;
  q = r;
  return true;
}

int RunChosenMode(const ModeArguments& a, std::ostream& out, std::ostream& err) {
  std::string error;
  if (a.ephemeris && a.render) {
    err << "planetarium: --ephemeris and --render exclude each other\n";
    return kExitBadUsage;
  }
  if (a.ephemeris) {
    EphemerisRequest q;
    if (!MakeEphemerisRequest(a, q, error)) {
      err << "planetarium: " << error << "\n";
      return kExitBadUsage;
    }
    if (RunEphemeris(q, out) == 0) return kExitOk;
    err << "planetarium: cannot write the ephemeris to the standard output\n";
    return kExitBadUsage;
  }
  RenderRequest q;
  if (!MakeRenderRequest(a, q, error)) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  const int status = RunRender(q, error);
  if (status != 0) err << "planetarium: " << error << "\n";
  return status;
}

}  // namespace app
