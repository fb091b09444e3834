// The --ephemeris mode: the positions of the Sun, the planets, the Moon and
// the anti-solar point for one place and GMT time (ephemeris/ephemeris.h),
// written as a French table or as one JSON object.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "astro/angles.h"
#include "exit_status.h"
#include "modes.h"
#include "parse.h"
#include "precise/precise.h"
#include "risings/risings.h"
#include "text/fixed_text.h"
#include "text/number_format.h"
#include "text/utf8.h"

namespace app {
namespace {

using ephemeris::Ephemeris;
using text::JsonNumber;

std::string Fixed(double value, int decimals) { return text::FixedText(value, decimals); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

// The program's number text without its leading blank ("46.52", "-33.9").
std::string Plain(float value) {
  std::string text = text::NumberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

double Degrees360(double value) { return astro::Wrapped(value, 360.0); }
double Hours24(double hours) { return astro::Wrapped(hours, 24.0); }

// Hours (any finite value, brought into [0, 24)) as "12h 34m 56.7s".
std::string HoursMinutesSeconds(double hours) {
  if (!std::isfinite(hours)) return "indéfini";
  hours = Hours24(hours);
  long long tenths = std::llround(hours * 36000.0);  // tenths of a second, 0..864000
  if (tenths >= 864000) tenths -= 864000;
  const long long h = tenths / 36000;
  const long long m = tenths / 600 % 60;
  const long long s = tenths % 600;
  return Format("%2lldh %02lldm %02lld.%llds", h, m, s / 10, s % 10);
}

// Pads a UTF-8 text with blanks to `width` characters (left-aligned), or
// right-aligns it when `right` is set.
std::string Pad(std::string_view text, std::size_t width, bool right = false) {
  const std::size_t length = text::Utf8Length(text);
  const std::string blanks(length < width ? width - length : 0, ' ');
  return right ? blanks + std::string(text) : std::string(text) + blanks;
}

// What the precise mode says of its own numbers (without quotes or
// backslashes, so that they go into JSON as they are).
std::vector<std::string> PreciseNotes(const Ephemeris& r) {
  std::vector<std::string> notes;
  notes.push_back("mode précis (ERFA): TT = UT + ΔT, ΔT = " + Fixed(r.delta_t_s, 1) + " s");
  if (r.delta_t_extrapolated) {
    notes.push_back("ΔT extrapolé hors des années -500 à 2150");
  }
  if (r.plutoFromDefault) {
    notes.push_back("Pluton hors de 1885-2099: position du mode ordinaire");
  }
  return notes;
}

}  // namespace

namespace {

// The day's events beside the ephemeris, and how their times are written.
struct DayList {
  const EphemerisRequest* request = nullptr;
  const risings::DayEvents* events = nullptr;
  risings::Span span;
  zones::UnixSeconds start = 0;  // the span's first minute
};

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// An instant as the zone of the request shows it (GMT without --tz): the
// date "Y-MM-DD", the time "HH:MM" and the offset "+01:00" (empty in GMT).
struct ShownTime {
  std::string date;
  std::string time;
  std::string offset;
};
ShownTime Shown(const EphemerisRequest& q, zones::UnixSeconds instant) {
  zones::CivilTime civil = zones::ToGmt(instant);
  std::string offset;
  if (q.zone) {
    const zones::LocalTime local = zones::ToLocal(*q.zone, instant);
    civil = local.civil;
    offset = zones::OffsetText(local.offset_s);
  }
  return {std::to_string(civil.day.year) + "-" + TwoDigits(civil.day.month) + "-" +
              TwoDigits(civil.day.day),
          TwoDigits(civil.second / 3600) + ":" + TwoDigits(civil.second / 60 % 60), offset};
}

// A minute of the day's list in JSON: "2026-12-14 08:36+01:00", or null.
std::string JsonEventTime(const DayList& d, const std::optional<int>& minute) {
  if (!minute) return "null";
  const ShownTime t = Shown(*d.request, d.start + std::int64_t{*minute} * 60);
  return "\"" + t.date + " " + t.time + t.offset + "\"";
}

std::string JsonEventNumber(const std::optional<int>& minute, double value) {
  return minute ? JsonNumber(value) : "null";
}

void WriteJson(const Ephemeris& r, const DayList* d, std::ostream& out) {
  const astro::Sky& sky = r.sky;
  out << "{\n";
  if (d && d->request->zone && d->request->instant) {
    out << "  \"tz\": \"" << d->request->zone->name << "\",\n";  // a zone name's characters
    out << "  \"utc_offset\": \""
        << zones::OffsetText(zones::OffsetAt(*d->request->zone, *d->request->instant)) << "\",\n";
  }
  out << "  \"day_count\": " << JsonNumber(sky.clock.dayCount) << ",\n";
  out << "  \"day_of_year\": " << JsonNumber(sky.clock.dayOfYear) << ",\n";
  out << "  \"gst\": " << JsonNumber(sky.clock.gst_h) << ",\n";
  out << "  \"lst\": " << JsonNumber(sky.clock.lst_h) << ",\n";
  out << "  \"moon_phase\": " << JsonNumber(sky.moon.phase) << ",\n";
  out << "  \"moon_parallax\": " << JsonNumber(sky.moon.parallax) << ",\n";
  out << "  \"sun_moon_separation\": " << JsonNumber(sky.eclipse.separation) << ",\n";
  out << "  \"solar_eclipse\": " << (sky.eclipse.solar ? "true" : "false") << ",\n";
  out << "  \"shadow_distance\": " << JsonNumber(sky.eclipse.shadowDistance) << ",\n";
  out << "  \"lunar_eclipse_grade\": " << sky.eclipse.lunarGrade << ",\n";
  if (r.precise) {
    out << "  \"mode\": \"precise\",\n";
    out << "  \"delta_t\": " << JsonNumber(r.delta_t_s) << ",\n";
    out << "  \"solar_eclipse_kind\": \"" << r.solarKind << "\",\n";
    out << "  \"lunar_eclipse_kind\": \"" << r.lunarKind << "\",\n";
    std::string note;
    for (const std::string& line : PreciseNotes(r)) note += (note.empty() ? "" : "; ") + line;
    out << "  \"note\": \"" << note << "\",\n";
  }
  out << "  \"bodies\": {\n";
  for (std::size_t i = 0; i < r.bodies.size(); ++i) {
    const ephemeris::Body& b = r.bodies[i];
    const std::optional<precise::BodyPlace>& p = b.precise;
    out << "    \"" << b.row->key << "\": {\"lambda\": " << JsonNumber(b.lambda_deg)
        << ", \"beta\": " << JsonNumber(b.beta_deg) << ", \"ra\": " << JsonNumber(b.ra_deg)
        << ", \"dec\": " << (p ? JsonNumber(p->dec_deg) : JsonNumber(b.dec_deg))
        << ", \"alt\": " << (p ? JsonNumber(p->alt_deg) : JsonNumber(b.chart.alt_deg))
        << ", \"az\": " << JsonNumber(p ? p->az_deg : ephemeris::ChartAzimuth(b.chart))
        << ", \"x\": " << JsonNumber(b.chart.x) << ", \"y\": " << JsonNumber(b.chart.y);
    if (r.precise) {
      out << ", \"ra_h\": "
          << JsonNumber(p ? p->ra_h : Hours24(static_cast<double>(b.ra_deg) / 15.0));
      if (p && !b.row->body) {  // the Moon's distance in kilometres
        out << ", \"dist_km\": " << JsonNumber(p->dist_au * precise::kKmPerAu);
      } else if (p) {
        out << ", \"dist_au\": " << JsonNumber(p->dist_au);
      }
    }
    if (d && d->events && d->events->bodies[i]) {
      const risings::BodyDay& e = *d->events->bodies[i];
      out << ", \"rise\": " << JsonEventTime(*d, e.rise) << ", \"transit\": "
          << JsonEventTime(*d, e.transit) << ", \"set\": " << JsonEventTime(*d, e.set)
          << ", \"rise_az\": " << JsonEventNumber(e.rise, e.rise_az_deg)
          << ", \"set_az\": " << JsonEventNumber(e.set, e.set_az_deg)
          << ", \"transit_alt\": " << JsonEventNumber(e.transit, e.transit_alt_deg);
    }
    out << "}" << (i + 1 < r.bodies.size() ? ",\n" : "\n");
  }
  out << "  }";
  if (d && d->events) {
    static constexpr const char* kNames[] = {"civil", "nautical", "astronomical"};
    out << ",\n  \"twilight\": {";
    for (std::size_t t = 0; t < d->events->twilights.size(); ++t) {
      const risings::Twilight& tw = d->events->twilights[t];
      out << (t ? ", " : "") << "\"" << kNames[t] << "\": {\"dawn\": " << JsonEventTime(*d, tw.dawn)
          << ", \"dusk\": " << JsonEventTime(*d, tw.dusk) << "}";
    }
    out << "}";
  }
  out << "\n}\n";
}

}  // namespace

void WriteEphemerisJson(const Ephemeris& r, std::ostream& out) { WriteJson(r, nullptr, out); }

namespace {

std::string DateText(const EphemerisRequest& q) {
  return Plain(q.epoch.day) + "." + Plain(q.epoch.month) + "." + Plain(q.epoch.year);
}

std::string TimeText(float hours) {
  if (!(hours >= 0.0f && hours <= 24.0f)) return Plain(hours) + " h";
  const long minutes = std::lround(static_cast<double>(hours) * 60.0);
  return Format("%02ldh%02ld'", minutes / 60, minutes % 60);
}

std::string DayText(const astro::CivilDay& day) {
  return std::to_string(day.day) + "." + std::to_string(day.month) + "." + std::to_string(day.year);
}

// The date and time of the request: GMT as given, or with --tz the zone's
// civil date and time with its offset.
std::string WhenText(const EphemerisRequest& q) {
  if (!q.zone || !q.instant) return DateText(q) + " à " + TimeText(q.epoch.gmt_h) + " GMT";
  const zones::LocalTime local = zones::ToLocal(*q.zone, *q.instant);
  return DayText(local.civil.day) + " à " + Shown(q, *q.instant).time +
         zones::OffsetText(local.offset_s) + " (" + text::EscapedText(q.zone->name, 200) + ")";
}

// A minute of the day's list in the table: "08:36" or "08:36+01:00".
std::string TableEventTime(const DayList& d, const std::optional<int>& minute) {
  if (!minute) return "-";
  const ShownTime t = Shown(*d.request, d.start + std::int64_t{*minute} * 60);
  return t.time + t.offset;
}

void WriteDayTable(const DayList& d, std::ostream& out) {
  const risings::DayEvents& e = *d.events;
  const bool zoned = d.request->zone.has_value();
  const std::size_t w = zoned ? 13 : 7;
  out << "\nLever, passage au méridien et coucher le " << DayText(*d.request->day)
      << (zoned ? " (" + text::EscapedText(d.request->zone->name, 200) + ")" : std::string(" (GMT)"))
      << ":\n";
  out << Pad("Corps", 18) << Pad("lever", w) << Pad("azimut", 9, true) << "  " << Pad("passage", w)
      << Pad("hauteur", 9, true) << "  " << Pad("coucher", w) << Pad("azimut", 9, true) << "\n";
  for (std::size_t i = 0; i < e.bodies.size(); ++i) {
    if (!e.bodies[i]) continue;
    const risings::BodyDay& b = *e.bodies[i];
    out << Pad(precise_sky::kBodyRows[i].name, 18);
    if (b.alwaysUp || b.alwaysDown) {
      out << (b.alwaysUp ? "toujours au-dessus de l'horizon" : "toujours au-dessous de l'horizon");
      if (b.transit) {
        out << ", passage " << TableEventTime(d, b.transit) << " à " << Fixed(b.transit_alt_deg, 1)
            << "°";
      }
      out << "\n";
      continue;
    }
    out << Pad(TableEventTime(d, b.rise), w) << Pad(b.rise ? Fixed(b.rise_az_deg, 1) : "-", 9, true)
        << "  " << Pad(TableEventTime(d, b.transit), w)
        << Pad(b.transit ? Fixed(b.transit_alt_deg, 1) : "-", 9, true) << "  "
        << Pad(TableEventTime(d, b.set), w) << Pad(b.set ? Fixed(b.set_az_deg, 1) : "-", 9, true)
        << "\n";
  }
  if (e.precise) {
    out << "Ciel précis: le centre à la hauteur standard (soleil -0.8333°, lune 0.7275 × parallaxe "
           "- 0.5667°, planètes -0.5667°), à la minute la plus proche; hauteur au passage sans "
           "réfraction.\n";
  } else {
    out << "Arithmétique de la carte: la première minute où la carte montre le centre au-dessus "
           "(lever) ou au-dessous (coucher) de l'horizon; passage: la minute la plus haute.\n";
  }
  static constexpr const char* kNames[] = {"civil", "nautique", "astronomique"};
  out << "Crépuscules (centre du soleil à -6°, -12°, -18°):\n";
  for (std::size_t t = 0; t < e.twilights.size(); ++t) {
    const risings::Twilight& tw = e.twilights[t];
    out << "  " << Pad(kNames[t], 13);
    const std::string depth = Fixed(tw.depth_deg, 0) + "°";
    if (tw.alwaysAbove) {
      out << "pas de nuit: le soleil reste au-dessus de " << depth << " tout le jour\n";
    } else if (tw.alwaysBelow) {
      out << "nuit continue: le soleil reste au-dessous de " << depth << " tout le jour\n";
    } else {
      out << "aube " << TableEventTime(d, tw.dawn) << ", crépuscule " << TableEventTime(d, tw.dusk)
          << "\n";
    }
  }
}

}  // namespace

void WriteEphemerisTable(const EphemerisRequest& q, const Ephemeris& r, std::ostream& out) {
  const astro::Sky& sky = r.sky;
  const astro::SkyClock& c = sky.clock;
  const astro::EclipseMeasures& e = sky.eclipse;
  out << "Ephéméride pour latitude " << Plain(q.site.latitude_deg) << "°, longitude "
      << Plain(q.site.longitude_deg) << "°, le " << WhenText(q) << "\n";
  out << "Jour n° " << Fixed(c.dayCount, 0) << " depuis le 31.12.1974, jour "
      << Fixed(c.dayOfYear, 0) << " de l'année\n";
  out << "Temps sidéral de Greenwich: " << HoursMinutesSeconds(c.gst_h) << "  ("
      << Fixed(c.gst_h, 5) << " h)\n";
  out << "Temps sidéral local:        " << HoursMinutesSeconds(c.lst_h) << "  ("
      << Fixed(c.lst_h, 5) << " h)\n\n";

  out << Pad("Corps", 18) << Pad("λ (°)", 9, true) << Pad("β (°)", 9, true)
      << Pad("α (h m s)", 15, true) << Pad("δ (°)", 9, true) << Pad("hauteur (°)", 13, true)
      << Pad("azimut (°)", 12, true) << "  horizon\n";
  for (const ephemeris::Body& b : r.bodies) {
    const double az = ephemeris::ChartAzimuth(b.chart);
    std::string side = "indéfini";
    if (b.chart.alt_deg >= 0.0f) side = "au-dessus";
    if (b.chart.alt_deg < 0.0f) side = "au-dessous";
    out << Pad(b.row->name, 18) << Pad(Fixed(Degrees360(b.lambda_deg), 3), 9, true)
        << Pad(Fixed(b.beta_deg, 3), 9, true) << Pad(HoursMinutesSeconds(b.ra_deg / 15.0), 15, true)
        << Pad(Fixed(b.dec_deg, 3), 9, true) << Pad(Fixed(b.chart.alt_deg, 3), 13, true)
        << Pad(Fixed(az, 3), 12, true) << "  " << side << "\n";
  }
  out << "λ, β: coordonnées écliptiques; α, δ: équatoriales; azimut compté du nord vers "
         "l'est, tiré de la position sur la carte (atan2(x, y)).\n";
  if (r.precise) {
    for (const std::string& note : PreciseNotes(r)) out << note << ".\n";
  }
  out << "\n";

  const float k = sky.moon.phase;
  out << "Phase de la lune: " << ephemeris::MoonPhaseName(sky.phase) << " (k = " << Fixed(k, 2)
      << ", fraction éclairée " << Fixed(k / 10.0f, 3) << ")\n";
  out << "Parallaxe horizontale de la lune: " << Fixed(sky.moon.parallax, 4) << "°\n";
  bool any = false;
  if (e.solar) {
    out << "Eclipse de soleil (écart soleil-lune " << Fixed(e.separation, 3) << "°)\n";
    any = true;
  }
  if (e.lunarShown) {
    out << "Eclipse de lune " << (e.lunarGrade == 2 ? "totale" : "partielle")
        << " (écart lune-ombre de la terre " << Fixed(e.shadowDistance, 3)
        << " unités de carte)\n";
    any = true;
  }
  if (!any) out << "Aucune éclipse en cours.\n";
}


bool MakeEphemerisRequest(const Options& o, EphemerisRequest& q, std::string& error) {
  EphemerisRequest r;
  SkyTime time;
  if (!ParseSkyTime(o, "--ephemeris", r.site, time, error)) return false;
  r.epoch = time.epoch;
  r.zone = time.zone;
  r.instant = time.instant;
  r.day = time.day;
  if (!PreciseCovers(o.precise, r.epoch, error)) return false;
  r.json = o.json;
  r.precise = o.precise;
  q = r;
  return true;
}

bool WriteEphemeris(const EphemerisRequest& request, std::ostream& out) {
  const Ephemeris result = ephemeris::ComputeEphemeris(request.site, request.epoch, request.precise);
  // The day's events: the civil day of the request, in its zone.
  DayList day;
  risings::DayEvents events;
  if (request.day) {
    const DayRange range = ZoneDay(request.zone, *request.day);
    const zones::CivilTime first = zones::ToGmt(range.start);
    day.request = &request;
    day.span = {first.day, first.second / 60, static_cast<int>((range.end - range.start) / 60)};
    day.start = range.start;
    events = risings::ComputeDayEvents(request.site, day.span, request.precise && result.precise);
    day.events = &events;
  }
  if (request.json) {
    WriteJson(result, request.day ? &day : nullptr, out);
  } else {
    WriteEphemerisTable(request, result, out);
    if (request.day) WriteDayTable(day, out);
  }
  out.flush();
  return static_cast<bool>(out);
}

int RunEphemerisMode(const Options& options, std::ostream& out, std::ostream& err) {
  EphemerisRequest request;
  std::string error;
  if (!MakeEphemerisRequest(options, request, error)) {
    err << "planetarium: " << error << "\n";
    return kExitBadUsage;
  }
  errno = 0;  // the reason of a failing write, if any
  if (WriteEphemeris(request, out)) return kExitOk;
  err << "planetarium: cannot write the ephemeris to the standard output: "
      << std::strerror(errno != 0 ? errno : EIO) << "\n";
  return kExitBadUsage;
}

}  // namespace app
