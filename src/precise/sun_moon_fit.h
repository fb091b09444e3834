// The Sun-Moon sky of ComputeSunMoonSky at the cost of its geometry: the
// slowly varying parts of the theory (the apparent geocentric vectors of the
// Sun and the Moon, which carry the Earth's position and velocity,
// precession, nutation and aberration; the true obliquity; the equation of
// the origins, GAST = ERA(UT1) - EO) are fitted by Chebyshev polynomials over
// spans of kSpanDays of TT laid out around each syzygy, from the theory at
// each span's kNodes nodes, the Earth's own orientation (its state,
// precession-nutation, the obliquity and the sidereal time) being evaluated
// at kOrientationNodes nodes and interpolated to those; the Earth rotation
// angle, the observer and everything seen from it (places, altitudes,
// semi-diameters, eclipses, phase) are computed at the instant itself by the
// code ComputeSunMoonSky uses.
//
// Every angle of the result is within kMaxErrorDeg of ComputeSunMoonSky's
// for the same theory (checked over -4000 to 9000 by the tests; the
// interpolation error itself is below 0.001"). The star frame is left empty.
// The value at an instant depends only on the instant, the observer and the
// theory (each span's fit is fixed by its nodes, a span made ahead being the
// same to the bit), never on the calls before: the cache only saves work.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "precise/precise.h"

namespace precise {

class SunMoonFit {
 public:
  static constexpr double kSpanDays = 0.5;
  static constexpr int kNodes = 5;
  // The orientation (the Earth's state, precession-nutation, obliquity,
  // sidereal time) changes slowly enough to be evaluated in full at fewer
  // nodes and interpolated to the Moon's.
  static constexpr int kOrientationNodes = 4;
  static constexpr double kMaxErrorDeg = 2e-6;  // 0.007"
  // The fitted quantities: Sun (3) and Moon (3) vectors, au; true obliquity
  // and equation of the origins, radians.
  static constexpr int kValues = 8;

  // One span: span `index` of syzygy `syzygy` (0: the one centred on it,
  // whose instant is `syzygy_tt`, TT, MJD days), Chebyshev coefficients of
  // each fitted quantity over it.
  struct Span {
    std::int64_t syzygy = 0;
    std::int64_t index = 0;
    double syzygy_tt = 0.0;
    bool beyond_span = false;  // of a theory's years
    std::array<std::array<double, kNodes>, kValues> coefficients{};
  };

  // `ahead`: spans made beforehand by FitSpan for this theory, in (syzygy,
  // index) order, used instead of fitting them again (they must outlive the
  // fit).
  explicit SunMoonFit(Theory theory = Theory::kFull, std::span<const Span> ahead = {})
      : theory_(theory), ahead_(ahead) {}

  // ComputeSunMoonSky(instant, observer, theory), interpolated.
  Sky At(const Instant& instant, const Observer& observer);

  // Whether the span of `instant` is fitted already (At costs only the
  // geometry then).
  bool Covers(const Instant& instant) const;

  // The span `instant` belongs to: its first and last TT, MJD days. Spans
  // are laid out kSpanDays apart around each syzygy (new or full moon), one
  // centred on it, so that an eclipse seen from one place, within hours of
  // its syzygy, is fitted by one span.
  static std::array<double, 2> SpanBoundsTT(const Instant& instant);

  // Syzygy n: the new moon (n even) or the full moon (n odd) nearest the
  // mean one of that number (0: the new moon of 2000-01-06), and the number
  // of the mean syzygy nearest TT `tt`.
  static double SyzygyTT(std::int64_t n);
  static std::int64_t SyzygyNear(double tt);

  // Full evaluations made by a fit: the Sun and the Moon (kNodes a span), the
  // orientation (kOrientationNodes a span).
  struct Counts {
    std::int64_t nodes = 0;
    std::int64_t orientations = 0;
  };
  // The span `index` of syzygy `syzygy` (at `syzygy_tt`, SyzygyTT's), fitted.
  static Span FitSpan(Theory theory, std::int64_t syzygy, double syzygy_tt, std::int64_t index,
                      Counts* counts = nullptr);

  // Evaluations of the Sun and the Moon made so far (kNodes per span fitted).
  std::int64_t node_evaluations() const { return counts_.nodes; }
  // Full evaluations of the orientation (kOrientationNodes per span).
  std::int64_t orientation_evaluations() const { return counts_.orientations; }

 private:
  struct Cached {
    Span span;
    bool filled = false;
  };
  // The spans made ahead for syzygy `syzygy`, in order of index.
  std::span<const Span> AheadOf(std::int64_t syzygy) const;
  const Span* Find(double tt) const;
  const Span& SpanOf(double tt);

  Theory theory_;
  std::span<const Span> ahead_;
  static constexpr int kCached = 8;
  std::array<Cached, kCached> cache_{};
  int next_ = 0;
  Counts counts_;
};

}  // namespace precise
