// The options of the --ephemeris, --render and --eclipses modes: read, checked
// and turned into their requests, then the chosen mode run.
#include "mode_options.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "exit_status.h"
#include "parse.h"
#include "output/output_file.h"
#include "text/utf8.h"

namespace app {
namespace {

constexpr const char* kGroup = "Ephemeris and picture";

// --lat and --lon, common to every mode.
bool ParsePlace(const ModeArguments& a, astro::ObserverSite& site, std::string& error) {
  std::string why;
  if (!ParseNumber(a.latitude, site.latitude, why)) {
    error = "--lat: " + why;
    return false;
  }
  if (!ParseNumber(a.longitude, site.longitude, why)) {
    error = "--lon: " + why;
    return false;
  }
  return true;
}

// Place, date and time, common to --ephemeris and --render.
bool ParseSky(const ModeArguments& a, const char* mode, astro::ObserverSite& site,
              astro::ObservationEpoch& epoch, std::string& error) {
  if (a.latitude.empty() || a.longitude.empty() || a.date.empty() || a.time.empty()) {
    error = std::string(mode) + " needs --lat, --lon, --date and --time";
    return false;
  }
  if (!ParsePlace(a, site, error)) return false;
  std::string why;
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
  CLI::Option* eclipses =
      cli.add_flag("--eclipses", a.eclipses,
                   "List the eclipses the chart shows at --lat, --lon\nfrom --from to --to (GMT minutes)")
          ->group(kGroup);
  eclipses->excludes(ephemeris);
  eclipses->excludes(render);
  cli.add_option("--from", a.from, "--eclipses: first day searched")
      ->needs(eclipses)
      ->type_name("Y-M-D")
      ->group(kGroup);
  cli.add_option("--to", a.to, "--eclipses: last day searched (to 23:59 GMT)")
      ->needs(eclipses)
      ->type_name("Y-M-D")
      ->group(kGroup);
  cli.add_option("--render-dir", a.renderDir,
                 "--eclipses: write the chart of each event's best\nminute there as a PNG")
      ->type_name("DIR")
      ->needs(eclipses)
      ->group(kGroup);
  CLI::Option* json =
      cli.add_flag("--json", a.json,
                   "--ephemeris: one JSON object instead of the table;\n--eclipses: a JSON array")
          ->group(kGroup);
  // --json needs one of the two modes that write JSON.
  cli.final_callback([json, ephemeris, eclipses] {
    if (json->count() > 0 && ephemeris->count() == 0 && eclipses->count() == 0) {
      throw CLI::RequiresError("--json", "--ephemeris or --eclipses");
    }
  });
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
    error = "--scale wants a whole number from 1 to 8, not " + text::QuotedText(a.scale);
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

namespace {

bool ParseDay(const std::string& text, const char* option, CivilDay& day, std::string& error) {
  float year = 0.0f;
  float month = 0.0f;
  float d = 0.0f;
  std::string why;
  if (!ParseDate(text, year, month, d, why)) {
    error = std::string(option) + ": " + why;
    return false;
  }
  const bool whole = year == std::floor(year) && month == std::floor(month) && d == std::floor(d);
  if (!whole || std::fabs(year) > 1e6f) {
    error = std::string(option) + ": the year, month and day must be whole numbers, the year " +
            "within 1 000 000 of year 1";
    return false;
  }
  day = {static_cast<int>(year), static_cast<int>(month), static_cast<int>(d)};
  const int length = DaysInMonth(day.year, day.month);
  if (day.day > length) {
    error = std::string(option) + ": that month has " + std::to_string(length) + " days";
    return false;
  }
  return true;
}

// The folder of --render-dir exists and takes new files.
bool WritableFolder(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = "--render-dir: \"" + text::EscapedText(path, 80) + "\" is not a folder";
    return false;
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    error = "--render-dir: cannot write into \"" + text::EscapedText(path, 80) + "\"";
    return false;
  }
  return true;
}

std::string PictureName(const EclipseEvent& e) {
  std::string time = MomentTime(e.best);
  time.erase(2, 1);
  return MomentDate(e.best) + "_" + time + (e.kind == EclipseKind::Solar ? "_solar" : "_lunar") +
         ".png";
}

// The charts of the events' best minutes, each put in place whole as soon as
// it is drawn, so that at most one temporary file exists at a time (the one a
// signal handler removes).
bool WritePictures(const EclipseSearch& search, const std::vector<EclipseEvent>& events,
                   const std::string& folder, std::string& error) {
  for (const EclipseEvent& event : events) {
    RenderRequest q;
    q.site = search.site;
    q.epoch = MinuteEpoch(event.best.day, event.best.minute);
    q.precise = search.precise;  // the chart of the sky that found the event
    std::vector<unsigned char> bytes;
    if (!DrawChartPng(q, bytes, error)) return false;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!output::WriteOutput(folder + "/" + PictureName(event), content, error)) return false;
  }
  return true;
}

int RunEclipses(const ModeArguments& a, std::ostream& out, std::ostream& err) {
  EclipseSearch search;
  std::string error;
  if (!MakeEclipseSearch(a, search, error)) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  if (!a.renderDir.empty() && !WritableFolder(a.renderDir, error)) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  std::vector<EclipseEvent> events;
  if (!FindEclipses(search, events, error)) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  if (!a.renderDir.empty() && !WritePictures(search, events, a.renderDir, error)) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  if (a.json) {
    WriteEclipseJson(events, out);
  } else {
    WriteEclipseTable(search, events, out);
  }
  out.flush();
  if (out) return kExitOk;
  err << "planetarium: cannot write the eclipses to the standard output\n";
  return kExitBadUsage;
}

}  // namespace

bool MakeEclipseSearch(const ModeArguments& a, EclipseSearch& q, std::string& error) {
  if (a.latitude.empty() || a.longitude.empty() || a.from.empty() || a.to.empty()) {
    error = "--eclipses needs --lat, --lon, --from and --to";
    return false;
  }
  EclipseSearch r;
  if (!ParsePlace(a, r.site, error)) return false;
  if (!ParseDay(a.from, "--from", r.from, error) || !ParseDay(a.to, "--to", r.to, error)) {
    return false;
  }
  const std::int64_t days = DaysBetween(r.from, r.to);
  if (days < 0) {
    error = "--to comes before --from: the range is empty";
    return false;
  }
  CivilDay limit = r.from;  // the same day kMaxEclipseYears later
  limit.year += kMaxEclipseYears;
  if (r.from.year < 0 && limit.year >= 0) limit.year += 1;  // no year 0
  limit.day = std::min(limit.day, DaysInMonth(limit.year, limit.month));
  if (days > DaysBetween(r.from, limit)) {
    error = "the range is longer than " + std::to_string(kMaxEclipseYears) + " years";
    return false;
  }
  r.precise = a.precise;
  q = r;
  return true;
}

int RunChosenMode(const ModeArguments& a, std::ostream& out, std::ostream& err) {
  std::string error;
  if (a.eclipses) return RunEclipses(a, out, err);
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
