// The fitted Sun-Moon sky against the theory it is fitted to: every angle the
// eclipse search reads within SunMoonFit::kMaxErrorDeg, in every era the
// precise mode covers, at span edges too, and the same value whatever was
// asked before. The sketch within its stated error of the full theory, in
// every era, at instants other than those its table was made from; its
// rates of the elongation and the Moon's latitude within their stated error
// of the full theory's, whose rates change no faster than the stated bounds.
#include "precise/sun_moon_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "precise/sky_difference.h"
#include "precise/sun_moon_sketch.h"

namespace {

using precise::Body;

using precise_test::WorstDifference;

TEST(SunMoonFit, AgreesWithTheTheoryInEveryEra) {
  std::mt19937_64 random(28);
  const precise::Observer observers[] = {{46.52, 6.63, 0.0}, {-33.87, 151.21, 50.0}, {64.1, -21.9, 0.0}};
  for (precise::Theory theory : {precise::Theory::kFull, precise::Theory::kFast}) {
    precise::SunMoonFit fit(theory);
    double worst = 0.0;
    for (int year : {-4000, -500, 1000, 1975, 2024, 3500, 9000}) {
      for (int i = 0; i < 12; ++i) {
        const auto start = precise::InstantFromCivil({static_cast<double>(year), 1.0, 1.0, 0.0});
        ASSERT_TRUE(start);
        const double days = std::uniform_real_distribution<double>(0.0, 365.0)(random);
        // Every third instant on a span's edge, where a fit is weakest.
        double tt = start->tt_mjd_days + days;
        if (i % 3 == 0) tt = precise::SunMoonFit::SpanBoundsTT(precise::InstantFromTT(tt))[0] + (i % 2 ? 1e-9 : -1e-9);
        const precise::Instant instant = precise::InstantFromTT(tt);
        const precise::Observer& observer = observers[i % 3];
        worst = std::max(worst, WorstDifference(fit.At(instant, observer),
                                                precise::ComputeSunMoonSky(instant, observer, theory)));
      }
    }
    EXPECT_LT(worst, precise::SunMoonFit::kMaxErrorDeg) << static_cast<int>(theory);
  }
}

TEST(SunMoonFit, ValueDependsOnlyOnTheInstant) {
  const precise::Observer observer{46.52, 6.63, 0.0};
  const precise::Instant a = precise::InstantFromTT(60000.3);
  const precise::Instant b = precise::InstantFromTT(60000.7);
  precise::SunMoonFit fresh;
  const precise::Sky first = fresh.At(a, observer);
  precise::SunMoonFit used;
  for (int i = 0; i < 10; ++i) used.At(precise::InstantFromTT(59000.0 + 37.1 * i), observer);
  used.At(b, observer);
  const precise::Sky again = used.At(a, observer);
  EXPECT_EQ(first.solar.separation_deg, again.solar.separation_deg);
  EXPECT_EQ(first.lunar.shadow_distance_deg, again.lunar.shadow_distance_deg);
  EXPECT_EQ(first[Body::kMoon].alt_deg, again[Body::kMoon].alt_deg);
}

TEST(SunMoonSketch, WithinItsErrorOfTheFullTheoryInEveryEra) {
  std::mt19937_64 random(2028);
  const precise::Observer observers[] = {{0.0, 0.0, 0.0}, {-51.7, -57.9, 0.0}, {69.6, 18.9, 100.0}};
  for (double year = -4800.0; year < 10000.0; year += 100.0) {
    const double first = (year - 2000.0) * 365.2425 + 51544.5;
    for (int i = 0; i < 4; ++i) {
      const precise::Instant instant =
          precise::InstantFromTT(first + std::uniform_real_distribution<double>(0.0, 36524.0)(random));
      const precise::Observer& o = observers[i % 3];
      EXPECT_LT(WorstDifference(precise::SketchSunMoonSky(instant, o), precise::ComputeSunMoonSky(instant, o)),
                precise::SketchErrorDeg(instant))
          << "year " << year << " tt " << instant.tt_mjd_days;
    }
  }
}

// The sketch keeps its slowly turning axes from call to call: in a fresh
// thread or after other days, an instant gives the same sky.
TEST(SunMoonSketch, ValueDependsOnlyOnTheInstant) {
  const precise::Observer observer{64.15, -21.94, 0.0};
  const precise::Instant instant = precise::InstantFromTT(60000.49);
  precise::SunMoonSketch fresh;
  std::thread([&] { fresh = precise::SketchSunMoon(instant, observer); }).join();
  for (double tt : {60000.51, 59000.0, 60000.2}) {
    precise::SketchSunMoon(precise::InstantFromTT(tt), observer);
    const precise::SunMoonSketch again = precise::SketchSunMoon(instant, observer);
    EXPECT_EQ(fresh.sky.solar.separation_deg, again.sky.solar.separation_deg) << tt;
    EXPECT_EQ(fresh.sky.gast_h, again.sky.gast_h) << tt;
    EXPECT_EQ(fresh.sky[Body::kMoon].alt_deg, again.sky[Body::kMoon].alt_deg) << tt;
    EXPECT_EQ(fresh.elongation_rate_deg_per_h, again.elongation_rate_deg_per_h) << tt;
  }
}

// The search skips towards each syzygy on these bounds: a rate error or an
// acceleration beyond them would skip over eclipses.
TEST(SunMoonSketch, RatesBoundTheFullTheoryAheadInEveryEra) {
  std::mt19937_64 random(2031);
  const precise::Observer observer{};
  auto elongation = [&](double tt) {
    const precise::Sky s = precise::ComputeSunMoonSky(precise::InstantFromTT(tt), observer);
    return s[Body::kMoon].ecl_lon_deg - s[Body::kSun].ecl_lon_deg;
  };
  auto latitudes = [&](double tt, int sign) {
    const precise::Sky s = precise::ComputeSunMoonSky(precise::InstantFromTT(tt), observer);
    return s[Body::kMoon].ecl_lat_deg + sign * s[Body::kSun].ecl_lat_deg;
  };
  constexpr double kHourDays = 1.0 / 24.0;
  double worst_rate = 0.0, worst_acceleration = 0.0, worst_latitude_rate = 0.0, worst_latitude_acceleration = 0.0;
  for (double year = -4800.0; year < 10000.0; year += 200.0) {
    const double first = (year - 2000.0) * 365.2425 + 51544.5;
    for (int i = 0; i < 6; ++i) {
      const double tt = first + std::uniform_real_distribution<double>(0.0, 73048.0)(random);
      const precise::SunMoonSketch sketch = precise::SketchSunMoon(precise::InstantFromTT(tt), observer);
      // Hourly differences (degrees per hour, per hour squared).
      const double ahead = std::remainder(elongation(tt + kHourDays) - elongation(tt), 360.0);
      const double behind = std::remainder(elongation(tt) - elongation(tt - kHourDays), 360.0);
      worst_rate = std::max(worst_rate, std::fabs(sketch.elongation_rate_deg_per_h - (ahead + behind) / 2.0));
      worst_acceleration = std::max(worst_acceleration, std::fabs(ahead - behind));
      const int sign = i % 2 ? 1 : -1;  // from the Sun, from the shadow's axis
      const double up = latitudes(tt + kHourDays, sign) - latitudes(tt, sign);
      const double down = latitudes(tt, sign) - latitudes(tt - kHourDays, sign);
      worst_latitude_rate =
          std::max(worst_latitude_rate, std::fabs(sketch.moon_latitude_rate_deg_per_h - (up + down) / 2.0));
      worst_latitude_acceleration = std::max(worst_latitude_acceleration, std::fabs(up - down));
    }
  }
  EXPECT_LT(worst_rate, precise::kSketchElongationRateErrorDegPerH);
  EXPECT_LT(worst_acceleration, precise::kElongationAccelerationDegPerH2);
  EXPECT_LT(worst_latitude_rate, precise::kSketchLatitudeRateErrorDegPerH);
  EXPECT_LT(worst_latitude_acceleration, precise::kLatitudeAccelerationDegPerH2);
  // Sampled at random, the worst cases stay below the bounds' measured
  // extremes; these show the samples reach the Moon's large rate changes.
  EXPECT_GT(worst_acceleration, 0.5 * precise::kElongationAccelerationDegPerH2);
  EXPECT_GT(worst_latitude_acceleration, 0.4 * precise::kLatitudeAccelerationDegPerH2);
}

}  // namespace
