// The eclipse finder: the minute-by-minute test of the chart (or of the
// precise sky), skipped over stretches where a bound on the measures' speed
// proves no eclipse can be shown.
#include "eclipses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "astro/calendar.h"
#include "astro/sky.h"
#include "precise/precise.h"

namespace app {
namespace {

constexpr int kMinutesPerDay = 1440;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// What one minute shows, and how many following minutes surely show nothing.
struct MinuteProbe {
  bool solar = false;
  bool lunar = false;
  EclipseKind lunarKind = EclipseKind::LunarPartial;
  double solarMeasure = 0.0;
  double lunarMeasure = 0.0;
  double sunAltitude = 0.0;
  double moonAltitude = 0.0;
  double skip = 0.0;  // minutes after this one free of any eclipse
};

// Minutes a margin (degrees) lasts at `rate` degrees per hour; 0 when the
// margin is not positive or not a number.
double MinutesOf(double margin, double rate) {
  if (!(margin > 0.0)) return 0.0;
  return margin / rate * 60.0;
}

// The chart's test. Rates (degrees per hour, with margin): the Moon moves
// against the Sun or the anti-solar point by at most 0.7; the parallax term of
// the separation changes by at most 0.3; altitudes by at most 15.7. The
// float noise of the measures grows with the day count.
MinuteProbe ProbeChart(const astro::ObserverSite& site, const astro::ObservationEpoch& epoch) {
  const astro::EclipseSky sky = astro::ComputeEclipseSky(site, epoch);
  const astro::EclipseMeasures& e = sky.eclipse;
  MinuteProbe p;
  p.sunAltitude = sky.sun.sun.chart.alt;
  p.moonAltitude = sky.moon.chart.alt;
  p.solar = e.solar && sky.sun.sun.chart.alt >= 0.0f;
  p.lunar = e.lunarShown && sky.moon.chart.alt >= 0.0f;
  p.lunarKind = e.lunarGrade == 2 ? EclipseKind::LunarTotal : EclipseKind::LunarPartial;
  p.solarMeasure = e.separation;
  p.lunarMeasure = e.shadowDistance;
  if (p.solar || p.lunar) return p;

  const double t = static_cast<double>(sky.clock.dayCount) + epoch.hours / 24.0;
  // Rounding of the day argument and of the Moon's mean motions (float).
  const double noise = 4e-6 * std::fabs(t) + 0.05;
  const double altitudeJump = 3.0;  // sidereal time steps at the turn of a year

  // Solar: the separation with the longitude difference taken modulo 360
  // (the longitudes are not reduced) is continuous and no larger than the
  // separation itself.
  const double dl = static_cast<double>(sky.sun.longitude) - sky.moon.longitude;
  const double sep = e.separation;
  const double beta2 = std::max(0.0, sep * sep - dl * dl);
  const double w = std::fabs(std::remainder(dl, 360.0));
  const double wrapped = std::sqrt(w * w + beta2);
  const double solarSkip =
      std::max(MinutesOf(wrapped - astro::kSolarEclipseLimit - noise, 1.5),
               MinutesOf(-p.sunAltitude - altitudeJump - noise, 16.0));

  // Lunar: a full Moon (|k| > 9.9: the elongation within 11.48 degrees of
  // 180), within 1.1 degrees of the anti-solar point (the chart distance is at
  // least twice the angle, the projection stretching only), and up.
  const double k = std::fabs(sky.moon.phase);
  const double cosPhi = std::clamp(k / 5.0 - 1.0, -1.0, 1.0);
  const double phi = std::acos(cosPhi) / kDeg;
  const astro::BodyState& anti = sky.sun.antiSolar;
  const double d1 = sky.moon.dec * kDeg;
  const double d2 = anti.dec * kDeg;
  const double dra = (static_cast<double>(sky.moon.ra) - anti.ra) * kDeg;
  const double cosSep = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(dra);
  const double angle = std::acos(std::clamp(cosSep, -1.0, 1.0)) / kDeg;
  const double lunarSkip =
      std::max({MinutesOf(phi - 11.48 - 0.5 - noise, 1.0),
                MinutesOf(angle - 1.1 - 0.3 - noise, 1.0),
                MinutesOf(-p.moonAltitude - altitudeJump - noise, 16.0)});
  p.skip = std::min(solarSkip, lunarSkip);
  return p;
}

// The precise test: an eclipse of the real sky with its body up. Rates: the
// topocentric Sun-Moon distance changes by at most 1.0 degree per hour, the
// Moon's distance from the shadow's axis by 0.7.
MinuteProbe ProbePrecise(const precise::Instant& instant, const precise::Observer& observer) {
  const precise::Sky sky = precise::ComputeSky(instant, observer);
  MinuteProbe p;
  p.sunAltitude = sky[precise::Body::kSun].alt_deg;
  p.moonAltitude = sky[precise::Body::kMoon].alt_deg;
  p.solar = sky.solar.kind != precise::SolarEclipseKind::kNone;
  p.lunar = sky.lunar.kind != precise::LunarEclipseKind::kNone;
  switch (sky.lunar.kind) {
    case precise::LunarEclipseKind::kTotal: p.lunarKind = EclipseKind::LunarTotal; break;
    case precise::LunarEclipseKind::kPartial: p.lunarKind = EclipseKind::LunarPartial; break;
    default: p.lunarKind = EclipseKind::LunarPenumbral; break;
  }
  p.solarMeasure = sky.solar.separation_deg;
  p.lunarMeasure = sky.lunar.shadow_distance_deg;
  if (p.solar || p.lunar) return p;
  const double solarSkip = std::max(
      MinutesOf(sky.solar.separation_deg - sky.solar.sun_semidiameter_deg -
                    sky.solar.moon_semidiameter_deg - 0.05, 1.5),
      MinutesOf(-p.sunAltitude - 0.5, 16.0));
  const double lunarSkip = std::max(
      MinutesOf(sky.lunar.shadow_distance_deg - sky.lunar.penumbra_radius_deg -
                    sky.lunar.moon_semidiameter_deg - 0.05, 1.0),
      MinutesOf(-p.moonAltitude - 0.5, 16.0));
  p.skip = std::min(solarSkip, lunarSkip);
  return p;
}

int KindRank(EclipseKind kind) { return static_cast<int>(kind); }

// One kind of event being followed.
struct OpenEvent {
  bool open = false;
  EclipseEvent event;

