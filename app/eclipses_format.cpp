// The eclipse list written out: the French table and the JSON array.
#include <cstdio>

#include "eclipses.h"

namespace app {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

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

std::string Json(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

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
    std::string measure;
    if (solar) {
      measure = "écart soleil-lune " + Fixed(e.measure, 3) + "°";
    } else if (s.precise) {
      measure = "écart lune-axe de l'ombre " + Fixed(e.measure, 3) + "°";
    } else {
      measure = "écart lune-ombre de la terre " + Fixed(e.measure, 3) + " unités de carte";
    }
    out << FrenchKind(e.kind) << "\n"
        << "  début " << Moment(e.start) << ", fin " << Moment(e.end) << ", maximum "
        << Moment(e.best) << "\n"
        << "  " << measure << ", hauteur " << (solar ? "du soleil " : "de la lune ")
        << Fixed(e.altitude, 2) << "°\n";
  }
}

void WriteEclipseJson(const std::vector<EclipseEvent>& events, std::ostream& out) {
  out << "[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const EclipseEvent& e = events[i];
    out << (i == 0 ? "\n" : ",\n") << "  {\"kind\": \"" << JsonKind(e.kind)
        << "\", \"start\": \"" << MomentDate(e.start) << " " << MomentTime(e.start)
        << "\", \"end\": \"" << MomentDate(e.end) << " " << MomentTime(e.end)
        << "\", \"best\": \"" << MomentDate(e.best) << " " << MomentTime(e.best)
        << "\", \"measure\": " << Json(e.measure) << ", \"altitude\": " << Json(e.altitude)
        << "}";
  }
  out << (events.empty() ? "]\n" : "\n]\n");
}

}  // namespace app
