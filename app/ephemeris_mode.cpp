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

void WriteEphemerisJson(const Ephemeris& r, std::ostream& out) {
  const astro::Sky& sky = r.sky;
  out << "{\n";
  out << "  \"day_count\": " << JsonNumber(sky.clock.dayCount) << ",\n";
  out << "  \"day_of_year\": " << JsonNumber(sky.clock.dayOfYear) << ",\n";
  out << "  \"gst\": " << JsonNumber(sky.clock.gst) << ",\n";
  out << "  \"lst\": " << JsonNumber(sky.clock.lst) << ",\n";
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
        << ", \"alt\": " << (p ? JsonNumber(p->alt_deg) : JsonNumber(b.chart.alt))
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
    out << "}" << (i + 1 < r.bodies.size() ? ",\n" : "\n");
  }
  out << "  }\n";
  out << "}\n";
}

namespace {

std::string DateText(const EphemerisRequest& q) {
  return Plain(q.epoch.day) + "." + Plain(q.epoch.month) + "." + Plain(q.epoch.year);
}

std::string TimeText(float hours) {
  if (!(hours >= 0.0f && hours <= 24.0f)) return Plain(hours) + " h";
  const long minutes = std::lround(static_cast<double>(hours) * 60.0);
  return Format("%02ldh%02ld'", minutes / 60, minutes % 60);
}

}  // namespace

void WriteEphemerisTable(const EphemerisRequest& q, const Ephemeris& r, std::ostream& out) {
  const astro::Sky& sky = r.sky;
  const astro::SkyClock& c = sky.clock;
  const astro::EclipseMeasures& e = sky.eclipse;
  out << "Ephéméride pour latitude " << Plain(q.site.latitude) << "°, longitude "
      << Plain(q.site.longitude) << "°, le " << DateText(q) << " à " << TimeText(q.epoch.hours)
      << " GMT\n";
  out << "Jour n° " << Fixed(c.dayCount, 0) << " depuis le 31.12.1974, jour "
      << Fixed(c.dayOfYear, 0) << " de l'année\n";
  out << "Temps sidéral de Greenwich: " << HoursMinutesSeconds(c.gst) << "  ("
      << Fixed(c.gst, 5) << " h)\n";
  out << "Temps sidéral local:        " << HoursMinutesSeconds(c.lst) << "  ("
      << Fixed(c.lst, 5) << " h)\n\n";

  out << Pad("Corps", 18) << Pad("λ (°)", 9, true) << Pad("β (°)", 9, true)
      << Pad("α (h m s)", 15, true) << Pad("δ (°)", 9, true) << Pad("hauteur (°)", 13, true)
      << Pad("azimut (°)", 12, true) << "  horizon\n";
  for (const ephemeris::Body& b : r.bodies) {
    const double az = ephemeris::ChartAzimuth(b.chart);
    std::string side = "indéfini";
    if (b.chart.alt >= 0.0f) side = "au-dessus";
    if (b.chart.alt < 0.0f) side = "au-dessous";
    out << Pad(b.row->name, 18) << Pad(Fixed(Degrees360(b.lambda_deg), 3), 9, true)
        << Pad(Fixed(b.beta_deg, 3), 9, true) << Pad(HoursMinutesSeconds(b.ra_deg / 15.0), 15, true)
        << Pad(Fixed(b.dec_deg, 3), 9, true) << Pad(Fixed(b.chart.alt, 3), 13, true)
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
  if (!ParseSky(o, "--ephemeris", r.site, r.epoch, error)) return false;
  if (!PreciseCovers(o.precise, r.epoch, error)) return false;
  r.json = o.json;
  r.precise = o.precise;
  q = r;
  return true;
}

bool WriteEphemeris(const EphemerisRequest& request, std::ostream& out) {
  const Ephemeris result = ephemeris::ComputeEphemeris(request.site, request.epoch, request.precise);
  if (request.json) {
    WriteEphemerisJson(result, out);
  } else {
    WriteEphemerisTable(request, result, out);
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
