// The --eclipses mode: the search's range from the command line, the events
// written as a French table or a JSON array, and with --render-dir the chart
// of each event's best minute.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "eclipses/circumstances.h"
#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "text/fixed_text.h"
#include "output/output_file.h"
#include "text/utf8.h"

namespace app {
namespace {

using eclipses::CivilDay;
using eclipses::Circumstances;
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

// --tz for a listing: the zone every printed time is shown in, and the days
// as typed there (the search runs over the GMT days that cover them). The
// listing is in GMT where none is given (nullptr).
struct ShownZone {
  zones::Zone zone;
  CivilDay from;
  CivilDay to;
};

// A GMT instant to the second as printed: in the zone of --tz, with its
// offset (empty in GMT).
eclipses::SecondMoment ShownSecond(const ShownZone* zone, const eclipses::SecondMoment& m,
                                   std::string& offset) {
  offset.clear();
  if (zone == nullptr) return m;
  const zones::LocalTime local = zones::ToLocal(zone->zone, zones::FromGmt(m.day, m.second));
  offset = zones::OffsetText(local.offset_s);
  return {local.civil.day, local.civil.second};
}

EclipseMoment ShownMoment(const ShownZone* zone, const EclipseMoment& m, std::string& offset) {
  const eclipses::SecondMoment shown = ShownSecond(zone, {m.day, m.minute * 60}, offset);
  return {shown.day, shown.second / 60};
}

std::string Moment(const ShownZone* zone, const EclipseMoment& gmt) {
  std::string offset;
  const EclipseMoment m = ShownMoment(zone, gmt, offset);
  char text[16];
  std::snprintf(text, sizeof text, "%02dh%02d'", m.minute / 60, m.minute % 60);
  return Day(m.day) + " " + text + offset;
}

std::string JsonMoment(const ShownZone* zone, const EclipseMoment& gmt) {
  std::string offset;
  const EclipseMoment m = ShownMoment(zone, gmt, offset);
  return eclipses::MomentDate(m) + " " + eclipses::MomentTime(m) + offset;
}

// An instant of the circumstances, to the second: "12.8.2026 18h29'18\"" in
// the table, "2026-08-12 18:29:18" in JSON; in the zone of --tz with its
// offset.
std::string SecondMoment(const ShownZone* zone, const eclipses::SecondMoment& gmt) {
  std::string offset;
  const eclipses::SecondMoment m = ShownSecond(zone, gmt, offset);
  char text[24];
  std::snprintf(text, sizeof text, "%02dh%02d'%02d\"", m.second / 3600, m.second / 60 % 60, m.second % 60);
  return Day(m.day) + " " + text + offset;
}

std::string JsonSecondMoment(const ShownZone* zone, const eclipses::SecondMoment& gmt) {
  std::string offset;
  const eclipses::SecondMoment m = ShownSecond(zone, gmt, offset);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", m.second / 3600, m.second / 60 % 60, m.second % 60);
  return eclipses::MomentDate({m.day, 0}) + " " + text + offset;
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
  std::string time = eclipses::MomentTime(e.best);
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
    err_ << "\r" << Day(s.from) << " - " << Day(s.to) << ": " << Fixed(years, 0) << " / "
         << Fixed(total, 0) << " ans, " << p.events_found << " éclipses trouvées " << std::flush;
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

void WriteEclipseTableHead(const EclipseSearch& s, const ShownZone* zone, std::ostream& out) {
  out << "Eclipses pour latitude " << Fixed(s.site.latitude_deg, 2) << "°, longitude "
      << Fixed(s.site.longitude_deg, 2) << "°, du " << Day(zone ? zone->from : s.from)
      << " au " << Day(zone ? zone->to : s.to) << " ("
      << (zone ? zone->zone.name : std::string("GMT")) << (s.precise ? ", ciel précis" : "")
      << ")\n";
}

std::string FrenchContact(eclipses::ContactName name) {
  switch (name) {
    case eclipses::ContactName::C1: return "premier contact (C1)";
    case eclipses::ContactName::C2: return "deuxième contact (C2)";
    case eclipses::ContactName::C3: return "troisième contact (C3)";
    case eclipses::ContactName::C4: return "dernier contact (C4)";
    case eclipses::ContactName::P1: return "entrée dans la pénombre (P1)";
    case eclipses::ContactName::U1: return "entrée dans l'ombre (U1)";
    case eclipses::ContactName::U2: return "début de la totalité (U2)";
    case eclipses::ContactName::U3: return "fin de la totalité (U3)";
    case eclipses::ContactName::U4: return "sortie de l'ombre (U4)";
    case eclipses::ContactName::P4: return "sortie de la pénombre (P4)";
  }
  return "";
}

// The circumstances under the event's lines, times to the second.
void WriteCircumstancesTable(const Circumstances& c, const ShownZone* zone, std::ostream& out) {
  const std::string body = c.solar ? "soleil" : "lune";
  out << "  maximum de l'éclipse " << SecondMoment(zone, c.greatest) << ", " << body << " à "
      << Fixed(c.greatest_altitude_deg, 1) << "° de hauteur\n";
  if (c.solar) {
    const char* kind = c.local_kind == eclipses::LocalKind::Total     ? "totale"
                       : c.local_kind == eclipses::LocalKind::Annular ? "annulaire"
                                                                      : "partielle";
    out << "  vue d'ici : éclipse " << kind << ", grandeur " << Fixed(c.magnitude, 3)
        << ", obscuration " << Fixed(c.obscuration * 100.0, 1) << " %\n";
  } else {
    out << "  grandeur dans l'ombre " << Fixed(c.umbral_magnitude, 3) << ", dans la pénombre "
        << Fixed(c.penumbral_magnitude, 3) << "\n";
  }
  for (const eclipses::Contact& k : c.contacts) {
    out << "  " << FrenchContact(k.name) << " " << SecondMoment(zone, k.at) << ", " << body << " à "
        << Fixed(k.altitude_deg, 1) << "° de hauteur, azimut " << Fixed(k.azimuth_deg, 1) << "°\n";
  }
  if (c.duration_s > 0.0) {
    const long long s = std::llround(c.duration_s);
    out << "  durée de " << (c.local_kind == eclipses::LocalKind::Total ? "la totalité " : "l'annularité ")
        << (s >= 60 ? std::to_string(s / 60) + " min " : std::string()) << s % 60 << " s\n";
  }
}

void WriteEclipseTableEnd(std::size_t events, std::ostream& out) {
  if (events == 0) out << "Aucune éclipse visible.\n";
}

void WriteEclipseTableEvent(const EclipseSearch& s, const ShownZone* zone, const EclipseEvent& e,
                            const std::optional<Circumstances>& c, std::ostream& out) {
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
      << "  début " << Moment(zone, e.start) << (e.cut_start ? " (déjà en cours)" : "") << ", fin "
      << Moment(zone, e.end) << (e.cut_end ? " (encore en cours)" : "") << ", maximum "
      << Moment(zone, e.best) << "\n"
      << "  " << measure << ", hauteur " << (solar ? "du soleil " : "de la lune ")
      << Fixed(e.altitude_deg, 2) << "°\n";
  if (c) WriteCircumstancesTable(*c, zone, out);
}

// A measure in JSON: the chart's own are floats, the precise sky's doubles.
std::string Json(const EclipseSearch& s, double value) {
  return s.precise ? text::JsonNumber(value) : text::JsonNumber(static_cast<float>(value));
}

// The circumstances as more keys of the event's object.
void WriteCircumstancesJson(const Circumstances& c, const ShownZone* zone, std::ostream& out) {
  out << ", \"greatest\": \"" << JsonSecondMoment(zone, c.greatest) << "\"";
  if (c.solar) {
    const char* kind = c.local_kind == eclipses::LocalKind::Total     ? "total"
                       : c.local_kind == eclipses::LocalKind::Annular ? "annular"
                                                                      : "partial";
    out << ", \"local_kind\": \"" << kind << "\", \"magnitude\": " << text::JsonNumber(c.magnitude)
        << ", \"obscuration\": " << text::JsonNumber(c.obscuration);
  } else {
    out << ", \"umbral_magnitude\": " << text::JsonNumber(c.umbral_magnitude)
        << ", \"penumbral_magnitude\": " << text::JsonNumber(c.penumbral_magnitude);
  }
  out << ", \"contacts\": {";
  for (std::size_t i = 0; i < c.contacts.size(); ++i) {
    const eclipses::Contact& k = c.contacts[i];
    out << (i == 0 ? "" : ", ") << "\"" << eclipses::ContactKey(k.name) << "\": {\"time\": \""
        << JsonSecondMoment(zone, k.at) << "\", \"altitude\": " << text::JsonNumber(k.altitude_deg)
        << ", \"azimuth\": " << text::JsonNumber(k.azimuth_deg) << "}";
  }
  out << "}";
  if (c.duration_s > 0.0) out << ", \"duration_s\": " << text::JsonNumber(c.duration_s);
}

void WriteEclipseJsonEvent(const EclipseSearch& s, const ShownZone* zone, const EclipseEvent& e,
                           const std::optional<Circumstances>& c, bool first, std::ostream& out) {
  out << (first ? "[\n" : ",\n") << "  {\"kind\": \"" << JsonKind(e.kind)
      << "\", \"start\": \"" << JsonMoment(zone, e.start) << "\", \"end\": \"" << JsonMoment(zone, e.end)
      << "\", \"best\": \"" << JsonMoment(zone, e.best)
      << "\", \"measure\": " << Json(s, Measure(s, e))
      << ", \"altitude\": " << Json(s, e.altitude_deg)
      << ", \"cut_start\": " << (e.cut_start ? "true" : "false")
      << ", \"cut_end\": " << (e.cut_end ? "true" : "false");
  if (c) WriteCircumstancesJson(*c, zone, out);
  out << "}";
}

void WriteEclipseJsonEnd(std::size_t events, std::ostream& out) {
  out << (events == 0 ? "[]\n" : "\n]\n");
}

}  // namespace

void WriteEclipseTable(const EclipseSearch& s, const std::vector<EclipseEvent>& events,
                       std::ostream& out) {
  WriteEclipseTableHead(s, nullptr, out);
  for (const EclipseEvent& e : events) {
    WriteEclipseTableEvent(s, nullptr, e, eclipses::ComputeCircumstances(s, e), out);
  }
  WriteEclipseTableEnd(events.size(), out);
}

void WriteEclipseJson(const EclipseSearch& s, const std::vector<EclipseEvent>& events,
                      std::ostream& out) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    WriteEclipseJsonEvent(s, nullptr, events[i], eclipses::ComputeCircumstances(s, events[i]), i == 0,
                          out);
  }
  WriteEclipseJsonEnd(events.size(), out);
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
  // picture that cannot be written costs only itself.
  const ShownZone* zone = shown ? &*shown : nullptr;
  std::size_t count = 0;
  bool picturesFailed = false;
  ProgressLine progressLine(err);
  // The table's head goes out with the first event, or at the end: a search
  // refused before it starts writes nothing.
  bool headWritten = o.json;
  auto writeHead = [&] {
    if (!headWritten) WriteEclipseTableHead(search, zone, out);
    headWritten = true;
  };
  // The circumstances of each event reuse the spans the search fitted.
  precise::SunMoonFit fit = eclipses::PreciseFit();
  const bool found = eclipses::FindEclipses(
      search,
      [&](const EclipseEvent& e) {
        progressLine.Clear();
        writeHead();
        const std::optional<Circumstances> c = eclipses::ComputeCircumstances(search, e, &fit);
        if (o.json) {
          WriteEclipseJsonEvent(search, zone, e, c, count == 0, out);
        } else {
          WriteEclipseTableEvent(search, zone, e, c, out);
        }
        out.flush();
        ++count;
        std::string why;
        if (!o.renderDir.empty() && !WritePicture(search, e, o.renderDir, why)) {
          err << "planetarium: " << why << "\n";
          picturesFailed = true;
        }
      },
      error, [&](const eclipses::SearchProgress& p) { progressLine.Show(search, p); }, &fit);
  progressLine.Clear();
  if (!found) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  writeHead();
  if (o.json) {
    WriteEclipseJsonEnd(count, out);
  } else {
    WriteEclipseTableEnd(count, out);
  }
  out.flush();
  if (!out) {
    err << "planetarium: cannot write the eclipses to the standard output: "
        << std::strerror(errno != 0 ? errno : EIO) << "\n";
    return kExitBadUsage;
  }
  return picturesFailed ? kExitBadUsage : kExitOk;
}

}  // namespace app
