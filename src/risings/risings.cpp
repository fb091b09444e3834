// Rise, transit, set and twilight over a span of GMT minutes, from either sky.
#include "risings/risings.h"

#include <cmath>
#include <functional>
#include <vector>

#include "base/units.h"
#include "precise/precise.h"
#include "precise_chart/precise_sky.h"
#include "search/search.h"
#include "time/gmt.h"

namespace risings {
namespace {

using ephemeris::kBodyRows;

constexpr double kDegree = units::kRadPerDeg;

bool IsBody(const ephemeris::BodyRow& row) { return row.body != astro::Body::AntiSolar; }

// ---- The chart's sky, minute by minute -------------------------------------

// The first minute in [0, count) whose value is on the other side of
// `level` from the minute before (rising: from < level to >= level).
std::optional<int> FirstCrossing(const std::vector<double>& values, double level, bool rising) {
  // values[0] is the minute before the span.
  for (std::size_t i = 1; i + 1 < values.size(); ++i) {
    const bool before = values[i - 1] >= level;
    const bool now = values[i] >= level;
    if (rising ? (!before && now) : (before && !now)) return static_cast<int>(i) - 1;
  }
  return std::nullopt;
}

// Above (or below) `level` at every minute of the span.
bool AllAtOrAbove(const std::vector<double>& values, double level) {
  for (std::size_t i = 1; i + 1 < values.size(); ++i) {
    if (!(values[i] >= level)) return false;
  }
  return true;
}
bool AllBelow(const std::vector<double>& values, double level) {
  for (std::size_t i = 1; i + 1 < values.size(); ++i) {
    if (!(values[i] < level)) return false;
  }
  return true;
}

DayEvents ChartDayEvents(const astro::ObserverSite& site, const Span& span) {
  // Every minute of the span, with the one before and the one after.
  const std::size_t count = static_cast<std::size_t>(span.minutes) + 2;
  std::vector<ephemeris::Ephemeris> minutes;
  minutes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    minutes.push_back(ephemeris::ComputeEphemeris(site, MinuteEpoch(span, static_cast<int>(i) - 1), false));
  }
  DayEvents events;
  std::vector<double> alt(count);
  for (std::size_t b = 0; b < kBodyRows.size(); ++b) {
    if (!IsBody(kBodyRows[b])) continue;
    for (std::size_t i = 0; i < count; ++i) alt[i] = minutes[i].bodies[b].chart.alt_deg;
    BodyDay day;
    day.rise = FirstCrossing(alt, 0.0, true);
    day.set = FirstCrossing(alt, 0.0, false);
    if (day.rise) day.rise_az_deg = ephemeris::ChartAzimuth(minutes[*day.rise + 1].bodies[b].chart);
    if (day.set) day.set_az_deg = ephemeris::ChartAzimuth(minutes[*day.set + 1].bodies[b].chart);
    // The culmination: the first minute of greatest altitude among those at
    // least as high as both neighbours.
    for (std::size_t i = 1; i + 1 < count; ++i) {
      if (!(alt[i] >= alt[i - 1] && alt[i] >= alt[i + 1])) continue;
      if (!day.transit || alt[i] > day.transit_alt_deg) {
        day.transit = static_cast<int>(i) - 1;
        day.transit_alt_deg = alt[i];
      }
    }
    if (!day.rise && !day.set) {
      day.alwaysUp = AllAtOrAbove(alt, 0.0);
      day.alwaysDown = AllBelow(alt, 0.0);
    }
    events.bodies[b] = day;
  }
  for (std::size_t i = 0; i < count; ++i) alt[i] = minutes[i].bodies[0].chart.alt_deg;  // the Sun
  for (std::size_t t = 0; t < kTwilightDepths_deg.size(); ++t) {
    Twilight& twilight = events.twilights[t];
    const double depth = kTwilightDepths_deg[t];
    twilight.depth_deg = depth;
    twilight.dawn = FirstCrossing(alt, depth, true);
    twilight.dusk = FirstCrossing(alt, depth, false);
    if (!twilight.dawn && !twilight.dusk) {
      twilight.alwaysAbove = AllAtOrAbove(alt, depth);
      twilight.alwaysBelow = AllBelow(alt, depth);
    }
  }
  return events;
}

// ---- The precise sky, by root finding ---------------------------------------

constexpr double kScanStep_s = 600.0;
constexpr double kHalfMinute_s = 30.0;

double WrappedDegrees180(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// The body's hour angle, degrees in (-180, 180].
double HourAngle(const precise::Sky& sky, const precise::BodyPlace& p) {
  return WrappedDegrees180((sky.last_h - p.ra_h) * units::kDegPerHour);
}

// Geocentric altitude of the centre, degrees (the standard altitudes are
// meant for it: the Moon's parallax is in its own).
double GeocentricAltitude(const precise::Sky& sky, const precise::BodyPlace& p) {
  const double phi = sky.observer.latitude_deg * kDegree;
  const double dec = p.dec_deg * kDegree;
  const double h = HourAngle(sky, p) * kDegree;
  const double s = std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h);
  return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kDegree;
}

double StandardAltitude(precise::Body body, const precise::BodyPlace& p) {
  if (body == precise::Body::kSun) return -0.8333;
  if (body == precise::Body::kMoon) {
    const double parallax = std::asin(units::kEarthEquatorialRadius_km / (p.dist_au * precise::kKmPerAu)) / kDegree;
    return 0.7275 * parallax - 0.5667;
  }
  return -0.5667;
}

// The day's scan on the fast theory and the crossings narrowed on the full
// one. The scan runs from half a minute before the span to its end: an
// instant is listed at its nearest minute, and those of [-30 s, 0) round to
// the span's first minute.
class PreciseDay {
 public:
  PreciseDay(const astro::ObserverSite& site, const Span& span, const precise::Instant& start)
      : span_(span), start_(start) {
    observer_.latitude_deg = site.latitude_deg;
    observer_.longitude_deg = site.longitude_deg;
    times_.push_back(-kHalfMinute_s);
    for (const double t : search::ScanNodes(0.0, span.minutes * 60.0, kScanStep_s)) times_.push_back(t);
    for (const double t : times_) {
      fast_.push_back(precise::ComputeSky(InstantAt(t), observer_, precise::Theory::kFast));
    }
  }

