// The almanac's table and JSON array.
#include "report/almanac_listing.h"

#include <optional>

#include "output/output_file.h"
#include "report/ics.h"
#include "report/shown_time.h"
#include "text/fixed_text.h"
#include "text/json_text.h"

namespace report {
namespace {

using almanac::Event;
using almanac::Kind;

// The extra figure of an apsis: ", 0.983307 ua", ", 356 430 km"; else nothing.
std::string TableDistance(const Event& e) {
  switch (e.kind) {
    case Kind::kPerihelion:
    case Kind::kAphelion: return ", distance " + text::FixedText(e.distance_au, 6) + " ua";
    case Kind::kPerigee:
    case Kind::kApogee: return ", distance " + text::FixedText(e.distance_km, 0) + " km";
    default: return "";
  }
}

}  // namespace

AlmanacWords WordsOf(Kind kind) {
  static constexpr AlmanacWords kWords[] = {
      {"Nouvelle lune", "new_moon", "Nouvelle lune"},
      {"Premier quartier", "first_quarter", "Premier quartier de la Lune"},
      {"Pleine lune", "full_moon", "Pleine lune"},
      {"Dernier quartier", "last_quarter", "Dernier quartier de la Lune"},
      {"Équinoxe de mars", "march_equinox", "Équinoxe de mars"},
      {"Solstice de juin", "june_solstice", "Solstice de juin"},
      {"Équinoxe de septembre", "september_equinox", "Équinoxe de septembre"},
      {"Solstice de décembre", "december_solstice", "Solstice de décembre"},
      {"Périhélie", "perihelion", "Périhélie de la Terre"},
      {"Aphélie", "aphelion", "Aphélie de la Terre"},
      {"Périgée", "perigee", "Périgée de la Lune"},
      {"Apogée", "apogee", "Apogée de la Lune"},
  };
  return kWords[static_cast<int>(kind)];
}

std::string AlmanacEventText(const Event& e) { return WordsOf(e.kind).french + TableDistance(e); }

base::Status WriteAlmanac(const AlmanacDays& days, const AlmanacOutputs& outputs, std::ostream& out) {
  // "-": the calendar on the standard output, in place of the listing.
  const bool icsOut = outputs.ics_path == "-";
  if (icsOut && outputs.json) return base::Fail("--ics - and --json cannot both write to the standard output");
  // The calendar's file is refused before the search, not after it.
  output::OutputFile file;
  const bool icsFile = !outputs.ics_path.empty() && !icsOut;
  if (icsFile) {
    if (base::Status opened = file.Resolve(outputs.ics_path); !opened || !(opened = file.Open())) return opened;
  }
  const std::string zoneWords = days.zone ? "--tz: " : "";
  const std::optional<tempo::Zone> zone = days.zone ? std::optional<tempo::Zone>(*days.zone) : std::nullopt;
  const base::Result<almanac::Span> span = almanac::SpanOfDays(days.from, days.to, zone);
  if (!span) return base::Fail(zoneWords + span.reason());
  const base::Result<std::vector<Event>> events = almanac::FindEvents(span->start_s, span->end_s);
  if (!events) return base::Fail(zoneWords + events.reason());
  if (!outputs.ics_path.empty()) {
    const base::Result<std::string> calendar = AlmanacCalendar(*events, {span->start_s, span->end_s, days.zone});
    if (!calendar) return base::Fail("--ics: " + calendar.reason());
    if (icsOut) {
      out << *calendar;
      return {};
    }
    if (base::Status written = output::CommitOutputs({&file}, {*calendar}); !written) return written;
  }
  if (outputs.json) {
    WriteAlmanacJson(*events, out);
  } else {
    WriteAlmanacTable(days, *events, out);
  }
  return {};
}

void WriteAlmanacTable(const AlmanacDays& days, const std::vector<Event>& events, std::ostream& out) {
  out << "Almanach du " << tempo::DayText(days.from) << " au " << tempo::DayText(days.to) << " ("
      << (days.zone ? days.zone->name : std::string("GMT")) << ", ciel précis)\n";
  for (const Event& e : events) {
    const ShownTime t = ShownAt(days.zone, e.time_s);
    const int s = t.civil.second;
    out << text::FormatText("  %-10s %02dh%02d'%02d\"", tempo::DayText(t.civil.day).c_str(), s / 3600, s / 60 % 60,
                            s % 60) << t.offset << "  "
        << AlmanacEventText(e) << "\n";
  }
  if (events.empty()) out << "Aucun événement.\n";
}

void WriteAlmanacJson(const std::vector<Event>& events, std::ostream& out) {
  out << "[";
  const char* between = "\n";
  for (const Event& e : events) {
    const tempo::CivilTime gmt = tempo::ToGmt(e.time_s);
    text::JsonObject o;
    o.String("kind", WordsOf(e.kind).json)
        .String("time", tempo::IsoDateText(gmt.day) + " " + tempo::SecondText(gmt.second));
    if (e.kind == Kind::kPerihelion || e.kind == Kind::kAphelion) o.Raw("distance_au", text::FixedText(e.distance_au, 9));
    if (e.kind == Kind::kPerigee || e.kind == Kind::kApogee) o.Raw("distance_km", text::FixedText(e.distance_km, 1));
    out << between << "  " << o.Text();
    between = ",\n";
  }
  out << (events.empty() ? "]\n" : "\n]\n");
}

}  // namespace report
