// Angle reduction and coordinate conversions, each with its own pi.
#include "astro/angles.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "astro/precision.h"

namespace astro {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// From 2^30 on a float's spacing exceeds 64, so subtracting 360000 rounds;
// below it every subtraction of the reduction loops is exact.
constexpr float kRoundingFrom = 1073741824.0f;
// Values that can be held as whole numbers in an int64 without overflow.
constexpr float kWholeLimit = 4.0e18f;

// One run of "a -= step" repeated from a to `next` gave a value in the same
// binade [2^e, 2^(e+1)) as a, which was itself a rounded result. Every further
// step that stays in the binade then subtracts the same rounded amount (with a
// tie, the even result keeps the parity), so they can be taken in one go. All
// values here are whole numbers.
float JumpEqualSteps(float a, float next, float step) {
  int ea = 0;
  int en = 0;
  std::frexp(a, &ea);
  std::frexp(next, &en);
  if (ea != en || next >= kWholeLimit || step != std::trunc(step)) return next;
  const auto binadeFloor = static_cast<std::int64_t>(std::ldexp(1.0, en - 1));
  const auto n = static_cast<std::int64_t>(next);
  const auto decrement = static_cast<std::int64_t>(a) - n;
  const auto s = static_cast<std::int64_t>(step);
  // Each jumped step must start at or above binadeFloor + step, so that its
  // exact result still lies in the binade.
  const std::int64_t room = n - binadeFloor - s;
  if (room <= 0 || decrement <= 0) return next;
  const std::int64_t k = room / decrement;
  return static_cast<float>(n - k * decrement);  // a multiple of the spacing: exact
}

// while (a > step) a -= step, in float, with the loop's own result; a step
// that no longer changes the value falls back to the exact remainder (NaN
// for an infinite value).
float SubtractWhileAbove(float a, float step) {
  bool stepped = false;
  while (a > step) {
    float next = a - step;
    if (next == a) return std::fmod(a, step);
    if (stepped && next >= kRoundingFrom) next = JumpEqualSteps(a, next, step);
    a = next;
    stepped = true;
  }
  return a;
}

// while (a < -step) a += step, the mirror image (rounding is symmetric).
float AddWhileBelow(float a, float step) { return -SubtractWhileAbove(-a, step); }

// The half-turn test of QuadrantCorrection: the corrected value, or `a`
// itself with done set once it lies within 90 degrees of ref.
float HalfTurnStep(float a, float ref, bool& done) {
  done = false;
  if (a - ref > 90.0f) return a - 180.0f;
  if (a - ref < -90.0f) return a + 180.0f;
  done = true;
  return a;
}

}  // namespace

float ReduceAngle(float angle) {
  float a = angle;
  a = SubtractWhileAbove(a, 360000.0f);
  a = SubtractWhileAbove(a, 36000.0f);
  a = SubtractWhileAbove(a, 3600.0f);
  a = AddWhileBelow(a, 360000.0f);
  a = AddWhileBelow(a, 36000.0f);
  a = AddWhileBelow(a, 3600.0f);
  a = AddWhileBelow(a, 360.0f);
  for (;;) {  // at most three rounds: a is in [-360, 3600] or NaN here
    a = SubtractWhileAbove(a, 360.0f);
    if (a <= 0.0f) {
      a += 360.0f;
      continue;
    }
    break;
  }
  return a;
}

double Wrapped(double value, double period) {
  double reduced = std::fmod(value, period);
  if (reduced < 0.0) reduced += period;
  if (reduced >= period) reduced = 0.0;  // a tiny negative value rounds up to the period
  return reduced + 0.0;
}

float QuadrantCorrection(float a, float ref) {
  if (std::isinf(a) || std::isinf(ref)) return kNaN;
  constexpr int kLiteralHalfTurns = 1024;
  bool done = false;
  for (int n = 0; n < kLiteralHalfTurns; ++n) {
    a = HalfTurnStep(a, ref, done);
    if (done) return a;
  }
  // Far off: take the remaining half turns of the loop at once (it stops at
  // the first value within 90 degrees, coming from the side it started on),
  // then finish with a few ordinary tests. Near huge values 180-degree steps
  // may no longer land within 90 degrees of ref; the last value is kept then.
  const double gap = static_cast<double>(a) - ref;
  if (gap > 90.0) {
    a = Store(a - 180.0 * std::ceil((gap - 90.0) / 180.0));
  } else if (gap < -90.0) {
    a = Store(a + 180.0 * std::ceil((-gap - 90.0) / 180.0));
  }
  for (int n = 0; n < 4; ++n) {
    a = HalfTurnStep(a, ref, done);
    if (done) break;
  }
  return a;
}

