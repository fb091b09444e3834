// The --eclipses mode: the search's range from the command line, the events
// written as a French table or a JSON array, and with --render-dir the chart
// of each event's best minute.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "text/fixed_text.h"
#include "output/output_file.h"
#include "text/utf8.h"

namespace app {
namespace {

using eclipses::CivilDay;
using eclipses::EclipseEvent;
using eclipses::EclipseKind;
using eclipses::EclipseMoment;
using eclipses::EclipseSearch;

std::string Fixed(double value, int decimals) { return text::FixedText(value, decimals); }

std::string FrenchKind(EclipseKind kind) {
  switch (kind) {
    case EclipseKind::Solar: return "éclipse de soleil";
    case EclipseKind::LunarPenumbral: return "éclipse de lune par la pénombre";
    case EclipseKind::LunarPartial: return "éclipse de lune partielle";
    case EclipseKind::LunarTotal: return "éclipse de lune totale";
  }
  return "";
}

std::string JsonKind(EclipseKind kind) {
  switch (kind) {
    case EclipseKind::Solar: return "solar";
    case EclipseKind::LunarPenumbral: return "lunar_penumbral";
    case EclipseKind::LunarPartial: return "lunar_partial";
    case EclipseKind::LunarTotal: return "lunar_total";
  }
  return "";
}

std::string Day(const CivilDay& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

std::string Moment(const EclipseMoment& m) {
  char text[16];
  std::snprintf(text, sizeof text, "%02dh%02d'", m.minute / 60, m.minute % 60);
  return Day(m.day) + " " + text;
}

std::string JsonMoment(const EclipseMoment& m) {
  return eclipses::MomentDate(m) + " " + eclipses::MomentTime(m);
}

// The event's smallest measure: the Sun-Moon distance, or the Moon-shadow
// distance in the units of the sky that found it.
double Measure(const EclipseSearch& s, const EclipseEvent& e) {
  if (e.kind == EclipseKind::Solar) return e.separation_deg;
  return s.precise ? e.shadow_distance_deg : e.shadow_distance_chart;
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
  std::string time = eclipses::MomentTime(e.best);
  time.erase(2, 1);
  return eclipses::MomentDate(e.best) + "_" + time +
         (e.kind == EclipseKind::Solar ? "_solar" : "_lunar") + ".png";
}

// The charts of the events' best minutes, each put in place whole as soon as
// it is drawn, so that at most one temporary file exists at a time (the one a
// signal handler removes).
bool WritePictures(const EclipseSearch& search, const std::vector<EclipseEvent>& events,
                   const std::string& folder, std::string& error) {
  for (const EclipseEvent& event : events) {
    RenderRequest q;
    q.site = search.site;
    q.epoch = eclipses::MinuteEpoch(event.best.day, event.best.minute);
    q.precise = search.precise;  // the chart of the sky that found the event
    std::vector<unsigned char> bytes;
    if (!DrawChartPng(q, bytes, error)) return false;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!output::WriteOutput(folder + "/" + PictureName(event), content, error)) return false;
  }
  return true;
}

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
  if (days > astro::DaysBetween(r.from, limit)) {
    error = "the range is longer than " + std::to_string(eclipses::kMaxEclipseYears) + " years";
    return false;
  }
  r.precise = o.precise;
  q = r;
  return true;
}

void WriteEclipseTable(const EclipseSearch& s, const std::vector<EclipseEvent>& events,
                       std::ostream& out) {
  out << "Eclipses pour latitude " << Fixed(s.site.latitude, 2) << "°, longitude "
      << Fixed(s.site.longitude, 2) << "°, du " << Day(s.from) << " au " << Day(s.to)
      << " (GMT" << (s.precise ? ", ciel précis" : "") << ")\n";
  if (events.empty()) {
    out << "Aucune éclipse visible.\n";
    return;
  }
  for (const EclipseEvent& e : events) {
    const bool solar = e.kind == EclipseKind::Solar;
    const std::string value = Fixed(Measure(s, e), 3);
    std::string measure;
    if (solar) {
      measure = "écart soleil-lune " + value + "°";
    } else if (s.precise) {
      measure = "écart lune-axe de l'ombre " + value + "°";
    } else {
      measure = "écart lune-ombre de la terre " + value + " unités de carte";
    }
    out << FrenchKind(e.kind) << "\n"
        << "  début " << Moment(e.start) << ", fin " << Moment(e.end) << ", maximum "
        << Moment(e.best) << "\n"
        << "  " << measure << ", hauteur " << (solar ? "du soleil " : "de la lune ")
        << Fixed(e.altitude_deg, 2) << "°\n";
  }
}

void WriteEclipseJson(const EclipseSearch& s, const std::vector<EclipseEvent>& events,
                      std::ostream& out) {
  out << "[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const EclipseEvent& e = events[i];
    out << (i == 0 ? "\n" : ",\n") << "  {\"kind\": \"" << JsonKind(e.kind)
        << "\", \"start\": \"" << JsonMoment(e.start) << "\", \"end\": \"" << JsonMoment(e.end)
        << "\", \"best\": \"" << JsonMoment(e.best)
        << "\", \"measure\": " << text::JsonNumber(Measure(s, e))
        << ", \"altitude\": " << text::JsonNumber(e.altitude_deg) << "}";
  }
  out << (events.empty() ? "]\n" : "\n]\n");
}

int RunEclipsesMode(const Options& o, std::ostream& out, std::ostream& err) {
  auto fail = [&err](const std::string& error) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  };
  EclipseSearch search;
  std::string error;
  if (!MakeEclipseSearch(o, search, error)) return fail(error);
  if (!o.renderDir.empty() && !WritableFolder(o.renderDir, error)) return fail(error);
  std::vector<EclipseEvent> events;
  if (!eclipses::FindEclipses(search, events, error)) return fail(error);
  if (!o.renderDir.empty() && !WritePictures(search, events, o.renderDir, error)) {
    return fail(error);
  }
  if (o.json) {
    WriteEclipseJson(search, events, out);
  } else {
    WriteEclipseTable(search, events, out);
  }
  out.flush();
  if (out) return kExitOk;
  return fail("cannot write the eclipses to the standard output");
}

}  // namespace app
