// Rise, transit, set and twilight over a span of GMT minutes, from either sky.
#include "risings/risings.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "precise/precise.h"
#include "precise_sky/precise_sky.h"

namespace risings {
namespace {

using precise_sky::kBodyRows;

constexpr double kDegree = std::numbers::pi / 180.0;

bool IsBody(const precise_sky::BodyRow& row) { return row.body != astro::Body::AntiSolar; }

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

constexpr int kScanStep_s = 600;

double WrappedDegrees180(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// The body's hour angle, degrees in (-180, 180].
double HourAngle(const precise::Sky& sky, const precise::BodyPlace& p) {
  return WrappedDegrees180((sky.last_h - p.ra_h) * 15.0);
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
    const double parallax = std::asin(6378.137 / (p.dist_au * precise::kKmPerAu)) / kDegree;
    return 0.7275 * parallax - 0.5667;
  }
  return -0.5667;
}

class PreciseDay {
 public:
  PreciseDay(const astro::ObserverSite& site, const Span& span, const precise::Instant& start)
      : span_(span), start_(start) {
    observer_.latitude_deg = site.latitude_deg;
    observer_.longitude_deg = site.longitude_deg;
    for (int s = 0;; s += kScanStep_s) {
      const int at = std::min(s, span.minutes * 60);
      times_.push_back(at);
      fast_.push_back(precise::ComputeSky(InstantAt(at), observer_, precise::Theory::kFast));
      if (at == span.minutes * 60) break;
    }
  }

  using Measure = std::function<double(const precise::Sky&)>;

  // The first instant (seconds from the span's start) at which `f` goes from
  // negative to >= 0 (rising) or from >= 0 to negative, refined with the
  // full theory; nothing when none.
  std::optional<double> FirstCrossing(const Measure& f, bool rising, bool hourAngle = false) const {
    for (std::size_t i = 1; i < times_.size(); ++i) {
      const double a = f(fast_[i - 1]);
      const double b = f(fast_[i]);
      // An hour angle jumps by 360 degrees at the lower meridian: no crossing.
      if (hourAngle && std::fabs(a - b) > 180.0) continue;
      if (rising ? !(a < 0.0 && b >= 0.0) : !(a >= 0.0 && b < 0.0)) continue;
      if (const std::optional<double> root = Refine(f, times_[i - 1], times_[i])) return root;
    }
    return std::nullopt;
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

 private:
  precise::Instant InstantAt(double seconds) const {
    precise::Instant i = start_;
    i.ut1_mjd_days += seconds / 86400.0;
    i.tt_mjd_days += seconds / 86400.0;
    return i;
  }

  // Regula falsi (Illinois) on the full theory to a second; nothing when the
  // full theory does not see the crossing the fast one saw (a grazing body).
  std::optional<double> Refine(const Measure& f, double a, double b) const {
    double fa = f(FullSky(a));
    double fb = f(FullSky(b));
    if ((fa < 0.0) == (fb < 0.0)) return std::nullopt;
    int side = 0;
    for (int iteration = 0; iteration < 40 && b - a > 1.0; ++iteration) {
      double c = (a * fb - b * fa) / (fb - fa);
      if (!(c > a && c < b)) c = 0.5 * (a + b);
      const double fc = f(FullSky(c));
      if ((fc < 0.0) == (fa < 0.0)) {
        a = c;
        fa = fc;
        if (side == -1) fb *= 0.5;
        side = -1;
      } else {
        b = c;
        fb = fc;
        if (side == 1) fa *= 0.5;
        side = 1;
      }
    }
    return 0.5 * (a + b);
  }

  Span span_;
  precise::Instant start_;
  precise::Observer observer_;
  std::vector<double> times_;
  std::vector<precise::Sky> fast_;
};

// The minute of an instant of the span, rounded, within the span.
int MinuteOf(double seconds, const Span& span) {
  const int minute = static_cast<int>(std::floor(seconds / 60.0 + 0.5));
  return std::min(std::max(minute, 0), span.minutes - 1);
}

std::optional<DayEvents> PreciseDayEvents(const astro::ObserverSite& site, const Span& span) {
  const astro::ObservationEpoch first = MinuteEpoch(span, 0);
  const base::Result<precise::Instant> start = precise::InstantFromCivil(
      {first.year, first.month, first.day, static_cast<double>(span.minute) / 60.0});
  const astro::ObservationEpoch last = MinuteEpoch(span, span.minutes);
  if (!start || !precise::InstantFromCivil({last.year, last.month, last.day, 0.0})) {
    return std::nullopt;
  }
  const PreciseDay day(site, span, *start);
  const precise::Sky first_sky = day.FullSky(0.0);
  DayEvents events;
  events.precise = true;
  for (std::size_t b = 0; b < kBodyRows.size(); ++b) {
    const precise_sky::BodyRow& row = kBodyRows[b];
    if (!IsBody(row)) continue;
    const precise::Body body = row.body ? *precise_sky::PreciseBodyOf(*row.body) : precise::Body::kMoon;
    if (!first_sky[body].available) continue;
    const PreciseDay::Measure above = [body](const precise::Sky& sky) {
      const precise::BodyPlace& p = sky[body];
      return GeocentricAltitude(sky, p) - StandardAltitude(body, p);
    };
    const PreciseDay::Measure hourAngle = [body](const precise::Sky& sky) {
      return HourAngle(sky, sky[body]);
    };
    BodyDay result;
    if (const std::optional<double> s = day.FirstCrossing(above, true)) {
      result.rise = MinuteOf(*s, span);
      result.rise_az_deg = day.FullSky(*s)[body].az_deg;
    }
    if (const std::optional<double> s = day.FirstCrossing(above, false)) {
      result.set = MinuteOf(*s, span);
      result.set_az_deg = day.FullSky(*s)[body].az_deg;
    }
    if (const std::optional<double> s = day.FirstCrossing(hourAngle, true, true)) {
      result.transit = MinuteOf(*s, span);
      result.transit_alt_deg = day.FullSky(*s)[body].alt_deg;
    }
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
    if (const std::optional<double> s = day.FirstCrossing(below, true)) twilight.dawn = MinuteOf(*s, span);
    if (const std::optional<double> s = day.FirstCrossing(below, false)) twilight.dusk = MinuteOf(*s, span);
    if (!twilight.dawn && !twilight.dusk) {
      twilight.alwaysAbove = day.AllAtOrAbove(below);
      twilight.alwaysBelow = day.AllBelow(below);
    }
  }
  return events;
}

}  // namespace

astro::ObservationEpoch MinuteEpoch(const Span& span, int m) {
  return astro::MinuteEpoch(span.day, std::int64_t{span.minute} + m);
}

DayEvents ComputeDayEvents(const astro::ObserverSite& site, const Span& span, bool precise) {
  if (precise) {
    if (std::optional<DayEvents> events = PreciseDayEvents(site, span)) return *events;
  }
  return ChartDayEvents(site, span);
}

}  // namespace risings