  void Update(bool on, EclipseKind kind, double measure, double altitude,
              const EclipseMoment& now, const EclipseMoment& previous,
              std::vector<EclipseEvent>& out) {
    if (!on) {
      Close(previous, out);
      return;
    }
    if (!open) {
      open = true;
      event = {kind, now, now, now, measure, altitude};
      return;
    }
    if (KindRank(kind) > KindRank(event.kind)) event.kind = kind;
    if (measure < event.measure) {
      event.best = now;
      event.measure = measure;
      event.altitude = altitude;
    }
  }
  void Close(const EclipseMoment& last, std::vector<EclipseEvent>& out) {
    if (!open) return;
    event.end = last;
    out.push_back(event);
    open = false;
  }
};

bool Search(const EclipseSearch& s, bool skipping, std::vector<EclipseEvent>& events,
            std::string& error) {
  events.clear();
  const std::int64_t days = DaysBetween(s.from, s.to) + 1;
  if (days <= 0) return true;
  const precise::Observer observer{s.site.latitude, s.site.longitude, 0.0};
  CivilDay day = s.from;
  std::int64_t dayIndex = 0;
  int minute = 0;
  EclipseMoment previous{day, 0};
  OpenEvent solar;
  OpenEvent lunar;
  std::vector<EclipseEvent> found;
  while (dayIndex < days) {
    const EclipseMoment now{day, minute};
    MinuteProbe p;
    const astro::ObservationEpoch epoch = MinuteEpoch(day, minute);
    if (s.precise) {
      const std::optional<precise::Instant> instant = precise::InstantFromCivil(
          {static_cast<double>(day.year), static_cast<double>(day.month),
           static_cast<double>(day.day), minute / 60.0});
      if (!instant) {
        error = "the precise mode covers the years -4800 to 9999 only";
        return false;
      }
      p = ProbePrecise(*instant, observer);
    } else {
      p = ProbeChart(s.site, epoch);
    }
    solar.Update(p.solar, EclipseKind::Solar, p.solarMeasure, p.sunAltitude, now, previous,
                 found);
    lunar.Update(p.lunar, p.lunarKind, p.lunarMeasure, p.moonAltitude, now, previous, found);
    previous = now;
    // The next minute to evaluate.
    std::int64_t step = 1;
    if (skipping && p.skip >= 1.0) {
      step += static_cast<std::int64_t>(std::min(p.skip, 1e12));
    }
    std::int64_t next = minute + step;
    if (step > 1) {
      // Skipped minutes show nothing: the last one is the end of nothing.
      solar.Close(previous, found);
      lunar.Close(previous, found);
    }
    while (next >= kMinutesPerDay && dayIndex < days) {
      next -= kMinutesPerDay;
      day = NextDay(day);
      ++dayIndex;
    }
    minute = static_cast<int>(next);
  }
  solar.Close(previous, found);
  lunar.Close(previous, found);
  std::stable_sort(found.begin(), found.end(), [](const EclipseEvent& a, const EclipseEvent& b) {
    const std::int64_t da = DaysBetween(b.start.day, a.start.day);
    if (da != 0) return da < 0;
    if (a.start.minute != b.start.minute) return a.start.minute < b.start.minute;
    return a.kind == EclipseKind::Solar && b.kind != EclipseKind::Solar;
  });
  events = std::move(found);
  return true;
}

bool LeapInCount(int year) { return astro::IsLeapYear(static_cast<float>(year < 0 ? year + 1 : year)); }

// Days from 1 March of astronomical year 0 (1 BC) to a day.
std::int64_t DayNumber(CivilDay d) {
  std::int64_t y = d.year < 0 ? d.year + 1 : d.year;  // astronomical year
  std::int64_t m = d.month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m - 3) + 2) / 5 + d.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

std::string Pad2(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && LeapInCount(year)) return 29;
  return kDays[(month - 1) % 12];
}

