// An independent, step-by-step reading of the computations of the Sun, the
// planets, the Moon, the chart projection, the precession and the inverse
// projection, for the tests to check the program against. It shares no code
// with the program (only the calendar's day count and sidereal time are taken
// from it as inputs). Each line follows one written step:
//   - every stored value is a float, and float op float is a float;
//   - an operation with a double constant (a long pi, the Moon's periods and
//     amplitudes, the orbit's year lengths, 23.82) is done in double and
//     rounded where its result is stored;
//   - sin, cos, tan, atan and sqrt take a float, are evaluated in double and
//     are stored as a float, except in the chart-plane projection and in the
//     inverse projection's sine of the declination, stated wholly in double;
//   - "x * 180 / pi" and "pi * x / 180" are evaluated left to right.
#pragma once

#include <cmath>

namespace reading {

using f32 = float;
using f64 = double;

// Other readings of single steps, for the tests to show that a case tells the
// written reading from another one. 0 is the reading as written.
enum Departure : unsigned {
  kAsWritten = 0,
  kMoonTurnsInDouble = 1u << 1,        // 360 x d of the Moon's mean motions in double
  kTrueAnomalyInDouble = 1u << 2,      // 2 x atan x 180 of the orbit in double
  kRadiansKeptDouble = 1u << 3,        // radians from a double pi not rounded to float
  kDegreesInDouble = 1u << 4,          // atan x 180 in double before dividing by a double pi
  kInnerSumInDouble = 1u << 5,         // 180 + L of the inner planets in double
  kObliquityConstantsDouble = 1u << 6, // 1.1915, 6236.68, 23.1085 as doubles
  kProjectionSineStored = 1u << 7,     // sin and cos of the projection rounded before x rho
  kPivotStored = 1u << 8,              // X - 23.82 of the precession rounded to float
  kInverseSinesStored = 1u << 10,      // the inverse projection's sines rounded to float
  kInverseRootDouble = 1u << 11,       // sqrt(1 - s^2) of the inverse projection in double
};
inline bool Has(unsigned dep, Departure d) { return (dep & d) != 0; }

// A radian value from a double pi: rounded to float as written.
inline f64 RadD(f64 pi, f32 deg, unsigned dep) {
  const f64 r = pi * deg / 180.0;
  return Has(dep, kRadiansKeptDouble) ? r : static_cast<f64>(static_cast<f32>(r));
}
// atan x 180 / pi with a double pi: the product a float as written.
inline f64 DegD(f32 at, f64 pi, unsigned dep) {
  if (Has(dep, kDegreesInDouble)) return static_cast<f64>(at) * 180.0 / pi;
  const f32 times180 = at * 180.0f;
  return times180 / pi;
}
inline f32 sind_(f64 x) { return static_cast<f32>(std::sin(x)); }
inline f32 cosd_(f64 x) { return static_cast<f32>(std::cos(x)); }
inline f32 tand_(f64 x) { return static_cast<f32>(std::tan(x)); }

// Function values: argument a float, evaluated in double, stored float.
inline f32 sinf_(f32 x) { return static_cast<f32>(std::sin(static_cast<f64>(x))); }
inline f32 cosf_(f32 x) { return static_cast<f32>(std::cos(static_cast<f64>(x))); }
inline f32 tanf_(f32 x) { return static_cast<f32>(std::tan(static_cast<f64>(x))); }
inline f32 atanf_(f32 x) { return static_cast<f32>(std::atan(static_cast<f64>(x))); }
inline f32 sqrtf_(f32 x) { return static_cast<f32>(std::sqrt(static_cast<f64>(x))); }
inline f32 st(f64 x) { return static_cast<f32>(x); }

// ReduceAngle, the loops as written.
inline f32 Reduce(f32 a) {
  while (a > 360000.0f) a = a - 360000.0f;
  while (a > 36000.0f) a = a - 36000.0f;
  while (a > 3600.0f) a = a - 3600.0f;
  while (a < -360000.0f) a = a + 360000.0f;
  while (a < -36000.0f) a = a + 36000.0f;
  while (a < -3600.0f) a = a + 3600.0f;
  while (a < -360.0f) a = a + 360.0f;
  for (;;) {
    while (a > 360.0f) a = a - 360.0f;
    if (a <= 0.0f) {
      a = a + 360.0f;
      continue;
    }
    return a;
  }
}

// "while M > 360 subtract 360, and if M <= 0 add 360, repeating".
inline f32 Turns(f32 m) {
  for (;;) {
    if (m > 360.0f) {
      m = m - 360.0f;
      continue;
    }
    if (m <= 0.0f) {
      m = m + 360.0f;
      continue;
    }
    return m;
  }
}

inline f32 HalfTurns(f32 a, f32 ref) {
  for (;;) {
    if (a - ref > 90.0f) {
      a = a - 180.0f;
      continue;
    }
    if (a - ref < -90.0f) {
      a = a + 180.0f;
      continue;
    }
    return a;
  }
}

inline f32 ArcCos(f32 x) {
  const f32 pi = 3.1415927f;
  if (x == 0.0f) return pi / 2.0f;
  if (x == 1.0f) return 0.0f;
  const f32 oneMinus = 1.0f - x * x;
  if (x > 0.0f && x < 1.0f) return atanf_(sqrtf_(oneMinus) / x);
  if (x == -1.0f) return pi;
  return atanf_(sqrtf_(oneMinus) / x) + pi;
}

// --- Coordinate transformations -------------------------------------------

inline f32 RightAscension(f32 lambda, f32 beta, f32 year, unsigned dep = 0) {
  const f64 pi = 3.141592654;
  // 1. eps = pi (1.1915 cos(pi (year + 6236.68) / 4000) + 23.1085) / 180
  f32 eps;
  if (Has(dep, kObliquityConstantsDouble)) {
    const f64 arg = pi * (year + 6236.68) / 4000.0;
    const f32 c = cosd_(Has(dep, kRadiansKeptDouble) ? arg : static_cast<f32>(arg));
    eps = st(pi * (1.1915 * c + 23.1085) / 180.0);
  } else {
    const f32 yearSum = year + 6236.68f;
    const f64 cycleArg = pi * yearSum / 4000.0;
    const f32 c = cosd_(Has(dep, kRadiansKeptDouble) ? cycleArg : static_cast<f32>(cycleArg));
    const f32 inner = 1.1915f * c + 23.1085f;
    eps = st(pi * inner / 180.0);
  }
  // 2. a = atan(tan l' cos eps - tan b' sin eps / cos l') 180 / pi
  const f64 lr = RadD(pi, lambda, dep);
  const f64 br = RadD(pi, beta, dep);
  const f32 first = tand_(lr) * cosf_(eps);
  const f32 second = tand_(br) * sinf_(eps) / cosd_(lr);
  const f32 at = atanf_(first - second);
  const f32 a = st(DegD(at, pi, dep));
  // 3. half turns toward lambda.
  return HalfTurns(a, lambda);
}

inline f32 Declination(f32 lambda, f32 beta, unsigned dep = 0) {
  const f64 pi = 3.141592654;
  const f32 eps = 0.40893063f;
  const f64 lr = RadD(pi, lambda, dep);
  const f64 br = RadD(pi, beta, dep);
  const f32 s = sind_(br) * cosf_(eps) + cosd_(br) * sinf_(eps) * sind_(lr);
  f32 oneMinus = 1.0f - s * s;
  if (oneMinus < 0.0f) oneMinus = 0.0f;
  const f32 at = atanf_(s / sqrtf_(oneMinus));
  return st(DegD(at, pi, dep));
}

struct Chart {
  f32 x, y, alt;
};

inline Chart ToChart(f32 lst, f32 phi, f32 ra, f32 dec, unsigned dep = 0) {
  const f64 pi = 3.1415926;
  // 1. hour angle
  f32 h = lst - ra / 15.0f;
  if (h < 0.0f) h = h + 24.0f;
  const f32 hd = 15.0f * h;
  f32 az;
  f32 alt;
  if (phi == 90.0f) {
    az = 180.0f + hd;
    alt = dec;
  } else if (phi == -90.0f) {
    az = 360.0f - hd;
    alt = -dec;
  } else {
    const f64 hr = RadD(pi, hd, dep);
    const f64 dr = RadD(pi, dec, dep);
    const f64 pr = RadD(pi, phi, dep);
    // 4. s = cos H' cos d' cos phi' + sin d' sin phi'
    const f32 s = cosd_(hr) * cosd_(dr) * cosd_(pr) + sind_(dr) * sind_(pr);
    // 5. Alt = atan(s / sqrt(1 - s^2)) 180 / pi
    f32 oneMinus = 1.0f - s * s;
    if (oneMinus < 0.0f) oneMinus = 0.0f;
    const f32 root = sqrtf_(oneMinus);
    alt = st(DegD(atanf_(s / root), pi, dep));
    // 6. azimuth
    const f32 num = sind_(dr) - sind_(pr) * s;
    const f32 den = root * cosd_(pr);
    f32 a = 0.0f;
    if (den != 0.0f || num != 0.0f) {
      f32 c = den != 0.0f ? num / den : (num > 0.0f ? 1.0f : -1.0f);
      if (c < -1.0f) c = -1.0f;
      if (c > 1.0f) c = 1.0f;
      a = st(DegD(ArcCos(c), pi, dep));
    }
    az = sind_(hr) < 0.0f ? a : 360.0f - a;
  }
  // 7. projection: the angle and its sine and cosine in double, X and Y
  // stored once.
  const f32 rho = 180.0f * (90.0f - alt) / 90.0f;
  const f64 azr = pi * az / 180.0;
  if (Has(dep, kProjectionSineStored)) return {sind_(azr) * rho, cosd_(azr) * rho, alt};
  return {st(std::sin(azr) * rho), st(std::cos(azr) * rho), alt};
}

inline f32 AltitudeParallax(f32 p, f32 phi, f32 dec, f32 t) {
  const f32 pi = 3.1415927f;
  const f32 hd = 15.0f * (t - 12.0f);
  const f32 c = cosf_(pi * hd / 180.0f) * (cosf_(pi * phi / 180.0f) * cosf_(pi * dec / 180.0f)) +
                sinf_(pi * phi / 180.0f) * sinf_(pi * dec / 180.0f);
  f32 oneMinus = 1.0f - c * c;
  if (oneMinus < 0.0f) oneMinus = 0.0f;
  f32 z;
  if (c == 0.0f) {
    z = pi / 2.0f;
  } else {
    z = atanf_(sqrtf_(oneMinus) / c);
    if (c < 0.0f) z = z + pi;
  }
  const f32 tt = sinf_(z) * tanf_(pi * p / 180.0f);
  return atanf_(tt) * 180.0f / pi;
}

// --- Sun and planets --------------------------------------------------------

struct Elements {
  f32 T, e, eps, varpi, a, node, i;
};
inline constexpr Elements kEarth{1.0000387f, 0.01672f, 99.53431f, 102.51044f, 1.0f, 0.0f, 0.0f};
// Pluto, Neptune, Uranus, Saturn, Jupiter, Mars, Venus, Mercury.
inline constexpr Elements kPlanets[8] = {
    {246.378f, 0.246115f, 202.3345f, 224.258f, 39.29976f, 109.9965f, 17.14451f},
    {164.79558f, 0.008586f, 249.91463f, 44.40592f, 30.05796f, 131.50507f, 1.77236f},
    {84.01247f, 0.04725f, 205.78287f, 170.25471f, 19.181854f, 73.87283f, 0.77316f},
    {29.45771f, 0.05563f, 104.17278f, 92.55833f, 9.538844f, 113.43842f, 2.48933f},
    {11.86224f, 0.04846f, 355.21414f, 13.91992f, 5.202804f, 100.19608f, 1.3045f},
    {1.88089f, 0.093382f, 249.6292f, 335.59882f, 1.523691f, 49.36466f, 1.84983f},
    {0.61521f, 0.006785f, 310.97452f, 131.21928f, 0.723332f, 76.45475f, 3.39438f},
    {0.24085f, 0.205629f, 320.66306f, 77.06645f, 0.387099f, 48.03493f, 7.00427f},
};

inline f32 Kepler(f32 m, f32 e) {
  f32 ecc = m;
  f32 d = ecc - e * sinf_(ecc) - m;
  while (!(std::fabs(d) <= 1.7e-5f)) {
    ecc = ecc - d / (1.0f - e * cosf_(ecc));
    d = ecc - e * sinf_(ecc) - m;
  }
  return ecc;
}

// Step 6's arc tangent: sqrt((1+e)/(1-e)) stored, times tan(E/2) stored, atan stored.
inline f32 HalfNu(f32 ecc, f32 e) {
  const f32 ratio = (1.0f + e) / (1.0f - e);
  const f32 product = sqrtf_(ratio) * tanf_(ecc / 2.0f);
  return atanf_(product);
}

inline f32 OrbitLongitude(f32 t, const Elements& el, unsigned dep = 0) {
  const f64 pi = 3.141592654;
  f32 n = st(360.0 * (t - 0.0003 * t / 365.2425) / (365.2422 * el.T));
  n = Reduce(n);
  f32 m = Turns(el.eps + n - el.varpi);
  m = st(pi * m / 180.0);
  const f32 ecc = Kepler(m, el.e);
  const f32 at = HalfNu(ecc, el.e);
  f32 nu;
  if (Has(dep, kTrueAnomalyInDouble)) {
    nu = st(2.0 * at * 180.0 / pi);
  } else {
    const f32 twice180 = 2.0f * at * 180.0f;
    nu = st(twice180 / pi);
  }
  return Turns(el.varpi + nu);
}

inline f32 RadiusVector(f32 l, const Elements& el) {
  const f32 pi = 3.1415927f;
  return el.a * (1.0f - el.e * el.e) / (1.0f + el.e * cosf_(pi * (l - el.varpi) / 180.0f));
}

struct Solar {
  f32 lambda, m;
};
inline Solar SolarLongitude(f32 t) {
  const f32 eps = 279.04147f, varpi = 282.5104f, e = 0.01672f;
  const f32 pi = 3.1415927f;
  f32 n = st(360.0 * (t + 0.0003 * t / 365.2422) / 365.2422);
  n = Reduce(n);
  f32 m = Turns(eps + n - varpi);
  m = pi * m / 180.0f;
  const f32 ecc = Kepler(m, e);
  const f32 nu = 2.0f * HalfNu(ecc, e) * 180.0f / pi;
  return {Turns(varpi + nu), m};
}

struct Projected {
  f32 l, r, psi;
};
inline Projected ProjectToEcliptic(f32 l, f32 r, f32 node, f32 incl, unsigned dep = 0) {
  const f64 pi = 3.1415926;
  const f64 u = RadD(pi, l - node, dep);
  const f64 ir = RadD(pi, incl, dep);
  const f32 s = sind_(u) * sind_(ir);
  f32 oneMinus = 1.0f - s * s;
  if (oneMinus < 0.0f) oneMinus = 0.0f;
  const f32 psi = atanf_(s / sqrtf_(oneMinus));
  const f32 rp = r * cosf_(psi);
  const f32 a = st(DegD(atanf_(tand_(u) * cosd_(ir)), pi, dep));
  const f32 b = l - node;
  return {node + HalfTurns(a, b), rp, psi};
}

inline f32 OuterLongitude(f32 lp, f32 rp, f32 L, f32 R, unsigned dep = 0) {
  const f64 pi = 3.1415926;
  const f64 x = RadD(pi, lp - L, dep);
  const f32 q = R * sind_(x) / (rp - R * cosd_(x));
  return Turns(st(lp + DegD(atanf_(q), pi, dep)));
}

inline f32 InnerLongitude(f32 lp, f32 rp, f32 L, f32 R, unsigned dep = 0) {
  const f64 pi = 3.1415926;
  const f64 x = RadD(pi, L - lp, dep);
  const f32 q = rp * sind_(x) / (R - rp * cosd_(x));
  const f64 base = Has(dep, kInnerSumInDouble) ? 180.0 + L : static_cast<f64>(180.0f + L);
  return Turns(st(base + DegD(atanf_(q), pi, dep)));
}

inline f32 GeocentricLatitude(f32 lp, f32 rp, f32 L, f32 R, f32 psi, f32 lambda,
                              unsigned dep = 0) {
  const f64 pi = 3.141592654;
  const f64 a = RadD(pi, lambda - lp, dep);
  const f64 b = RadD(pi, lp - L, dep);
  const f32 tanBeta = rp * tanf_(psi) * sind_(a) / (sind_(b) * R);
  return st(DegD(atanf_(tanBeta), pi, dep));
}

struct Body {
  f32 lambda, beta, ra, dec;
  Chart chart;
};
inline Body Place(f32 lambda, f32 beta, f32 year, f32 lst, f32 phi, unsigned dep = 0) {
  Body b{lambda, beta, 0, 0, {}};
  b.dec = Declination(lambda, beta, dep);
  b.ra = RightAscension(lambda, beta, year, dep);
  b.chart = ToChart(lst, phi, b.ra, b.dec, dep);
  return b;
}

// Pluto .. Mercury (0..7), Sun (8), anti-solar point (9); sunLongitude.
struct Bodies {
  Body body[10];
  f32 sunLongitude;
};
inline Bodies AllBodies(f32 t, f32 year, f32 lst, f32 phi, unsigned dep = 0) {
  Bodies out{};
  const f32 L = OrbitLongitude(t, kEarth, dep);
  const f32 R = (1.0f - kEarth.e * kEarth.e) /
                (1.0f + kEarth.e * cosf_(3.1415927f * (L - kEarth.varpi) / 180.0f));
  for (int k = 0; k < 8; ++k) {
    const Elements& el = kPlanets[k];
    const f32 l = OrbitLongitude(t, el, dep);
    const f32 r = RadiusVector(l, el);
    const Projected p = ProjectToEcliptic(l, r, el.node, el.i, dep);
    const f32 lambda =
        k < 6 ? OuterLongitude(p.l, p.r, L, R, dep) : InnerLongitude(p.l, p.r, L, R, dep);
    const f32 beta = GeocentricLatitude(p.l, p.r, L, R, p.psi, lambda, dep);
    out.body[k] = Place(lambda, beta, year, lst, phi, dep);
  }
  const Solar sun = SolarLongitude(t);
  out.sunLongitude = sun.lambda;
  out.body[8] = Place(sun.lambda, 0.0f, year, lst, phi, dep);
  f32 anti = sun.lambda + 180.0f;
  if (anti > 360.0f) anti = anti - 360.0f;
  out.body[9] = Place(anti, 0.0f, year, lst, phi, dep);
  return out;
}

// --- Moon -------------------------------------------------------------------

struct Lunar {
  f32 lambda, beta, k, parallax;
};
inline Lunar LunarPosition(f32 d0, f32 gmt, unsigned dep = 0) {
  const f32 pi = 3.1415927f;
  auto sind = [&](f32 deg) { return sinf_(deg * pi / 180.0f); };
  auto cosd = [&](f32 deg) { return cosf_(deg * pi / 180.0f); };
  auto tand = [&](f32 deg) { return tanf_(deg * pi / 180.0f); };
  auto atand = [&](f32 x) { return atanf_(x) * 180.0f / pi; };
  const f32 L0 = 124.8756f, P0 = 145.9601f, N0 = 248.6441f, incl = 5.1453f, e = 0.0549f,
            pi0 = 0.9507f;
  const f64 Tl = 27.3217, Tp = 3232.4625, Tn = 6797.3025;
  // 1.
  const f32 d = d0 + gmt / 24.0f;
  // 2.
  const Solar sun = SolarLongitude(d);
  const f32 ls = sun.lambda;
  const f32 ms = sun.m;
  // 3. - 5.: 360 x d is a float product, divided by a double period.
  const f64 turns = Has(dep, kMoonTurnsInDouble) ? 360.0 * d : static_cast<f64>(360.0f * d);
  const f32 l = Reduce(st(L0 + turns / Tl));
  const f32 mm = Reduce(st(l - turns / Tp - P0));
  const f32 n = Reduce(st(N0 - turns / Tn));
  // 6. - 14.
  const f32 ev = st(1.274 * sind(2.0f * (l - ls) - mm));
  const f32 ae = st(0.186 * sinf_(ms));
  const f32 a3 = st(0.37 * sinf_(ms));
  const f32 mm2 = mm + ev - ae - a3;
  const f32 ec = st(6.289 * sind(mm2));
  const f32 l2 = l + ev + ec - ae;
  const f32 v = st(0.658 * sind(2.0f * (l2 - ls)));
  const f32 l3 = l2 + v;
  const f32 n2 = st(n - 0.16 * sinf_(ms));
  // 15. - 17.
  const f32 x = l3 - n2;
  const f32 y = HalfTurns(atand(tand(x) * cosd(incl)), x);
  Lunar out{};
  out.lambda = n2 + y;
  // 18.
  const f32 s = sind(x) * sind(incl);
  f32 oneMinus = 1.0f - s * s;
  if (oneMinus < 0.0f) oneMinus = 0.0f;
  out.beta = atand(s / sqrtf_(oneMinus));
  // 19. - 20.
  f32 phase = l3 + (180.0f - ls);
  while (!(phase >= 0.0f && phase <= 360.0f)) {
    if (phase > 360.0f) phase = phase - 360.0f;
    if (phase < 0.0f) phase = phase + 360.0f;
  }
  f32 k = (cosd(phase) + 1.0f) / 2.0f * 10.0f;
  if (sind(phase) > 0.0f) k = -k;
  out.k = k;
  // 21. - 22.
  const f32 rho = (1.0f - e * e) / (e * cosd(mm2 + ec) + 1.0f);
  out.parallax = pi0 / rho;
  return out;
}

struct Moon {
  Lunar lunar;
  f32 ra, dec;
  Chart chart;
};
inline Moon MoonStep(f32 d0, f32 gmt, f32 year, f32 lst, f32 phi, unsigned dep = 0) {
  Moon m{};
  m.lunar = LunarPosition(d0, gmt, dep);
  m.ra = RightAscension(m.lunar.lambda, m.lunar.beta, year, dep);
  m.dec = Declination(m.lunar.lambda, m.lunar.beta, dep);
  m.chart = ToChart(lst, phi, m.ra, m.dec, dep);
  return m;
}

inline f32 Separation(f32 sunLongitude, const Moon& m, f32 phi, f32 gmt) {
  const f32 p = AltitudeParallax(m.lunar.parallax, phi, m.dec, gmt);
  const f32 b = m.lunar.beta - p;
  const f32 dl = sunLongitude - m.lunar.lambda;
  return sqrtf_(dl * dl + b * b);
}

inline f32 Shadow(const Chart& moon, const Chart& anti) {
  const f32 dx = moon.x - anti.x;
  const f32 dy = moon.y - anti.y;
  return sqrtf_(dx * dx + dy * dy);
}

// --- Precession and the inverse projection -----------------------------------

struct RaDec {
  f32 ra, dec;
};
inline RaDec Precess(f32 ra, f32 dec, f32 year, bool forward, unsigned dep = 0) {
  const f32 pi = 3.1415927f;
  auto rad = [&](f32 deg) { return pi * deg / 180.0f; };
  const bool north = dec >= 0.0f;
  // 1. - 3.
  const f32 rho = 90.0f - dec;
  const f32 theta = north ? 360.0f - ra : ra + 180.0f;
  const f32 x = rho * sinf_(rad(theta));
  const f32 y = rho * cosf_(rad(theta));
  // 4.
  const f32 big = 360.0f * (year - 1975.0f) / 25700.0f;
  const f32 p = forward ? big : -big;
  const f32 sp = sinf_(rad(p));
  const f32 cp = cosf_(rad(p));
  // 5. X2 in double, not stored.
  f64 x2 = static_cast<f64>(x) - 23.82;
  if (Has(dep, kPivotStored)) x2 = st(x2);
  const f32 y2 = y;
  // 6.
  f32 yr, xr;
  if (north) {
    yr = st(x2 * sp + static_cast<f64>(y2) * cp);
    xr = st(x2 * cp - static_cast<f64>(y2) * sp);
  } else {
    yr = st(static_cast<f64>(y2) * cp - x2 * sp);
    xr = st(x2 * cp + static_cast<f64>(y2) * sp);
  }
  // 7. - 8.
  xr = st(static_cast<f64>(xr) + 23.82);
  const f32 r = sqrtf_(yr * yr + xr * xr);
  const f32 dec2 = 90.0f - r;
  // 9. - 10.
  f32 a = ArcCos(yr / r) * 180.0f / pi;
  if (xr < 0.0f) a = 360.0f - a;
  f32 ra2;
  if (north) {
    ra2 = 360.0f - a;
  } else {
    ra2 = a - 180.0f;
    if (ra2 < 0.0f) ra2 = ra2 + 360.0f;
  }
  return {ra2, dec2};
}

struct Sky {
  f32 ra, dec, alt;
  bool has;
};
inline Sky PixelToSky(f32 px, f32 py, f32 phi, f32 lst, f32 year, unsigned dep = 0) {
  const f32 pi = 3.1415927f;
  auto rad = [&](f32 deg) { return pi * deg / 180.0f; };
  // 1. - 2.
  const f32 E = 320.0f - px;
  const f32 N = 240.0f - py;
  const f32 h = st(90.0 - std::sqrt(static_cast<f64>(E) * E + static_cast<f64>(N) * N) / 2.0);
  if (E == 0.0f && N == 0.0f) return {0, 0, h, false};
  // 3.
  f32 A;
  if (N == 0.0f && E > 0.0f) {
    A = 90.0f;
  } else if (N == 0.0f && E < 0.0f) {
    A = 270.0f;
  } else if (E == 0.0f && N > 0.0f) {
    A = 360.0f;
  } else if (E == 0.0f && N < 0.0f) {
    A = 180.0f;
  } else {
    const f32 a = atanf_(std::fabs(N) / std::fabs(E)) * 180.0f / pi;
    if (E > 0.0f && N > 0.0f) A = 90.0f - a;
    else if (E > 0.0f) A = 90.0f + a;
    else if (N < 0.0f) A = 270.0f - a;
    else A = 270.0f + a;
  }
  // 4.
  f32 dec, H;
  if (phi == 90.0f) {
    dec = h;
    H = A - 180.0f;
  } else if (phi == -90.0f) {
    dec = -h;
    H = 360.0f - A;
  } else {
    // 4.1 wholly in double, stored once.
    f64 sh = std::sin(static_cast<f64>(rad(h)));
    f64 ch = std::cos(static_cast<f64>(rad(h)));
    f64 sphi = std::sin(static_cast<f64>(rad(phi)));
    f64 cphi = std::cos(static_cast<f64>(rad(phi)));
    f64 cA = std::cos(static_cast<f64>(rad(A)));
    if (Has(dep, kInverseSinesStored)) {
      sh = st(sh), ch = st(ch), sphi = st(sphi), cphi = st(cphi), cA = st(cA);
    }
    const f32 s = st(cA * (ch * cphi) + sh * sphi);
    if (s == 1.0f || s == -1.0f) {
      dec = s == 1.0f ? 90.0f : -90.0f;
      H = 15.0f;
    } else {
      // 4.2
      const f32 oneMinus = 1.0f - s * s;
      const f32 root = sqrtf_(oneMinus);
      const f64 rootD = Has(dep, kInverseRootDouble) ? std::sqrt(1.0 - static_cast<f64>(s) * s)
                                                     : static_cast<f64>(root);
      dec = Has(dep, kInverseRootDouble) ? st(std::atan(s / rootD)) * 180.0f / pi
                                         : atanf_(s / root) * 180.0f / pi;
      // 4.4 numerator and denominator from the same sines, each stored.
      const f32 num = st(sh - sphi * s);
      const f32 den = st(rootD * cphi);
      f32 c = num / den;
      if (c < -1.0f) c = -1.0f;
      if (c > 1.0f) c = 1.0f;
      H = ArcCos(c) * 180.0f / pi;
      if (!(sinf_(rad(A)) < 0.0f)) H = 360.0f - H;
    }
  }
  // 5. - 6.
  f32 t = H / 15.0f;
  if (t < 0.0f) t = t + 24.0f;
  f32 ra0 = 15.0f * (lst - t);
  if (ra0 < 0.0f) ra0 = ra0 + 360.0f;
  const RaDec back = Precess(ra0, dec, year, false, dep);
  return {back.ra, back.dec, h, true};
}

}  // namespace reading