  using Measure = std::function<double(const precise::Sky&)>;

  // The first instant (seconds from the span's start) at which `f` goes from
  // negative to >= 0 (rising) or from >= 0 to negative, to a second on the
  // full theory.
  search::Root FirstCrossing(const Measure& f, search::Direction direction) const {
    search::Scan scan{times_, {}};
    for (const precise::Sky& sky : fast_) scan.value.push_back(f(sky));
    return search::FirstCrossing(
        scan, [&](double t) { return f(FullSky(t)); }, direction, 1.0);
  }

  // Sign of `f` at every scanned instant: all >= 0, or all < 0.
  bool AllAtOrAbove(const Measure& f) const {
    for (const precise::Sky& sky : fast_) {
      if (!(f(sky) >= 0.0)) return false;
    }
    return true;
  }
  bool AllBelow(const Measure& f) const {
    for (const precise::Sky& sky : fast_) {
      if (!(f(sky) < 0.0)) return false;
    }
    return true;
  }

  precise::Sky FullSky(double seconds) const {
    return precise::ComputeSky(InstantAt(seconds), observer_, precise::Theory::kFull);
  }

  // The listed minute of a crossing: its nearest minute, none when that is
  // the next span's first (the instant is in the span's last half minute).
  std::optional<int> MinuteOf(const search::Root& root) const {
    if (!root.found()) return std::nullopt;
    const int minute = static_cast<int>(std::floor(root.t / 60.0 + 0.5));
    if (minute >= span_.minutes) return std::nullopt;
    return std::max(minute, 0);
  }