CivilDay NextDay(CivilDay d) {
  if (d.day < DaysInMonth(d.year, d.month)) return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year == -1 ? 1 : d.year + 1, 1, 1};
}

std::int64_t DaysBetween(CivilDay from, CivilDay to) { return DayNumber(to) - DayNumber(from); }

astro::ObservationEpoch MinuteEpoch(CivilDay day, int minuteOfDay) {
  // As the time dialogue: hours + minutes / 60, in single precision.
  const float hours = static_cast<float>(minuteOfDay / 60) +
                      static_cast<float>(minuteOfDay % 60) / 60.0f;
  return {static_cast<float>(day.year), static_cast<float>(day.month),
          static_cast<float>(day.day), hours};
}

bool FindEclipses(const EclipseSearch& search, std::vector<EclipseEvent>& events,
                  std::string& error) {
  return Search(search, true, events, error);
}

bool ScanEclipses(const EclipseSearch& search, std::vector<EclipseEvent>& events,
                  std::string& error) {
  return Search(search, false, events, error);
}

std::string MomentDate(const EclipseMoment& m) {
  return std::to_string(m.day.year) + "-" + Pad2(m.day.month) + "-" + Pad2(m.day.day);
}

std::string MomentTime(const EclipseMoment& m) {
  return Pad2(m.minute / 60) + ":" + Pad2(m.minute % 60);
}

}  // namespace app
