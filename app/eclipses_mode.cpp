// The --eclipses mode: the search's range from the command line, the events
// of a finder (eclipses/finder.h) written as the listing
// (report/eclipse_listing.h) as soon as they come, and with --render-dir the
// chart of each event's best minute.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "eclipses/finder.h"
#include "exit_status.h"
#include "modes.h"
#include "output/output_file.h"
#include "parse.h"
#include "report/eclipse_listing.h"
#include "report/shown_time.h"
#include "text/fixed_text.h"
#include "text/utf8.h"

namespace app {
namespace {

using eclipses::CivilDay;
using eclipses::EclipseEvent;
using eclipses::EclipseKind;
using eclipses::EclipseSearch;
using report::ShownZone;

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

// A picture's date: never taken for an option, and sorted by date in the C
// locale's order (LC_ALL=C ls): the years 1 to 9999 in four digits
// ("0800-07-04"); after them "Y" and seven digits ("Y0012000-01-01"); before
// the common era "0000-", then 1 000 000 less the year's number, so that they
// come first and in time order ("0000-999956-03-15" for 15.3.-44).
std::string PictureDate(const CivilDay& d) {
  char text[40];
  if (d.year >= 1 && d.year <= 9999) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  } else if (d.year > 9999) {
    std::snprintf(text, sizeof text, "Y%07d-%02d-%02d", d.year, d.month, d.day);
  } else {
    std::snprintf(text, sizeof text, "0000-%06d-%02d-%02d", 1000000 + d.year, d.month, d.day);
  }
  return text;
}

std::string PictureName(const EclipseEvent& e) {
  std::string time = report::MomentTime(e.best);
  time.erase(2, 1);
  return PictureDate(e.best.day) + "_" + time +
         (e.kind == EclipseKind::Solar ? "_solar" : "_lunar") + ".png";
}

// The chart of an event's best minute, put in place whole as soon as it is
// drawn (the one temporary file a signal handler removes). Only a regular
// file or a new name is written: anything else under the picture's name is
// refused without waiting (a FIFO is opened without blocking).
bool WritePicture(const EclipseSearch& search, const EclipseEvent& event, const std::string& folder,
                  std::string& error) {
  const std::string path = folder + "/" + PictureName(event);
  RenderRequest q;
  q.site = search.site;
  q.epoch = astro::MinuteEpoch(event.best.day, event.best.minute);
  q.precise = search.precise;  // the chart of the sky that found the event
  std::vector<unsigned char> bytes;
  if (!DrawChartPng(q, bytes, error)) return false;
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return output::WriteOutput(path, content, error, output::OutputFile::Accept::RegularOnly);
}

// On a terminal, a line on standard error saying how far a long search has
// come (after its first second); nothing when standard error is not one.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err)
      : err_(err), terminal_(::isatty(STDERR_FILENO) == 1),
        start_(std::chrono::steady_clock::now()) {}
  void Show(const EclipseSearch& s, const eclipses::SearchProgress& p) {
    if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    const double years = static_cast<double>(p.minutes_done) / (1440.0 * 365.2425);
    const double total = static_cast<double>(p.minutes_total) / (1440.0 * 365.2425);
    err_ << "\r" << report::DayText(s.from) << " - " << report::DayText(s.to) << ": " << text::FixedText(years, 0)
         << " / " << text::FixedText(total, 0) << " ans, " << p.events_found << " éclipses trouvées " << std::flush;
    shown_ = true;
  }
  void Clear() {
    if (!shown_) return;
    err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream& err_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
};

}  // namespace

bool MakeEclipseSearch(const Options& o, EclipseSearch& q, std::string& error) {
  if (o.latitude.empty() || o.longitude.empty() || o.from.empty() || o.to.empty()) {
    error = "--eclipses needs --lat, --lon, --from and --to";
    return false;
  }
  EclipseSearch r;
  if (!ParsePlace(o, r.site, error)) return false;
  if (!ParseCivilDay(o.from, r.from, error)) {
    error = "--from: " + error;
    return false;
  }
  if (!ParseCivilDay(o.to, r.to, error)) {
    error = "--to: " + error;
    return false;
  }
  const std::int64_t days = astro::DaysBetween(r.from, r.to);
  if (days < 0) {
    error = "--to comes before --from: the range is empty";
    return false;
  }
  CivilDay limit = r.from;  // the same day kMaxEclipseYears later
  limit.year += eclipses::kMaxEclipseYears;
  if (r.from.year < 0 && limit.year >= 0) limit.year += 1;  // no year 0
  limit.day = std::min(limit.day, astro::DaysInMonth(limit.year, limit.month));
  // --to is searched to its end: the range holds days + 1 whole days.
  if (days + 1 > astro::DaysBetween(r.from, limit)) {
    error = "the range is longer than " + std::to_string(eclipses::kMaxEclipseYears) + " years";
    return false;
  }
  r.precise = o.precise;
  q = r;
  return true;
}

namespace {

// With --tz: --from and --to are days of the zone; the search covers the GMT
// days from the one its first minute falls in to the one its last falls in.
bool ApplyZone(const Options& o, EclipseSearch& search, std::optional<ShownZone>& shown,
               std::string& error) {
  shown.reset();
  std::optional<zones::Zone> zone;
  if (!ParseZone(o, zone, error)) return false;
  if (!zone) return true;
  for (const CivilDay& day : {search.from, search.to}) {
    if (day.year < zones::kFirstZoneYear || day.year > zones::kLastZoneYear) {
      error = "--tz: the zones' dates are those of the years " +
              std::to_string(zones::kFirstZoneYear) + " to " +
              std::to_string(zones::kLastZoneYear) + "; give --from and --to in GMT without --tz";
      return false;
    }
  }
  shown = ShownZone{*zone, search.from, search.to};
  search.from = zones::ToGmt(ZoneDay(zone, search.from).start).day;
  search.to = zones::ToGmt(ZoneDay(zone, search.to).end - 60).day;
  return true;
}

}  // namespace

int RunEclipsesMode(const Options& o, std::ostream& out, std::ostream& err) {
  EclipseSearch search;
  std::optional<ShownZone> shown;
  std::string error;
  if (!MakeEclipseSearch(o, search, error) || !ApplyZone(o, search, shown, error) ||
      (!o.renderDir.empty() && !WritableFolder(o.renderDir, error))) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  // Each event goes out as soon as the search has it, with its picture; a
  // picture that cannot be written costs only itself. A search refused
  // before it starts writes nothing.
  const ShownZone* zone = shown ? &*shown : nullptr;
  report::EclipseListing listing(search, zone, o.json, out);
  eclipses::Finder finder(search);
  bool picturesFailed = false;
  ProgressLine progressLine(err);
  const base::Status found = finder.Find(
      [&](const EclipseEvent& e) {
        progressLine.Clear();
        listing.Event(e, finder.CircumstancesOf(e));
        out.flush();
        std::string why;
        if (!o.renderDir.empty() && !WritePicture(search, e, o.renderDir, why)) {
          err << "planetarium: " << why << "\n";
          picturesFailed = true;
        }
      },
      [&](const eclipses::SearchProgress& p) { progressLine.Show(search, p); });
  progressLine.Clear();
  if (!found) {
    err << "planetarium: " << found.reason() << "\n";
    return kExitBadUsage;
  }
  listing.End();
  out.flush();
  if (!out) {
    err << "planetarium: cannot write the eclipses to the standard output: "
        << std::strerror(errno != 0 ? errno : EIO) << "\n";
    return kExitBadUsage;
  }
  return picturesFailed ? kExitBadUsage : kExitOk;
}

}  // namespace app