float ArcCos(float x) {
  if (x == 0.0f) return kPiSingle / 2.0f;
  if (x == 1.0f) return 0.0f;
  if (x > 0.0f && x < 1.0f) return Atan(Sqrt(OneMinusSquare(x)) / x);
  if (x == -1.0f) return kPiSingle;
  if (x > -1.0f && x < 0.0f) return Atan(Sqrt(OneMinusSquare(x)) / x) + kPiSingle;
  return kNaN;  // outside [-1, 1], or NaN
}

float EclipticToRightAscension(float lambda, float beta, float year) {
  // The obliquity's constants are floats; only pi is a double.
  const float cycle = Store(kPi10 * (year + 6236.68f) / 4000.0);  // radians
  const float obliquity = RadiansViaDouble(1.1915f * Cos(cycle) + 23.1085f, kPi10);
  const float l = RadiansViaDouble(lambda, kPi10);
  const float b = RadiansViaDouble(beta, kPi10);
  const float a = Store(
      DegreesOverDoublePi(Atan(Tan(l) * Cos(obliquity) - Tan(b) * Sin(obliquity) / Cos(l)), kPi10));
  return QuadrantCorrection(a, lambda);
}

float EclipticToDeclination(float lambda, float beta) {
  constexpr float kObliquity = 0.40893063f;  // radians
  const float l = RadiansViaDouble(lambda, kPi10);
  const float b = RadiansViaDouble(beta, kPi10);
  const float s = Sin(b) * Cos(kObliquity) + Cos(b) * Sin(kObliquity) * Sin(l);
  return Store(DegreesOverDoublePi(Atan(s / Sqrt(OneMinusSquare(s))), kPi10));
}

ChartPosition EquatorialToChart(const Horizon& horizon, const EquatorialPoint& point) {
  const float lst = horizon.lst_h;
  const float latitude = horizon.latitude_deg;
  const float ra = point.ra_deg;
  const float dec = point.dec_deg;
  float h = lst - ra / 15.0f;
  if (h < 0.0f) h += 24.0f;
  const float hd = 15.0f * h;
  float az = 0.0f;
  float alt = 0.0f;
  if (latitude == 90.0f) {
    az = 180.0f + hd;
    alt = dec;
  } else if (latitude == -90.0f) {
    az = 360.0f - hd;
    alt = -dec;
  } else {
    const float hr = RadiansViaDouble(hd, kPi7);
    const float dr = RadiansViaDouble(dec, kPi7);
    const float pr = RadiansViaDouble(latitude, kPi7);
    const float s = Cos(hr) * Cos(dr) * Cos(pr) + Sin(dr) * Sin(pr);
    const float root = Sqrt(OneMinusSquare(s));
    alt = Store(DegreesOverDoublePi(Atan(s / root), kPi7));
    const float numerator = Sin(dr) - Sin(pr) * s;
    const float denominator = root * Cos(pr);
    float a = 0.0f;  // both zero: azimuth 0
    if (denominator != 0.0f) {
      float c = numerator / denominator;
      if (c < -1.0f) c = -1.0f;
      if (c > 1.0f) c = 1.0f;
      a = Store(DegreesOverDoublePi(ArcCos(c), kPi7));
    } else if (numerator != 0.0f) {
      a = Store(DegreesOverDoublePi(ArcCos(numerator > 0.0f ? 1.0f : -1.0f), kPi7));
    }
    az = Sin(hr) < 0.0f ? a : 360.0f - a;
  }
  const float rho = kChartHorizonRadius * (90.0f - alt) / 90.0f;
  // The projection keeps the angle and its sine and cosine in double; X and Y
  // are rounded once.
  const double azr = RadiansInDouble(az, kPi7);
  return {Store(SinDouble(azr) * rho), Store(CosDouble(azr) * rho), alt};
}

float AltitudeParallax(float parallax, float latitude, float dec, float gmtHours) {
  const float hd = 15.0f * (gmtHours - 12.0f);
  const float hr = RadiansInSingle(hd, kPiSingle);
  const float pr = RadiansInSingle(latitude, kPiSingle);
  const float dr = RadiansInSingle(dec, kPiSingle);
  const float c = Cos(hr) * (Cos(pr) * Cos(dr)) + Sin(pr) * Sin(dr);
  float z = kPiSingle / 2.0f;  // c = 0 (also -0): the body on the horizon
  if (c != 0.0f) {
    z = Atan(Sqrt(OneMinusSquare(c)) / c);
    if (c < 0.0f) z += kPiSingle;
  }
  const float t = Sin(z) * Tan(RadiansInSingle(parallax, kPiSingle));
  return DegreesInSingle(Atan(t), kPiSingle);
}

}  // namespace astro