 private:
  precise::Instant InstantAt(double seconds) const {
    precise::Instant i = start_;
    i.ut1_mjd_days += seconds / 86400.0;
    i.tt_mjd_days += seconds / 86400.0;
    return i;
  }

  Span span_;
  precise::Instant start_;
  precise::Observer observer_;
  std::vector<double> times_;
  std::vector<precise::Sky> fast_;
};

std::optional<DayEvents> PreciseDayEvents(const astro::ObserverSite& site, const Span& span) {
  const base::Result<precise::Instant> start = tempo::PreciseInstant(span.day, span.minute * 60.0);
  const tempo::CivilTime last = tempo::ToGmt(tempo::FromGmt(span.day, (std::int64_t{span.minute} + span.minutes) * 60));
  if (!start || !tempo::PreciseInstant(last.day, 0.0)) return std::nullopt;
  const PreciseDay day(site, span, *start);
  const precise::Sky first_sky = day.FullSky(0.0);
  DayEvents events;
  events.precise = true;
  for (std::size_t b = 0; b < kBodyRows.size(); ++b) {
    const ephemeris::BodyRow& row = kBodyRows[b];
    if (!IsBody(row)) continue;
    const precise::Body body = row.body ? *precise_chart::PreciseBodyOf(*row.body) : precise::Body::kMoon;
    if (!first_sky[body].available) continue;
    const PreciseDay::Measure above = [body](const precise::Sky& sky) {
      const precise::BodyPlace& p = sky[body];
      return GeocentricAltitude(sky, p) - StandardAltitude(body, p);
    };
    const PreciseDay::Measure hourAngle = [body](const precise::Sky& sky) {
      return HourAngle(sky, sky[body]);
    };
    BodyDay result;
    const search::Root rise = day.FirstCrossing(above, search::Direction::kRising);
    if ((result.rise = day.MinuteOf(rise))) result.rise_az_deg = day.FullSky(rise.t)[body].az_deg;
    const search::Root set = day.FirstCrossing(above, search::Direction::kFalling);
    if ((result.set = day.MinuteOf(set))) result.set_az_deg = day.FullSky(set.t)[body].az_deg;
    // The hour angle jumps from 180 to -180 at the lower meridian: a falling
    // step, never a rising crossing.
    const search::Root transit = day.FirstCrossing(hourAngle, search::Direction::kRising);
    if ((result.transit = day.MinuteOf(transit))) result.transit_alt_deg = day.FullSky(transit.t)[body].alt_deg;
    if (!result.rise && !result.set) {
      result.alwaysUp = day.AllAtOrAbove(above);
      result.alwaysDown = day.AllBelow(above);
    }
    events.bodies[b] = result;
  }
  for (std::size_t t = 0; t < kTwilightDepths_deg.size(); ++t) {
    Twilight& twilight = events.twilights[t];
    const double depth = kTwilightDepths_deg[t];
    twilight.depth_deg = depth;
    const PreciseDay::Measure below = [depth](const precise::Sky& sky) {
      return GeocentricAltitude(sky, sky[precise::Body::kSun]) - depth;
    };
    twilight.dawn = day.MinuteOf(day.FirstCrossing(below, search::Direction::kRising));
    twilight.dusk = day.MinuteOf(day.FirstCrossing(below, search::Direction::kFalling));
    if (!twilight.dawn && !twilight.dusk) {
      twilight.alwaysAbove = day.AllAtOrAbove(below);
      twilight.alwaysBelow = day.AllBelow(below);
    }
  }
  return events;
}

}  // namespace

astro::ObservationEpoch MinuteEpoch(const Span& span, int m) {
  return tempo::ChartEpoch(span.day, std::int64_t{span.minute} + m);
}

DayEvents ComputeDayEvents(const astro::ObserverSite& site, const Span& span, bool precise) {
  if (precise) {
    if (std::optional<DayEvents> events = PreciseDayEvents(site, span)) return *events;
  }
  return ChartDayEvents(site, span);
}

}  // namespace risings
